// The robot base's remote step: one mouse motion of a remote manipulation made into a line, plane or turn step of the manipulated handle, through the step rule of step mode.
#include "QOR3DAppCtlRobotBase.h"

#include "QOR3DAppRobotStepGrid.h"
#include "QOR3DViewpoint.h"
#include "QORMathConstants.h"
#include "QORMathPlane.h"
#include "QORMotionEvent.h"
#include "QORV3DCtlHandleRotation.h"
#include "QORV3DCtlHandleTranslation.h"
#include "QORViewer.h"

// Turns one mouse motion into a movement of the manipulated handle. RunRemoteStep drives it: it
// starts the drag if needed, asks GetTransformation for the step, then wraps the result in event
// arguments for MoveRemotely. QOR3DAppCtlRobot's GetTransformation fills a RemoteStepFrame and
// calls StepRemoteMotion, which compares the current sight line with a reference one. A step held
// back by step mode leaves the shared reference position alone, so small motions add up until a
// step is accepted.
QORMathTransformation QOR3DAppCtlRobotBase::StepRemoteMotion(QORNotification* notification,
                                                             const QORV3DManipulatorParameters& parameters,
                                                             const RemoteStepFrame& frame, const char* robotClass,
                                                             bool& heldBack, RemoteLineMeasure* measure) {
  heldBack = false;
  QORMathTransformation result;
  QORMotionEvent* motion = GetRemoteMotion(notification, robotClass);
  // With no motion there is no position to record, so the reference stays put and heldBack stays
  // false.
  if (!motion) return result;
  const QORMathPoint2Df c = motion->GetPosition();
  // Every answer but a held-back step moves the reference to this position.
  auto advanced = [&]() {
    *_pCurrentMovePosition = c;
    // result is captured by reference, so a branch must assign it before calling advanced(); the
    // early exits return it as constructed.
    return result;
  };
  QOR3DViewpoint* viewpoint = QORSysDynamicCast<QOR3DViewpoint>(GetViewpoint());
  if (!viewpoint || frame.movesNothing) return advanced();
  QORMathPoint a1, a2, b1, b2;
  if (!ComputeRemoteSightPoints(viewpoint, c, a1, a2, b1, b2)) return advanced();
  const QORMathLine current(a2, a1);
  // Measuring from the press wins over reversing; reversing only swaps the end points, so the line
  // is the same but runs the other way.
  const QORMathLine previous = frame.measureFromPress       ? QORMathLine(_pressSightPoints[0], _pressSightPoints[1])
                               : frame.reverseReferenceLine ? QORMathLine(b2, b1)
                                                            : QORMathLine(b1, b2);
  if (!current.IsValid() || !previous.IsValid()) return advanced();
  const QORMathVector s(viewpoint->GetSightDirection().GetValue());
  const QORMathVector& v = frame.direction;
  const bool stepped = parameters.GetStepActivation();
  // Read only in step mode: outside it the feedback decides nothing here.
  const double f = stepped ? GetFeedbackValue() : 0.0;
  // Returns without touching _pCurrentMovePosition, which is what lets the next motion be measured
  // from the same place.
  auto held = [&]() {
    heldBack = true;
    return QORMathTransformation();
  };

  const int type = parameters.GetType();
  if (type == QORV3DManipulatorParameters::Rotation) {
    // Seen edge-on (or about no direction at all) the turn has no plane to be read in.
    if (s.IsOrthogonal(v)) return advanced();
    const QORMathPlane plane(_origin, v);
    QORMathPoint p1, p2;
    if (FAILED(current.Intersect(plane, p1)) || FAILED(previous.Intersect(plane, p2))) return advanced();
    double angle = (p2 - _origin).GetAngleTo(p1 - _origin, v) * QORRadianToDegree;
    // Brings the turn to the shorter way round: 350 degrees becomes -10, while exactly 180 stays
    // positive.
    if (angle > 180.0) angle -= 360.0;
    if (stepped && !QOR3DAppRobotStepGrid::StepAngle(angle, f, _rotationIncrement)) return held();
    const QORMathLine axis(_origin, v);
    if (axis.IsValid()) result = QORMathTransformation(axis, angle);
    return advanced();
  }
  if (type == QORV3DManipulatorParameters::Plane) {
    if (s.IsOrthogonal(v)) return advanced();
    const QORMathPlane plane(_origin, v);
    // The difference of two points of the plane, so the step has no part along v. It uses a1 and
    // b1 directly, whichever previous line was chosen above.
    QORMathVector t = plane.Project(a1) - plane.Project(b1);
    if (stepped && !QOR3DAppRobotStepGrid::StepTranslation(t, f, _translationIncrement, false)) return held();
    result = QORMathTransformation(t);
    return advanced();
  }
  if (type == QORV3DManipulatorParameters::Line) {
    // An axis seen end-on is dragged along the screen's up direction.
    const QORMathVector up(viewpoint->GetUpDirection().GetValue());
    const QORMathLine along(_origin, s.IsParallel(v) ? up : v);
    if (!along.IsValid()) return advanced();
    double tc = 0.0, tr = 0.0, other = 0.0;
    along.Distance(current, tc, other);
    along.Distance(previous, tr, other);
    // Line parameters become a length through the scale: tc = 3, tr = 1 and a scale of 10 give 20
    // along v. The move follows v even when the drag was read along the up direction.
    QORMathVector t = v * ((tc - tr) * along.GetScale());
    if (stepped && !QOR3DAppRobotStepGrid::StepTranslation(t, f, _translationIncrement, frame.lineSnapAlongMotion))
      return held();
    result = QORMathTransformation(t);
    // Filled only by a line step that was not held back; QOR3DAppCtlRobot tests measured before it
    // turns the two parameters into a scale ratio.
    if (measure) {
      measure->measured = true;
      measure->line = along;
      measure->current = tc;
      measure->previous = tr;
    }
    return advanced();
  }
  return advanced();
}

