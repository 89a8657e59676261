// QORMath3x3Matrix: a 3x3 matrix of doubles acting on column vectors.
#pragma once

#include "QORMathVector.h"
#include "QORTypes.h"

// Built from its three columns, the images of the canonical unit vectors: M * v is
// v.x * column0 + v.y * column1 + v.z * column2, and A * B applies B first, then A.
class QORMath3x3Matrix {
 public:
  constexpr QORMath3x3Matrix() : _m{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}} {}  // identity
  constexpr QORMath3x3Matrix(const QORMathVector& column0, const QORMathVector& column1, const QORMathVector& column2)
      : _m{{column0.GetX(), column1.GetX(), column2.GetX()},
           {column0.GetY(), column1.GetY(), column2.GetY()},
           {column0.GetZ(), column1.GetZ(), column2.GetZ()}} {}

  constexpr double GetElement(int row, int column) const { return _m[row][column]; }
  constexpr void SetElement(int row, int column, double value) { _m[row][column] = value; }
  constexpr QORMathVector GetColumn(int column) const {
    return QORMathVector(_m[0][column], _m[1][column], _m[2][column]);
  }
  constexpr void SetColumn(int column, const QORMathVector& v) {
    for (int r = 0; r < 3; ++r) _m[r][column] = v[r];
  }

  double GetDeterminant() const;
  QORMath3x3Matrix GetTranspose() const;
  // E_FAIL, inverse untouched, for a singular matrix (determinant negligible against the product
  // of the column lengths).
  HRESULT ComputeInverse(QORMath3x3Matrix& inverse) const;
  // The inverse, or the identity with E_FAIL in *result for a singular matrix.
  QORMath3x3Matrix GetInverse(HRESULT* result = nullptr) const;
  // Every element within QOREpsilon of the identity's.
  bool IsIdentity() const;

  constexpr QORMathVector operator*(const QORMathVector& v) const {
    return QORMathVector(_m[0][0] * v[0] + _m[0][1] * v[1] + _m[0][2] * v[2],
                         _m[1][0] * v[0] + _m[1][1] * v[1] + _m[1][2] * v[2],
                         _m[2][0] * v[0] + _m[2][1] * v[1] + _m[2][2] * v[2]);
  }
  constexpr QORMath3x3Matrix operator*(const QORMath3x3Matrix& b) const {
    QORMath3x3Matrix p;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) p._m[r][c] = _m[r][0] * b._m[0][c] + _m[r][1] * b._m[1][c] + _m[r][2] * b._m[2][c];
    return p;
  }

  friend bool operator==(const QORMath3x3Matrix&, const QORMath3x3Matrix&) = default;

 private:
  double _m[3][3];
};
