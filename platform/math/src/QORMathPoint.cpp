// QORMathPoint: distances between points.
#include "QORMathPoint.h"

#include <cmath>

// std::hypot avoids overflow or underflow when squaring very large or small differences.
double QORMathPoint::DistanceTo(const QORMathPoint& other) const {
  return std::hypot(_c[0] - other._c[0], _c[1] - other._c[1], _c[2] - other._c[2]);
}
