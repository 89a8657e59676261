// QORVidGetViewerDensity: the density the 2D toolkit scales its pixel sizes by in a visualisation viewer.
#pragma once

#include "QORVizViewer.h"

// 1 without a viewer.
inline float QORVidGetViewerDensity(const QORVizViewer* viewer) { return viewer ? viewer->GetDensity() : 1.0f; }
