// QORMathPoint: a 3D point of doubles; differences of points are vectors.
#pragma once

#include "QORMathVector.h"

// Keeps positions apart from displacements: a vector moves a point, subtracting two points gives
// the vector between them, and no operator here adds two points. Storage, accessors and exact
// equality come from QORMathCoords, and the free operators are built on the compound ones.
class QORMathPoint : public QORMathCoords<QORMathPoint, double, 3> {
 public:
  constexpr QORMathPoint() = default;
  constexpr QORMathPoint(double x, double y, double z) : QORMathCoords(x, y, z) {}
  explicit QORMathPoint(const double coord[3]) { SetCoord(coord); }
  // The point the vector leads to from the origin.
  explicit constexpr QORMathPoint(const QORMathVector& v) : QORMathCoords(v.GetX(), v.GetY(), v.GetZ()) {}

  double DistanceTo(const QORMathPoint& other) const;
  // Takes no square root, so compare the result with a squared length: (1, 2, 3) and (4, 6, 3)
  // give 9 + 16 + 0 = 25 for a distance of 5.
  constexpr double SquareDistanceTo(const QORMathPoint& other) const {
    double s = 0.0;
    for (int i = 0; i < 3; ++i) s += (_c[i] - other._c[i]) * (_c[i] - other._c[i]);
    return s;
  }

  constexpr QORMathPoint& operator+=(const QORMathVector& v) {
    for (int i = 0; i < 3; ++i) _c[i] += v[i];
    return *this;
  }
  constexpr QORMathPoint& operator-=(const QORMathVector& v) {
    for (int i = 0; i < 3; ++i) _c[i] -= v[i];
    return *this;
  }
};

constexpr QORMathPoint operator+(QORMathPoint p, const QORMathVector& v) { return p += v; }
constexpr QORMathPoint operator+(const QORMathVector& v, QORMathPoint p) { return p += v; }
constexpr QORMathPoint operator-(QORMathPoint p, const QORMathVector& v) { return p -= v; }
// Leads from b to a, so b + (a - b) comes back to a up to rounding.
constexpr QORMathVector operator-(const QORMathPoint& a, const QORMathPoint& b) {
  return QORMathVector(a.GetX() - b.GetX(), a.GetY() - b.GetY(), a.GetZ() - b.GetZ());
}

// The origin of the canonical frame.
inline constexpr QORMathPoint QORMathO{};
