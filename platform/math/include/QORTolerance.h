// QORTolerance: the length, angle and relative tolerances of geometric tests, and the default one.
#pragma once

// A value object: the default-constructed tolerance holds the platform's default values, the
// same as QORGetDefaultTolerance(). A tolerance built from a value that is not a finite positive
// number keeps the default for that value and reports an error (HasError), which
// QORToleranceError turns into an abend report.
class QORTolerance {
 public:
  static constexpr double DefaultLength = 1.0e-6;     // model units
  static constexpr double DefaultAngular = 1.0e-6;    // radians; also the sine below which vectors are parallel
  static constexpr double DefaultRelative = 1.0e-9;   // fraction of the larger magnitude

  constexpr QORTolerance() = default;
  QORTolerance(double length, double angular, double relative);

  constexpr double GetLengthTolerance() const { return _length; }
  constexpr double GetSquareLengthTolerance() const { return _length * _length; }
  constexpr double GetAngularTolerance() const { return _angular; }
  constexpr double GetRelativeTolerance() const { return _relative; }

  // Relative comparison: |a - b| <= relative * max(1, |a|, |b|), so values near zero are compared
  // absolutely and large ones relatively.
  bool IsEqual(double a, double b) const;

  // True when a value given at construction was rejected.
  constexpr bool HasError() const { return _error; }

 private:
  double _length = DefaultLength;
  double _angular = DefaultAngular;
  double _relative = DefaultRelative;
  bool _error = false;
};

// The platform's default tolerance, shared by every test that takes no explicit tolerance.
const QORTolerance& QORGetDefaultTolerance();

// Reports the error of a tolerance object through the abend log; does nothing for a sound one.
void QORToleranceError(const QORTolerance& tolerance);
