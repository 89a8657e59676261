// QORMathPointf: distances, computed in double precision.
#include "QORMathPointf.h"

float QORMathPointf::DistanceTo(const QORMathPointf& other) const {
  return static_cast<float>(GetValue().DistanceTo(other.GetValue()));
}
