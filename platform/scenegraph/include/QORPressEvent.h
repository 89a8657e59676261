// QORPressEvent: the press of a mouse button.
#pragma once

#include "QORMouseEvent.h"

class QORPressEvent : public QORMouseEvent {
  QOR_DECLARE_CLASS(QORPressEvent)

 public:
  QORPressEvent(QORDevice* device, const QORMathPoint2Df& position, int button, int state, unsigned int modifierState,
     unsigned int timeStamp)
      : QORMouseEvent(device, position, button, state, modifierState, timeStamp) {}

 protected:
  ~QORPressEvent() override;
};
