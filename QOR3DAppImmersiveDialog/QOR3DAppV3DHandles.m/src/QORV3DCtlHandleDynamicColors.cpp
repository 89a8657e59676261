// The plain dynamic-colour handle and its meta-class builder.
#include "QORV3DCtlHandleDynamicColors.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"

// Adds one bindable colour to the toolkit handle: SetHandleColor stores and announces it, and the
// meta-class builder publishes it by name.
QOR3DAPP_IMPLEMENT_CLASS(QORV3DCtlHandleDynamicColors, QORV3DCtlHandle)

QORV3DCtlHandleDynamicColors::~QORV3DCtlHandleDynamicColors() = default;

void QORV3DCtlHandleDynamicColors::SetHandleColor(const QORVidColor& color) {
  // The string must match the property name in the builder below, or bindings to HandleColor would
  // miss the change.
  QOR_SYP_CHANGE_PROPERTY(this, _handleColor, color, "HandleColor");
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORV3DCtlHandleDynamicColors)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QORV3DCtlHandleDynamicColors, HandleColor, QORVidColor)
QOR_SYP_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORV3DCtlHandleDynamicColors), "QORV3DCtlHandle")

QOR3DAPP_REGISTER_BUILDER(QORV3DCtlHandleDynamicColors)
