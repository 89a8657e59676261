// The N-U-V-W-X robot's remote manipulation: which handle an interaction or the mouse position chooses, and the move of one step.
#include "QOR3DAppNUVWXRobot.h"

#include "QOR3DAppRobotStepGrid.h"
#include "QOR3DViewpoint.h"
#include "QORCheck.h"
#include "QORMathConstants.h"
#include "QORMathLine.h"
#include "QORMathPlane.h"
#include "QORMotionEvent.h"
#include "QORV3DCtlHandle.h"
#include "QORV3DCtlHandleRotation.h"
#include "QORV3DCtlHandleTranslation.h"
#include "QORViewer.h"

#include <cmath>

QOR3DAppCtlRobotBase::RobotAction QOR3DAppNUVWXRobot::GetActionForInteractionCore(QORMouseInteraction_Id id,
                                                                                  int mode) {
  const int interaction = static_cast<int>(id);
  if (mode == 2) {
    switch (interaction) {
      case 1: return &QOR3DAppNUVWXRobot::PressButtonAction;
      case 8: return &QOR3DAppNUVWXRobot::MoveNoButtonAction;
      case 9: return &QOR3DAppNUVWXRobot::MoveButtonAction;
      case 15: return &QOR3DAppNUVWXRobot::ReleaseButtonAction;
      default: return nullptr;
    }
  }
  if (mode != 1) return nullptr;
  RobotAction action = nullptr;
  int chosen = 0;  // 0 keeps the manipulated handle
  switch (interaction) {
    case 1: case 2: case 4: case 5:
      action = &QOR3DAppNUVWXRobot::PressButtonAction;
      _remoteButtonDown = true;
      chosen = interaction == 1 ? Tu : interaction == 2 ? Tv : interaction == 4 ? Tw : Tx;
      break;
    case 3:
      action = &QOR3DAppNUVWXRobot::PressRightButtonAction;
      _remoteButtonDown = true;
      chosen = Tn;
      break;
    case 9: case 10:
      action = &QOR3DAppNUVWXRobot::MoveButtonAction;
      if (!_remoteButtonDown) {
        _remoteButtonDown = true;
        chosen = interaction == 9 ? Tu : Tv;
      }
      break;
    case 11:
      action = &QOR3DAppNUVWXRobot::MoveRightButtonAction;
      if (!_remoteButtonDown) {
        _remoteButtonDown = true;
        chosen = Tn;
      }
      break;
    case 15: case 16:
      action = &QOR3DAppNUVWXRobot::ReleaseButtonAction;
      _remoteButtonDown = false;
      break;
    case 17:
      action = &QOR3DAppNUVWXRobot::ReleaseRightButtonAction;
      _remoteButtonDown = false;
      break;
    default:
      return nullptr;
  }
  if (!chosen) return action;
  // The stored flags decide, not what a running drag shows.
  if (_enableFlags[chosen] && _visibleFlags[chosen]) {
    _manipulatedIndex = chosen;
    return action;
  }
  _manipulatedIndex = 0;
  _remoteButtonDown = false;
  return nullptr;
}

void QOR3DAppNUVWXRobot::UpdateManipulatedIndexFromMousePos(const QORMathPoint2Df& position) {
  QORMathVector sight;
  QORMathPoint2Df o, tips[3];
  // Without a viewer there is no window to pick in: nothing is picked.
  if (!ProjectFrameForPicking(sight, o, tips)) return;
  const QORMathPoint2Df &pu = tips[0], &pv = tips[1], &pn = tips[2];
  _manipulatedIndex = 0;
  QORMathVector2Df d = position - o;
  if (d.Norm() <= 6.0f) {
    _manipulatedIndex = TO;
    return;
  }
  d.Normalize();
  QORMathVector2Df u = pu - o, v = pv - o, n = pn - o;
  u.Normalize();
  v.Normalize();
  n.Normalize();
  const double du = d * u, dv = d * v, dn = d * n;
  const bool au = std::fabs(du) > 0.985, av = std::fabs(dv) > 0.985, an = std::fabs(dn) > 0.985;
  int index = 0;
  if (sight * _firstDirection > 0.985) {
    index = av ? Tv : an ? Tn : 0;
  } else if (sight * _secondDirection > 0.985) {
    index = au ? Tu : an ? Tn : 0;
  } else if (sight * _thirdDirection > 0.985) {
    index = av ? Tv : au ? Tu : 0;
  } else if (au && !av) {
    index = an && du <= 0 ? Tn : Tu;
  } else if (au && av) {
    index = an ? 0 : du > 0 ? Tu : Tv;
  } else if (av) {
    index = an ? (dv > 0 ? Tv : Tn) : Tv;
  } else {
    index = an ? Tn : 0;
  }
  _manipulatedIndex = index;
}

