// The 3D widget base: flags, routed events and recorded primitives, with its meta-class builder.
#include "QORV3DWidget.h"

#include "QORFillDictionary.h"
#include "QORInlineVector.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORV3DGraphicPrimitive.h"

#include <algorithm>

QOR_IMPLEMENT_CLASS(QORV3DWidget, QORCommand, "QORWidgets3D")

QORV3DWidget::QORV3DWidget(QORCommand* father, const QORString& name) : QORCommand(father, name) {}

QORV3DWidget::~QORV3DWidget() = default;

QORSYPEventFactory* QORV3DWidget::GetEventFactory() {
  static QORSYPEventFactory factory;
  return &factory;
}

// Climbed at every pick and event by whoever asks a widget its viewpoint or its route: the kind
// query answers with one compare where a cast across libraries compares type names.
QORV3DWidget* QORV3DWidget::GetFatherWidget() const {
  QORCommand* father = GetFather();
  return QORSysKindCast<QORV3DWidget>(father);
}

QORViewpoint* QORV3DWidget::GetViewpoint() const {
  QORV3DWidget* father = GetFatherWidget();
  return father ? father->GetViewpoint() : nullptr;
}

void QORV3DWidget::SetVisibleFlag(int visible) {
  visible = visible ? 1 : 0;
  QOR_SYP_CHANGE_PROPERTY(this, _visible, visible, "VisibleFlag");
}

void QORV3DWidget::SetEnableFlag(int enable) {
  enable = enable ? 1 : 0;
  QOR_SYP_CHANGE_PROPERTY(this, _enable, enable, "EnableFlag");
}

void QORV3DWidget::SetGhostFlag(int ghost) {
  ghost = ghost ? 1 : 0;
  QOR_SYP_CHANGE_PROPERTY(this, _ghost, ghost, "GhostFlag");
}

int QORV3DWidget::AddHandler(QORSYPEvent* event, QORSYPEventHandler* handler, int flags) {
  if (!event || !handler) return 0;
  if (!_handlers) _handlers = std::make_unique<QORSYPEventHandlersSupport>();
  return _handlers->AddHandler(event, handler, flags);
}

int QORV3DWidget::RemoveHandler(QORSYPEvent* event, QORSYPEventHandler* handler) {
  return _handlers ? _handlers->RemoveHandler(event, handler) : 0;
}

int QORV3DWidget::GetHandlerCount(QORSYPEvent* event) const { return _handlers ? _handlers->GetHandlerCount(event) : 0; }

int QORV3DWidget::Dispatch(QORSYPEventArgs* args) {
  if (!args || !args->GetEvent()) return 0;
  // The route is fixed before the first handler runs, and each widget on it is held, so that a
  // handler may release or re-parent widgets of the route meanwhile.
  QORInlineVector<QORSmartPtr<QORV3DWidget>, 16> route;
  const int strategy = args->GetEvent()->GetRoutingStrategy();
  for (QORV3DWidget* w = this; w; w = strategy == QORSYPRoutingDirect ? nullptr : w->GetFatherWidget())
    route.push_back(QORSmartPtr<QORV3DWidget>(w));
  if (strategy == QORSYPRoutingTunnel) std::reverse(route.begin(), route.end());
  QORSmartPtr<QORSYPEventArgs> hold(args);
  args->SetOriginalSource(this);
  for (QORSmartPtr<QORV3DWidget>& w : route) {
    args->SetSource(w.Get());
    if (w->_handlers) w->_handlers->CallHandlers(w.Get(), args);
  }
  return 1;
}

void QORV3DWidget::AddPrimitive(QORV3DGraphicPrimitive* primitive) {
  if (primitive) _primitives.emplace_back(primitive);
}

void QORV3DWidget::RemoveAllPrimitives() { _primitives.clear(); }

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORV3DWidget)
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_BOOL(QORV3DWidget, VisibleFlag)
  QOR_SYP_PROPERTY_BOOL(QORV3DWidget, EnableFlag)
  QOR_SYP_PROPERTY_BOOL(QORV3DWidget, GhostFlag)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END_WITH_ENTRIES(QOR_SYP_DEFAULT_INSTANCE(QORV3DWidget), nullptr,
                                            QORSYPRoutedEventEntriesOf<QORV3DWidget>::Get())

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORV3DWidgetSYPMetaClassBuilder", &fctCreateQORV3DWidgetSYPMetaClassBuilder);
  return true;
}();
}  // namespace
