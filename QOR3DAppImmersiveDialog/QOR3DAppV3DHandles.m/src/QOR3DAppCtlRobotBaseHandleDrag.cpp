// The robot base's handle drag: the drag road from begin to end, the mouse warp and the grab, external translation, the dock handle and hovering.
#include "QOR3DAppCtlRobotBase.h"

#include "QOR3DAppCtlRobotBaseBeginDrag.h"
#include "QOR3DAppCtlRobotBaseEndDrag.h"
#include "QOR3DAppCtlRobotMouseEntryLeaveNotif.h"
#include "QOR3DAppCtlRobotMouseOverOrigin.h"
#include "QOR3DAppNUVRobotDock.h"
#include "QOR3DAppRobotFeedbackWidget.h"
#include "QORFrmLayout.h"
#include "QORFrmWindow.h"
#include "QORGraphicWindow.h"
#include "QOR3DViewpoint.h"
#include "QORMathLine.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORV3DCtlHandle.h"
#include "QORV3DCtlHandleTranslation.h"
#include "QORViewer.h"
#include "QORViewpoint.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// ---------------------------------------------------------------------------------------------
// The drag road.

double QOR3DAppCtlRobotBase::GetUsedMouseWarp() const {
  // A warp that is not a number would turn every step into one; it warps nothing instead.
  if (std::isnan(_mouseWarp)) return 1.0;
  // A warp of 4 gives a factor of 0.25. Anything below 1 counts as 1 and anything above 10000 as
  // 10000, so the factor stays between 0.0001 and 1: a step is slowed, never sped up, reversed or
  // divided by zero.
  return 1.0 / std::clamp(_mouseWarp, 1.0, 10000.0);
}

// Stepped drags, ghost mode and a factor of exactly 1 take the step as it comes.
// HandleExternalTranslate clears _applyMouseWarp for its own step.
bool QOR3DAppCtlRobotBase::IsMouseWarpApplied() const {
  return _applyMouseWarp && !_stepMode && !GetGhostFlag() && GetUsedMouseWarp() != 1.0;
}

void QOR3DAppCtlRobotBase::FollowGrab(const QORMathTransformation& step) {
  if (!_grabFollowed) return;
  // The new step goes on the left, so it acts after those already gathered; swapping the factors
  // would give a wrong end point as soon as rotations and translations mix.
  _grabMotion = step * _grabMotion;
  // Set by one warped step and kept until the drag ends, because a single slowed step is enough to
  // part the cursor from the handle.
  if (IsMouseWarpApplied()) _grabWarped = true;
}

