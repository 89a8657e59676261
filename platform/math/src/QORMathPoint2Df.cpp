// QORMathPoint2Df: distances, computed in double precision.
#include "QORMathPoint2Df.h"

#include <cmath>

float QORMathPoint2Df::DistanceTo(const QORMathPoint2Df& other) const {
  return static_cast<float>(std::hypot(double(_c[0]) - other.GetX(), double(_c[1]) - other.GetY()));
}
