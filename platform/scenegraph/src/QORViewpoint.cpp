// QORViewpoint: modification and animation brackets and their announcements.
#include "QORViewpoint.h"

#include "QORCheck.h"

#include <cmath>

// Counts nested modification and animation brackets, so that listeners hear of a group of changes
// once. The outermost EndModification announces a modification if any end in the group asked for
// it; animations are announced at the first start and the last stop.
QOR_IMPLEMENT_CLASS(QORViewpoint, QORCallbackManager, "QORSceneGraph")

QORCallbackEvent QORViewpoint::VIEWPOINT_MODIFIED() { return "QORViewpoint_VIEWPOINT_MODIFIED"; }
QORCallbackEvent QORViewpoint::VIEWPOINT_ACTION_ENDED() { return "QORViewpoint_VIEWPOINT_ACTION_ENDED"; }
QORCallbackEvent QORViewpoint::VIEWPOINT_ANIMATION_STARTED() { return "QORViewpoint_VIEWPOINT_ANIMATION_STARTED"; }
QORCallbackEvent QORViewpoint::VIEWPOINT_ANIMATION_STOPED() { return "QORViewpoint_VIEWPOINT_ANIMATION_STOPED"; }

QORViewpoint::QORViewpoint() = default;

QORViewpoint::~QORViewpoint() = default;

void QORViewpoint::BeginModification() {
  // Only the outermost begin resets the flag; an inner one must keep a notification already asked
  // for.
  if (_modificationDepth == 0) _modificationAnnounced = false;
  ++_modificationDepth;
}

void QORViewpoint::EndModification(int notify) {
  if (_modificationDepth <= 0) {
    Check_TRUE_Failed__("GetModificationDepth() > 0", "EndModification without BeginModification", __FILE__,
                        __LINE__);
    return;
  }
  // One request in the group is enough: Begin, Begin, End(1), End(0) dispatches once, at the
  // second End.
  if (notify) _modificationAnnounced = true;
  if (--_modificationDepth > 0) return;
  if (!_modificationAnnounced) return;
  // Depth and flag are both reset before the dispatch, so a callback can open a bracket of its
  // own.
  _modificationAnnounced = false;
  DispatchCallbacks(VIEWPOINT_MODIFIED());
}

void QORViewpoint::StartAnimation(const void* animator) {
  // Nested starts only raise the depth; the first animator stays the recorded one.
  if (_animationDepth++ != 0) return;
  _animator = animator;
  DispatchCallbacks(VIEWPOINT_ANIMATION_STARTED());
}

void QORViewpoint::StopAnimation(const void*) {
  if (_animationDepth <= 0) return;
  if (--_animationDepth > 0) return;
  _animator = nullptr;
  DispatchCallbacks(VIEWPOINT_ANIMATION_STOPED());
  DispatchCallbacks(VIEWPOINT_ACTION_ENDED());
}

HRESULT QORViewpoint::SetRatioWH(float ratio) {
  if (!std::isfinite(ratio) || ratio <= 0.0f) return E_FAIL;
  _ratioWH = ratio;
  return S_OK;
}