// The point is given in model space. Without a 3D viewpoint, its viewer and a graphic window
// behind that viewer, the cursor stays where it is.
void QOR3DAppCtlRobotBase::PutCursorOn(const QORMathPoint& point) const {
  QOR3DViewpoint* viewpoint = QORSysDynamicCast<QOR3DViewpoint>(GetViewpoint());
  QORViewer* viewer = viewpoint ? viewpoint->GetViewer() : nullptr;
  QORGraphicWindow* window = viewer ? dynamic_cast<QORGraphicWindow*>(&viewer->GetSupport()) : nullptr;
  if (!window) return;
  float w = 0.0f, h = 0.0f;
  viewer->GetGraphicSize(w, h);
  QORMathPoint2Df pixel;
  if (FAILED(viewer->ComputePixelFromModel(*viewpoint, point, pixel))) return;
  const float x = pixel.GetX(), y = pixel.GetY();
  // Tested before the rounding below, since std::lround has no defined result for NaN or infinity.
  // A point that projects outside the window moves nothing; the borders themselves still count as
  // inside.
  if (!std::isfinite(x) || !std::isfinite(y) || x < 0.0f || y < 0.0f || x > w || y > h) return;
  window->SetMousePosition(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

// Hands back, in out, a copy of the step with the mouse warp worked in, together with a reference
// that the caller must release. With a null in, out is not written, so the caller has to start it
// at nullptr.
void QOR3DAppCtlRobotBase::ComputeManipulationEventArgs(MoveAction kind, QORV3DManipulationEventArgs* in,
                                                        QORV3DManipulationEventArgs*& out) {
  if (!in) return;
  QORMathTransformation t = in->GetTransformation();
  const double f = GetUsedMouseWarp();
  if (IsMouseWarpApplied()) {
    if (kind == Rotation) {
      double angle = 0.0;
      QORMathLine line;
      // Only the angle shrinks and the axis stays: with a warp of 4, a turn of 0.8 becomes 0.2
      // about the same line. A transformation not recognised as a rotation passes unscaled.
      if (t.IsRotation(angle, line, 0.0)) t = QORMathTransformation(angle * f, line);
    } else {
      // Only the vector is scaled: with a warp of 4, a move of (8, 0, 4) becomes (2, 0, 1).
      t.SetVector(t.GetVector() * f);
    }
  }
  // Nobody else can reach the last step's arguments when the robot alone holds them, or when
  // their other holder is the last step's notification and the robot alone holds that.
  const bool reusable =
      _stepArgs && _stepArgs.Get() != in &&
      (_stepArgs->IsHeldOnlyBy(1) || (_stepArgs->IsHeldOnlyBy(2) && _stepNotification &&
                                      _stepNotificationArgs == _stepArgs.Get() && _stepNotification->IsHeldOnlyBy(1)));
  // Otherwise a holder of the previous step's arguments would see them turn into those of the new
  // step.
  if (!reusable) _stepArgs = QORSmartPtr<QORV3DManipulationEventArgs>::Adopt(new QORV3DManipulationEventArgs());
  // Everything but the transformation is carried over from in, which is itself left unchanged.
  _stepArgs->Renew(in->GetEvent(), in->GetTimeStamp(), in->GetViewer(), in->GetMousePosition(),
                   in->GetPickedElementIntersectionPoint(), in->GetElementNormal(), in->GetIndicationSegmentDirection(),
                   in->GetPathElement(), in->GetModifiers(), t, in->GetPressedButton());
  out = _stepArgs.Get();
  // This reference is the caller's, on top of the one _stepArgs keeps; HandleMove gives it back.
  out->AddRef();
}

// The notification's type and argument pointers go together with the objects: a stale address left
// behind could match a later allocation and make the reuse test in ComputeManipulationEventArgs
// succeed wrongly.
void QOR3DAppCtlRobotBase::ForgetStep() {
  _stepArgs = nullptr;
  _stepNotification = nullptr;
  _stepNotificationType = nullptr;
  _stepNotificationArgs = nullptr;
}

// Opens a drag: it records the grab, lets the button decide between dragging (1) and relocating
// (2), sends the begin notification and only then hides the other handles. PerformEndDrag is its
// counterpart and undoes the state set here.
void QOR3DAppCtlRobotBase::PerformBeginDrag(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) {
  // Whatever the button, a drag that scales measures from where it was picked, not from where
  // an earlier drag was.
  if (args) _pickedPoint = args->GetPickedElementIntersectionPoint();
  // The user holds the handle under the pointer; a remote drag, a relocation or another button
  // leaves the cursor to the user.
  _grabFollowed = sender && args && !GetGhostFlag() && args->GetPressedButton() == 1;
  // Each drag gathers its own motion; leftovers of the last one would send the cursor to the wrong
  // place at the end.
  _grabWarped = false;
  _grabPoint = _pickedPoint;
  _grabMotion = QORMathTransformation();
  if (!GetGhostFlag() && args) {
    if (args->GetPressedButton() == 1) {
      _dragging = true;
    } else if (args->GetPressedButton() == 2) {
      _dockRelocating = true;
      // Raised after _grabFollowed has been settled. While it is up, IsMouseWarpApplied answers
      // false, so a relocation follows the pointer at full speed.
      SetGhostFlag(1);
    }
  }
  QORNotification* notification = GetBeginManipulationNotification();
  const unsigned char rotation = IsRotationHandle(sender);
  if (QOR3DAppCtlRobotBaseBeginDrag* begin = QORSysDynamicCast<QOR3DAppCtlRobotBaseBeginDrag>(notification))
    begin->SetIsRotation(rotation);
  NotifyHandleAction(notification, _moved);
  // ReleaseButtonCommonAction reads this to decide whether an end is owed, even if no step moved
  // the robot.
  _dragBegun = true;
  HideNonMovingHandles(sender);
  if (QOR3DAppRobotFeedbackWidget* widget = FeedbackWidget()) widget->SetDragging(true);
  UpdateFeedbackLabel(sender != nullptr);
}

void QOR3DAppCtlRobotBase::PerformEndDrag(QORBaseUnknown* sender, QORV3DMouseEventArgs*) {
  // The drag's last arguments hold its picked path: the robot keeps nothing of it beyond the drag.
  ForgetStep();
  // Asked for while the relocation state still stands, but sent only after the ghost flag has been
  // lowered.
  QORNotification* notification = GetEndManipulationNotification();
  ShowNonMovingHandles(sender);
  // Only a drag that raised the ghost flag itself lowers it; a ghost mode that was on before the
  // drag survives it.
  if (_dockRelocating) {
    SetGhostFlag(0);
    _dockRelocating = false;
  }
  NotifyHandleAction(notification, _moved);
  _dragBegun = false;
  _dragging = false;
  // The mouse warp slowed the robot down against the pointer: the cursor goes back onto the point
  // the user grabbed, where the robot has taken it, so that the next grab starts on the handle.
  // Free drags without a warp and stepped drags leave the cursor where the user's hand put it.
  if (_grabFollowed && _grabWarped) PutCursorOn(_grabMotion * _grabPoint);
  // Cleared after the cursor has been placed, as the test above needs both flags.
  _grabFollowed = false;
  _grabWarped = false;
}

void QOR3DAppCtlRobotBase::OnBeginDrag(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) {
  PerformBeginDrag(sender, args);
}

void QOR3DAppCtlRobotBase::OnEndDrag(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) {
  PerformEndDrag(sender, args);
}

void QOR3DAppCtlRobotBase::HandleTranslate(QORBaseUnknown*, QORV3DManipulationEventArgs* args) { HandleMove(Translation, args); }

void QOR3DAppCtlRobotBase::HandleRotate(QORBaseUnknown*, QORV3DManipulationEventArgs* args) { HandleMove(Rotation, args); }

// The common path of translations and rotations: warp the step, move the robot, record it for the
// cursor and the feedback, then notify. Null arguments leave everything as it was, _moved
// included.
void QOR3DAppCtlRobotBase::HandleMove(MoveAction kind, QORV3DManipulationEventArgs* args) {
  if (!args) return;
  QORV3DManipulationEventArgs* warped = nullptr;
  ComputeManipulationEventArgs(kind, args, warped);
  if (warped) {
    const QORMathTransformation t = warped->GetTransformation();
    TransformPosition(t, 1);
    // The warped step is followed, not the raw one, so the grabbed point stays on the robot: with
    // a warp of 4, three pulls of 8 move robot and point by 6 while the hand has gone 24.
    FollowGrab(t);
    AccumulateFeedback(t);
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "FeedbackValue");
  }
  QORNotification* notification = GetManipulationNotification(warped);
  // Gives back the reference from ComputeManipulationEventArgs, after the notification has been
  // obtained from the arguments.
  if (warped) warped->Release();
  SendRobotNotification(notification);
  // From here on the press no longer counts as a click: OnDockRelease will not toggle the ghost
  // flag and a short right release opens no menu.
  _moved = true;
}

void QOR3DAppCtlRobotBase::OnRelease(QORBaseUnknown* sender, QORV3DMouseEventArgs*) {
  // A release without a sender that follows no movement has no feedback to close.
  if (!sender && !_moved) return;
  UpdateFeedbackLabel(1);
  if (QOR3DAppRobotFeedbackWidget* widget = FeedbackWidget()) widget->SetDragging(false);
  _moved = false;
}

// An external translation has its own begin, step and end. It has no sender and sets neither
// _dragBegun nor the grab, so PerformEndDrag must not be expected to close it;
// HandleEndExternalTranslate does.
void QOR3DAppCtlRobotBase::HandleBeginExternalTranslate() {
  QORNotification* notification = GetBeginManipulationNotification();
  if (QOR3DAppCtlRobotBaseBeginDrag* begin = QORSysDynamicCast<QOR3DAppCtlRobotBaseBeginDrag>(notification))
    begin->SetExternalTranslate(1);
  SendRobotNotification(notification);
}

void QOR3DAppCtlRobotBase::HandleExternalTranslate(QORV3DManipulationEventArgs* args) {
  // The distance comes from outside and not from the pointer, so it is applied whole: 8 moves the
  // robot by 8 even with a warp of 4.
  _applyMouseWarp = false;
  HandleTranslate(nullptr, args);
  _applyMouseWarp = true;
}

void QOR3DAppCtlRobotBase::HandleEndExternalTranslate() {
  ForgetStep();
  QORNotification* notification = GetEndManipulationNotification();
  if (QOR3DAppCtlRobotBaseEndDrag* end = QORSysDynamicCast<QOR3DAppCtlRobotBaseEndDrag>(notification))
    end->SetExternalTranslate(1);
  SendRobotNotification(notification);
}

bool QOR3DAppCtlRobotBase::IsRelocateOnSelected(QORV3DManipulationEventArgs* args) const {
  // Events are compared by name, and the order of the tests matters: both events are known to be
  // non-null before their names are read.
  return _dockButton == 2 && args && args->GetEvent() && QORV3DCtlHandle::Drag() &&
         std::strcmp(args->GetEvent()->GetName(), QORV3DCtlHandle::Drag()->GetName()) == 0;
}


// ---------------------------------------------------------------------------------------------
// The dock (origin) handle and hovering.

void QOR3DAppCtlRobotBase::OnDockPress(QORBaseUnknown*, QORV3DMouseEventArgs* args) {
  // Starts the click test that OnDockRelease finishes: a step between the two sets the flag again.
  _moved = false;
  // Kept for the release and for IsRelocateOnSelected. Null arguments leave the previous button in
  // place.
  if (args) _dockButton = args->GetPressedButton();
}

void QOR3DAppCtlRobotBase::OnDockRelease(QORBaseUnknown*, QORV3DMouseEventArgs*) {
  // A plain click with button 1 switches ghost mode on or off; a drag or another button leaves it
  // alone.
  if (!_moved && _dockButton == 1) SetGhostFlag(GetGhostFlag() ? 0 : 1);
}

void QOR3DAppCtlRobotBase::OnBeginDockDrag(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) {
  // On the dock handle button 1 relocates just as button 2 does, unlike in PerformBeginDrag. If
  // ghost mode is already on, no begin is sent and the drag does not own the flag.
  if (!GetGhostFlag() && args && (args->GetPressedButton() == 1 || args->GetPressedButton() == 2)) {
    _dockRelocating = true;
    SetGhostFlag(1);
    NotifyHandleAction(GetBeginManipulationNotification(), _moved);
  }
  HideNonMovingHandles(sender);
}

void QOR3DAppCtlRobotBase::OnDockDoubleClick(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) {
  PerformDockDoubleClick(sender, args);
  OnPress(nullptr, nullptr);
}

// Sends a manipulation that carries a default transformation and leaves the robot's position
// alone. Without mouse arguments it makes up a set of its own.
void QOR3DAppCtlRobotBase::PerformDockDoubleClick(QORBaseUnknown*, QORV3DMouseEventArgs* a) {
  QORV3DManipulationEventArgs* args = nullptr;
  if (a) {
    args = new QORV3DManipulationEventArgs(a->GetEvent(), a->GetTimeStamp(), a->GetViewer(), a->GetMousePosition(),
                                           a->GetPickedElementIntersectionPoint(), a->GetElementNormal(),
                                           a->GetIndicationSegmentDirection(), a->GetPathElement(), 0,
                                           QORMathTransformation(), a->GetPressedButton());
  } else {
    QORSYPEvent* event = QORV3DCtlHandleTranslation::Translate();
    // Leaves before anything is allocated, so there is nothing to release.
    if (!event) return;
    QORViewpoint* viewpoint = GetViewpoint();
    QORViewer* viewer = viewpoint ? viewpoint->GetViewer() : nullptr;
    args = new QORV3DManipulationEventArgs(event, 0, viewer ? viewer->GetVizViewer() : nullptr, QORMathPoint2Df(0, 0),
                                           QORMathPoint(0, 0, 0), QORMathVector(1, 0, 0), QORMathVector(1, 0, 0),
                                           nullptr, 0, QORMathTransformation(), 1);
  }
  QORNotification* notification = GetManipulationNotification(args);
  args->Release();
  NotifyHandleAction(notification, _moved);
}

void QOR3DAppCtlRobotBase::OnMouseEntryLeave(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) {
  if (!sender || !args || _dynamicAxis == 2) return;
  QORSYPEvent* event = args->GetEvent();
  // Runs for whatever event came in, whereas the notifications below go out for entry and leave
  // alone.
  ManageEntryLeave(sender, event);
  if (event && event == QORV3DCtlHandle::Entry())
    SendRobotNotification(new QOR3DAppCtlRobotMouseEntryLeaveNotif(1));
  else if (event && event == QORV3DCtlHandle::Leave())
    SendRobotNotification(new QOR3DAppCtlRobotMouseEntryLeaveNotif(0));
}

void QOR3DAppCtlRobotBase::OnMouseOverOrigin(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) {
  if (!sender || !args || _dynamicAxis == 2 || !args->GetEvent()) return;
  QORSYPEvent* event = args->GetEvent();
  // Any event other than an entry is reported as 0, that is, as no longer over the origin.
  NotifyHandleAction(new QOR3DAppCtlRobotMouseOverOrigin(event == QORV3DCtlHandle::Entry() ? 1 : 0), _moved);
  ManageEntryLeave(sender, event);
}

// Answers what a visibility flag reads as during a drag without touching the stored value, so
// nothing has to be restored afterwards.
unsigned char QOR3DAppCtlRobotBase::VisibleDuringDrag(int index, unsigned char stored, bool missingHidden) const {
  if (_nonMovingHandlesHidden && _showManipulatedSenderOnly) {
    QORV3DCtlHandle* handle =
        index >= 1 && index <= _handles.Size() ? QORSysKindCast<QORV3DCtlHandle>(_handles[index]) : nullptr;
    // A handle that is not pressed reads as hidden. Where the index is out of range or the object
    // is no such handle, missingHidden decides.
    if (handle ? !handle->GetPressedFlag() : missingHidden) return 0;
  }
  return stored;
}

void QOR3DAppCtlRobotBase::AnnounceVisibleFlags() {
  // The stored flags do not change when a drag hides handles, so whoever displays them must be
  // told to read them again.
  for (const char* name : _visibleFlagNames) QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, name);
}

