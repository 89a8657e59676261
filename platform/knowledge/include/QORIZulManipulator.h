// QORIZulManipulator: the range and step within which a field edits a knowledge parameter.
#pragma once

#include "QORObjectMacros.h"

// What the user may do with a parameter in a field: its range and its step.
class QORIZulManipulator : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORIZulManipulator)

 public:
  QORIZulManipulator();

  // The bounds, in the unit the parameter is shown and entered in (its magnitude's display
  // unit: millimetres for a length, degrees for an angle; the value itself without a unit), so
  // that a field's range reads as the user reads the field. Each flag is kept as given; a
  // non-zero flag enforces its bound, which is itself allowed.
  void SetRange(double minimum, int minimumFlag, double maximum, int maximumFlag);
  void SetStep(double step);
  double GetMinimum() const { return _min; }
  double GetMaximum() const { return _max; }
  int GetMinimumFlag() const { return _minFlag; }
  int GetMaximumFlag() const { return _maxFlag; }
  double GetStep() const { return _step; }
  bool HasRange() const { return _hasRange; }
  // The value (display unit) brought into the enforced bounds.
  double Constrain(double value) const;
  // Whether the value (display unit) lies within the enforced bounds; a value that is not a
  // finite number never does.
  bool Accepts(double value) const;

 protected:
  ~QORIZulManipulator() override;

 private:
  double _min = 0.0, _max = 0.0, _step = 1.0;
  int _minFlag = 0, _maxFlag = 0;
  bool _hasRange = false;
};
