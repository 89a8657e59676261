// QORMathDirection: a unit vector of doubles; every way of setting it keeps it unit.
#pragma once

#include "QORMathUnitVector.h"

// A direction is a vector everywhere a vector is read. The operations that could make it
// non-unit are removed; the ones that set it normalise (QORMathUnitVector), and a zero input
// leaves (1, 0, 0) at construction or the previous value when set.
class QORMathDirection : public QORMathUnitVector<QORMathVector, QORMathDirection> {
 public:
  constexpr QORMathDirection() = default;
  QORMathDirection(double x, double y, double z);
  explicit QORMathDirection(const QORMathVector& v);
};
