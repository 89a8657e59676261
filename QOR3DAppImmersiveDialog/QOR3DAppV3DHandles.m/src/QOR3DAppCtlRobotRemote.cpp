// The translate-rotate-scale robot's remote manipulation: which handle a button or a hover chooses, and the move of one mouse step.
#include "QOR3DAppCtlRobot.h"

#include "QORMathConstants.h"
#include "QORMotionEvent.h"
#include "QORV3DCtlHandle.h"

#include <algorithm>
#include <cmath>

int QOR3DAppCtlRobot::RemoteHandleForButton(int button) const {
  if (button < 1 || button > 3) return 0;
  // Buttons 1, 2, 3 stand for X, Y, Z; rotate mode, which wins over scale mode, turns about them.
  return _rotateMode ? RYZ - (button - 1) : _scaleMode ? SX + (button - 1) : TX + (button - 1);
}

bool QOR3DAppCtlRobot::IsRemotelyUsable(int index) const {
  return _handleEnableFlags[index] && _handleVisibleFlags[index];
}

void QOR3DAppCtlRobot::UpdateManipulatedIndexFromMousePos(const QORMathPoint2Df& position) {
  QORMathVector sight;
  QORMathPoint2Df o, tips[3];
  // Without a viewer there is no window to pick in: nothing is picked.
  if (!ProjectFrameForPicking(sight, o, tips)) return;
  const QORMathPoint2Df &px = tips[0], &py = tips[1], &pz = tips[2];
  _manipulatedIndex = 0;
  QORMathVector2Df m = position - o;
  if (m.Norm() <= 6.0f) {
    _manipulatedIndex = TO;
    return;
  }
  m.Normalize();
  QORMathVector2Df vx = px - o, vy = py - o, vz = pz - o;
  // An axis pointing at the eye shows no direction on screen, as one pointing away from it:
  // seen end-on either way, the two others decide.
  const bool endOnX = sight * _firstDirection > 0.985 || vx.Norm() < 1.0f;
  const bool endOnY = sight * _secondDirection > 0.985 || vy.Norm() < 1.0f;
  const bool endOnZ = sight * _thirdDirection > 0.985 || vz.Norm() < 1.0f;
  vx.Normalize();
  vy.Normalize();
  vz.Normalize();
  const double cx = m * vx, cy = m * vy, cz = m * vz;
  const bool ax = std::fabs(cx) > 0.985, ay = std::fabs(cy) > 0.985, az = std::fabs(cz) > 0.985;
  int index = 0;
  if (endOnX) {
    index = ay ? TY : az ? TZ : TYZ;
  } else if (endOnY) {
    index = ax ? TX : az ? TZ : TXZ;
  } else if (endOnZ) {
    index = ay ? TY : ax ? TX : TXY;
  } else if (ax + ay + az == 1) {
    index = ax ? TX : ay ? TY : TZ;
  } else if (ax && ay && !az) {
    index = cx > 0 ? TX : TY;
  } else if (ax && az && !ay) {
    index = cx > 0 ? TX : TZ;
  } else if (ay && az && !ax) {
    index = cy > 0 ? TY : TZ;
  } else {
    auto positive = [](double a) { return a < 0.0 ? a + 2.0 * QORPI : a; };
    const double aX = positive(m.AngleTo(vx)), aY = positive(m.AngleTo(vy)), aZ = positive(m.AngleTo(vz));
    if (aY > aX && aZ > aX)
      index = aY > aZ ? TXY : TXZ;
    else if (aZ > aY)
      index = aX <= aZ ? TYZ : TXY;
    else
      index = aX <= aY ? TYZ : TXZ;
  }
  if (_scaleMode && index >= TX && index <= TZ) index += SX - TX;
  _manipulatedIndex = index;
}

int QOR3DAppCtlRobot::ApplyMoveButtonAction(QORNotification* notification) {
  if (_manipulatedIndex < 1 || _manipulatedIndex > _handles.Size()) return 1;
  if (!QORSysDynamicCast<QORMotionEvent>(notification)) return 1;
  QORV3DCtlHandle* handle = QORSysDynamicCast<QORV3DCtlHandle>(_handles[_manipulatedIndex]);
  if (!handle) return 1;
  // The handle's parameters: those of its "GPManip" primitive when it has one, else its own.
  return RunRemoteStep(notification, handle, handle->GetManipulatorParameters());
}

void QOR3DAppCtlRobot::MoveRemotely(QORBaseUnknown* handle, int type, QORV3DManipulationEventArgs* args) {
  if (type == QORV3DManipulatorParameters::Rotation) {
    HandleRotate(handle, args);
  } else if (_manipulatedIndex >= SX && _manipulatedIndex <= SZ) {
    QORMathTransformation scaling = args->GetTransformation();
    HandleScaleCore(scaling, args);
  } else if (_manipulatedIndex < RXY) {
    HandleTranslate(handle, args);
  }
}

QORMathTransformation QOR3DAppCtlRobot::GetTransformation(QORNotification* notification,
                                                          QORV3DManipulatorParameters& parameters, bool& skip) {
  RemoteStepFrame frame;
  // The origin handle follows no axis of its own.
  if (_manipulatedIndex >= TX && _manipulatedIndex < TO) frame.direction = AxisOf(_manipulatedIndex);
  // A scaling is measured since the press; a line step off the grid snaps along the motion.
  frame.measureFromPress = _scaleMode;
  frame.lineSnapAlongMotion = true;
  RemoteLineMeasure measure;
  QORMathTransformation result = StepRemoteMotion(notification, parameters, frame, "QOR3DAppCtlRobot", skip, &measure);
  if (!_scaleMode || !measure.measured) return result;
  // In scale mode a line step is the ratio of the distances from the origin of the points the
  // press and the current sight lines are closest to on the axis; across the origin it
  // shrinks to almost nothing instead of inverting.
  const double tc = measure.current, tr = measure.previous;
  double scaleRatio = 0.011;
  if ((tc > 0.0 && tr > 0.0) || (tc < 0.0 && tr < 0.0)) {
    const double dc = _origin.DistanceTo(measure.line.EvalPoint(tc)), dr = _origin.DistanceTo(measure.line.EvalPoint(tr));
    if (dr > 0.01) scaleRatio = std::max(dc / dr, 0.011);
    if (scaleRatio <= 0.011) scaleRatio = 0.011;
  }
  GetScalingTransformation(frame.direction, scaleRatio, result);
  return result;
}
