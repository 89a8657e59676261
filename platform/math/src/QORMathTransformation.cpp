// QORMathTransformation: rotations, frame maps, scalings, inversion and the rotation test.
#include "QORMathTransformation.h"

#include "QOR4x4Matrix.h"
#include "QORCheck.h"
#include "QORMathConstants.h"
#include "QORMathInverse.h"
#include "QORTolerance.h"

#include <algorithm>
#include <cmath>

namespace {
// Rodrigues' rotation matrix about a unit axis.
QORMath3x3Matrix RotationMatrix(const QORMathVector& a, double angle) {
  double c = std::cos(angle), s = std::sin(angle), k = 1.0 - c;
  double x = a.GetX(), y = a.GetY(), z = a.GetZ();
  return QORMath3x3Matrix(QORMathVector(c + k * x * x, k * x * y + s * z, k * x * z - s * y),
                          QORMathVector(k * x * y - s * z, c + k * y * y, k * y * z + s * x),
                          QORMathVector(k * x * z + s * y, k * y * z - s * x, c + k * z * z));
}

// The map from an axis' local coordinates: its directions as columns, its origin as translation.
QORMathTransformation FromLocal(const QORMathAxis& axis) {
  return QORMathTransformation(
      QORMath3x3Matrix(axis.GetFirstDirection(), axis.GetSecondDirection(), axis.GetThirdDirection()),
      QORMathVector(axis.GetOrigin()));
}
}  // namespace

QORMathTransformation::QORMathTransformation(const double& angle, const QORMathLine& line) {
  if (!QOR_CHECK_TRUE_DETAIL(line.IsValid(), "a rotation needs a line with a direction")) return;
  QORMathVector a = line.GetDirection();
  a.Normalize();
  _m = RotationMatrix(a, angle);
  // The points of the line stay where they are: t = o - M o.
  QORMathVector o(line.GetOrigin());
  _t = o - _m * o;
}

QORMathTransformation::QORMathTransformation(const QORMathLine& line, const double& degrees)
    : QORMathTransformation(degrees * QORDegreeToRadian, line) {}

QORMathTransformation::QORMathTransformation(const QORMathAxis& from, const QORMathAxis& to) {
  QORMathTransformation toLocal;
  toLocal.SetFromAxisToOIJK(from);
  *this = FromLocal(to) * toLocal;
}

QORMathTransformation::QORMathTransformation(const QORMathAxis& axis, const double* ratios) {
  if (!QOR_CHECK_POINTER(ratios)) return;
  QORMathTransformation scale(
      QORMath3x3Matrix(ratios[0] * QORMathI, ratios[1] * QORMathJ, ratios[2] * QORMathK), QORMathVector());
  QORMathTransformation toLocal;
  toLocal.SetFromAxisToOIJK(axis);
  *this = FromLocal(axis) * scale * toLocal;
}

QORMathTransformation::QORMathTransformation(const QOR4x4Matrix& matrix) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) _m.SetElement(r, c, matrix._l[r][c]);
  _t = QORMathVector(matrix._t[0], matrix._t[1], matrix._t[2]);
}

void QORMathTransformation::SetFromAxisToOIJK(const QORMathAxis& axis) {
  // An axis always spans space, so its matrix is invertible.
  FromLocal(axis).ComputeInverse(*this);
}

void QORMathTransformation::GetCoef(double coef[12]) const {
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) coef[3 * c + r] = _m.GetElement(r, c);
  for (int r = 0; r < 3; ++r) coef[9 + r] = _t[r];
}

void QORMathTransformation::SetCoef(const double coef[12]) {
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) _m.SetElement(r, c, coef[3 * c + r]);
  _t = QORMathVector(coef[9], coef[10], coef[11]);
}

bool QORMathTransformation::IsIdentity() const {
  return _m.IsIdentity() && std::fabs(_t[0]) <= QOREpsilon && std::fabs(_t[1]) <= QOREpsilon &&
         std::fabs(_t[2]) <= QOREpsilon;
}

