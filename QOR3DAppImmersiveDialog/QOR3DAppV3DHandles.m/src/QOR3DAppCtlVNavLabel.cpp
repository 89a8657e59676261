// The navigation-cube label: its two announced properties and its meta-class builder.
#include "QOR3DAppCtlVNavLabel.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"

// Keeps a colour and a texture name for a label and announces each change through the property
// system. The constructor applies the label's style. Afterwards the setters store and dispatch,
// and the builder at the end exposes the same two properties by name.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCtlVNavLabel, QORV3DCtl)
QOR3DAPP_REGISTER_BUILDER(QOR3DAppCtlVNavLabel)

QOR3DAppCtlVNavLabel::QOR3DAppCtlVNavLabel() : QORV3DCtl() {
  SetStyle(QORUnicodeString("QOR3DAppCtlVNavLabel.QORSYPStyle"), QORUnicodeString("Default"), QORUnicodeString(""),
           false);
}

QOR3DAppCtlVNavLabel::~QOR3DAppCtlVNavLabel() = default;

void QOR3DAppCtlVNavLabel::TemplateDataUpdated() {}

void QOR3DAppCtlVNavLabel::SetLabelColor(const QORVidColor& colour) {
  // Setting an equal value returns early, so no change is announced for it.
  if (colour == _labelColor) return;
  _labelColor = colour;
  // Dispatched after the field is stored, so a listener that reads the property back gets the new
  // colour.
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "LabelColor");
}

void QOR3DAppCtlVNavLabel::SetLabelTexture(const QORUnicodeString& texture) {
  if (texture == _labelTexture) return;
  _labelTexture = texture;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "LabelTexture");
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppCtlVNavLabel)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QOR3DAppCtlVNavLabel, LabelColor, QORVidColor)
QOR_SYP_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QOR3DAppCtlVNavLabel, LabelTexture)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END_WITH_ENTRIES(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppCtlVNavLabel), "QORV3DCtl",
                                            QORSYPRoutedEventEntriesOf<QORV3DWidget>::Get())
