// The opacity and icon of every 2D widget, and their property rows beside those of the widget's builder.
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVidWidget.h"

HRESULT QORVidWidget::SetOpacity(int opacity) {
  if (opacity < 0 || opacity > 255) return E_INVALIDARG;
  QOR_SYP_CHANGE_PROPERTY(this, _opacity, opacity, "Opacity");
  return S_OK;
}

void QORVidWidget::SetIcon(const QORUnicodeString& icon) { QOR_SYP_CHANGE_PROPERTY(this, _icon, icon, "Icon"); }

namespace {
// Opacity is a boxed int so that a refused value fails the write: a binding from an int
// property of a component (an alpha value) fits it all the same.
const QORSYPPropertyRow kRows[] = {
    QOR_SYP_PROPERTY(QORVidWidget, Opacity, int)
};
const QORSYPPropertyRow_QORUnicodeString kStringRows[] = {
    QOR_SYP_PROPERTY_STRING(QORVidWidget, Icon)
};
const bool g_registered = [] {
  QORSYPMetaClassBuilder::AddClassProperties("QORVidWidget", static_cast<int>(std::size(kRows)), kRows);
  QORSYPMetaClassBuilder::AddClassProperties_QORUnicodeString("QORVidWidget", static_cast<int>(std::size(kStringRows)),
                                                              kStringRows);
  return true;
}();
}  // namespace
