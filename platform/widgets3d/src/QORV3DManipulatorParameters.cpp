// The manipulator parameters: which increment a direct drag of a handle moves by.
#include "QORV3DManipulatorParameters.h"

#include "QORMathConstants.h"

#include <cmath>

double QORV3DManipulatorParameters::GetActiveIncrement() const {
  if (!_stepActivation) return 0.0;
  double increment = 0.0;
  if (_type == Line || _type == Plane)
    increment = _translationIncrement;
  else if (_type == Rotation)
    increment = _rotationIncrement * QORDegreeToRadian;
  // An increment of 0 (which the settings accept), a negative one or a non-number lays no grid:
  // stepping on it would hold the handle back for ever or move it by nonsense.
  return std::isfinite(increment) && increment > 0.0 ? increment : 0.0;
}
