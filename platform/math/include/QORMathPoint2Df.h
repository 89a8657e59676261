// QORMathPoint2Df: a 2D point in single precision (pixel positions, sizes, attachment points).
#pragma once

#include "QORMathVector2Df.h"

// Separates 2D positions from offsets in float: vectors shift a point, and the difference of two
// points is a vector. The free operators take their point by value and change that copy through
// the compound operators, so the caller's point stays as it was.
class QORMathPoint2Df : public QORMathCoords<QORMathPoint2Df, float, 2> {
 public:
  constexpr QORMathPoint2Df() = default;
  constexpr QORMathPoint2Df(float x, float y) : QORMathCoords(x, y) {}

  float DistanceTo(const QORMathPoint2Df& other) const;

  constexpr QORMathPoint2Df& operator+=(const QORMathVector2Df& v) {
    _c[0] += v.GetX(); _c[1] += v.GetY();
    return *this;
  }
  constexpr QORMathPoint2Df& operator-=(const QORMathVector2Df& v) {
    _c[0] -= v.GetX(); _c[1] -= v.GetY();
    return *this;
  }
};

constexpr QORMathPoint2Df operator+(QORMathPoint2Df p, const QORMathVector2Df& v) { return p += v; }
constexpr QORMathPoint2Df operator-(QORMathPoint2Df p, const QORMathVector2Df& v) { return p -= v; }
// Order sets the sign: (5, 7) - (2, 3) is (3, 4), the offset from b to a.
constexpr QORMathVector2Df operator-(const QORMathPoint2Df& a, const QORMathPoint2Df& b) {
  return QORMathVector2Df(a.GetX() - b.GetX(), a.GetY() - b.GetY());
}
