// Keeping a 2D widget on the projection of a 3D point of a viewer's main viewpoint.
#pragma once

#include "QORVidLay2DSyncToViewpointConstraints.h"
#include "QORVidWidget.h"

class QORViewer;
class QORVizViewer;

// While synchronised, the widget is shown in the viewer (its GetViewer) and placed, at once and
// whenever the viewer's main 3D viewpoint changes, another viewpoint becomes the main one or the
// viewer updates, so that its connection point lies on the pixel of the anchor point of its
// viewer's main viewpoint (the placement is relative to the viewer). Constraints whose state
// flags mark their points changed are placed at the next such change of any viewer, which
// clears the mark. Synchronising a widget again replaces its constraints (in another viewer, it
// moves there); the constraints are held while it lasts. A widget that dies, or a viewer that
// dies, ends its synchronisation. A viewer is followed while it has synchronised widgets: no
// longer once the last is removed, or from its next change (or the next call here) once the
// last has died. Points the projection cannot place (an anchor behind the eye) leave the
// widget where it was.
// S_OK; E_FAIL for a null widget, constraints or viewer (or a viewer without viewer).
HRESULT QORVidAddWidgetSyncWithViewpoint(QORVidWidget* widget, QORVidLay2DSyncToViewpointConstraints* constraints,
                                         QORVizViewer* vizViewer);
// S_OK when it was synchronised there with those constraints (or any, for null constraints),
// S_FALSE otherwise.
HRESULT QORVidRemoveWidgetSyncWithViewpoint(QORVidWidget* widget, QORVidLay2DSyncToViewpointConstraints* constraints,
                                            QORViewer* viewer);
// Whether the widget is synchronised; the number of widgets synchronised.
bool QORVidIsWidgetSyncWithViewpoint(const QORVidWidget* widget);
int QORVidGetWidgetSyncWithViewpointCount();
