// QORPressEvent: the press of a mouse button.
#pragma once

#include "QORMouseEvent.h"

// The click count is 1 for a plain press and 2 for the second press of a double click, as the
// device decides it (QORMouseDevice::SetDoubleClickTime, SetDoubleClickDistance).
class QORPressEvent : public QORMouseEvent {
  QOR_DECLARE_CLASS(QORPressEvent)

 public:
  QORPressEvent(QORDevice* device, const QORMathPoint2Df& position, int button, int state, unsigned int modifierState,
                unsigned int timeStamp, int clickCount = 1)
      : QORMouseEvent(device, position, button, state, modifierState, timeStamp), _clickCount(clickCount) {}

  int GetClickCount() const { return _clickCount; }
  bool IsDoubleClick() const { return _clickCount == 2; }

 protected:
  ~QORPressEvent() override;

 private:
  int _clickCount;
};
