// QOR3DAppCtlRobotLooks: the shown shapes of a robot's sheet given the direction and the proportions that a sheet cannot state.
#pragma once

#include "QORList.h"

class QORSYPTemplateData;

// A sheet gives a shape its kind, its main size, its unit and its colour; the rest of its
// geometry follows from the name of the primitive that holds it: "Arrow", "Line", "Plane" or
// "Arc" followed by the axis "X", "Y" or "Z" of the holder's coordinates that the shape runs
// along or turns about (the handle's own frame, which the robot places):
// - ArrowA: an arrow from its origin along A, its head the last quarter of its length;
// - LineA: a thin segment from its origin along A (the axis lines of the dynamic axes);
// - PlaneA: a square facing A, sides along the two other axes;
// - ArcA: a band on the circle of its main size about A, between the two other axes, centred
//   on their diagonal (where a rotation handle's grab sits) and a fifth of a right angle long, so
//   that it stays clear of the handles along the axes.
// Other primitives, the grabs "GPManip" among them, are left as the sheet made them.
class QOR3DAppCtlRobotLooks {
 public:
  QOR3DAppCtlRobotLooks() = delete;

  // Completes the shapes of data's primitives named as above.
  static void Complete(QORSYPTemplateData* data);
  // The same for the robot's own template and the look of each of its handles (null entries
  // skipped).
  static void Complete(QORSYPTemplateData* robotData, const QORListPtrQORBaseUnknown& handles);
  // Shows each handle lit as its pressed flag says: the shown shapes (and the grab) of a lit
  // handle take a lighter shade of its colour (halfway to white), the others its colour ("HandleColor"). A
  // handle without a colour of its own keeps the colour its sheet binds.
  static void Light(const QORListPtrQORBaseUnknown& handles);
};
