// QORVidPickWidget: the front-most 2D widget of a viewer under a pixel.
#pragma once

#include "QORMathPoint2Df.h"
#include "QORWeakRef.h"

#include <vector>

class QORViewer;
class QORVidWidget;

// The widgets shown in the viewer are the top widgets given it (QORVidWidget::SetViewer) and
// their subtrees; each tree is laid out first when it changed. Dialogs and other windows lie
// over the rest of the overlay, and among each, the widget given the viewer later lies over the
// earlier; within a tree, as QORVidWidget::PickWidget says. Null for a null viewer, a pixel
// that is not finite, or when no widget answers it; borrowed.
QORVidWidget* QORVidPickWidget(QORViewer* viewer, const QORMathPoint2Df& pixel);

// The top widgets shown in the viewer, each tree laid out when it changed, back to front by the
// rule above: the overlay's in the order they were given the viewer, then the windows'. Followed
// weakly: laying out runs the widgets' own sizing code, which may end any of them.
std::vector<QORSysWeakRef<QORVidWidget>> QORVidGetOverlayTopWidgets(QORViewer* viewer);
