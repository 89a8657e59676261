// The translation dynamic-colour handle, its shades and its meta-class builder.
#include "QORV3DCtlHandleTranslationDynamicColors.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORV3DCtlHandleDynamicColorShades.h"

// Lets a style recolour the translation handle: setting HandleColor hands the three stored colours
// to a shared helper, and the meta-class at the end exposes them by name. The class adds no
// manipulation code of its own.
QOR3DAPP_IMPLEMENT_CLASS(QORV3DCtlHandleTranslationDynamicColors, QORV3DCtlHandleTranslation)

QORV3DCtlHandleTranslationDynamicColors::~QORV3DCtlHandleTranslationDynamicColors() = default;

void QORV3DCtlHandleTranslationDynamicColors::SetHandleColor(const QORVidColor& color) {
  QORV3DCtlHandleDynamicColorShades::SetHandleColor(this, color, _handleColor, _shadedColor, _tintedColor);
}

// The parent named at the end is QORV3DCtlHandle, not the direct C++ base, so the translation
// handle's Distance, AbsDistance, Translate and HandleDrag are listed here as well. The two shades
// are read only because they are derived from HandleColor.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QORV3DCtlHandleTranslationDynamicColors)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QORV3DCtlHandleTranslationDynamicColors, HandleColor, QORVidColor)
  QOR_SYP_PROPERTY_RO(QORV3DCtlHandleTranslationDynamicColors, HandleColorShaded, QORVidColor)
  QOR_SYP_PROPERTY_RO(QORV3DCtlHandleTranslationDynamicColors, HandleColorTinted, QORVidColor)
  QOR_SYP_PROPERTY(QORV3DCtlHandleTranslationDynamicColors, Distance, double)
  QOR_SYP_PROPERTY(QORV3DCtlHandleTranslationDynamicColors, AbsDistance, double)
QOR_SYP_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  {"Translate", &QORV3DCtlHandleTranslation::Translate},
QOR_SYP_EVENTS_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QORV3DCtlHandleTranslationDynamicColors, HandleDrag, QORV3DManipulationEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORV3DCtlHandleTranslationDynamicColors), "QORV3DCtlHandle")

QOR3DAPP_REGISTER_BUILDER(QORV3DCtlHandleTranslationDynamicColors)
