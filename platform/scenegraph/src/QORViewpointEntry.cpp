// QORViewpointEntry: a pane's hold on its viewpoint.
#include "QORViewpointEntry.h"

QORViewpointEntry::QORViewpointEntry(QORViewpoint* viewpoint) : _viewpoint(viewpoint) {}
