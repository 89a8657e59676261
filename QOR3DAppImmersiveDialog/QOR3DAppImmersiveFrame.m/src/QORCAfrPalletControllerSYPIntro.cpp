// The pallet controller's introspection extension and its registration as the pallet controller's QORISYPIntrospectable.
#include "QORCAfrPalletControllerSYPIntro.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORISYPIntrospectable.h"

QOR_IMPLEMENT_SYP_INTRO(QORCAfrPalletController, QOR3DAPP_MODULE_NAME)
QOR3DAPP_REGISTER_BOA(QORISYPIntrospectable, QORCAfrPalletControllerSYPIntro)
