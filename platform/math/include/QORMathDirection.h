// QORMathDirection: a unit vector of doubles; every way of setting it keeps it unit.
#pragma once

#include "QORMathVector.h"

// A direction is a vector everywhere a vector is read. The operations that could make it
// non-unit are removed; the ones that set it normalise, and a zero input leaves (1, 0, 0) at
// construction or the previous value when set.
class QORMathDirection : public QORMathVector {
 public:
  constexpr QORMathDirection() : QORMathVector(1.0, 0.0, 0.0) {}
  QORMathDirection(double x, double y, double z);
  explicit QORMathDirection(const QORMathVector& v);

  // S_OK and the normalised value, or E_FAIL and no change for a zero or non-finite input.
  HRESULT Set(const QORMathVector& v);
  HRESULT SetCoord(double x, double y, double z);

  QORMathDirection operator-() const;

  void SetX(double) = delete;
  void SetY(double) = delete;
  void SetZ(double) = delete;
  void SetCoord(const double[3]) = delete;
  QORMathDirection& operator+=(const QORMathVector&) = delete;
  QORMathDirection& operator-=(const QORMathVector&) = delete;
  QORMathDirection& operator*=(double) = delete;
  QORMathDirection& operator/=(double) = delete;
  HRESULT Normalize() = delete;  // always unit already
};
