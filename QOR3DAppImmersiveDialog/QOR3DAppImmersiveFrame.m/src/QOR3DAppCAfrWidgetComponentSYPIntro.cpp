// The widget component's introspection extension and its registration as the widget component's QORISYPIntrospectable.
#include "QOR3DAppCAfrWidgetComponentSYPIntro.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORISYPIntrospectable.h"

QOR_IMPLEMENT_SYP_INTRO(QOR3DAppCAfrWidgetComponent, QOR3DAPP_MODULE_NAME)
QOR3DAPP_REGISTER_BOA(QORISYPIntrospectable, QOR3DAppCAfrWidgetComponentSYPIntro)
