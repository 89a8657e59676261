// QORMathVector2Df: norm, normalisation and the signed angle.
#include "QORMathVector2Df.h"

#include "QORMathConstants.h"

#include <algorithm>
#include <cmath>

float QORMathVector2Df::Norm() const { return static_cast<float>(std::hypot(double(_c[0]), double(_c[1]))); }

HRESULT QORMathVector2Df::Normalize() {
  double x = _c[0], y = _c[1];
  double n = std::hypot(x, y);
  if (!(n > 0.0) || !std::isfinite(n)) return E_FAIL;
  SetCoord(static_cast<float>(x / n), static_cast<float>(y / n));
  return S_OK;
}

double QORMathVector2Df::AngleTo(const QORMathVector2Df& target) const {
  double ax = _c[0], ay = _c[1], bx = target.GetX(), by = target.GetY();
  double angle = std::atan2(ax * by - ay * bx, ax * bx + ay * by);
  // atan2 answers -pi for opposite vectors with a negative-zero cross product; the range is
  // half-open at -pi.
  return angle <= -QORPI ? QORPI : angle;
}
