// QORMathVectorf: a 3D vector in single precision, for graphics data, with its double form.
#pragma once

#include "QORMathCoords.h"
#include "QORMathVector.h"

// Provides vector arithmetic on floats over the storage of QORMathCoords, with the free sum,
// difference and scaling operators working on a copy through the compound ones. Conversion from
// double must be written out because it can lose digits, and GetValue leads back to double without
// regaining them.
class QORMathVectorf : public QORMathCoords<QORMathVectorf, float, 3> {
 public:
  constexpr QORMathVectorf() = default;
  constexpr QORMathVectorf(float x, float y, float z) : QORMathCoords(x, y, z) {}
  // Each component rounded to the nearest float.
  explicit constexpr QORMathVectorf(const QORMathVector& v)
      : QORMathCoords(static_cast<float>(v.GetX()), static_cast<float>(v.GetY()), static_cast<float>(v.GetZ())) {}

  // The same vector in double precision (exact widening).
  constexpr QORMathVector GetValue() const { return QORMathVector(_c[0], _c[1], _c[2]); }

  float Norm() const;
  // Adding a vector to itself is sound, since each step reads and writes only its own component.
  constexpr QORMathVectorf& operator+=(const QORMathVectorf& v) {
    for (int i = 0; i < 3; ++i) _c[i] += v._c[i];
    return *this;
  }
  constexpr QORMathVectorf& operator-=(const QORMathVectorf& v) {
    for (int i = 0; i < 3; ++i) _c[i] -= v._c[i];
    return *this;
  }
  constexpr QORMathVectorf& operator*=(float f) {
    for (float& c : _c) c *= f;
    return *this;
  }
};

constexpr QORMathVectorf operator+(QORMathVectorf a, const QORMathVectorf& b) { return a += b; }
constexpr QORMathVectorf operator-(QORMathVectorf a, const QORMathVectorf& b) { return a -= b; }
constexpr QORMathVectorf operator-(const QORMathVectorf& a) { return QORMathVectorf(-a.GetX(), -a.GetY(), -a.GetZ()); }
constexpr QORMathVectorf operator*(QORMathVectorf a, float f) { return a *= f; }
constexpr QORMathVectorf operator*(float f, QORMathVectorf a) { return a *= f; }
// Dot product.
constexpr float operator*(const QORMathVectorf& a, const QORMathVectorf& b) {
  // The result is a float, so components beyond about 1.8e19 overflow to infinity when squared;
  // widen with GetValue first for such sizes.
  return a.GetX() * b.GetX() + a.GetY() * b.GetY() + a.GetZ() * b.GetZ();
}
// Cross product.
constexpr QORMathVectorf operator^(const QORMathVectorf& a, const QORMathVectorf& b) {
  // Right-handed: (1, 0, 0) ^ (0, 1, 0) gives (0, 0, 1), and swapping the operands flips the sign.
  // Parallel or zero operands give a zero vector, up to rounding.
  return QORMathVectorf(a.GetY() * b.GetZ() - a.GetZ() * b.GetY(), a.GetZ() * b.GetX() - a.GetX() * b.GetZ(),
                        a.GetX() * b.GetY() - a.GetY() * b.GetX());
}
