// QORMath3x3Matrix: determinant, transpose and inverse.
#include "QORMath3x3Matrix.h"

#include "QORMathConstants.h"
#include "QORMathInverse.h"

#include <cmath>

double QORMath3x3Matrix::GetDeterminant() const {
  return GetColumn(0) * (GetColumn(1) ^ GetColumn(2));
}

QORMath3x3Matrix QORMath3x3Matrix::GetTranspose() const {
  QORMath3x3Matrix t;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) t._m[r][c] = _m[c][r];
  return t;
}

HRESULT QORMath3x3Matrix::ComputeInverse(QORMath3x3Matrix& inverse) const {
  QORMathVector c0 = GetColumn(0), c1 = GetColumn(1), c2 = GetColumn(2);
  double det = c0 * (c1 ^ c2);
  // The determinant is at most the product of the column lengths (the volume of a box with
  // those edges); far below it the columns are coplanar up to rounding.
  double bound = c0.Norm() * c1.Norm() * c2.Norm();
  if (!(std::fabs(det) > QOREpsilon * bound) || !std::isfinite(det)) return E_FAIL;
  // The rows of the inverse are the cross products of column pairs over the determinant.
  QORMathVector r0 = (c1 ^ c2) / det, r1 = (c2 ^ c0) / det, r2 = (c0 ^ c1) / det;
  for (int c = 0; c < 3; ++c) {
    inverse._m[0][c] = r0[c];
    inverse._m[1][c] = r1[c];
    inverse._m[2][c] = r2[c];
  }
  return S_OK;
}

QORMath3x3Matrix QORMath3x3Matrix::GetInverse(HRESULT* result) const { return QORMathInverseOf(*this, result); }

bool QORMath3x3Matrix::IsIdentity() const {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (!(std::fabs(_m[r][c] - (r == c ? 1.0 : 0.0)) <= QOREpsilon)) return false;
  return true;
}
