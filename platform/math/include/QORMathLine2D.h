// QORMathLine2D: a 2D line in double precision, parameterised from its first point to its second.
#pragma once

#include "QORMathPoint2Df.h"

// The point at parameter t is origin + t * direction; for a line built from two points, t = 0 is
// the first point and t = 1 the second, so a segment is the parameter range [0, 1].
class QORMathLine2D {
 public:
  constexpr QORMathLine2D() = default;  // from (0, 0) to (1, 0)
  QORMathLine2D(double x1, double y1, double x2, double y2);
  QORMathLine2D(const QORMathPoint2Df& from, const QORMathPoint2Df& to);

  void GetOrigin(double& x, double& y) const { x = _ox; y = _oy; }
  void GetDirection(double& x, double& y) const { x = _dx; y = _dy; }

  void EvalPoint(double t, double& x, double& y) const;

  // The crossing of this line with other: 1, with the parameter of the crossing on other in
  // otherParameter and on this line in thisParameter; 0 (both outputs untouched) when the lines
  // are parallel or either has coincident points.
  unsigned char Intersect(const QORMathLine2D& other, double& otherParameter, double& thisParameter) const;

 private:
  double _ox = 0.0, _oy = 0.0, _dx = 1.0, _dy = 0.0;
};
