// A parameter's manipulator: its range with the flags that enforce each bound, and its step.
#include "QORIZulManipulator.h"

#include <cmath>

// Stores a field's bounds and step, and clamps or tests values against the bounds whose flags are
// set; until SetRange is called, nothing is clamped.
QOR_IMPLEMENT_CLASS(QORIZulManipulator, QORBaseUnknown, "QORKnowledge")

QORIZulManipulator::QORIZulManipulator() = default;
QORIZulManipulator::~QORIZulManipulator() = default;

void QORIZulManipulator::SetRange(double minimum, int minimumFlag, double maximum, int maximumFlag) {
  _min = minimum;
  _max = maximum;
  _minFlag = minimumFlag;
  _maxFlag = maximumFlag;
  _hasRange = true;
}

void QORIZulManipulator::SetStep(double step) { _step = step; }

double QORIZulManipulator::Constrain(double value) const {
  if (!_hasRange) return value;
  if (_minFlag && value < _min) value = _min;
  if (_maxFlag && value > _max) value = _max;
  return value;
}

bool QORIZulManipulator::Accepts(double value) const {
  if (!std::isfinite(value)) return false;
  // Clamping leaves an allowed value unchanged: with both bounds of 0 to 10 enforced, 10 passes
  // while 10.5 becomes 10 and is refused.
  return Constrain(value) == value;
}
