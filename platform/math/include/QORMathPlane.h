// QORMathPlane: a 3D plane given by an origin and two orthonormal directions, with projections.
#pragma once

#include "QORMathPoint.h"
#include "QORTolerance.h"
#include "QORTypes.h"

// The two directions are unit and orthogonal, and the normal is first ^ second. A plane built
// from a normal gets its directions from the canonical axis least aligned with the normal, so
// that the plane through the origin with normal z has the directions x and y. Set answers
// E_FAIL for a zero normal or for two parallel directions and leaves the plane as it was; the
// constructors then leave an invalid plane (IsValid false, zero normal), whose projection
// returns its input.
class QORMathPlane {
 public:
  constexpr QORMathPlane() : _first(1.0, 0.0, 0.0), _second(0.0, 1.0, 0.0), _normal(0.0, 0.0, 1.0) {}
  QORMathPlane(const QORMathPoint& origin, const QORMathVector& normal);
  QORMathPlane(const QORMathPoint& origin, const QORMathVector& first, const QORMathVector& second);

  HRESULT Set(const QORMathPoint& origin, const QORMathVector& normal);
  HRESULT Set(const QORMathPoint& origin, const QORMathVector& first, const QORMathVector& second);
  // Keeps the origin. The first direction is first made unit, the second is second's part
  // orthogonal to it, made unit.
  HRESULT SetDirections(const QORMathVector& first, const QORMathVector& second);
  void SetOrigin(const QORMathPoint& origin) { _origin = origin; }
  bool IsValid() const { return _normal.SquareNorm() > 0.0; }

  const QORMathPoint& GetOrigin() const { return _origin; }
  const QORMathVector& GetFirstDirection() const { return _first; }
  const QORMathVector& GetSecondDirection() const { return _second; }
  void GetDirections(QORMathVector& first, QORMathVector& second) const { first = _first; second = _second; }
  const QORMathVector& GetNormal() const { return _normal; }

  // Orthogonal projections: the foot of a point, and the in-plane part of a vector.
  QORMathPoint Project(const QORMathPoint& point) const;
  QORMathVector Project(const QORMathVector& vector) const;
  // Unsigned distance of a point to the plane.
  double DistanceTo(const QORMathPoint& point) const;

  friend bool operator==(const QORMathPlane&, const QORMathPlane&) = default;

 private:
  QORMathPoint _origin;
  QORMathVector _first, _second, _normal;
};
