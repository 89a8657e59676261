// QORMathUnitVector: the unit vector that the directions of either precision are made of.
#pragma once

#include "QORMathVector.h"

// Vector is the vector type a direction is read as, Self the direction. Every way of setting
// normalises in double precision, then rounds to Vector's precision; a zero or non-finite input
// changes nothing, so a direction made from one stays (1, 0, 0). The operations that could make
// the value non-unit are removed.
template <class Vector, class Self>
class QORMathUnitVector : public Vector {
 public:
  using Scalar = typename Vector::ScalarType;

  // S_OK and the normalised value, or E_FAIL and no change for a zero or non-finite input.
  HRESULT Set(const QORMathVector& v) {
    QORMathVector n = v;
    HRESULT hr = n.Normalize();
    if (FAILED(hr)) return hr;
    Vector::SetCoord(static_cast<Scalar>(n.GetX()), static_cast<Scalar>(n.GetY()), static_cast<Scalar>(n.GetZ()));
    return S_OK;
  }
  HRESULT SetCoord(Scalar x, Scalar y, Scalar z) { return Set(QORMathVector(x, y, z)); }

  // Negated as it is, not normalised again.
  Self operator-() const {
    Self d;
    d.Vector::SetCoord(-this->GetX(), -this->GetY(), -this->GetZ());
    return d;
  }

  void SetX(Scalar) = delete;
  void SetY(Scalar) = delete;
  void SetZ(Scalar) = delete;
  void SetCoord(const Scalar[3]) = delete;
  Self& operator+=(const Vector&) = delete;
  Self& operator-=(const Vector&) = delete;
  Self& operator*=(Scalar) = delete;
  Self& operator/=(Scalar) = delete;
  HRESULT Normalize() = delete;  // always unit already

 protected:
  constexpr QORMathUnitVector() : Vector(Scalar(1), Scalar(0), Scalar(0)) {}
};
