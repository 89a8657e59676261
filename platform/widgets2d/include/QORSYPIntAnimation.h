// QORSYPIntAnimation: an animation of an int property that sets one value once its begin time has passed.
#pragma once

#include "QORObjectMacros.h"
#include "QORSYPDuration.h"

// Part of a storyboard, which says which property of which object it animates. With a duration
// of 0 the value is set at the begin time; a longer one still sets it then (the headless
// framework does not interpolate).
class QORSYPIntAnimation : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORSYPIntAnimation)

 public:
  QORSYPIntAnimation() = default;

  const QORSYPDuration& GetBeginTime() const { return _begin; }
  void SetBeginTime(const QORSYPDuration& begin) { _begin = begin; }
  const QORSYPDuration& GetDuration() const { return _duration; }
  void SetDuration(const QORSYPDuration& duration) { _duration = duration; }
  int GetTo() const { return _to; }
  void SetTo(int value) { _to = value; }

 protected:
  ~QORSYPIntAnimation() override;

 private:
  QORSYPDuration _begin, _duration;
  int _to = 0;
};
