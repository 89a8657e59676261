// QORMathPointf: a 3D point in single precision, for graphics data, with its double form.
#pragma once

#include "QORMathPoint.h"
#include "QORMathVectorf.h"

class QORMathPointf : public QORMathCoords<QORMathPointf, float, 3> {
 public:
  constexpr QORMathPointf() = default;
  constexpr QORMathPointf(float x, float y, float z) : QORMathCoords(x, y, z) {}
  // Each coordinate rounded to the nearest float.
  explicit constexpr QORMathPointf(const QORMathPoint& p)
      : QORMathCoords(static_cast<float>(p.GetX()), static_cast<float>(p.GetY()), static_cast<float>(p.GetZ())) {}

  // The same point in double precision (exact widening).
  constexpr QORMathPoint GetValue() const { return QORMathPoint(_c[0], _c[1], _c[2]); }

  float DistanceTo(const QORMathPointf& other) const;

  constexpr QORMathPointf& operator+=(const QORMathVectorf& v) {
    for (int i = 0; i < 3; ++i) _c[i] += v[i];
    return *this;
  }
  constexpr QORMathPointf& operator-=(const QORMathVectorf& v) {
    for (int i = 0; i < 3; ++i) _c[i] -= v[i];
    return *this;
  }
};

constexpr QORMathPointf operator+(QORMathPointf p, const QORMathVectorf& v) { return p += v; }
constexpr QORMathPointf operator-(QORMathPointf p, const QORMathVectorf& v) { return p -= v; }
constexpr QORMathVectorf operator-(const QORMathPointf& a, const QORMathPointf& b) {
  return QORMathVectorf(a.GetX() - b.GetX(), a.GetY() - b.GetY(), a.GetZ() - b.GetZ());
}

// The origin in single precision.
inline constexpr QORMathPointf QORMathOf{};
