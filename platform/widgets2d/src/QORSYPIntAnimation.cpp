// The int animation of the styling framework.
#include "QORSYPIntAnimation.h"

QOR_IMPLEMENT_CLASS(QORSYPIntAnimation, QORBaseUnknown, "QORWidgets2D")

QORSYPIntAnimation::~QORSYPIntAnimation() = default;
