// QORMathVector: norms, normalisation, parallelism and angles.
#include "QORMathVector.h"

#include "QORMathConstants.h"
#include "QORMathPoint.h"

#include <algorithm>
#include <cmath>

namespace {
// The vector divided by its largest absolute component (zero stays zero), so that the products
// of the tests below neither underflow nor overflow; the tests compare directions only.
QORMathVector Scaled(const QORMathVector& v) {
  double m = std::max({std::fabs(v.GetX()), std::fabs(v.GetY()), std::fabs(v.GetZ())});
  return m > 0.0 && std::isfinite(m) ? v / m : v;
}
}  // namespace

QORMathVector::QORMathVector(const QORMathPoint& point) : QORMathCoords(point.GetX(), point.GetY(), point.GetZ()) {}

namespace {
// Within these bounds of the sum of squares no square underflowed to lose digits and none
// overflowed, so the plain formula is exact to rounding and the scaled one is not needed. Every
// handle and every pick of every view change normalises, so the common case stays plain.
constexpr double kPlainLow = 1e-280;
constexpr double kPlainHigh = 1e280;
bool IsPlain(double squares) { return squares >= kPlainLow && squares <= kPlainHigh; }
}  // namespace

double QORMathVector::Norm() const {
  const double squares = _c[0] * _c[0] + _c[1] * _c[1] + _c[2] * _c[2];
  if (IsPlain(squares)) return std::sqrt(squares);
  return std::hypot(_c[0], _c[1], _c[2]);
}

HRESULT QORMathVector::Normalize() {
  const double squares = _c[0] * _c[0] + _c[1] * _c[1] + _c[2] * _c[2];
  // Directions handed on from one step to the next are mostly unit already, and dividing by a
  // norm of exactly one would give each component back unchanged.
  if (squares == 1.0) return S_OK;
  if (IsPlain(squares)) {
    const double n = std::sqrt(squares);
    SetCoord(_c[0] / n, _c[1] / n, _c[2] / n);
    return S_OK;
  }
  // Scale by the largest component first so that tiny or huge vectors neither underflow to a
  // zero norm nor overflow to an infinite one.
  for (double c : _c)
    if (!std::isfinite(c)) return E_FAIL;
  double m = std::max({std::fabs(_c[0]), std::fabs(_c[1]), std::fabs(_c[2])});
  if (!(m > 0.0)) return E_FAIL;
  double x = _c[0] / m, y = _c[1] / m, z = _c[2] / m;
  double n = std::sqrt(x * x + y * y + z * z);
  SetCoord(x / n, y / n, z / n);
  return S_OK;
}

bool QORMathVector::IsParallel(const QORMathVector& other, const QORTolerance& tolerance) const {
  QORMathVector a = Scaled(*this), b = Scaled(other);
  double t = tolerance.GetAngularTolerance();
  return (a ^ b).SquareNorm() <= t * t * a.SquareNorm() * b.SquareNorm();
}

bool QORMathVector::IsOrthogonal(const QORMathVector& other, const QORTolerance& tolerance) const {
  QORMathVector a = Scaled(*this), b = Scaled(other);
  double t = tolerance.GetAngularTolerance();
  double d = a * b;
  return d * d <= t * t * a.SquareNorm() * b.SquareNorm();
}

double QORMathVector::GetAngleTo(const QORMathVector& target) const {
  // atan2 of sine and cosine keeps full precision near 0 and pi, where acos of the cosine does not.
  QORMathVector a = Scaled(*this), b = Scaled(target);
  return std::atan2((a ^ b).Norm(), a * b);
}

double QORMathVector::GetAngleTo(const QORMathVector& target, const QORMathVector& reference) const {
  QORMathVector a = Scaled(*this), b = Scaled(target);
  QORMathVector cross = a ^ b;
  double sine = cross.Norm();
  double angle = std::atan2(sine, a * b);
  // Parallel vectors: the cross product is rounding noise and its sign means nothing, so a
  // vector at zero angle must not come out as a full turn.
  if (sine <= QOREpsilon * a.Norm() * b.Norm()) return angle;
  if (cross * Scaled(reference) < 0.0) angle = QOR2PI - angle;
  return angle;
}
