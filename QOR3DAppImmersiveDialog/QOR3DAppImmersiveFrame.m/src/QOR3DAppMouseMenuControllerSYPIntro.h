// QOR3DAppMouseMenuControllerSYPIntro: the introspection extension that serves QORISYPIntrospectable for the mouse-menu controller.
#pragma once

#include "QOR3DAppMouseMenuController.h"
#include "QORSYPIntrospectableExtension.h"

QOR_DECLARE_SYP_INTRO(QOR3DAppMouseMenuController)
