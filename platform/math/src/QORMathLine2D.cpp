// QORMathLine2D: evaluation and the crossing of two lines.
#include "QORMathLine2D.h"

#include "QORMathConstants.h"

#include <cmath>

QORMathLine2D::QORMathLine2D(double x1, double y1, double x2, double y2)
    : _ox(x1), _oy(y1), _dx(x2 - x1), _dy(y2 - y1) {}

QORMathLine2D::QORMathLine2D(const QORMathPoint2Df& from, const QORMathPoint2Df& to)
    : QORMathLine2D(from.GetX(), from.GetY(), to.GetX(), to.GetY()) {}

void QORMathLine2D::EvalPoint(double t, double& x, double& y) const {
  x = _ox + t * _dx;
  y = _oy + t * _dy;
}

unsigned char QORMathLine2D::Intersect(const QORMathLine2D& other, double& otherParameter,
                                       double& thisParameter) const {
  // origin + s d = other.origin + u e; with w = other.origin - origin: s = (w x e) / (d x e),
  // u = (w x d) / (d x e).
  double cross = _dx * other._dy - _dy * other._dx;
  double scale = std::hypot(_dx, _dy) * std::hypot(other._dx, other._dy);
  if (!(scale > 0.0) || std::fabs(cross) <= QOREpsilon * scale) return 0;
  double wx = other._ox - _ox, wy = other._oy - _oy;
  thisParameter = (wx * other._dy - wy * other._dx) / cross;
  otherParameter = (wx * _dy - wy * _dx) / cross;
  return 1;
}
