// The laws controller: its creation with the laws widget, the relay of the widget's notifications to the command workshop, and the law events.
#include "QOR3DAppCAfrLawsController.h"

#include "QOR3DAppCAfrLawsComponent.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppLawsWidget.h"
#include "QORBoxingOf.h"
#include "QORCmdWorkshop.h"
#include "QORDispatchCallbacks.h"
#include "QORICAfrComponent.h"

#include <new>

// Stands between the laws widget and the command side, in both directions. Create builds the pair
// and subscribes to the widget's laws, begin and end notifications, which RelayCallback sends on
// from the global command workshop. In the other direction ProcessEvent turns named component
// events into calls on the widget, or packs its values into the event's argument. The methods
// reach the widget through the weak reference behind Widget(), so each copes with a widget that is
// already gone.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCAfrLawsController, QORBaseUnknown)
QOR3DAPP_REGISTER_TIE(QORICAfrComponentController, QOR3DAppCAfrLawsController)
QOR3DAPP_REGISTER_FUNCTION_CREATION(QOR3DAppCAfrLawsController, &QOR3DAppCAfrLawsController::Create)

QOR3DAppCAfrLawsController::QOR3DAppCAfrLawsController()
    : _pLawsWidgetRef(nullptr), _lawsCookie(-1), _beginCookie(-1), _endCookie(-1) {}

// Null is returned when the controller itself cannot be allocated. The widget is made without a
// father command, and a cookie of -1 means that the subscription does not exist.
QORBaseUnknown* QOR3DAppCAfrLawsController::Create() {
  QOR3DAppCAfrLawsController* controller = new (std::nothrow) QOR3DAppCAfrLawsController();
  if (!controller) return nullptr;
  QOR3DAppLawsWidget* widget = new (std::nothrow) QOR3DAppLawsWidget(nullptr, QORString("LawsWidget"));
  if (widget) {
    if (controller->_lawsCookie == -1)
      controller->_lawsCookie = controller->AddCallback(widget, QOR3DAppLawsNotification::ClassName(),
                                            &QOR3DAppCAfrLawsController::RelayCallback);
    if (controller->_beginCookie == -1)
      controller->_beginCookie = controller->AddCallback(widget, QOR3DAppLawBeginNotification::ClassName(),
                                             &QOR3DAppCAfrLawsController::RelayCallback);
    if (controller->_endCookie == -1)
      controller->_endCookie = controller->AddCallback(widget, QOR3DAppLawEndNotification::ClassName(),
                                           &QOR3DAppCAfrLawsController::RelayCallback);
    // Widget() reads this reference, so events and relays have no effect until it is set.
    controller->_pLawsWidgetRef = new (std::nothrow) QORSysWeakRef<QOR3DAppLawsWidget>(widget);
    // With this flag the widget writes U and V to the settings at the end of a drag and after a
    // synchronisation.
    widget->SetSaveSettings(true);
  }
  return controller;
}

// Unsubscribes before asking for the widget's destruction, so nothing the widget sends later can
// reach a controller that no longer exists. When the widget has already gone there is nothing to
// undo on it.
QOR3DAppCAfrLawsController::~QOR3DAppCAfrLawsController() {
  if (QOR3DAppLawsWidget* widget = Widget()) {
    for (int cookie : {_lawsCookie, _beginCookie, _endCookie})
      if (cookie != -1) RemoveCallback(widget, cookie);
    // Nothing else holds the widget made with the controller: it goes with the controller
    // (a request made elsewhere before counts once), instead of living on unreachable.
    widget->RequestDelayedDestruction();
  }
  _lawsCookie = _beginCookie = _endCookie = -1;
  delete _pLawsWidgetRef;
  _pLawsWidgetRef = nullptr;
}

// Null both when the weak reference was not made and when the widget has ended.
QOR3DAppLawsWidget* QOR3DAppCAfrLawsController::Widget() const {
  return _pLawsWidgetRef ? _pLawsWidgetRef->Peek() : nullptr;
}

// Sends the widget's own notification object on, with the workshop as publisher, so commands can
// listen to the workshop without knowing the widget. Notifications from another publisher are
// dropped, as are those that arrive once the widget is gone.
void QOR3DAppCAfrLawsController::RelayCallback(QORCallbackEvent, QORCallbackManager* publisher,
                                               QORNotification* notification, void*, QORCallback) {
  QOR3DAppLawsWidget* widget = Widget();
  if (!widget || publisher != static_cast<QORCallbackManager*>(widget) || !notification) return;
  if (QORCmdWorkshop* workshop = QORCmdWorkshop::GetGlobal()) DispatchCallbacks(workshop, notification);
}

