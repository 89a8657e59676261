// QORMathDirectionf: a unit vector in single precision, as viewpoints hand out their directions.
#pragma once

#include "QORMathDirection.h"
#include "QORMathVectorf.h"

// Normalised in double precision, then rounded; the operations that could make it non-unit are
// removed, as for QORMathDirection.
class QORMathDirectionf : public QORMathVectorf {
 public:
  constexpr QORMathDirectionf() : QORMathVectorf(1.0f, 0.0f, 0.0f) {}
  QORMathDirectionf(float x, float y, float z);
  explicit QORMathDirectionf(const QORMathVector& v);

  // S_OK and the normalised value, or E_FAIL and no change for a zero or non-finite input.
  HRESULT Set(const QORMathVector& v);
  HRESULT SetCoord(float x, float y, float z);

  // The direction in double precision, normalised again there, so that it is unit to double
  // accuracy rather than to float accuracy.
  QORMathDirection GetValue() const;

  QORMathDirectionf operator-() const;

  void SetX(float) = delete;
  void SetY(float) = delete;
  void SetZ(float) = delete;
  void SetCoord(const float[3]) = delete;
  QORMathDirectionf& operator+=(const QORMathVectorf&) = delete;
  QORMathDirectionf& operator-=(const QORMathVectorf&) = delete;
  QORMathDirectionf& operator*=(float) = delete;
};
