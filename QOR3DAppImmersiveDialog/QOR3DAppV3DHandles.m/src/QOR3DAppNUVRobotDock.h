// Where one drag step of the dock (origin) handle of the N-U-V and N-U-V-W-X robots takes the robot's origin.
#pragma once

#include "QORMathPoint.h"
#include "QORMathVector.h"
#include "QORV3DManipulationEventArgs.h"

// Over an element (the step carries its path element) the robot docks onto the point picked
// there. Over nothing the robot follows the pointer in its dock plane, the plane through its
// origin facing n: it moves by what the step's grab moved the origin, less any part along n, so
// that whatever look the dock is given it never lifts the robot off that plane. False when the
// step does not move the robot.
inline bool QOR3DAppDockStepTarget(const QORV3DManipulationEventArgs& args, const QORMathPoint& origin,
                                   const QORMathVector& n, QORMathPoint& target) {
  if (args.GetPathElement()) {
    target = args.GetPickedElementIntersectionPoint();
    return true;
  }
  QORMathVector slide = args.GetTransformation() * origin - origin;
  const double nn = n.SquareNorm();
  if (nn > 0.0) slide = slide - n * ((slide * n) / nn);
  if (slide.SquareNorm() == 0.0) return false;
  target = origin + slide;
  return true;
}