int QOR3DAppCtlRobotBase::RunRemoteStep(QORNotification* notification, QORBaseUnknown* handle,
                                        QORV3DManipulatorParameters parameters) {
  if (!_dragBegun) OnBeginDrag(handle, nullptr);
  unsigned int time = 0;
  QORMathPoint2Df position;
  int modifiers = 0, state = 0;
  RecoverVisuInfoFromNotif(notification, time, position, modifiers, state);
  int mask = 0;
  // Translates the modifier bits one by one, so a value of 5 gives CTRL_MASK and ALT_MASK
  // together.
  if (modifiers & 1) mask |= QORV3DMouseEventArgs::CTRL_MASK;
  if (modifiers & 2) mask |= QORV3DMouseEventArgs::SHIFT_MASK;
  if (modifiers & 4) mask |= QORV3DMouseEventArgs::ALT_MASK;
  bool heldBack = false;
  const QORMathTransformation t = GetTransformation(notification, parameters, heldBack);
  if (heldBack) return 1;
  // Read after GetTransformation, which receives this local copy by non-const reference and may
  // change it.
  const int type = parameters.GetType();
  QORSYPEvent* event = nullptr;
  if (type == QORV3DManipulatorParameters::Line || type == QORV3DManipulatorParameters::Plane)
    event = QORV3DCtlHandleTranslation::Translate();
  else if (type == QORV3DManipulatorParameters::Rotation)
    event = QORV3DCtlHandleRotation::Rotate();
  // A type other than line, plane or rotation has no event to carry, so the handle is not moved.
  if (!event) return 1;
  QORViewpoint* viewpoint = GetViewpoint();
  QORViewer* viewer = viewpoint ? viewpoint->GetViewer() : nullptr;
  // The point and the two vectors are fixed values here; the movement itself travels in t.
  QORV3DManipulationEventArgs* args = new QORV3DManipulationEventArgs(
      event, time, viewer ? viewer->GetVizViewer() : nullptr, position, QORMathPoint(0, 0, 0), QORMathVector(1, 0, 0),
      QORMathVector(1, 0, 0), nullptr, mask, t, state);
  MoveRemotely(handle, type, args);
  // Gives up this method's own reference once the handlers have returned.
  args->Release();
  return 1;
}

// RunRemoteStep lets only line, plane and rotation types get this far, so the else branch serves
// line and plane. QOR3DAppCtlRobot has its own version, which sends its scale handles to
// HandleScaleCore.
void QOR3DAppCtlRobotBase::MoveRemotely(QORBaseUnknown* handle, int type, QORV3DManipulationEventArgs* args) {
  if (type == QORV3DManipulatorParameters::Rotation)
    HandleRotate(handle, args);
  else
    HandleTranslate(handle, args);
}
