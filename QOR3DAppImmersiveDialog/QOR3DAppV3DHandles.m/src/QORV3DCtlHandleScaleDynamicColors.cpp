// The scale dynamic-colour handle, its shades and its meta-class builder.
#include "QORV3DCtlHandleScaleDynamicColors.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORV3DCtlHandleDynamicColorShades.h"

// Adds a bindable colour to the toolkit's scale handle and keeps two shades derived from it. A new
// colour enters through SetHandleColor, which updates all three fields, and the meta-class builder
// publishes them beside the inherited scale members.
QOR3DAPP_IMPLEMENT_CLASS(QORV3DCtlHandleScaleDynamicColors, QORV3DCtlHandleScale)

QORV3DCtlHandleScaleDynamicColors::~QORV3DCtlHandleScaleDynamicColors() = default;

void QORV3DCtlHandleScaleDynamicColors::SetHandleColor(const QORVidColor& color) {
  // Red 200 gives 100 in the shaded colour and 238 in the tinted one (60 + 178.5, truncated). Red
  // 201 gives the same two results, so that change alone announces only HandleColor.
  QORV3DCtlHandleDynamicColorShades::SetHandleColor(this, color, _handleColor, _shadedColor, _tintedColor);
}

// The shades are read only because SetHandleColor alone writes them; a style that could set them
// would break their tie to the handle colour.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QORV3DCtlHandleScaleDynamicColors)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QORV3DCtlHandleScaleDynamicColors, HandleColor, QORVidColor)
  QOR_SYP_PROPERTY_RO(QORV3DCtlHandleScaleDynamicColors, HandleColorShaded, QORVidColor)
  QOR_SYP_PROPERTY_RO(QORV3DCtlHandleScaleDynamicColors, HandleColorTinted, QORVidColor)
  QOR_SYP_PROPERTY(QORV3DCtlHandleScaleDynamicColors, AbsDistance, float)
QOR_SYP_PROPERTIES_END
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_BOOL(QORV3DCtlHandleScaleDynamicColors, FollowPositionFlag)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  {"Scale", &QORV3DCtlHandleScale::Scale},
QOR_SYP_EVENTS_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QORV3DCtlHandleScaleDynamicColors, HandleDrag, QORV3DManipulationEventArgs)
  QOR_SYP_HANDLER(QORV3DCtlHandleScaleDynamicColors, HandleEndDrag, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QORV3DCtlHandleScaleDynamicColors, HandleBeginDrag, QORV3DMouseEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORV3DCtlHandleScaleDynamicColors), "QORV3DCtlHandle")

QOR3DAPP_REGISTER_BUILDER(QORV3DCtlHandleScaleDynamicColors)
