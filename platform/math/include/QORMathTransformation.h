// QORMathTransformation: an affine map of 3D space, p -> M p + t, with rotations and their test.
#pragma once

#include "QORMath3x3Matrix.h"
#include "QORMathAxis.h"
#include "QORMathDirection.h"
#include "QORMathLine.h"
#include "QORMathPoint.h"

class QOR4x4Matrix;

// Products compose right to left: (A * B) * p = A * (B * p), so A * B applies B first. Applied
// to a vector, a transformation uses its matrix only; to a point, matrix and translation.
//
// Angles of rotations are in radians, except in the constructor that takes the line first,
// which takes degrees: QORMathTransformation(angle, line) and QORMathTransformation(line,
// degrees) build the same rotation when degrees = angle * QORRadianToDegree. A rotation by a
// positive angle turns counter-clockwise seen from the tip of the line's direction.
class QORMathTransformation {
 public:
  constexpr QORMathTransformation() = default;  // identity
  // The translation by vector.
  explicit constexpr QORMathTransformation(const QORMathVector& translation) : _t(translation) {}
  constexpr QORMathTransformation(const QORMath3x3Matrix& matrix, const QORMathVector& translation)
      : _m(matrix), _t(translation) {}
  // The rotation by angle (radians) about line. An invalid line gives the identity and a check
  // report.
  QORMathTransformation(const double& angle, const QORMathLine& line);
  // The rotation by degrees about line.
  QORMathTransformation(const QORMathLine& line, const double& degrees);
  // The map that carries frame from onto frame to: from's origin onto to's origin and each of
  // from's directions onto the same direction of to. With from = QORMathOIJK it maps local
  // coordinates of to into the space to is expressed in.
  QORMathTransformation(const QORMathAxis& from, const QORMathAxis& to);
  // The scaling about the axis' origin by ratios[0..2] along its first, second and third
  // directions. A null ratios pointer gives the identity and a check report.
  QORMathTransformation(const QORMathAxis& axis, const double* ratios);
  // The same map as the matrix (widened from single precision).
  explicit QORMathTransformation(const QOR4x4Matrix& matrix);

  // Becomes the map from the space the axis is expressed in to the axis' local coordinates,
  // the inverse of QORMathTransformation(QORMathOIJK, axis).
  void SetFromAxisToOIJK(const QORMathAxis& axis);

  const QORMath3x3Matrix& GetMatrix() const { return _m; }
  void SetMatrix(const QORMath3x3Matrix& matrix) { _m = matrix; }
  const QORMathVector& GetVector() const { return _t; }
  void SetVector(const QORMathVector& translation) { _t = translation; }
  // Twelve coefficients: the three columns of the matrix (the images of x, y and z), then the
  // translation.
  void GetCoef(double coef[12]) const;
  void SetCoef(const double coef[12]);

  // Every matrix element and translation component within QOREpsilon of the identity's.
  bool IsIdentity() const;

  // True when the map is a rotation about a line by a non-zero angle: its matrix is orthonormal
  // with determinant +1 and its translation has no part along the axis (no screw). Then angle
  // is in (0, pi] and line passes through the fixed point nearest the origin, along the unit
  // axis oriented so that the rotation turns by +angle about it (a turn the long way round is
  // reported as the short turn about the opposite axis; at exactly pi the axis' largest
  // component is made positive). QORMathTransformation(angle, line) rebuilds the map, and
  // QORMathTransformation(f * angle, line) for f in [0, 1] is the part of the way from the
  // identity. A tolerance of 0 or less stands for the default angular tolerance; it bounds the
  // deviation from orthonormality, the smallest angle and the screw part relative to the
  // translation. Identity, translations, scalings and reflections are not rotations; for them
  // the outputs are untouched.
  bool IsRotation(double& angle, QORMathLine& line, double tolerance = 0.0) const;
  bool IsRotation(double tolerance = 0.0) const;

  HRESULT ComputeInverse(QORMathTransformation& inverse) const;
  // The inverse, or the identity with E_FAIL in *result for a singular map.
  QORMathTransformation GetInverse(HRESULT* result = nullptr) const;

  QORMathPoint operator*(const QORMathPoint& p) const { return QORMathPoint(_m * QORMathVector(p) + _t); }
  QORMathVector operator*(const QORMathVector& v) const { return _m * v; }
  // The image direction, normalised; (1, 0, 0) when the map flattens it to zero.
  QORMathDirection operator*(const QORMathDirection& d) const { return QORMathDirection(_m * d); }
  // The line through the image of the origin along the image of the direction (scale kept).
  QORMathLine operator*(const QORMathLine& line) const;
  QORMathAxis operator*(const QORMathAxis& axis) const { return ApplyToAxis(axis); }
  // The image frame: origin mapped, directions mapped and made unit. When the map flattens the
  // frame, only the origin moves.
  QORMathAxis ApplyToAxis(const QORMathAxis& axis) const;

  QORMathTransformation operator*(const QORMathTransformation& b) const {
    return QORMathTransformation(_m * b._m, _m * b._t + _t);
  }
  QORMathTransformation& operator*=(const QORMathTransformation& b) { return *this = *this * b; }

  friend bool operator==(const QORMathTransformation&, const QORMathTransformation&) = default;

 private:
  QORMath3x3Matrix _m;
  QORMathVector _t;
};
