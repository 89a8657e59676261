// QOR4x4Matrix: construction from components, axes and transformations; products and inverse.
#include "QOR4x4Matrix.h"

#include "QORCheck.h"
#include "QORMathConstants.h"
#include "QORMathInverse.h"
#include "QORMathTransformation.h"

#include <cmath>

// Holds an affine map as a linear part _l, indexed row then column, and a translation _t. The
// constructors funnel their input through SetComponents, which narrows it to the f types and
// stores the three directions as columns. Inverse, product and overall scaling convert to
// QORMathTransformation, compute there in double and, for matrix results, convert back.
QOR4x4Matrix::QOR4x4Matrix(const QORMathVectorf& first, const QORMathVectorf& second, const QORMathVectorf& third,
                           const QORMathVectorf& translation)
    : QOR4x4Matrix() {
  SetComponents(first, second, third, QORMathPointf(translation.GetX(), translation.GetY(), translation.GetZ()));
}

QOR4x4Matrix::QOR4x4Matrix(const QORMathAxis& axis) : QOR4x4Matrix() {
  SetComponents(axis.GetFirstDirection(), axis.GetSecondDirection(), axis.GetThirdDirection(), axis.GetOrigin());
}

QOR4x4Matrix::QOR4x4Matrix(const QORMathTransformation& transformation) : QOR4x4Matrix() {
  const QORMath3x3Matrix& m = transformation.GetMatrix();
  SetComponents(m.GetColumn(0), m.GetColumn(1), m.GetColumn(2), QORMathPoint(transformation.GetVector()));
}

void QOR4x4Matrix::SetComponents(const QORMathVector& first, const QORMathVector& second, const QORMathVector& third,
                                 const QORMathPoint& origin) {
  SetComponents(QORMathVectorf(first), QORMathVectorf(second), QORMathVectorf(third), QORMathPointf(origin));
}

void QOR4x4Matrix::SetComponents(const QORMathVectorf& first, const QORMathVectorf& second,
                                 const QORMathVectorf& third, const QORMathPointf& origin) {
  const QORMathVectorf* axes[3] = {&first, &second, &third};
  // Each axis becomes a column, so second[2] lands in _l[2][1]; GetComponents reads the columns
  // back in the same order.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) _l[r][c] = (*axes[c])[r];
  for (int r = 0; r < 3; ++r) _t[r] = origin[r];
}

void QOR4x4Matrix::GetComponents(QORMathVectorf& first, QORMathVectorf& second, QORMathVectorf& third,
                                 QORMathVectorf& translation) const {
  first = QORMathVectorf(_l[0][0], _l[1][0], _l[2][0]);
  second = QORMathVectorf(_l[0][1], _l[1][1], _l[2][1]);
  third = QORMathVectorf(_l[0][2], _l[1][2], _l[2][2]);
  translation = GetTranslation();
}

bool QOR4x4Matrix::IsIdentity() const {
  for (int r = 0; r < 3; ++r) {
    // The negated comparison also turns away NaN, which a plain > test would let through as
    // identity.
    if (!(std::fabs(_t[r]) <= QOREpsilon)) return false;
    for (int c = 0; c < 3; ++c)
      if (!(std::fabs(_l[r][c] - (r == c ? 1.0 : 0.0)) <= QOREpsilon)) return false;
  }
  return true;
}

double QOR4x4Matrix::GetScaling() const {
  // The determinant is the volume factor, so its cube root is the mean length factor: ratios 1, 2
  // and 4 give 8 and thus 2. fabs drops the sign that a mirroring map brings.
  return std::cbrt(std::fabs(QORMathTransformation(*this).GetMatrix().GetDeterminant()));
}

double QOR4x4Matrix::GetScaleAlongAxis(int axis) const {
  if (!QOR_CHECK_TRUE_DETAIL(axis >= 0 && axis < 3, "a 4x4 matrix has the axes 0, 1 and 2")) return 0.0;
  // The length of a column is the stretch of the unit vector along that axis, whatever the other
  // two columns do.
  return std::hypot(double(_l[0][axis]), double(_l[1][axis]), double(_l[2][axis]));
}

HRESULT QOR4x4Matrix::ComputeInverse(QOR4x4Matrix& inverse) const {
  QORMathTransformation t;
  HRESULT hr = QORMathTransformation(*this).ComputeInverse(t);
  // Assigned only on success, so a singular matrix leaves the caller's inverse as it was.
  if (SUCCEEDED(hr)) inverse = QOR4x4Matrix(t);
  return hr;
}

QOR4x4Matrix QOR4x4Matrix::GetInverse(HRESULT* result) const { return QORMathInverseOf(*this, result); }

QORMathPoint QOR4x4Matrix::multiply(const QORMathPoint& point) const {
  double out[3];
  for (int r = 0; r < 3; ++r)
    out[r] = double(_l[r][0]) * point[0] + double(_l[r][1]) * point[1] + double(_l[r][2]) * point[2] + double(_t[r]);
  return QORMathPoint(out);
}

QORMathPointf QOR4x4Matrix::multiply(const QORMathPointf& point) const {
  // Goes through the double overload, so rounding to single precision happens once, on the
  // finished coordinates.
  return QORMathPointf(multiply(point.GetValue()));
}

QOR4x4Matrix QOR4x4Matrix::operator*(const QOR4x4Matrix& then) const {
  // This map first, then the other: as transformations, then * this.
  return QOR4x4Matrix(QORMathTransformation(then) * QORMathTransformation(*this));
}