int QOR3DAppNUVWXRobot::ApplyMoveButtonAction(QORNotification* notification) {
  if (!QORSysDynamicCast<QORMotionEvent>(notification)) return 1;
  if (_manipulatedIndex < 1 || _manipulatedIndex > _handles.Size()) return 1;
  QORV3DCtlHandle* handle = QORSysDynamicCast<QORV3DCtlHandle>(_handles[_manipulatedIndex]);
  if (!handle) return 1;
  if (!_dragBegun) OnBeginDrag(handle, nullptr);
  unsigned int time = 0;
  QORMathPoint2Df position;
  int modifiers = 0, state = 0;
  RecoverVisuInfoFromNotif(notification, time, position, modifiers, state);
  int mask = 0;
  if (modifiers & 1) mask |= QORV3DMouseEventArgs::CTRL_MASK;
  if (modifiers & 2) mask |= QORV3DMouseEventArgs::SHIFT_MASK;
  if (modifiers & 4) mask |= QORV3DMouseEventArgs::ALT_MASK;
  // The handle's parameters: those of its "GPManip" primitive when it has one, else its own.
  QORV3DManipulatorParameters parameters = handle->GetManipulatorParameters();
  bool heldBack = false;
  const QORMathTransformation t = GetTransformation(notification, parameters, heldBack);
  if (heldBack) return 1;
  const int type = parameters.GetType();
  QORSYPEvent* event = nullptr;
  if (type == QORV3DManipulatorParameters::Line || type == QORV3DManipulatorParameters::Plane)
    event = QORV3DCtlHandleTranslation::Translate();
  else if (type == QORV3DManipulatorParameters::Rotation)
    event = QORV3DCtlHandleRotation::Rotate();
  if (!event) return 1;
  QORViewpoint* viewpoint = GetViewpoint();
  QORViewer* viewer = viewpoint ? viewpoint->GetViewer() : nullptr;
  QORV3DManipulationEventArgs* args = new QORV3DManipulationEventArgs(
      event, time, viewer ? viewer->GetVizViewer() : nullptr, position, QORMathPoint(0, 0, 0), QORMathVector(1, 0, 0),
      QORMathVector(1, 0, 0), nullptr, mask, t, state);
  if (type == QORV3DManipulatorParameters::Rotation)
    HandleRotate(handle, args);
  else if (_manipulatedIndex <= Tn)
    HandleTranslate(handle, args);
  args->Release();
  return 1;
}

