// QORMathPlane: construction from a normal or two directions, projections and distance.
#include "QORMathPlane.h"

#include <cmath>

// Keeps a plane as an origin with an orthonormal right-handed triple: two directions in the plane
// and their cross product as normal. Both Set forms compute into locals and store only on success.
// The constructors instead clear the whole triple on failure but keep the origin.
QORMathPlane::QORMathPlane(const QORMathPoint& origin, const QORMathVector& normal) : _origin(origin) {
  if (FAILED(Set(origin, normal))) _first = _second = _normal = QORMathVector();
}

QORMathPlane::QORMathPlane(const QORMathPoint& origin, const QORMathVector& first, const QORMathVector& second)
    : _origin(origin) {
  if (FAILED(Set(origin, first, second))) _first = _second = _normal = QORMathVector();
}

HRESULT QORMathPlane::Set(const QORMathPoint& origin, const QORMathVector& normal) {
  QORMathVector n = normal;
  if (FAILED(n.Normalize())) return E_FAIL;
  // The canonical axis with the smallest component along the normal, the earlier on a tie.
  double ax = std::fabs(n.GetX()), ay = std::fabs(n.GetY()), az = std::fabs(n.GetZ());
  // The smallest component of a unit normal is at most 1/sqrt(3), so the projected axis cannot
  // shrink towards zero. Normal (0,0,1) ties on x and y, takes QORMathI and yields first (1,0,0)
  // and second (0,1,0).
  QORMathVector e = (ax <= ay && ax <= az) ? QORMathI : (ay <= az ? QORMathJ : QORMathK);
  QORMathVector first = e - (e * n) * n;
  if (FAILED(first.Normalize())) return E_FAIL;
  _origin = origin;
  _normal = n;
  _first = first;
  _second = n ^ first;
  return S_OK;
}

HRESULT QORMathPlane::Set(const QORMathPoint& origin, const QORMathVector& first, const QORMathVector& second) {
  HRESULT hr = SetDirections(first, second);
  if (SUCCEEDED(hr)) _origin = origin;
  return hr;
}

HRESULT QORMathPlane::SetDirections(const QORMathVector& first, const QORMathVector& second) {
  if (first.IsParallel(second)) return E_FAIL;  // zero vectors included
  QORMathVector u = first;
  if (FAILED(u.Normalize())) return E_FAIL;
  // Removes the part of second along u: (2,0,0) and (1,3,0) give u = (1,0,0), v = (0,1,0) and
  // normal (0,0,1).
  QORMathVector v = second - (second * u) * u;
  if (FAILED(v.Normalize())) return E_FAIL;
  _first = u;
  _second = v;
  _normal = u ^ v;
  return S_OK;
}

QORMathPoint QORMathPlane::Project(const QORMathPoint& point) const {
  // The product with the unit normal is the signed distance, which is taken back along the normal.
  return point - ((point - _origin) * _normal) * _normal;
}

QORMathVector QORMathPlane::Project(const QORMathVector& vector) const { return vector - (vector * _normal) * _normal; }

double QORMathPlane::DistanceTo(const QORMathPoint& point) const {
  if (!IsValid()) return 0.0;
  return std::fabs((point - _origin) * _normal);
}
