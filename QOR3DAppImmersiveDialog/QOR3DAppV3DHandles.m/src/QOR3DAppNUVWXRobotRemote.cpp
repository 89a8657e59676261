// The N-U-V-W-X robot's remote manipulation: which handle an interaction or the mouse position chooses, and the move of one step.
#include "QOR3DAppNUVWXRobot.h"

#include "QORMotionEvent.h"
#include "QORV3DCtlHandle.h"

#include <cmath>

int QOR3DAppNUVWXRobot::RemoteHandleForButton(int button) const {
  static const int kHandles[5] = {Tu, Tv, Tn, Tw, Tx};
  return button >= 1 && button <= 5 ? kHandles[button - 1] : 0;
}

// The stored flags decide, not what a running drag shows.
bool QOR3DAppNUVWXRobot::IsRemotelyUsable(int index) const { return _enableFlags[index] && _visibleFlags[index]; }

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
