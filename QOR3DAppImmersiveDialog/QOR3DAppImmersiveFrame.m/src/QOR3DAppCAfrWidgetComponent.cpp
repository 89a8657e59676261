// The widget component: its handled widget, the displayed control made on demand and retired on its own request, its element behaviours and introspection.
#include "QOR3DAppCAfrWidgetComponent.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORICAfrElementBehaviors.h"
#include "QORISYPIntrospectable.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"

#include <new>

// Wraps a widget it does not own in a control it makes itself. The handled widget is set first;
// the first read of "DisplayedWidget" then builds the control around it and subscribes to the
// control's destruction request. That request, or the end of the component, drops the subscription
// and gives up the control's reference. A cookie of 0 means that there is no subscription.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCAfrWidgetComponent, QORBaseUnknown)
QOR3DAPP_REGISTER_BUILDER(QOR3DAppCAfrWidgetComponent)
QOR3DAPP_REGISTER_TIE(QORICAfrElementBehaviors, QOR3DAppCAfrWidgetComponent)

QOR3DAppCAfrWidgetComponent::QOR3DAppCAfrWidgetComponent()
    : _pHandledWidget(nullptr), _pDisplayedWidget(nullptr), _destructionCookie(0), _retired(false) {}

// The subscription goes before the destruction request; otherwise the request would call back into
// a component that is being destroyed. The handled widget is just forgotten, since no reference to
// it was taken.
QOR3DAppCAfrWidgetComponent::~QOR3DAppCAfrWidgetComponent() {
  _pHandledWidget = nullptr;
  if (QORVidCtl* control = _pDisplayedWidget) {
    _pDisplayedWidget = nullptr;
    if (_destructionCookie != 0) RemoveCallback(control, _destructionCookie);
    _destructionCookie = 0;
    // The control's own reference, handed to the end of the transaction.
    control->RequestDelayedDestruction();
  }
}

void QOR3DAppCAfrWidgetComponent::SetHandledWidget(QORVidWidget* widget) {
  QOR_SYP_CHANGE_PROPERTY(this, _pHandledWidget, widget, "HandledWidget");
}

// The content is fixed when the control is made: a handled widget set afterwards is stored but not
// passed to the existing control. HandledWidget therefore has to be set before the first read.
QORVidCtl* QOR3DAppCAfrWidgetComponent::GetDisplayedWidget() {
  if (_pDisplayedWidget || _retired) return _pDisplayedWidget;
  QORVidCtl* control = new (std::nothrow) QORVidCtl();
  if (!control) return nullptr;
  _pDisplayedWidget = control;
  _destructionCookie = AddCallback(control, QORVidWidget::QORVID_WIDGET_DESTRUCTION_REQUESTED,
                                   &QOR3DAppCAfrWidgetComponent::OnDisplayedWidgetDestructionRequested);
  control->SetChildrenLifeCyclePolicy(1);
  control->SetPresenterContent(_pHandledWidget);
  return control;
}

// Unsubscribes and clears the pointer before repeating the request, so that the repeat cannot come
// back in here.
void QOR3DAppCAfrWidgetComponent::OnDisplayedWidgetDestructionRequested(QORCallbackEvent, QORCallbackManager*,
                                                                        QORNotification*, void*, QORCallback) {
  QORVidCtl* control = _pDisplayedWidget;
  if (!control) return;
  if (_destructionCookie != 0) RemoveCallback(control, _destructionCookie);
  _destructionCookie = 0;
  // Without this flag the next read of DisplayedWidget would build a new control.
  _retired = true;
  _pDisplayedWidget = nullptr;
  // The request in progress hands over the control's reference, the one this component held;
  // asking again, as the toolkit's protocol has it, counts once.
  control->RequestDelayedDestruction();
}

HRESULT QOR3DAppCAfrWidgetComponent::GetDisplayedProperties(QORListValQORString& names) {
  names.RemoveAll();
  names.Append(QORString("DisplayedWidget"));
  return S_OK;
}

namespace {
QORVidWidget* DisplayedWidgetOf(QOR3DAppCAfrWidgetComponent* c) { return c->GetDisplayedWidget(); }

// GetDisplayedWidget lends its pointer, while a property reader receives a reference of its own,
// hence the AddRef.
QORBaseUnknown* GetDisplayedWidgetProperty(QORBaseUnknown* object) {
  QOR3DAppCAfrWidgetComponent* c = QORSYPCastTarget<QOR3DAppCAfrWidgetComponent>(object, __FILE__, __LINE__);
  if (!c) return nullptr;
  QORBaseUnknown* w = DisplayedWidgetOf(c);
  if (w) w->AddRef();
  return w;
}
}  // namespace

// DisplayedWidget has a getter but no setter, and reading it may create the control.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppCAfrWidgetComponent)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_OBJECT(QOR3DAppCAfrWidgetComponent, HandledWidget, QORVidWidget)
  QOR_SYP_ROW("DisplayedWidget", "QORVidWidget", "", 0, &GetDisplayedWidgetProperty, nullptr)
QOR_SYP_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppCAfrWidgetComponent), nullptr)
