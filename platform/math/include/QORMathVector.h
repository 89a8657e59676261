// QORMathVector: a 3D vector of doubles, with the products, norms, angle and parallelism tests.
#pragma once

#include "QORMathCoords.h"
#include "QORTolerance.h"
#include "QORTypes.h"

class QORMathPoint;

class QORMathVector : public QORMathCoords<QORMathVector, double, 3> {
 public:
  constexpr QORMathVector() = default;
  constexpr QORMathVector(double x, double y, double z) : QORMathCoords(x, y, z) {}
  explicit QORMathVector(const double coord[3]) { SetCoord(coord); }
  // The vector from the origin to the point.
  explicit QORMathVector(const QORMathPoint& point);

  constexpr double SquareNorm() const { return _c[0] * _c[0] + _c[1] * _c[1] + _c[2] * _c[2]; }
  double Norm() const;

  // Makes the vector unit. A zero or non-finite vector has no direction: E_FAIL, the vector is
  // left as it was (never NaN).
  HRESULT Normalize();

  // Parallel in either sense: the sine of the angle is at most the angular tolerance. A zero
  // vector is parallel (and orthogonal) to every vector.
  bool IsParallel(const QORMathVector& other, const QORTolerance& tolerance = QORGetDefaultTolerance()) const;
  bool IsOrthogonal(const QORMathVector& other, const QORTolerance& tolerance = QORGetDefaultTolerance()) const;

  // The unsigned angle to target, in [0, pi]; 0 when either vector is zero.
  double GetAngleTo(const QORMathVector& target) const;
  // The angle from this vector to target oriented about reference, in [0, 2 pi): the unsigned
  // angle when (this ^ target) points along the reference, 2 pi minus it when it points against
  // it. Turning this vector by the result about the reference (right-hand rule) brings it onto
  // target's direction when both are orthogonal to the reference. Parallel vectors give 0 or pi.
  double GetAngleTo(const QORMathVector& target, const QORMathVector& reference) const;

  constexpr QORMathVector& operator+=(const QORMathVector& v) {
    for (int i = 0; i < 3; ++i) _c[i] += v._c[i];
    return *this;
  }
  constexpr QORMathVector& operator-=(const QORMathVector& v) {
    for (int i = 0; i < 3; ++i) _c[i] -= v._c[i];
    return *this;
  }
  constexpr QORMathVector& operator*=(double f) {
    for (double& c : _c) c *= f;
    return *this;
  }
  constexpr QORMathVector& operator/=(double f) {
    for (double& c : _c) c /= f;
    return *this;
  }
};

constexpr QORMathVector operator+(QORMathVector a, const QORMathVector& b) { return a += b; }
constexpr QORMathVector operator-(QORMathVector a, const QORMathVector& b) { return a -= b; }
constexpr QORMathVector operator-(const QORMathVector& a) { return QORMathVector(-a.GetX(), -a.GetY(), -a.GetZ()); }
constexpr QORMathVector operator*(QORMathVector a, double f) { return a *= f; }
constexpr QORMathVector operator*(double f, QORMathVector a) { return a *= f; }
constexpr QORMathVector operator/(QORMathVector a, double f) { return a /= f; }
// Dot product.
constexpr double operator*(const QORMathVector& a, const QORMathVector& b) {
  return a.GetX() * b.GetX() + a.GetY() * b.GetY() + a.GetZ() * b.GetZ();
}
// Cross product.
constexpr QORMathVector operator^(const QORMathVector& a, const QORMathVector& b) {
  return QORMathVector(a.GetY() * b.GetZ() - a.GetZ() * b.GetY(), a.GetZ() * b.GetX() - a.GetX() * b.GetZ(),
                       a.GetX() * b.GetY() - a.GetY() * b.GetX());
}

// The unit vectors of the canonical frame.
inline constexpr QORMathVector QORMathI{1.0, 0.0, 0.0};
inline constexpr QORMathVector QORMathJ{0.0, 1.0, 0.0};
inline constexpr QORMathVector QORMathK{0.0, 0.0, 1.0};
