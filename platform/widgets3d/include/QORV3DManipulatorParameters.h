// QORV3DManipulatorParameters: how a handle moves under the mouse: along a line, in a plane, about an axis or freely.
#pragma once

#include "QORMathPoint.h"
#include "QORMathVector.h"

// A value type. Type 1 (Line): the move runs along the direction through the origin; type 2
// (Plane): in the plane through the origin normal to the direction; type 3 (Rotation): about
// the line through the origin along the direction; type 4 (Free): no model-space constraint,
// the receiver turns the mouse's own move into what it means (the origin is then the rotation
// point, GetRotationPoint); 0 (None): the handle does not move. GetManipulationType and
// GetType are one value under two names.
//
// Step activation asks the toolkit to move the handle in whole increments on a direct drag
// (QORV3DViewerEditor): TranslationIncrement, in model units, for the line and the plane,
// RotationIncrement, in degrees, for the rotation. Only a finite increment above zero lays a
// grid; with any other, and for the free type, the drag goes free whatever the activation.
// The increments are stored as given (0 until set) and judged when a drag uses them.
class QORV3DManipulatorParameters {
 public:
  enum Type { None = 0, Line = 1, Plane = 2, Rotation = 3, Free = 4 };

  QORV3DManipulatorParameters() = default;
  QORV3DManipulatorParameters(int type, const QORMathPoint& origin, const QORMathVector& direction)
      : _type(type), _origin(origin), _direction(direction) {}

  int GetType() const { return _type; }
  void SetType(int type) { _type = type; }
  int GetManipulationType() const { return _type; }
  void SetManipulationType(int type) { _type = type; }
  const QORMathPoint& GetOrigin() const { return _origin; }
  void SetOrigin(const QORMathPoint& origin) { _origin = origin; }
  const QORMathPoint& GetRotationPoint() const { return _origin; }
  void SetRotationPoint(const QORMathPoint& point) { _origin = point; }
  const QORMathVector& GetDirection() const { return _direction; }
  void SetDirection(const QORMathVector& direction) { _direction = direction; }
  // Off until set.
  bool GetStepActivation() const { return _stepActivation; }
  void SetStepActivation(bool on) { _stepActivation = on; }
  double GetTranslationIncrement() const { return _translationIncrement; }
  void SetTranslationIncrement(double increment) { _translationIncrement = increment; }
  double GetRotationIncrement() const { return _rotationIncrement; }
  void SetRotationIncrement(double degrees) { _rotationIncrement = degrees; }

  // The increment a direct drag of this type moves by: the translation increment for a line or
  // a plane, the rotation increment converted to radians for a rotation; 0 when the drag goes
  // free (step activation off, another type, or an increment that lays no grid).
  double GetActiveIncrement() const;

 private:
  int _type = None;
  QORMathPoint _origin;
  QORMathVector _direction{1, 0, 0};
  bool _stepActivation = false;
  double _translationIncrement = 0.0;
  double _rotationIncrement = 0.0;
};
