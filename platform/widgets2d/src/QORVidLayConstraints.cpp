// The base of layout constraints: its identity.
#include "QORVidLayConstraints.h"

QOR_IMPLEMENT_CLASS(QORVidLayConstraints, QORBaseUnknown, "QORWidgets2D")

QORVidLayConstraints::~QORVidLayConstraints() = default;
