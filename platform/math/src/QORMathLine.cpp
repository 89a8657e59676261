// QORMathLine: construction, projections, the distance of two lines and the crossing with a plane.
#include "QORMathLine.h"

#include "QORMathPlane.h"

#include <cmath>

// Represents a line as an origin and a direction that keeps its given length, so parameters count
// in multiples of that direction. Construction goes through Set, which refuses a direction without
// usable length; the origin is initialised beforehand and so survives a refusal. Distances and
// crossings are solved for parameters first and then evaluated to points.
QORMathLine::QORMathLine(const QORMathPoint& origin, const QORMathVector& direction) : _origin(origin) {
  Set(origin, direction);
}

QORMathLine::QORMathLine(const QORMathPoint& from, const QORMathPoint& to) : _origin(from) { Set(from, to); }

HRESULT QORMathLine::Set(const QORMathPoint& origin, const QORMathVector& direction) {
  double n2 = direction.SquareNorm();
  // Rejects zero, NaN and infinite lengths, and also components so small or large that their
  // squares underflow to 0 or overflow.
  if (!(n2 > 0.0) || !std::isfinite(n2)) return E_FAIL;
  _origin = origin;
  _direction = direction;
  return S_OK;
}

HRESULT QORMathLine::Set(const QORMathPoint& from, const QORMathPoint& to) { return Set(from, to - from); }

QORMathPoint QORMathLine::Project(const QORMathPoint& point, double& parameter) const {
  double n2 = _direction.SquareNorm();
  // With direction (2,0,0) and an offset of (6,1,0) this is 12 / 4 = 3. Without a direction the
  // parameter is 0.
  parameter = n2 > 0.0 ? ((point - _origin) * _direction) / n2 : 0.0;
  return EvalPoint(parameter);
}

QORMathPoint QORMathLine::Project(const QORMathPoint& point) const {
  double t;
  return Project(point, t);
}

double QORMathLine::DistanceTo(const QORMathPoint& point) const { return Project(point).DistanceTo(point); }

double QORMathLine::Distance(const QORMathLine& other, double& thisParameter, double& otherParameter) const {
  const QORMathVector& d1 = _direction;
  const QORMathVector& d2 = other._direction;
  QORMathVector w = _origin - other._origin;
  double a = d1 * d1, b = d1 * d2, c = d2 * d2, d = d1 * w, e = d2 * w;
  double den = a * c - b * b;  // a c sin^2 of the angle between the lines
  double tol = QORGetDefaultTolerance().GetAngularTolerance();
  // Scaling by a * c makes this a test of the angle alone, independent of the direction lengths.
  if (a > 0.0 && c > 0.0 && den > tol * tol * a * c) {
    // The joining segment is orthogonal to both lines. For directions (1,0,0) and (0,2,0) with w =
    // (-3,0,-5), den is 4 and the parameters are 12 / 4 = 3 and 0.
    thisParameter = (b * e - c * d) / den;
    otherParameter = (a * e - b * d) / den;
  } else {
    // Parallel, or one line reduced to its origin: start from this line's origin when it has a
    // direction to move along, else from its only point.
    thisParameter = 0.0;
    otherParameter = c > 0.0 ? e / c : 0.0;
    if (c == 0.0 && a > 0.0) thisParameter = -d / a;
  }
  return EvalPoint(thisParameter).DistanceTo(other.EvalPoint(otherParameter));
}

HRESULT QORMathLine::Intersect(const QORMathPlane& plane, double& parameter, const QORTolerance& tolerance) const {
  if (!IsValid() || !plane.IsValid()) return E_FAIL;
  const QORMathVector& n = plane.GetNormal();
  double along = _direction * n;
  // Refuses a line nearly parallel to the plane, including one lying in it, before the division by
  // along.
  if (std::fabs(along) <= tolerance.GetAngularTolerance() * _direction.Norm()) return E_FAIL;
  parameter = ((plane.GetOrigin() - _origin) * n) / along;
  return S_OK;
}

HRESULT QORMathLine::Intersect(const QORMathPlane& plane, QORMathPoint& point, const QORTolerance& tolerance) const {
  double t;
  HRESULT hr = Intersect(plane, t, tolerance);
  if (SUCCEEDED(hr)) point = EvalPoint(t);
  return hr;
}
