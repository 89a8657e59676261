// QORSYPStoryboard: a timeline of animations of one property of one object.
#pragma once

#include "QORObjectMacros.h"
#include "QORSYPDuration.h"
#include "QORSYPIntAnimation.h"
#include "QORString.h"
#include "QORVar.h"
#include "QORWeakRef.h"

#include <vector>

// The storyboard holds its animations and follows its target weakly: a target that is gone is
// animated no more. Started by a QORSYPBeginStoryboard action; it runs for its duration.
class QORSYPStoryboard : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORSYPStoryboard)

 public:
  QORSYPStoryboard() = default;

  void Append(QORSYPIntAnimation* animation);
  int GetAnimationCount() const { return static_cast<int>(_animations.size()); }
  // 0-based, borrowed; null outside the range.
  QORSYPIntAnimation* GetAnimation(int index) const;

  void SetTarget(QORBaseUnknown* target) { _target = QORBaseUnknown_WR(target); }
  QORBaseUnknown* GetTarget() const { return _target.Peek(); }
  void SetTargetProperty(const QORUnicodeString& property) { _property = property; }
  const QORUnicodeString& GetTargetProperty() const { return _property; }
  void SetDuration(const QORSYPDuration& duration) { _duration = duration; }
  const QORSYPDuration& GetDuration() const { return _duration; }

 protected:
  ~QORSYPStoryboard() override;

 private:
  std::vector<QORSmartPtr<QORSYPIntAnimation>> _animations;
  QORBaseUnknown_WR _target;
  QORUnicodeString _property{""};
  QORSYPDuration _duration;
};
