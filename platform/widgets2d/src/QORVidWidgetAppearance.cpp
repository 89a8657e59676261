// The opacity and icon of every 2D widget, and their property rows beside those of the widget's builder.
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVidWidget.h"

HRESULT QORVidWidget::SetOpacity(int opacity) {
  if (opacity < 0 || opacity > 255) return E_INVALIDARG;
  if (opacity == _opacity) return S_OK;
  _opacity = opacity;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Opacity");
  return S_OK;
}

void QORVidWidget::SetIcon(const QORUnicodeString& icon) {
  if (icon == _icon) return;
  _icon = icon;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Icon");
}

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
