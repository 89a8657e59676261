// QORMouseEvent: an event of a mouse device at a pixel position, with its button and the buttons held.
#pragma once

#include "QORDeviceEvent.h"
#include "QORMathPoint2Df.h"
#include "QORMouseInteraction_Id.h"

// The position is in the viewer's support units from the upper-left corner of its graphic
// area. The button is the one the event is about (0 left, 1 middle, 2 right, 3 and 4 the side
// buttons; -1 for a move), the state word the buttons held once the event happened (bit b for
// button b). A recorded event also carries the position it had when it was recorded, which a
// replay puts back in place of the live one.
class QORMouseEvent : public QORDeviceEvent {
  QOR_DECLARE_CLASS(QORMouseEvent)

 public:
  QORMouseEvent(QORDevice* device, const QORMathPoint2Df& position, int button, int state,
                unsigned int modifierState, unsigned int timeStamp);

  const QORMathPoint2Df& GetPosition() const { return _position; }
  void SetPosition(const QORMathPoint2Df& position) { _position = position; }
  int GetButton() const { return _button; }
  int GetState() const { return _state; }
  // Whether button (0 to 4) is held once the event happened.
  bool IsButtonPressed(int button) const {
    return button >= 0 && button < QORMouseButtonCount && (_state & (1 << button)) != 0;
  }

  // The live position unless the event was recorded elsewhere (SetRecordedPosition).
  const QORMathPoint2Df& GetRecordedPosition() const { return _recordedPosition; }
  bool HasRecordedPosition() const { return _hasRecordedPosition; }
  void SetRecordedPosition(const QORMathPoint2Df& position) {
    _recordedPosition = position;
    _hasRecordedPosition = true;
  }

  // The event made over in place with the values of a new event of its device (no recorded
  // position, no parent notification), for the device that made it when nobody else holds it
  // (QORBaseUnknown::IsHeldOnlyBy).
  void Renew(const QORMathPoint2Df& position, int button, int state, unsigned int modifierState,
             unsigned int timeStamp);

 protected:
  ~QORMouseEvent() override;

 private:
  QORMathPoint2Df _position;
  QORMathPoint2Df _recordedPosition;
  bool _hasRecordedPosition = false;
  int _button;
  int _state;
};
