// The constraints of a stack layout: their identity.
#include "QORVidLayStackConstraints.h"

QOR_IMPLEMENT_CLASS(QORVidLayStackConstraints, QORVidLayConstraints, "QORWidgets2D")

QORVidLayStackConstraints::~QORVidLayStackConstraints() = default;
