// Z-mode filters: identity and creation.
#include "QORVisZModeFilter.h"

#include <new>

// Creates Z-mode filters for a given mode; a failed allocation gives null instead of an exception.
QOR_IMPLEMENT_CLASS(QORVisZModeFilter, QORBaseUnknown, "QORSceneGraph")

QORVisZModeFilter* QORVisZModeFilter::Create(int mode) { return new (std::nothrow) QORVisZModeFilter(mode); }

QORVisZModeFilter::~QORVisZModeFilter() = default;
