// The N-U-V robot's remote manipulation: which handle a button or a hover chooses, and the move of one mouse step.
#include "QOR3DAppNUVRobot.h"

#include "QOR3DAppRobotStepGrid.h"
#include "QOR3DViewpoint.h"
#include "QORCheck.h"
#include "QORMathConstants.h"
#include "QORMathLine.h"
#include "QORMathPlane.h"
#include "QORMotionEvent.h"
#include "QORSYPTemplateData.h"
#include "QORV3DCtlHandleRotation.h"
#include "QORV3DCtlHandleTranslation.h"
#include "QORV3DGraphicPrimitive.h"
#include "QORV3DLay3DConstraints.h"
#include "QORViewer.h"

#include <cmath>

QOR3DAppCtlRobotBase::RobotAction QOR3DAppNUVRobot::GetActionForInteractionCore(QORMouseInteraction_Id id, int mode) {
  const int interaction = static_cast<int>(id);
  if (mode == 2) {
    switch (interaction) {
      case 1: return &QOR3DAppNUVRobot::PressButtonAction;
      case 8: return &QOR3DAppNUVRobot::MoveNoButtonAction;
      case 9: return &QOR3DAppNUVRobot::MoveButtonAction;
      case 15: return &QOR3DAppNUVRobot::ReleaseButtonAction;
      default: return nullptr;
    }
  }
  if (mode != 1) return nullptr;
  RobotAction action = nullptr;
  int button = 0;  // the button that chooses the handle; 0 keeps the index
  switch (interaction) {
    case 1:
    case 2:
      action = &QOR3DAppNUVRobot::PressButtonAction;
      _remoteButtonDown = 1;
      button = interaction;
      break;
    case 3:
      action = &QOR3DAppNUVRobot::PressRightButtonAction;
      _remoteButtonDown = 1;
      button = 3;
      break;
    case 9:
    case 10:
      action = &QOR3DAppNUVRobot::MoveButtonAction;
      if (!_remoteButtonDown) {
        _remoteButtonDown = 1;
        button = interaction == 9 ? 1 : 2;
      }
      break;
    case 11:
      action = &QOR3DAppNUVRobot::MoveRightButtonAction;
      if (!_remoteButtonDown) {
        _remoteButtonDown = 1;
        button = 3;
      }
      break;
    case 15:
    case 16:
      action = &QOR3DAppNUVRobot::ReleaseButtonAction;
      _remoteButtonDown = 0;
      break;
    case 17:
      action = &QOR3DAppNUVRobot::ReleaseRightButtonAction;
      _remoteButtonDown = 0;
      break;
    default:
      return nullptr;
  }
  if (!button) return action;
  // Each button stands for one direction: 1 for U, 2 for V, 3 for N; rotate mode turns about it.
  static const int kTranslations[3] = {TU, TV, TN};
  static const int kRotations[3] = {RUN, RVN, RUV};
  const int index = _rotateMode ? kRotations[button - 1] : kTranslations[button - 1];
  if (_handleEnableFlags[index] && _handleVisibleFlags[index]) {
    _manipulatedIndex = index;
    return action;
  }
  // A press aimed at a hidden or disabled handle does nothing.
  _manipulatedIndex = 0;
  _remoteButtonDown = 0;
  return nullptr;
}

