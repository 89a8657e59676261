// QORV3DWidgetPicking: how the viewer's picking sees the 3D widgets: their frames in the model and the shapes of their primitives.
#pragma once

#include "QORMathTransformation.h"

class QORBaseUnknown;
class QORPicker;
class QORV3DWidget;

// A top widget attached to a 3D viewpoint registers itself as a pick source of the viewpoint
// (QOR3DViewpoint::AddPickSource with OfferTopWidget). A pick then walks the widget and what it
// holds: a widget hidden (visible flag 0) or excluded from the pick is skipped with what it
// holds; each graphic primitive shown (held with QORV3DWidget::AddPrimitive, or a child widget
// itself) offers its shape, with the path from the top widget down to the primitive and the
// manipulator of the nearest handle above it (none for an embedded widget whose
// use-manipulator flag is off: it is shown, not grabbed). A top widget below another one and
// drawn in the same viewpoint is walked by the one above; one drawn in another viewpoint is
// left to that viewpoint. A widget whose constraints carry the pixel flag has its axis origin
// read as an offset in pixels on screen from its anchor, so the pick places it at
// that distance on screen whatever the zoom (the two frame functions below, which know no
// viewpoint, read the origin as given).
class QORV3DWidgetPicking {
 public:
  // The pick source function of a top widget (owner).
  static void OfferTopWidget(QORBaseUnknown* owner, QORPicker& picker);

  // The map from widget's coordinates into its father widget's (the model for a top widget):
  // the layout constraints a 3D layout holds for it, else its own constraints for a presenter,
  // else the identity. Constraints map through their transformation over their axis.
  static QORMathTransformation GetFrameInFather(const QORV3DWidget* widget);
  // The map from widget's coordinates into the model: its frames up to the top.
  static QORMathTransformation GetFrameInModel(const QORV3DWidget* widget);
};