QORMathTransformation QOR3DAppNUVWXRobot::GetTransformation(QORNotification* notification,
                                                            QORV3DManipulatorParameters& parameters, bool& heldBack) {
  heldBack = false;
  QORMathTransformation result;
  QORMotionEvent* motion = GetRemoteMotion(notification, "QOR3DAppNUVWXRobot");
  if (!motion) return result;
  const QORMathPoint2Df c = motion->GetPosition();
  // Every answer but a held-back step moves the reference to this position.
  auto advanced = [&]() {
    *_pCurrentMovePosition = c;
    return result;
  };
  QOR3DViewpoint* viewpoint = QORSysDynamicCast<QOR3DViewpoint>(GetViewpoint());
  if (!viewpoint || !IsIndex(_manipulatedIndex) || !_enableFlags[_manipulatedIndex]) return advanced();
  QORMathPoint a1, a2, b1, b2;
  if (!ComputeRemoteSightPoints(viewpoint, c, a1, a2, b1, b2)) return advanced();
  const QORMathLine current(a2, a1), previous(b2, b1);
  if (!current.IsValid() || !previous.IsValid()) return advanced();
  QORV3DLay3DConstraints constraints;
  if (FAILED(GetManipulationData(constraints, nullptr))) return advanced();
  const QORMathVector s(viewpoint->GetSightDirection().GetValue());
  const QORMathVector p(viewpoint->GetUpDirection().GetValue());
  const QORMathVector d = constraints.GetAxis().GetFirstDirection();

  const bool stepped = parameters.GetStepActivation();
  const double f = GetFeedbackValue();
  // The step rule: off the grid, snap to it; on it, move only in whole increments. An increment
  // that lays no grid (zero or below) leaves the motion as it is.
  auto offGrid = [&](double increment, double& snap) { return QOR3DAppRobotStepGrid::IsOff(f, increment, snap); };
  auto stepTranslation = [&](QORMathVector& t) -> bool {
    const double i = _translationIncrement;
    if (!stepped || !QOR3DAppRobotStepGrid::IsGrid(i)) return true;
    const double length = t.Norm();
    double snap = 0.0;
    if (offGrid(i, snap)) {
      // A motion of no length has no direction to snap along: it moves nothing.
      t = length == 0.0 ? QORMathVector(0, 0, 0) : t * (snap / length);
      return true;
    }
    if (length < i) return false;
    t = t * (QOR3DAppRobotStepGrid::Whole(length, i) / length);
    return true;
  };

  const int type = parameters.GetType();
  if (type == QORV3DManipulatorParameters::Line) {
    const QORMathLine l(_origin, s.IsParallel(d) ? p : d);
    if (!l.IsValid()) {
      result = QORMathTransformation(QORMathVector(0, 0, 0));
      return advanced();
    }
    double tc = 0.0, tp = 0.0, other = 0.0;
    l.Distance(current, tc, other);
    l.Distance(previous, tp, other);
    QORMathVector t = d * ((tc - tp) * l.GetScale());
    if (!stepTranslation(t)) {
      heldBack = true;
      return QORMathTransformation();
    }
    result = QORMathTransformation(t);
    return advanced();
  }
  if (type == QORV3DManipulatorParameters::Plane) {
    if (s.IsOrthogonal(d)) return advanced();
    const QORMathPlane plane(_origin, d);
    QORMathVector t = plane.Project(a1) - plane.Project(b1);
    if (!stepTranslation(t)) {
      heldBack = true;
      return QORMathTransformation();
    }
    result = QORMathTransformation(t);
    return advanced();
  }
  if (type == QORV3DManipulatorParameters::Rotation) {
    if (s.IsOrthogonal(d)) return advanced();
    const QORMathPlane plane(_origin, d);
    QORMathPoint pc, pp;
    if (FAILED(current.Intersect(plane, pc)) || FAILED(previous.Intersect(plane, pp))) return advanced();
    double angle = (pp - _origin).GetAngleTo(pc - _origin, d) * QORRadianToDegree;
    if (angle > 180.0) angle -= 360.0;
    const double i = _rotationIncrement;
    if (stepped && QOR3DAppRobotStepGrid::IsGrid(i)) {
      double snap = 0.0;
      if (offGrid(i, snap)) {
        angle = snap;
      } else {
        if (angle < i) {
          heldBack = true;
          return QORMathTransformation();
        }
        angle = QOR3DAppRobotStepGrid::Whole(angle, i);
      }
    }
    const QORMathLine axis(_origin, d);
    if (axis.IsValid()) result = QORMathTransformation(axis, angle);
    return advanced();
  }
  return advanced();
}
