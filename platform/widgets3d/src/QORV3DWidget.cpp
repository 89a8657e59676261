// The 3D widget base: its visible flag, with its meta-class builder.
#include "QORV3DWidget.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"

QOR_IMPLEMENT_CLASS(QORV3DWidget, QORCommand, "QORWidgets3D")

QORV3DWidget::QORV3DWidget(QORCommand* father, const QORString& name) : QORCommand(father, name) {}

QORV3DWidget::~QORV3DWidget() = default;

void QORV3DWidget::SetVisibleFlag(int visible) {
  visible = visible ? 1 : 0;
  if (visible == _visible) return;
  _visible = visible;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "VisibleFlag");
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORV3DWidget)
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_BOOL(QORV3DWidget, VisibleFlag)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORV3DWidget), nullptr)

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORV3DWidgetSYPMetaClassBuilder", &fctCreateQORV3DWidgetSYPMetaClassBuilder);
  return true;
}();
}  // namespace
