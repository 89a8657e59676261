// The N-U-V-W-X robot's remote manipulation: which handle an interaction or the mouse position chooses, and the move of one step.
#include "QOR3DAppNUVWXRobot.h"

#include "QORMotionEvent.h"
#include "QORV3DCtlHandle.h"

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
  // The handle's parameters: those of its "GPManip" primitive when it has one, else its own.
  return RunRemoteStep(notification, handle, handle->GetManipulatorParameters());
}

void QOR3DAppNUVWXRobot::MoveRemotely(QORBaseUnknown* handle, int type, QORV3DManipulationEventArgs* args) {
  if (type == QORV3DManipulatorParameters::Rotation)
    HandleRotate(handle, args);
  else if (_manipulatedIndex <= Tn)
    HandleTranslate(handle, args);
}

QORMathTransformation QOR3DAppNUVWXRobot::GetTransformation(QORNotification* notification,
                                                            QORV3DManipulatorParameters& parameters, bool& heldBack) {
  RemoteStepFrame frame;
  QORV3DLay3DConstraints constraints;
  // A disabled handle moves nothing, remotely either.
  frame.movesNothing = !IsIndex(_manipulatedIndex) || !_enableFlags[_manipulatedIndex] ||
                       FAILED(GetManipulationData(constraints, nullptr));
  if (!frame.movesNothing) frame.direction = constraints.GetAxis().GetFirstDirection();
  frame.reverseReferenceLine = true;
  return StepRemoteMotion(notification, parameters, frame, "QOR3DAppNUVWXRobot", heldBack);
}
