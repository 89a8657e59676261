// QOR3DAppColorCustomizationPropertiesHandlerSYPIntro: the introspection extension that serves QORISYPIntrospectable for a colour row.
#pragma once

#include "QOR3DAppColorCustomizationPropertiesHandler.h"
#include "QORSYPIntrospectableExtension.h"

// Serves the row's properties and its handler method to styles and bindings through the row's
// meta-class; registered in the class dictionary as the row's implementation of the interface.
QOR_DECLARE_SYP_INTRO(QOR3DAppColorCustomizationPropertiesHandler)
