// The label control: its text and its meta-class builder.
#include "QORVidCtlLabel.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVidFont.h"

// Shows a text and takes its natural size from the font's measure of it, while a change of text
// invalidates the layout and is announced as a property.
QOR_IMPLEMENT_CLASS(QORVidCtlLabel, QORVidCtl, "QORWidgets2D")

QORVidCtlLabel::QORVidCtlLabel(QORCommand* father, const QORString& name) : QORVidCtl(father, name) {}

QORVidCtlLabel::~QORVidCtlLabel() = default;

void QORVidCtlLabel::SetText(const QORUnicodeString& text) {
  // An unchanged text costs neither a layout nor a notification.
  if (text == _text) return;
  _text = text;
  InvalidateLayout();
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Text");
}

QORMathVector2Df QORVidCtlLabel::ComputeContentSize() {
  // Child widgets take over the sizing; the text is measured only when there are none, at the
  // default point size and the label's density.
  if (GetChildWidgetCount() > 0) return QORVidCtl::ComputeContentSize();
  return QORVidFont::GetTextExtent(_text, QORVidFont::DefaultPointSize, GetDensity());
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidCtlLabel)
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QORVidCtlLabel, Text)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidCtlLabel), "QORVidCtl")

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidCtlLabelSYPMetaClassBuilder", &fctCreateQORVidCtlLabelSYPMetaClassBuilder);
  return true;
}();
}  // namespace
