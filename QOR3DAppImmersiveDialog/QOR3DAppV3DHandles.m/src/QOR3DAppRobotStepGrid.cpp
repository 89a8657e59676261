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

bool QOR3DAppRobotStepGrid::StepTranslation(QORMathVector& motion, double feedback, double increment,
                                            bool snapAlongMotion) {
  if (!IsGrid(increment)) return true;
  const double length = motion.Norm();
  double snap = 0.0;
  if (IsOff(feedback, increment, snap)) {
    motion = length > 0.0 ? motion * ((snapAlongMotion ? std::fabs(snap) : snap) / length) : QORMathVector(0, 0, 0);
    return true;
  }
  // Written so that a length that is not a number is held back too: it would move to nowhere.
  if (!(increment <= length)) return false;
  motion = motion * (Whole(length, increment) / length);
  return true;
}

bool QOR3DAppRobotStepGrid::StepAngle(double& angle, double feedback, double increment) {
  if (!IsGrid(increment)) return true;
  double snap = 0.0;
  if (IsOff(feedback, increment, snap)) {
    angle = snap;
    return true;
  }
  if (!(increment <= angle)) return false;
  angle = Whole(angle, increment);
  return true;
}
