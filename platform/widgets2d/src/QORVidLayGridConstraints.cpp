// The grid constraints: their identity.
#include "QORVidLayGridConstraints.h"

QOR_IMPLEMENT_CLASS(QORVidLayGridConstraints, QORVidLayConstraints, "QORWidgets2D")

QORVidLayGridConstraints::~QORVidLayGridConstraints() = default;
