// The translate-rotate-scale robot's scaling: the scale of a handle's step, the scaling toward a typed factor, and the factor a scaling makes.
#include "QOR3DAppCtlRobot.h"

#include "QORMath3x3Matrix.h"
#include "QORMathLine.h"
#include "QORV3DCtlHandleScale.h"

#include <cmath>

void QOR3DAppCtlRobot::HandleScale(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args) {
  if (!args) return;
  if (GetGhostFlag()) {
    // Relocating moves the robot itself, along the handle as a translation handle would: the
    // client places its robot from a relocation, which a scaling would distort.
    HandleTranslate(sender, args);
    return;
  }
  QORMathAxis frame;
  if (FAILED(frame.Set(_origin, _firstDirection, _secondDirection, _thirdDirection))) return;
  const QORMathVector step = args->GetTransformation().GetVector();
  QORMathTransformation toFrame;
  toFrame.SetFromAxisToOIJK(frame);
  const QORMathVector local = toFrame * step;
  double components[3] = {local.GetX(), local.GetY(), local.GetZ()};
  const QORMathVector* directions[3] = {&frame.GetFirstDirection(), &frame.GetSecondDirection(),
                                        &frame.GetThirdDirection()};
  QORMathVector d(1, 0, 0);
  int count = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(components[i]) > 0.0001) {
      ++count;
      d = *directions[i];
    } else {
      components[i] = 0.0;
    }
  }
  const QORMathPoint& center = frame.GetOrigin();
  // The first step since the press fixes the drag's own state, whichever button began it: only
  // the first button's begin sets _dragging.
  if (_dragging || !_moved) {
    _scaledAxisCount = count;
    if (count == 1) _pickedPoint = QORMathLine(center, d).Project(_pickedPoint);
    _scaleCenter = center;
    _scaleCurrentPoint = _pickedPoint;
  }
  _dragging = false;

  const double d0 = _scaleCenter.DistanceTo(_pickedPoint);
  double d1 = 0.0;
  if (_scaledAxisCount == 1) {
    const QORMathPoint p = _scaleCurrentPoint + step;
    const QORMathLine axisLine(center, d);
    double t = 0.0;
    const QORMathPoint projected = axisLine.Project(p, t);
    if (t > 0.0) {
      d1 = _scaleCenter.DistanceTo(projected);
      _scaleCurrentPoint = p;
    } else {
      // Past the origin the scaling does not invert: it shrinks to almost nothing instead.
      d1 = _scaleCenter.DistanceTo(axisLine.EvalPoint(0.001));
    }
  } else {
    // Several axes at once: the handle point follows the step in model coordinates.
    _scaleCurrentPoint = _scaleCurrentPoint + step;
    d1 = _scaleCenter.DistanceTo(_scaleCurrentPoint);
  }
  const double s = d0 == 0.0 ? 1.0 : std::pow(d1 / d0, 0.7);
  double ratios[3];
  const double w = GetUsedMouseWarp();
  for (int i = 0; i < 3; ++i) {
    ratios[i] = components[i] == 0.0 ? 1.0 : s;
    if (components[i] != 0.0 && _applyMouseWarp) ratios[i] = (ratios[i] - 1.0) * w + 1.0;
  }
  QORMathTransformation scaling(frame, ratios);
  HandleScaleCore(scaling, args);
}

void QOR3DAppCtlRobot::HandleScaleCore(QORMathTransformation& scaling, QORV3DManipulationEventArgs* args) {
  QORV3DManipulationEventArgs* scaled = nullptr;
  if (args) {
    scaled = new QORV3DManipulationEventArgs(QORV3DCtlHandleScale::Scale(), args->GetTimeStamp(), args->GetViewer(),
                                             args->GetMousePosition(), args->GetPickedElementIntersectionPoint(),
                                             args->GetElementNormal(), args->GetIndicationSegmentDirection(),
                                             args->GetPathElement(), args->GetModifiers(), scaling,
                                             args->GetPressedButton());
    ApplyTransfo(scaled, 0);
  }
  QORNotification* notification = GetManipulationNotification(scaled);
  if (scaled) scaled->Release();
  NotifyHandleAction(notification, 1);
}

void QOR3DAppCtlRobot::GetScalingTransformation(const QORMathVector& vector, double factor,
                                                QORMathTransformation& scaling) {
  QORMathAxis frame;
  if (FAILED(frame.Set(_origin, _firstDirection, _secondDirection, _thirdDirection))) {
    scaling = QORMathTransformation();
    return;
  }
  QORMathTransformation toFrame;
  toFrame.SetFromAxisToOIJK(frame);
  const QORMathVector local = toFrame * vector;
  double ratios[3] = {local.GetX() * factor, local.GetY() * factor, local.GetZ() * factor};
  for (double& r : ratios)
    if (!(r > 0.01)) r = 1.0;
  scaling = QORMathTransformation(frame, ratios);
}

void QOR3DAppCtlRobot::GetScaleFromScalingTransfo(const QORMathTransformation& transformation, double& scale) {
  const QORMath3x3Matrix m(_firstDirection, _secondDirection, _thirdDirection);
  HRESULT inverted = S_OK, transposedInverted = S_OK;
  const QORMath3x3Matrix inverse = m.GetInverse(&inverted);
  const QORMath3x3Matrix transposedInverse = m.GetTranspose().GetInverse(&transposedInverted);
  if (FAILED(inverted) || FAILED(transposedInverted)) return;
  const QORMath3x3Matrix r = inverse * transformation.GetMatrix() * transposedInverse;
  // A column left unit by the scaling is taken as "not scaled" within rounding: the frame's
  // directions come from products of single-precision matrices.
  const double tolerance = 1e-9;
  for (int c = 0; c < 3; ++c) {
    scale = r.GetColumn(c).Norm();
    if (std::fabs(scale - 1.0) > tolerance) return;
  }
}
