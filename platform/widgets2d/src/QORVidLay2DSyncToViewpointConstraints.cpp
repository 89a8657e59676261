// The viewpoint-synchronisation constraints: their identity.
#include "QORVidLay2DSyncToViewpointConstraints.h"

// Ties these constraints to QORVidLayConstraints in the run-time class system; nothing else is
// defined here.
QOR_IMPLEMENT_CLASS(QORVidLay2DSyncToViewpointConstraints, QORVidLayConstraints, "QORWidgets2D")

QORVidLay2DSyncToViewpointConstraints::~QORVidLay2DSyncToViewpointConstraints() = default;