// Looks up the laws component first, whatever the event, then acts on the event's identifier. An
// unknown identifier changes nothing and returns the result of that lookup. A missing value or
// widget makes the value events do nothing.
HRESULT QOR3DAppCAfrLawsController::ProcessEvent(QORCAfrComponentControllerArg* arg) {
  if (!arg) return E_FAIL;
  HRESULT result = S_OK;
  QORSmartPtr<QOR3DAppCAfrLawsComponent> lawsComponent;
  if (QORBaseUnknown* object = arg->GetComponent()) {
    QORICAfrComponent* raw = nullptr;
    result = object->QueryInterface(QORICAfrComponent::GetIID(), reinterpret_cast<void**>(&raw));
    QORSmartPtr<QORICAfrComponent> component = QORSmartPtr<QORICAfrComponent>::Adopt(raw);
    if (SUCCEEDED(result) && component) {
      QORListPtrQORICAfrComponentElement children;
      result = component->GetChildren(children);
      if (SUCCEEDED(result) && !children.IsEmpty() && children[1]) {
        QORBaseUnknown* element = nullptr;
        children[1]->GetElementObject(element);
        // Takes over the reference that GetElementObject handed out; lawsComponent is assigned
        // before this one is released.
        QORBaseUnknown_var held = QORBaseUnknown_var::Adopt(element);
        lawsComponent = QORSysDynamicCast<QOR3DAppCAfrLawsComponent>(element);
      }
    }
  }
  // Held for the call: a value event may run code that lets the widget go.
  QORSmartPtr<QOR3DAppLawsWidget> widget(Widget());
  const QORString& id = arg->GetEventID();
  QORBaseUnknown* value = arg->GetValue();

  if (id == "ComponentRegistered") {
    if (lawsComponent) lawsComponent->SetLawWidget(widget.Get());
  } else if (id == "UVLinkLawsEvent") {
    int v = 0;
    if (value && widget) {
      result = QORBoxingOfint::Unbox(value, v);
      if (SUCCEEDED(result)) widget->SetControlLinkLawsState(v);
    }
  } else if (id == "ULawEvent") {
    double v = 0.0;
    if (value && widget && SUCCEEDED(QORBoxingOfdouble::Unbox(value, v))) {
      // The value comes from the command side. With the flag off, MoveSlider neither shifts the
      // linked law nor sends notifications, so the value is not relayed back to the workshop. With
      // U and V linked at 50, an event setting U to 60 leaves V at 50.
      widget->SetReactOnLinkState(false);
      widget->SetSliderLawUValue(v);
      widget->SetReactOnLinkState(true);
    }
  } else if (id == "VLawEvent") {
    double v = 0.0;
    if (value && widget) {
      result = QORBoxingOfdouble::Unbox(value, v);
      if (SUCCEEDED(result)) {
        widget->SetReactOnLinkState(false);
        widget->SetSliderLawVValue(v);
        widget->SetReactOnLinkState(true);
      }
    }
  } else if (id == "StepLawEvent") {
    double v = 0.0;
    if (value && widget) {
      result = QORBoxingOfdouble::Unbox(value, v);
      // The widget ignores a step that is zero, negative or unchanged.
      if (SUCCEEDED(result)) widget->SetStep(v);
    }
  } else if (id == "GetLawsRequestEvent") {
    if (widget) {
      // The reader has to unpack by position: U, V, step, then the link state, the first three
      // boxed as double and the last as int. Adopt takes over the reference of each new box.
      QORListValQORBaseUnknown_var items;
      items.Append(QORBaseUnknown_var::Adopt(QORBoxingOfdouble::Box(widget->GetSliderLawUValue())));
      items.Append(QORBaseUnknown_var::Adopt(QORBoxingOfdouble::Box(widget->GetSliderLawVValue())));
      items.Append(QORBaseUnknown_var::Adopt(QORBoxingOfdouble::Box(widget->GetStep())));
      items.Append(QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(widget->GetControlLinkLawsState())));
      arg->SetItems(items);
    }
  } else if (id == "ActivateLawsEvent") {
    int v = 0;
    if (value && widget) {
      result = QORBoxingOfint::Unbox(value, v);
      // Just the value 1 enables the widget; 0, 2 or -1 disable it.
      if (SUCCEEDED(result)) widget->SetEnableFlag(v == 1);
    }
  }
  return result;
}
