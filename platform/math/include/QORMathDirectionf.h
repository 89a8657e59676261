// QORMathDirectionf: a unit vector in single precision, as viewpoints hand out their directions.
#pragma once

#include "QORMathDirection.h"
#include "QORMathVectorf.h"

// Normalised in double precision, then rounded; the operations that could make it non-unit are
// removed, as for QORMathDirection (QORMathUnitVector).
class QORMathDirectionf : public QORMathUnitVector<QORMathVectorf, QORMathDirectionf> {
 public:
  constexpr QORMathDirectionf() = default;
  QORMathDirectionf(float x, float y, float z);
  explicit QORMathDirectionf(const QORMathVector& v);

  // The direction in double precision, normalised again there, so that it is unit to double
  // accuracy rather than to float accuracy.
  QORMathDirection GetValue() const;
};
