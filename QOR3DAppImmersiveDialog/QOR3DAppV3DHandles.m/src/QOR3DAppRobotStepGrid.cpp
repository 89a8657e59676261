// The grid a robot in step mode moves on.
#include "QOR3DAppRobotStepGrid.h"

#include <cmath>

bool QOR3DAppRobotStepGrid::IsGrid(double increment) { return std::isfinite(increment) && increment > 0.0; }

bool QOR3DAppRobotStepGrid::IsOff(double feedback, double increment, double& snap) {
  snap = 0.0;
  if (!IsGrid(increment)) return false;
  const double q = feedback / increment;
  if (!std::isfinite(q)) return false;
  // In floating point throughout: the count of increments may lie far past any integer type.
  const double k = std::floor(q);
  if (!(std::fabs(q - k) > 0.01)) return false;
  snap = k * increment - feedback;
  return true;
}

double QOR3DAppRobotStepGrid::Whole(double measure, double increment) {
  if (!IsGrid(increment)) return measure;
  const double q = measure / increment;
  if (!std::isfinite(q)) return measure;
  return std::floor(q) * increment;
}
