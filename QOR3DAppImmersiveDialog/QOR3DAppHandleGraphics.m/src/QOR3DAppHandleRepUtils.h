// QOR3DAppHandleRepUtils: what the handle representations share: emptying a custom representation and bringing view directions into a representation's frame.
#pragma once

#include "QORMathDirectionf.h"
#include "QORMathTransformation.h"

class QOR3DCustomRep;

class QOR3DAppHandleRepUtils {
 public:
  // Removes the primitives from the last to the first and destroys each; nothing for null.
  static void EmptyCustomRep(QOR3DCustomRep* rep);
  // The direction mapped by inverse (from model coordinates into a representation's own), unit
  // before and after; a vector of length 0 becomes (1, 0, 0) at either step.
  static QORMathDirectionf ToRepFrame(const QORMathDirectionf& direction, const QORMathTransformation& inverse);
};