void QOR3DAppNUVRobot::UpdateManipulatedIndexFromMousePos(const QORMathPoint2Df& position) {
  QORMathVector sight;
  QORMathPoint2Df o, tips[3];
  // Without a viewer there is no window to pick in: the index stays.
  if (ProjectFrameForPicking(sight, o, tips)) {
    const QORMathPoint2Df &pu = tips[0], &pv = tips[1], &pn = tips[2];
    _manipulatedIndex = 0;
    QORMathVector2Df d = position - o;
    if (d.Norm() <= 6.0f) {
      _manipulatedIndex = TO;
    } else {
      d.Normalize();
      QORMathVector2Df eu = pu - o, ev = pv - o, en = pn - o;
      const double k = 0.985;
      int index = 0;
      // A direction pointing at the eye shows none on screen, as one pointing away from it:
      // seen end-on either way, the two others decide.
      if (sight * _firstDirection > k || eu.Norm() < 1.0f) {
        ev.Normalize();
        en.Normalize();
        index = std::fabs(d * ev) > k ? TV : std::fabs(d * en) > k ? TN : TUN;
      } else if (sight * _secondDirection > k || ev.Norm() < 1.0f) {
        eu.Normalize();
        en.Normalize();
        index = std::fabs(d * eu) > k ? TU : std::fabs(d * en) > k ? TN : TVN;
      } else if (sight * _thirdDirection > k || en.Norm() < 1.0f) {
        ev.Normalize();
        eu.Normalize();
        index = std::fabs(d * ev) > k ? TV : std::fabs(d * eu) > k ? TU : TUV;
      } else {
        eu.Normalize();
        ev.Normalize();
        en.Normalize();
        const double a = d * eu, b = d * ev, c = d * en;
        const bool A = std::fabs(a) > k, B = std::fabs(b) > k, C = std::fabs(c) > k;
        if (A && B && !C) {
          index = a > 0 ? TU : TV;
        } else if (A && C && !B) {
          index = a > 0 ? TU : TN;
        } else if (A && !B && !C) {
          index = TU;
        } else if (B && C && !A) {
          index = b > 0 ? TV : TN;
        } else if (B && !C) {
          index = TV;
        } else if (C && !A && !B) {
          index = TN;
        } else {
          // The plane handle of the two directions whose images bound the sector of d.
          auto positive = [](double x) { return x < 0.0 ? x + 2.0 * QORPI : x; };
          const double aU = positive(d.AngleTo(eu)), aV = positive(d.AngleTo(ev)), aN = positive(d.AngleTo(en));
          if (aU < aV && aU < aN)
            index = aV > aN ? TUV : TVN;
          else if (aN > aV)
            index = aU <= aN ? TUN : TUV;
          else
            index = aU <= aV ? TUN : TVN;
        }
      }
      _manipulatedIndex = index;
    }
  }
  if (_scaleMode && _manipulatedIndex <= 3) _manipulatedIndex += 3;
}

int QOR3DAppNUVRobot::ApplyMoveButtonAction(QORNotification* notification) {
  if (_manipulatedIndex < 1 || _manipulatedIndex > _handles.Size()) return 1;
  if (!QORSysDynamicCast<QORMotionEvent>(notification)) return 1;
  QORV3DCtl* handle = QORSysDynamicCast<QORV3DCtl>(_handles[_manipulatedIndex]);
  QORSYPTemplateData* data = handle ? handle->GetTemplateData() : nullptr;
  QORV3DGraphicPrimitive* primitive =
      data ? QORSysDynamicCast<QORV3DGraphicPrimitive>(data->FindFromName("GPManip")) : nullptr;
  if (!primitive) return 1;
  if (!_dragBegun) OnBeginDrag(handle, nullptr);
  unsigned int time = 0;
  QORMathPoint2Df position;
  int modifiers = 0, state = 0;
  RecoverVisuInfoFromNotif(notification, time, position, modifiers, state);
  int mask = 0;
  if (modifiers & 1) mask |= QORV3DMouseEventArgs::CTRL_MASK;
  if (modifiers & 2) mask |= QORV3DMouseEventArgs::SHIFT_MASK;
  if (modifiers & 4) mask |= QORV3DMouseEventArgs::ALT_MASK;
  QORV3DManipulatorParameters parameters = primitive->GetManipulatorParameters();
  bool skip = false;
  const QORMathTransformation t = GetTransformation(notification, parameters, skip);
  if (skip) return 1;
  const int type = parameters.GetType();
  const bool rotation = type == QORV3DManipulatorParameters::Rotation;
  if (!rotation && type != QORV3DManipulatorParameters::Line && type != QORV3DManipulatorParameters::Plane) return 1;
  QORViewpoint* viewpoint = GetViewpoint();
  QORViewer* viewer = viewpoint ? viewpoint->GetViewer() : nullptr;
  QORV3DManipulationEventArgs* args = new QORV3DManipulationEventArgs(
      rotation ? QORV3DCtlHandleRotation::Rotate() : QORV3DCtlHandleTranslation::Translate(), time,
      viewer ? viewer->GetVizViewer() : nullptr, position, QORMathPoint(0, 0, 0), QORMathVector(1, 0, 0),
      QORMathVector(1, 0, 0), nullptr, mask, t, state);
  if (rotation)
    HandleRotate(handle, args);
  else if (_manipulatedIndex <= TVN)
    HandleTranslate(handle, args);
  args->Release();
  return 1;
}

