// The laws component's introspection extension and its registration as the laws component's QORISYPIntrospectable.
#include "QOR3DAppCAfrLawsComponentSYPIntro.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORISYPIntrospectable.h"

QOR_IMPLEMENT_SYP_INTRO(QOR3DAppCAfrLawsComponent, QOR3DAPP_MODULE_NAME)
QOR3DAPP_REGISTER_BOA(QORISYPIntrospectable, QOR3DAppCAfrLawsComponentSYPIntro)
