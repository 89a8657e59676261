// The drag plane of a second-point drag: its definition from the view and the distance of the second point from it.
#include "QOR3DAppTorqueHandleDragPlane.h"

#include "QOR3DViewpoint.h"

#include <cstdio>

void QOR3DAppTorqueHandleDragPlane::Define(const QOR3DViewpoint* viewpoint, const QORMathPoint& point,
                                           const QORMathAxis& axis, const QORMathVector& rotation) {
  rotationAxis = rotation;
  leverDirection = axis.GetFirstDirection();
  orthogonal = rotationAxis.IsOrthogonal(leverDirection);
  if (orthogonal) return;
  axisOrigin = axis.GetOrigin();
  if (rotationAxis * leverDirection < 0.0) {
    rotationAxis = -rotationAxis;
    if (FAILED(rotationAxis.Normalize())) rotationAxis = QORMathVector(1.0, 0.0, 0.0);
  }
  // Without a viewpoint there is no view plane to drag in: the plane, the sight and the distance
  // stay as the last drag left them.
  if (viewpoint) {
    if (plane.Set(point, viewpoint->GetRightDirection().GetValue(), viewpoint->GetUpDirection().GetValue()) ==
        E_FAIL)
      std::fputs("!!!!!!! PlaneDefinition failed\n", stderr);
    sight = viewpoint->GetSightDirection().GetValue();
    distance = 0.0;
  }
  solutionCode = -1;
  lastPoint = point;
}

void QOR3DAppTorqueHandleDragPlane::UpdateDistance(const QORMathPoint& point) {
  distance = plane.DistanceTo(point);
  if ((point - plane.GetOrigin()) * sight < 0.0) distance = -distance;
}

QORMathPoint QOR3DAppTorqueHandleDragPlane::PointAtDistance(const QORMathPoint& point) const {
  return point + distance * sight;
}
