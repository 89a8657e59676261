// QORReleaseEvent: the release of a mouse button.
#pragma once

#include "QORMouseEvent.h"

// Adds no data to the mouse event; its type alone marks a release.
class QORReleaseEvent : public QORMouseEvent {
  QOR_DECLARE_CLASS(QORReleaseEvent)

 public:
  // state must already lack the released button: letting go of 2 while 0 stays held gives 1.
  QORReleaseEvent(QORDevice* device, const QORMathPoint2Df& position, int button, int state, unsigned int modifierState,
     unsigned int timeStamp)
      : QORMouseEvent(device, position, button, state, modifierState, timeStamp) {}

 protected:
  ~QORReleaseEvent() override;
};
