// QORTolerance: validation of the values, the relative comparison and the error report.
#include "QORTolerance.h"

#include "QORCheck.h"

#include <algorithm>
#include <cmath>

namespace {
bool IsSound(double value) { return std::isfinite(value) && value > 0.0; }
}  // namespace

QORTolerance::QORTolerance(double length, double angular, double relative) {
  // A rejected value keeps the default: a zero or NaN tolerance would make every later test
  // answer "never equal" or "always equal".
  if (IsSound(length)) _length = length; else _error = true;
  if (IsSound(angular)) _angular = angular; else _error = true;
  if (IsSound(relative)) _relative = relative; else _error = true;
}

bool QORTolerance::IsEqual(double a, double b) const {
  double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
  return std::fabs(a - b) <= _relative * scale;
}

const QORTolerance& QORGetDefaultTolerance() {
  static const QORTolerance tolerance;
  return tolerance;
}

void QORToleranceError(const QORTolerance& tolerance) {
  if (tolerance.HasError())
    QORSysLogAbend("QORTolerance: a tolerance value was not a finite positive number; the default was kept",
                   __FILE__, __LINE__);
}
