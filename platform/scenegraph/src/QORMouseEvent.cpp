// QORMouseEvent: position, button and buttons held of a mouse event.
#include "QORMouseEvent.h"

// Carries the position, button and held buttons of a mouse event, and lets an existing event be
// filled again instead of making a new one.
QOR_IMPLEMENT_CLASS(QORMouseEvent, QORDeviceEvent, "QORSceneGraph")

QORMouseEvent::QORMouseEvent(QORDevice* device, const QORMathPoint2Df& position, int button, int state,
                             unsigned int modifierState, unsigned int timeStamp)
    : QORDeviceEvent(device, modifierState, timeStamp),
      _position(position),
      _recordedPosition(position),
      _button(button),
      _state(state & 7) {}

QORMouseEvent::~QORMouseEvent() = default;

void QORMouseEvent::Renew(const QORMathPoint2Df& position, int button, int state, unsigned int modifierState,
                          unsigned int timeStamp) {
  // Whatever the last use left must go, the recorded position included, or a reused event would
  // report it as its own.
  SetParentNotification(nullptr);
  SetTimeStamp(timeStamp);
  SetModifierState(modifierState);
  _position = position;
  _recordedPosition = position;
  _hasRecordedPosition = false;
  _button = button;
  _state = state & 7;
}
