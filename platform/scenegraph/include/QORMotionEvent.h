// QORMotionEvent: a move of the mouse, with or without a button held.
#pragma once

#include "QORMouseEvent.h"

class QORMotionEvent : public QORMouseEvent {
  QOR_DECLARE_CLASS(QORMotionEvent)

 public:
  QORMotionEvent(QORDevice* device, const QORMathPoint2Df& position, int button, int state, unsigned int modifierState,
     unsigned int timeStamp)
      : QORMouseEvent(device, position, button, state, modifierState, timeStamp) {}

 protected:
  ~QORMotionEvent() override;
};
