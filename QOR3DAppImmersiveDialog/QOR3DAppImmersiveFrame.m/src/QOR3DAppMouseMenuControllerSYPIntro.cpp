// The mouse-menu controller's introspection extension and its registration as the controller's QORISYPIntrospectable.
#include "QOR3DAppMouseMenuControllerSYPIntro.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORISYPIntrospectable.h"

QOR_IMPLEMENT_SYP_INTRO(QOR3DAppMouseMenuController, QOR3DAPP_MODULE_NAME)
QOR3DAPP_REGISTER_BOA(QORISYPIntrospectable, QOR3DAppMouseMenuControllerSYPIntro)
