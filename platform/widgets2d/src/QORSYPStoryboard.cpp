// The storyboard: its animations, target and duration.
#include "QORSYPStoryboard.h"

// Keeps the animations in the order appended, ignoring null ones, and lends them by index,
// answering null for an index out of range.
QOR_IMPLEMENT_CLASS(QORSYPStoryboard, QORBaseUnknown, "QORWidgets2D")

QORSYPStoryboard::~QORSYPStoryboard() = default;

void QORSYPStoryboard::Append(QORSYPIntAnimation* animation) {
  if (animation) _animations.emplace_back(animation);
}

QORSYPIntAnimation* QORSYPStoryboard::GetAnimation(int index) const {
  return index >= 0 && index < GetAnimationCount() ? _animations[static_cast<size_t>(index)].Get() : nullptr;
}
