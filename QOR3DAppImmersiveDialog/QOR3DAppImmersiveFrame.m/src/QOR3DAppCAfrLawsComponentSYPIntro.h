// QOR3DAppCAfrLawsComponentSYPIntro: the introspection extension that serves QORISYPIntrospectable for the laws component.
#pragma once

#include "QOR3DAppCAfrLawsComponent.h"
#include "QORSYPIntrospectableExtension.h"

QOR_DECLARE_SYP_INTRO(QOR3DAppCAfrLawsComponent)