QORMathTransformation QOR3DAppNUVRobot::GetTransformation(QORNotification* notification,
                                                          QORV3DManipulatorParameters& parameters, bool& skip) {
  skip = false;
  QORMathTransformation result;
  QORMotionEvent* motion = GetRemoteMotion(notification, "QOR3DAppNUVRobot");
  if (!motion) return result;
  const QORMathPoint2Df c = motion->GetPosition();
  // Every answer but a refused step moves the reference to this position.
  auto moved = [&]() {
    *_pCurrentMovePosition = c;
    return result;
  };
  QOR3DViewpoint* viewpoint = QORSysDynamicCast<QOR3DViewpoint>(GetViewpoint());
  if (!viewpoint) return moved();
  QORMathPoint a1, a2, b1, b2;
  if (!ComputeRemoteSightPoints(viewpoint, c, a1, a2, b1, b2)) return moved();
  const QORMathLine l1(a2, a1);
  const QORMathLine l2(b1, b2);
  if (!l1.IsValid() || !l2.IsValid()) return moved();
  QORV3DLay3DConstraints constraints;
  if (FAILED(GetManipulationData(constraints))) return moved();
  const QORMathVector s(viewpoint->GetSightDirection().GetValue());
  const QORMathVector up(viewpoint->GetUpDirection().GetValue());
  QORMathVector v(0, 0, 0);
  if (_manipulatedIndex >= TU && _manipulatedIndex <= TN)
    v = constraints.GetAxis().GetFirstDirection();
  else if (_manipulatedIndex >= TUV && _manipulatedIndex <= RVN)
    v = constraints.GetAxis().GetThirdDirection();
  const bool stepped = parameters.GetStepActivation();
  // The step rule: off the grid, snap back onto it; on it, move only in whole increments.
  const double f = GetFeedbackValue();
  auto offGrid = [&](double increment, double& snap) { return QOR3DAppRobotStepGrid::IsOff(f, increment, snap); };
  const int type = parameters.GetType();
  if (type == QORV3DManipulatorParameters::Rotation) {
    if (s.IsOrthogonal(v) || v.SquareNorm() == 0.0) return moved();
    const QORMathPlane plane(_origin, v);
    QORMathPoint p1, p2;
    if (FAILED(l1.Intersect(plane, p1)) || FAILED(l2.Intersect(plane, p2))) return moved();
    double angle = (p2 - _origin).GetAngleTo(p1 - _origin, v) * QORRadianToDegree;
    if (angle > 180.0) angle -= 360.0;
    if (stepped && QOR3DAppRobotStepGrid::IsGrid(_rotationIncrement)) {
      const double i = _rotationIncrement;
      double snap = 0.0;
      if (offGrid(i, snap)) {
        angle = snap;
      } else {
        if (!(i <= angle)) {
          skip = true;
          return QORMathTransformation();
        }
        angle = QOR3DAppRobotStepGrid::Whole(angle, i);
      }
    }
    const QORMathLine axis(_origin, v);
    if (!axis.IsValid()) return moved();
    result = QORMathTransformation(axis, angle);
    return moved();
  }
  // False when the step is refused (skip set).
  auto stepTranslation = [&](QORMathVector& t) -> bool {
    // An increment that lays no grid leaves the motion free.
    if (!stepped || !QOR3DAppRobotStepGrid::IsGrid(_translationIncrement)) return true;
    const double i = _translationIncrement;
    const double length = t.Norm();
    double snap = 0.0;
    if (offGrid(i, snap)) {
      // A motion of no length has no direction to snap along: it moves nothing.
      t = length == 0.0 ? QORMathVector(0, 0, 0) : t * (snap / length);
      return true;
    }
    if (i > length) {
      skip = true;
      return false;
    }
    t = t * (QOR3DAppRobotStepGrid::Whole(length, i) / length);
    return true;
  };
  if (type == QORV3DManipulatorParameters::Plane) {
    if (s.IsOrthogonal(v) || v.SquareNorm() == 0.0) return moved();
    const QORMathPlane plane(_origin, v);
    QORMathVector t = plane.Project(a1) - plane.Project(b1);
    if (!stepTranslation(t)) return QORMathTransformation();
    result = QORMathTransformation(t);
    return moved();
  }
  if (type == QORV3DManipulatorParameters::Line) {
    const QORMathLine l0(_origin, s.IsParallel(v) ? up : v);
    if (!l0.IsValid()) {
      result = QORMathTransformation(QORMathVector(0, 0, 0));
      return moved();
    }
    double tc = 0.0, tr = 0.0, other = 0.0;
    l0.Distance(l1, tc, other);
    l0.Distance(l2, tr, other);
    QORMathVector t = v * ((tc - tr) * l0.GetScale());
    if (!stepTranslation(t)) return QORMathTransformation();
    result = QORMathTransformation(t);
    return moved();
  }
  return moved();
}
