// The camera row's introspection extension and its registration as the row's QORISYPIntrospectable.
#include "QOR3DAppCameraPropertiesHandlerSYPIntro.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORISYPIntrospectable.h"

QOR_IMPLEMENT_SYP_INTRO(QOR3DAppCameraPropertiesHandler, QOR3DAPP_MODULE_NAME)
QOR3DAPP_REGISTER_BOA(QORISYPIntrospectable, QOR3DAppCameraPropertiesHandlerSYPIntro)