bool QORMathTransformation::IsRotation(double& angle, QORMathLine& line, double tolerance) const {
  // A translation, every drag step along a line or in a plane: no angle at all, which the test
  // below would find only after its arc tangent.
  static constexpr QORMath3x3Matrix kIdentity;
  if (_m == kIdentity) return false;
  double tol = tolerance > 0.0 ? tolerance : QORGetDefaultTolerance().GetAngularTolerance();
  const QORMath3x3Matrix& m = _m;

  // Orthonormal columns with a positive determinant: a proper rotation matrix.
  QORMathVector c[3] = {m.GetColumn(0), m.GetColumn(1), m.GetColumn(2)};
  for (int i = 0; i < 3; ++i)
    for (int j = i; j < 3; ++j)
      if (!(std::fabs(c[i] * c[j] - (i == j ? 1.0 : 0.0)) <= tol)) return false;
  if (!(m.GetDeterminant() > 0.0)) return false;

  // 2 sin(a) times the axis is the skew part of the matrix; 1 + 2 cos(a) its trace.
  QORMathVector skew(m.GetElement(2, 1) - m.GetElement(1, 2), m.GetElement(0, 2) - m.GetElement(2, 0),
                     m.GetElement(1, 0) - m.GetElement(0, 1));
  double cosine = std::clamp((m.GetElement(0, 0) + m.GetElement(1, 1) + m.GetElement(2, 2) - 1.0) * 0.5, -1.0, 1.0);
  double a = std::atan2(0.5 * skew.Norm(), cosine);  // in [0, pi]: the short way round
  if (!(a > tol)) return false;

  QORMathVector axis;
  if (cosine >= 0.0) {
    // Up to a quarter turn the skew part is large enough to carry the axis precisely.
    axis = skew;
  } else {
    // Towards a half turn the skew part fades; the symmetric part (M + M^T)/2 - cos(a) I equals
    // (1 - cos(a)) axis axis^T, whose column of largest diagonal holds the axis to full precision.
    int k = 0;
    for (int i = 1; i < 3; ++i)
      if (m.GetElement(i, i) > m.GetElement(k, k)) k = i;
    for (int r = 0; r < 3; ++r) {
      double s = 0.5 * (m.GetElement(r, k) + m.GetElement(k, r)) - (r == k ? cosine : 0.0);
      if (r == 0) axis.SetX(s); else if (r == 1) axis.SetY(s); else axis.SetZ(s);
    }
    // That column has (1 - cos(a)) axis_k^2 >= 0 in place k, so the largest component comes out
    // positive. The sense comes from the skew part while it stands above rounding; at a half
    // turn both senses describe the same map and the positive largest component stays.
    if (skew.Norm() > 1.0e3 * QOREpsilon && axis * skew < 0.0) axis = -axis;
  }
  if (FAILED(axis.Normalize())) return false;

  // No translation along the axis: otherwise the map is a screw motion, not a rotation.
  double along = _t * axis;
  if (!(std::fabs(along) <= QORGetDefaultTolerance().GetLengthTolerance() + tol * _t.Norm())) return false;

  // The fixed point nearest the origin, p orthogonal to the axis with p - M p = t:
  // p = t/2 + cot(a/2)/2 (axis ^ t), with t's part orthogonal to the axis.
  QORMathVector tp = _t - along * axis;
  QORMathVector p = 0.5 * tp + (0.5 / std::tan(0.5 * a)) * (axis ^ tp);
  angle = a;
  line = QORMathLine(QORMathPoint(p), axis);
  return true;
}

bool QORMathTransformation::IsRotation(double tolerance) const {
  double angle;
  QORMathLine line;
  return IsRotation(angle, line, tolerance);
}

HRESULT QORMathTransformation::ComputeInverse(QORMathTransformation& inverse) const {
  QORMath3x3Matrix mi;
  HRESULT hr = _m.ComputeInverse(mi);
  if (FAILED(hr)) return hr;
  inverse._m = mi;
  inverse._t = -(mi * _t);
  return S_OK;
}

QORMathTransformation QORMathTransformation::GetInverse(HRESULT* result) const { return QORMathInverseOf(*this, result); }

QORMathLine QORMathTransformation::operator*(const QORMathLine& line) const {
  QORMathLine image;
  if (FAILED(image.Set((*this) * line.GetOrigin(), _m * line.GetDirection())))
    image = QORMathLine((*this) * line.GetOrigin(), QORMathVector());  // flattened: an invalid line at the image
  image.SetScale(line.GetScale());
  return image;
}

QORMathAxis QORMathTransformation::ApplyToAxis(const QORMathAxis& axis) const {
  QORMathAxis image = axis;
  QORMathPoint origin = (*this) * axis.GetOrigin();
  if (FAILED(image.Set(origin, _m * axis.GetFirstDirection(), _m * axis.GetSecondDirection(),
                       _m * axis.GetThirdDirection())))
    image.SetOrigin(origin);
  return image;
}
