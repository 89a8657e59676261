// QOR3DAppTorqueHandleDragPlane: the view-parallel plane and rotation data of the torque handle's current second-point drag.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORMathAxis.h"
#include "QORMathPlane.h"
#include "QORMathPoint.h"
#include "QORMathVector.h"

class QOR3DViewpoint;

// Defined at the begin of each drag of the second point from the view, the handle's axis and
// its rotation axis; the free drag of the normal/tangent handle then keeps its solution here
// from one step to the next.
struct ExportedByQOR3DAppImmersiveDialog QOR3DAppTorqueHandleDragPlane {
  bool orthogonal = false;
  QORMathPlane plane;
  QORMathVector sight{1.0, 0.0, 0.0};
  QORMathPoint axisOrigin{0.0, 0.0, 0.0};
  QORMathVector rotationAxis{1.0, 0.0, 0.0};
  QORMathVector leverDirection{1.0, 0.0, 0.0};
  double distance = 0.0;
  int solutionCode = -1;
  QORMathPoint lastPoint{0.0, 0.0, 0.0};

  // When the rotation axis is orthogonal to the lever only that is recorded; otherwise the plane
  // goes through point with the view's right and up directions. Without a viewpoint the plane,
  // the sight and the distance stay as they were.
  void Define(const QOR3DViewpoint* viewpoint, const QORMathPoint& point, const QORMathAxis& axis,
              const QORMathVector& rotationAxis);
  void UpdateDistance(const QORMathPoint& point);
  QORMathPoint PointAtDistance(const QORMathPoint& point) const;
};
