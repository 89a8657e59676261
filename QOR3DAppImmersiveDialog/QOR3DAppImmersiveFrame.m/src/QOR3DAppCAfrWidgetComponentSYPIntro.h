// QOR3DAppCAfrWidgetComponentSYPIntro: the introspection extension that serves QORISYPIntrospectable for the widget component.
#pragma once

#include "QOR3DAppCAfrWidgetComponent.h"
#include "QORSYPIntrospectableExtension.h"

QOR_DECLARE_SYP_INTRO(QOR3DAppCAfrWidgetComponent)
