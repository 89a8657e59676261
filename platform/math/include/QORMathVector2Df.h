// QORMathVector2Df: a 2D vector in single precision (screen offsets), with norm and signed angle.
#pragma once

#include "QORMathCoords.h"
#include "QORTypes.h"

class QORMathVector2Df : public QORMathCoords<QORMathVector2Df, float, 2> {
 public:
  constexpr QORMathVector2Df() = default;
  constexpr QORMathVector2Df(float x, float y) : QORMathCoords(x, y) {}

  constexpr float SquareNorm() const { return _c[0] * _c[0] + _c[1] * _c[1]; }
  float Norm() const;
  // E_FAIL and no change for a zero or non-finite vector.
  HRESULT Normalize();

  // The signed angle from this vector to target, in (-pi, pi], positive from +x towards +y;
  // 0 when either vector is zero. Opposite vectors give +pi.
  double AngleTo(const QORMathVector2Df& target) const;

  constexpr QORMathVector2Df& operator+=(const QORMathVector2Df& v) {
    _c[0] += v._c[0]; _c[1] += v._c[1];
    return *this;
  }
  constexpr QORMathVector2Df& operator-=(const QORMathVector2Df& v) {
    _c[0] -= v._c[0]; _c[1] -= v._c[1];
    return *this;
  }
  constexpr QORMathVector2Df& operator*=(float f) {
    _c[0] *= f; _c[1] *= f;
    return *this;
  }
};

constexpr QORMathVector2Df operator+(QORMathVector2Df a, const QORMathVector2Df& b) { return a += b; }
constexpr QORMathVector2Df operator-(QORMathVector2Df a, const QORMathVector2Df& b) { return a -= b; }
constexpr QORMathVector2Df operator-(const QORMathVector2Df& a) { return QORMathVector2Df(-a.GetX(), -a.GetY()); }
constexpr QORMathVector2Df operator*(QORMathVector2Df a, float f) { return a *= f; }
constexpr QORMathVector2Df operator*(float f, QORMathVector2Df a) { return a *= f; }
// Dot product.
constexpr float operator*(const QORMathVector2Df& a, const QORMathVector2Df& b) {
  return a.GetX() * b.GetX() + a.GetY() * b.GetY();
}
