// The widget base: flags, resource file, routed events and the destruction request, with its meta-class builder.
#include "QORVidWidget.h"

#include "QORCheck.h"
#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVidWidgetEventPath.h"
#include "QORViewer.h"

QOR_IMPLEMENT_CLASS(QORVidWidget, QORCommand, "QORWidgets2D")

const QORCallbackEvent QORVidWidget::QORVID_WIDGET_DESTRUCTION_REQUESTED = "QORVidWidget_DestructionRequested";

QORVidWidget::QORVidWidget(QORCommand* father, const QORString& name) : QORCommand(father, name) {}

QORVidWidget::~QORVidWidget() = default;

QORSYPEventFactory* QORVidWidget::GetEventFactory() {
  static QORSYPEventFactory factory;
  return &factory;
}

QORVidWidget* QORVidWidget::GetFatherWidget() const { return QORSysDynamicCast<QORVidWidget>(GetFather()); }

void QORVidWidget::SetVisibleFlag(int visible) {
  visible = visible ? 1 : 0;
  if (visible == _visible) return;
  _visible = visible;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "VisibleFlag");
}

void QORVidWidget::SetEnableFlag(int enable) {
  enable = enable ? 1 : 0;
  if (enable == _enable) return;
  _enable = enable;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "EnableFlag");
}

QORString QORVidWidget::GetResourceFilename(int level) const { return level <= 0 ? _resourceFilename : QORString(""); }

int QORVidWidget::AddHandler(QORSYPEvent* event, QORSYPEventHandler* handler, int flags) {
  if (!event || !handler) return 0;
  if (!_handlers) _handlers = std::make_unique<QORSYPEventHandlersSupport>();
  return _handlers->AddHandler(event, handler, flags);
}

int QORVidWidget::RemoveHandler(QORSYPEvent* event, QORSYPEventHandler* handler) {
  return _handlers ? _handlers->RemoveHandler(event, handler) : 0;
}

int QORVidWidget::GetHandlerCount(QORSYPEvent* event) const { return _handlers ? _handlers->GetHandlerCount(event) : 0; }

int QORVidWidget::Dispatch(QORSYPEventArgs* args) {
  QORVidWidgetEventPath path;
  return path.Dispatch(this, args);
}

int QORVidWidget::DispatchNewEvent(QORSYPEvent* event) {
  QORSYPEventArgs* pArgs = new (std::nothrow) QORSYPEventArgs(event);
  const int done = Dispatch(pArgs);
  if (!done) Check_TRUE_Failed__("Dispatch(pArgs)", "", __FILE__, __LINE__);
  if (pArgs) pArgs->Release();
  return done;
}

void QORVidWidget::RequestDelayedDestruction() {
  // A subscriber may release what it held of the widget: the widget stays until the request is
  // handed over.
  QORSmartPtr<QORVidWidget> self(this);
  if (!_destructionAnnounced) {
    _destructionAnnounced = true;
    DispatchCallbacks(QORVID_WIDGET_DESTRUCTION_REQUESTED);
  }
  QORCommand::RequestDelayedDestruction();
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidWidget)
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_BOOL(QORVidWidget, VisibleFlag)
  QOR_SYP_PROPERTY_BOOL(QORVidWidget, EnableFlag)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING_WITH(QORVidWidget, Name, GetNameText, SetNameText)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END_WITH_ENTRIES(QOR_SYP_DEFAULT_INSTANCE(QORVidWidget), nullptr,
                                            QORSYPRoutedEventEntriesOf<QORVidWidget>::Get())

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidWidgetSYPMetaClassBuilder", &fctCreateQORVidWidgetSYPMetaClassBuilder);
  return true;
}();
}  // namespace

void QORVidWidget::SetMinimumDimension(const QORMathVector2Df& minimum) {
  _requestedMinimum = minimum;
  UpdateComputedMinimumDimension();
}

void QORVidWidget::UpdateComputedMinimumDimension() { _computedMinimum = _requestedMinimum; }

QOR4x4Matrix QORVidWidget::GetRelativeToAbsoluteMatrix(const QORVidWidget* relativeTo) const {
  QOR4x4Matrix result;
  for (const QORVidWidget* w = this; w && w != relativeTo; w = w->GetFatherWidget()) result = result * w->_placement;
  return result;
}

QORViewer* QORVidWidget::GetViewer() const {
  for (const QORVidWidget* w = this; w; w = w->GetFatherWidget())
    if (QORViewer* viewer = QORSysDynamicCast<QORViewer>(w->_viewer.Peek())) return viewer;
  return nullptr;
}

void QORVidWidget::SetViewer(QORViewer* viewer) { _viewer.Set(viewer); }
