// QOR4x4Matrix: an affine map in single precision, as graphic representations carry it.
#pragma once

#include "QORMathAxis.h"
#include "QORMathPointf.h"
#include "QORMathVectorf.h"
#include "QORTypes.h"

class QORMathTransformation;

// A matrix is given by four components: the images of the three canonical unit vectors (the
// axis vectors) and the translation. Products read left to right, in the platform's row-vector
// convention: p * (A * B) = (p * A) * B, so A * B applies A first, then B. Placing a
// representation given in an axis' local coordinates into a product's model therefore reads
// axisMatrix * modelMatrix. For the same maps, QOR4x4Matrix(T1 * T2) equals
// QOR4x4Matrix(T2) * QOR4x4Matrix(T1).
class QOR4x4Matrix {
 public:
  constexpr QOR4x4Matrix() : _l{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, _t{0, 0, 0} {}  // identity
  QOR4x4Matrix(const QORMathVectorf& first, const QORMathVectorf& second, const QORMathVectorf& third,
               const QORMathVectorf& translation);
  // The map from the axis' local coordinates: its directions as axis vectors, its origin as
  // translation.
  explicit QOR4x4Matrix(const QORMathAxis& axis);
  explicit QOR4x4Matrix(const QORMathTransformation& transformation);

  void SetComponents(const QORMathVector& first, const QORMathVector& second, const QORMathVector& third,
                     const QORMathPoint& origin);
  void SetComponents(const QORMathVectorf& first, const QORMathVectorf& second, const QORMathVectorf& third,
                     const QORMathPointf& origin);
  void GetComponents(QORMathVectorf& first, QORMathVectorf& second, QORMathVectorf& third,
                     QORMathVectorf& translation) const;
  QORMathVectorf GetTranslation() const { return QORMathVectorf(_t[0], _t[1], _t[2]); }

  // Every component within QOREpsilon of the identity's.
  bool IsIdentity() const;
  // The uniform scale of the map: the cube root of the absolute determinant of its axis vectors
  // (the zoom of a view matrix that is a rotation times a uniform scale).
  double GetScaling() const;
  // The length of the image of canonical axis 0, 1 or 2; any other index is reported and gives 0.
  double GetScaleAlongAxis(int axis) const;

  HRESULT ComputeInverse(QOR4x4Matrix& inverse) const;
  QOR4x4Matrix GetInverse(HRESULT* result = nullptr) const;

  // The image of a point (computed in double precision).
  QORMathPointf multiply(const QORMathPointf& point) const;
  QORMathPoint multiply(const QORMathPoint& point) const;

  QOR4x4Matrix operator*(const QOR4x4Matrix& then) const;
  QOR4x4Matrix& operator*=(const QOR4x4Matrix& then) { return *this = *this * then; }

  friend bool operator==(const QOR4x4Matrix&, const QOR4x4Matrix&) = default;

 private:
  friend class QORMathTransformation;
  float _l[3][3];  // _l[row][column]: column c is the image of canonical axis c
  float _t[3];
};
