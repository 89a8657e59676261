// The rotation dynamic-colour handle and its meta-class builder.
#include "QORV3DCtlHandleRotationDynamicColors.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORV3DMathBoxing.h"

// Adds a bindable colour to the toolkit's rotation handle and publishes it, together with the
// inherited rotation members, through one meta-class. The colour takes no part in the rotation
// itself.
QOR3DAPP_IMPLEMENT_CLASS(QORV3DCtlHandleRotationDynamicColors, QORV3DCtlHandleRotation)

QORV3DCtlHandleRotationDynamicColors::~QORV3DCtlHandleRotationDynamicColors() = default;

void QORV3DCtlHandleRotationDynamicColors::SetHandleColor(const QORVidColor& color) {
  // The field is written through the macro because a plain assignment would change the colour
  // without announcing it.
  QOR_SYP_CHANGE_PROPERTY(this, _handleColor, color, "HandleColor");
}

// The parent named at the end is QORV3DCtlHandle, not the C++ base QORV3DCtlHandleRotation, so the
// rotation members are listed here themselves.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QORV3DCtlHandleRotationDynamicColors)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QORV3DCtlHandleRotationDynamicColors, HandleColor, QORVidColor)
  QOR_SYP_PROPERTY(QORV3DCtlHandleRotationDynamicColors, RotationLineOffset, QORMathVector2Df)
  QOR_SYP_PROPERTY(QORV3DCtlHandleRotationDynamicColors, Angle, double)
  QOR_SYP_PROPERTY(QORV3DCtlHandleRotationDynamicColors, AbsAngle, double)
QOR_SYP_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  {"Rotate", &QORV3DCtlHandleRotation::Rotate},
QOR_SYP_EVENTS_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QORV3DCtlHandleRotationDynamicColors, HandleDrag, QORV3DManipulationEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORV3DCtlHandleRotationDynamicColors), "QORV3DCtlHandle")

QOR3DAPP_REGISTER_BUILDER(QORV3DCtlHandleRotationDynamicColors)
