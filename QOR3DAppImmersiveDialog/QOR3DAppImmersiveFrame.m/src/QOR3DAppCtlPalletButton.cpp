// The pallet button: its weight and its meta-class builder.
#include "QOR3DAppCtlPalletButton.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"

// Adds an introspectable "Weight" to the standard button, starting at 1, which the group content
// treats as primary.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCtlPalletButton, QORVidCtlButton)
QOR3DAPP_REGISTER_BUILDER(QOR3DAppCtlPalletButton)

QOR3DAppCtlPalletButton::QOR3DAppCtlPalletButton() : QORVidCtlButton(), _weight(1.0f) {}

QOR3DAppCtlPalletButton::~QOR3DAppCtlPalletButton() = default;

// The group content reads the weight on Append; changing it afterwards does not move the button to
// another container.
void QOR3DAppCtlPalletButton::SetWeight(float weight) {
  QOR_SYP_CHANGE_PROPERTY(this, _weight, weight, "Weight");
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppCtlPalletButton)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QOR3DAppCtlPalletButton, Weight, float)
QOR_SYP_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppCtlPalletButton), "QORVidCtlButton")
