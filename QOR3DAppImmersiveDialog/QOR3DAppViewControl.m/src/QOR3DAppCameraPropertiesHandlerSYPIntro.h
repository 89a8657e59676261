// QOR3DAppCameraPropertiesHandlerSYPIntro: the introspection extension that serves QORISYPIntrospectable for a camera row.
#pragma once

#include "QOR3DAppCameraPropertiesHandler.h"
#include "QORSYPIntrospectableExtension.h"

QOR_DECLARE_SYP_INTRO(QOR3DAppCameraPropertiesHandler)
