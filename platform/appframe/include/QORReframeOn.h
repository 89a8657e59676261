// QORReframeOn: moves a viewer's main viewpoint so that a set of objects, or everything the
// viewer shows, fills the view.
#pragma once

#include "QORTypes.h"

class QORSO;
class QORViewer;

// Frames the viewer's main 3D viewpoint on the union of the bounding boxes of the set's path
// elements (elements without a box take no part): the box's centre becomes the target and the
// whole box is in view, the directions stay (QOR3DViewpoint::FrameBoundingBox, which announces
// VIEWPOINT_MODIFIED once); then the viewer is asked to draw. S_OK when framed; S_FALSE, nothing
// moved, when no element has a box; E_FAIL without set, viewer or main 3D viewpoint.
HRESULT QORReframeOn(QORSO* set, QORViewer* viewer);

// Frames the viewer on everything it shows (QORViewer::Reframe); E_FAIL without viewer.
HRESULT QORReframeOn(QORViewer* viewer);
