// QORCAfrPalletControllerSYPIntro: the introspection extension that serves QORISYPIntrospectable for the pallet controller.
#pragma once

#include "QORCAfrPalletController.h"
#include "QORSYPIntrospectableExtension.h"

QOR_DECLARE_SYP_INTRO(QORCAfrPalletController)
