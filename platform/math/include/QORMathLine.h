// QORMathLine: an infinite 3D line, with projections, distances and the crossing with a plane.
#pragma once

#include "QORMathPoint.h"
#include "QORTolerance.h"
#include "QORTypes.h"

class QORMathPlane;

// The point at parameter t is origin + t * direction, with the direction as given (not made
// unit): a line built from two points has its first point at t = 0 and its second at t = 1.
// A line whose direction would be zero cannot be built: Set answers E_FAIL and leaves the line
// as it was; the constructors then leave an invalid line (IsValid false, zero direction), on
// which projections give the origin and intersections fail.
class QORMathLine {
 public:
  constexpr QORMathLine() : _direction(1.0, 0.0, 0.0) {}  // through the origin along x
  QORMathLine(const QORMathPoint& origin, const QORMathVector& direction);
  QORMathLine(const QORMathPoint& from, const QORMathPoint& to);

  HRESULT Set(const QORMathPoint& origin, const QORMathVector& direction);
  HRESULT Set(const QORMathPoint& from, const QORMathPoint& to);
  bool IsValid() const { return _direction.SquareNorm() > 0.0; }

  const QORMathPoint& GetOrigin() const { return _origin; }
  const QORMathVector& GetDirection() const { return _direction; }

  // The model scale the line belongs to: 1 for a model at full scale. Callers multiply a
  // parameter difference times the direction by it to get a model displacement; the line's own
  // operations work in its parameters and do not apply it.
  double GetScale() const { return _scale; }
  void SetScale(double scale) { _scale = scale; }

  QORMathPoint EvalPoint(double t) const { return _origin + t * _direction; }

  // The orthogonal projection of a point on the line, and its parameter.
  QORMathPoint Project(const QORMathPoint& point) const;
  QORMathPoint Project(const QORMathPoint& point, double& parameter) const;
  double DistanceTo(const QORMathPoint& point) const;

  // The distance between the two lines, with the parameters of the closest points on this line
  // and on other. Parallel lines have no single pair: the pair then starts at this line's
  // origin (thisParameter 0).
  double Distance(const QORMathLine& other, double& thisParameter, double& otherParameter) const;

  // The crossing with a plane: S_OK with its parameter or point; E_FAIL, outputs untouched, when
  // the line is parallel to the plane (within the angular tolerance, lying in it included) or
  // either is invalid.
  HRESULT Intersect(const QORMathPlane& plane, double& parameter,
                    const QORTolerance& tolerance = QORGetDefaultTolerance()) const;
  HRESULT Intersect(const QORMathPlane& plane, QORMathPoint& point,
                    const QORTolerance& tolerance = QORGetDefaultTolerance()) const;

  friend bool operator==(const QORMathLine&, const QORMathLine&) = default;

 private:
  QORMathPoint _origin;
  QORMathVector _direction;
  double _scale = 1.0;
};
