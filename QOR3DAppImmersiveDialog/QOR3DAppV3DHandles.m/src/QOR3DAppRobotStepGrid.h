// The grid a robot in step mode moves on: whether an increment makes one, how far the feedback lies off it, and the whole increments of a motion.
#pragma once

#include "QORMathVector.h"

// The four robots step their remote motions by the same rule; its arithmetic lives here once, so
// that an increment the settings accept (0 among them) or a feedback far from the origin is
// handled alike by all of them.
class QOR3DAppRobotStepGrid {
 public:
  // Only a finite increment above zero lays a grid; with any other the motion goes free.
  static bool IsGrid(double increment);
  // True when the feedback lies off the grid, more than a hundredth of an increment above the
  // multiple below it; snap is then the way back onto that multiple (zero or negative). A
  // feedback too many increments long to tell its fraction counts as on the grid.
  static bool IsOff(double feedback, double increment, double& snap);
  // The whole increments in a measure (a length or an angle): floor(measure / increment) times
  // the increment; the measure itself when the grid is too fine to count them.
  static double Whole(double measure, double increment);

  // The step rule on one motion, from the feedback the drag has reached: off the grid the motion
  // becomes the snap back onto it; on the grid it moves by its whole increments, and a motion
  // short of one increment is held back (false), so that the next one is measured from where this
  // one started. An increment that lays no grid leaves the motion as it is.
  //
  // A translation snaps along its own direction, by the signed snap (against the motion) or, with
  // snapAlongMotion, by its size; a translation of no length has no direction and snaps to nothing.
  static bool StepTranslation(QORMathVector& motion, double feedback, double increment, bool snapAlongMotion);
  // An angle in degrees; a negative one never reaches the increment and is always held back on the grid.
  static bool StepAngle(double& angle, double feedback, double increment);
};