void QOR3DAppCtlRobotBase::HideNonMovingHandles(QORBaseUnknown*) {
  if (!_showManipulatedSenderOnly) return;
  _nonMovingHandlesHidden = true;
  AnnounceVisibleFlags();
}

void QOR3DAppCtlRobotBase::ShowNonMovingHandles(QORBaseUnknown*) {
  // Does not look at _showManipulatedSenderOnly: handles come back even if that option was
  // switched off during the drag.
  _nonMovingHandlesHidden = false;
  AnnounceVisibleFlags();
}

void QOR3DAppCtlRobotBase::DockOntoStepTarget(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args) {
  QORFrmLayout* layout = args && GetGhostFlag() ? QORFrmLayout::GetCurrentLayout() : nullptr;
  QORFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  QORViewer* viewer = window ? window->GetViewer() : nullptr;
  QORMathPoint p;
  if (viewer && viewer->GetVizViewer() && QOR3DAppDockStepTarget(*args, _origin, _thirdDirection, p)) {
    // The client is told which handle moved the robot: the dock, not the handle pressed last.
    if (sender) _manipulatedIndex = IndexOfHandle(sender);
    // Taken from the origin before the robot moves: from (10, 0, 0) to a target at (10, 5, 0) it
    // is a translation of (0, 5, 0).
    const QORMathTransformation t(p - _origin);
    TransformPosition(t, 1);
    QORV3DManipulationEventArgs* moved = new QORV3DManipulationEventArgs(
        args->GetEvent(), args->GetTimeStamp(), args->GetViewer(), args->GetMousePosition(), p,
        args->GetElementNormal(), args->GetIndicationSegmentDirection(), args->GetPathElement(), 0, t,
        args->GetPressedButton());
    QORNotification* notification = GetManipulationNotification(moved);
    moved->Release();
    NotifyHandleAction(notification, _moved);
  }
  // Set even when no target was found, so that the release of this drag is not taken for a click
  // that toggles ghost mode.
  _moved = true;
}

void QOR3DAppCtlRobotBase::RelocateByDockDoubleClick(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) {
  if (sender) _manipulatedIndex = IndexOfHandle(sender);
  // Read before the flag is forced on below, as it decides the state left at the end.
  const bool wasRelocating = GetGhostFlag() != 0;
  SetGhostFlag(1);
  // The qualified name calls this class's version directly, even if a derived robot overrides the
  // method.
  QOR3DAppCtlRobotBase::OnDockDoubleClick(sender, args);
  NotifyHandleAction(GetEndManipulationNotification(), _moved);
  // The double click ends by toggling: ghost mode that was on goes off, and one that was off stays
  // on.
  SetGhostFlag(wasRelocating ? 0 : 1);
}
