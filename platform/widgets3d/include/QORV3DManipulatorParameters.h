// QORV3DManipulatorParameters: how a handle moves under the mouse: along a line, in a plane or about an axis.
#pragma once

#include "QORMathPoint.h"
#include "QORMathVector.h"

// A value type. Type 1 (Line): the move runs along the direction through the origin; type 2
// (Plane): in the plane through the origin normal to the direction; type 3 (Rotation): about
// the line through the origin along the direction; 0 (None): the handle does not move.
class QORV3DManipulatorParameters {
 public:
  enum Type { None = 0, Line = 1, Plane = 2, Rotation = 3 };

  QORV3DManipulatorParameters() = default;
  QORV3DManipulatorParameters(int type, const QORMathPoint& origin, const QORMathVector& direction)
      : _type(type), _origin(origin), _direction(direction) {}

  int GetType() const { return _type; }
  void SetType(int type) { _type = type; }
  const QORMathPoint& GetOrigin() const { return _origin; }
  void SetOrigin(const QORMathPoint& origin) { _origin = origin; }
  const QORMathVector& GetDirection() const { return _direction; }
  void SetDirection(const QORMathVector& direction) { _direction = direction; }
  // Whether a drag of the handle moves in whole increments (step mode), for whoever drives the
  // handle in steps; off until set.
  bool GetStepActivation() const { return _stepActivation; }
  void SetStepActivation(bool on) { _stepActivation = on; }

 private:
  int _type = None;
  QORMathPoint _origin;
  QORMathVector _direction{1, 0, 0};
  bool _stepActivation = false;
};
