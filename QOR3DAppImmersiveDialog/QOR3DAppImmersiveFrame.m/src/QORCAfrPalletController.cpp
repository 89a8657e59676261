// The pallet controller: registered panels and window groups, the end of view filling in a workbench, the deferred content-recreation step, and its introspection.
#include "QORCAfrPalletController.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppPalletContentRecreationNotification.h"
#include "QOR3DAppPalletServices.h"
#include "QORAfrPropertyBundle.h"
#include "QORCAfrComponentServices.h"
#include "QORCleaner.h"
#include "QORCmdWorkshop.h"
#include "QORDispatchCallbacks.h"
#include "QORFrmContext.h"
#include "QORFrmLayout.h"
#include "QORGetEnv.h"
#include "QORI3DAppMouseMenuAvailability.h"
#include "QORICAfrComponent.h"
#include "QORISYPIntrospectable.h"
#include "QORRecord.h"
#include "QORRscCatalog.h"
#include "QORSYP.h"
#include "QORSYPBuilderMacros.h"

#include <new>

// Reacts to component events and decides when the pallet is first shown. While the pallet is not
// activated, a registered panel subscribes the controller to the end of view filling; that
// callback shows the pallet if the workbench wants it, drops the subscription and defers
// RecreateContent to the main loop. Once activated, panels and containers are updated as they
// arrive. Window groups are connected to HasChildFlag, through which the pallet gets deleted.
QOR3DAPP_IMPLEMENT_CLASS(QORCAfrPalletController, QORAdapterCAfrComponentController)
QOR3DAPP_REGISTER_BUILDER(QORCAfrPalletController)
QOR3DAPP_REGISTER_TIE(QORICAfrComponentController, QORCAfrPalletController)

namespace {
// Gives null instead of throwing when memory runs out.
QORBaseUnknown* CreateQORCAfrPalletController() { return new (std::nothrow) QORCAfrPalletController(); }

QORString CurrentWorkbench() {
  QORFrmContext* context = QORFrmContext::GetContext();
  return context ? context->GetWorkbenchName() : QORString("");
}

bool RecordRunning() {
  const QORRecord* record = QORRecord::GetMain();
  return record && (record->IsCapture() || record->IsReplay());
}
}  // namespace

QOR3DAPP_REGISTER_FUNCTION_CREATION(QORCAfrPalletController, &CreateQORCAfrPalletController)

QORCAfrPalletController::QORCAfrPalletController() : _activated(false), _fillViewsCookie(0) {}

QORCAfrPalletController::~QORCAfrPalletController() {
  // The deferred step captures a bare this, so it must be cancelled before the controller goes.
  _subscriber.UnsubscribeAll();
  // A positive cookie means the layout callback is still registered; left in place it would call a
  // destroyed controller.
  if (_fillViewsCookie > 0)
    if (QORFrmLayout* layout = QORFrmLayout::GetCurrentLayout())
      RemoveCallback(layout->GetCallbackManager(), _fillViewsCookie);
  _fillViewsCookie = 0;
}

HRESULT QORCAfrPalletController::ProcessEvent(QORCAfrComponentControllerArg* arg) {
  if (!arg) return E_FAIL;
  const QORString& id = arg->GetEventID();
  QORBaseUnknown* object = arg->GetComponent();
  HRESULT result = S_OK;

  if (id == "ComponentRegistered" && object) {
    QORICAfrComponent* raw = nullptr;
    result = object->QueryInterface(QORICAfrComponent::GetIID(), reinterpret_cast<void**>(&raw));
    QORSmartPtr<QORICAfrComponent> component = QORSmartPtr<QORICAfrComponent>::Adopt(raw);
    if (FAILED(result) || !component) return result;
    QORString type;
    component->GetTypeName(type);
    if (type == "AfrFraPanel") {
      QORString catalog("");
      if (QORFrmContext* context = QORFrmContext::GetContext()) {
        catalog = context->GetWorkbenchName();
        // The workshop's catalog is used only when the workbench has no name.
        if (catalog.IsEmpty()) catalog = context->GetWorkshopName();
      }
      QORString key;
      component->GetName(key);
      const int at = key.SearchSubString(QORString("ContainerView"));
      // Cuts the 13 characters of "ContainerView" out of the name. "ToolsContainerView" has it at
      // 5, so 5 characters are kept, 18 - 5 - 13 = 0 follow, and the key becomes "Tools.IconName".
      if (at > 1) key = key.SubString(0, at) + key.SubString(at + 13, key.GetLengthInChar() - at - 13);
      key += ".IconName";
      QORString icon;
      QORRscCatalog::BuildResource(catalog, key, icon, nullptr, 0, QORString());
      // A panel without an icon in the catalog keeps the icon property it has.
      if (!icon.IsEmpty())
        QORAfrPropertyBundle::SetQORUnicodeStringProperty(component.Get(), QORString("IconName"),
                                                          QORUnicodeString(icon.str()));
      if (!_activated) {
        QORFrmLayout* layout = QORFrmLayout::GetCurrentLayout();
        // The cookie test keeps several panels registered before activation from each adding a
        // callback.
        if (_fillViewsCookie == 0 && layout)
          _fillViewsCookie = AddCallback(layout->GetCallbackManager(), QORCmdWorkshop::END_OF_FILLVIEWS,
                                         &QORCAfrPalletController::OnWorkbenchChanged);
      } else {
        component->Update();
      }
    } else if (type == "AfrWindowGroup") {
      // When the group's flag turns false, SetHasChildFlag(false) deletes the pallet.
      QORSYP::Connect(component.Get(), QORUnicodeString("HasChildFlag"), this, QORUnicodeString("HasChildFlag"), 0);
    }
    return result;
  }

  if (id == "ChildAppended" && object) {
    QORICAfrComponent* raw = nullptr;
    result = object->QueryInterface(QORICAfrComponent::GetIID(), reinterpret_cast<void**>(&raw));
    QORSmartPtr<QORICAfrComponent> component = QORSmartPtr<QORICAfrComponent>::Adopt(raw);
    // Before activation nothing is updated here.
    if (SUCCEEDED(result) && component && _activated) component->Update();
    return result;
  }
  return S_OK;
}

void QORCAfrPalletController::OnWorkbenchChanged(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                                 QORCallback) {
  // The controller may be released by what it shows (the pallet holds it).
  QORSmartPtr<QORCAfrPalletController> self(this);
  // Starts as a failure, so a controller that does not serve the interface counts as not
  // available.
  HRESULT availability = E_FAIL;
  QORI3DAppMouseMenuAvailability* raw = nullptr;
  if (SUCCEEDED(QueryInterface(QORI3DAppMouseMenuAvailability::GetIID(), reinterpret_cast<void**>(&raw))) && raw) {
    availability = raw->IsAvailable();
    raw->Release();
  }
  const QORString workbench = CurrentWorkbench();
  const bool wanted = workbench == "KUVClassAWorkbench" || workbench == "QORTovelWorkbench" || SUCCEEDED(availability);

  QORICAfrComponent* rawPallet = nullptr;
  QORCAfrComponentServices::QORCAfrGetComponent(QORString("MainPallet"), rawPallet);
  QORSmartPtr<QORICAfrComponent> pallet = QORSmartPtr<QORICAfrComponent>::Adopt(rawPallet);
  if (wanted && pallet && !_activated) {
    // Set before the recording test, so a pallet kept hidden for a recording counts as activated
    // too and is not shown by a later call.
    _activated = true;
    if (RecordRunning() && QORIsEnvSet("KUV_HIDE_PALLET")) {
      pallet->SetVisibility(false);
      return;
    }
    pallet->SetVisibility(true);
    QORBaseUnknown* view = nullptr;
    pallet->QueryView(view);
    if (view) view->Release();
    QORListPtrQORICAfrComponentElement children;
    pallet->GetChildren(children);
    if (!children.IsEmpty())
      if (QORICAfrWindow_var window = QORQueryInterface<QORICAfrWindow>(children[1])) window->Show();
  }
  if (_fillViewsCookie != 0) {
    if (QORFrmLayout* layout = QORFrmLayout::GetCurrentLayout())
      RemoveCallback(layout->GetCallbackManager(), _fillViewsCookie);
    // Back to 0, so if the pallet was not wanted in this workbench, the next registered panel can
    // subscribe again.
    _fillViewsCookie = 0;
  }
  // Waits for the main loop instead of recreating the content inside the layout's callback.
  _subscriber.Subscribe(QOR3DAppMainApplicationSubscriber::MainLoopFirst, [this] { RecreateContent(); });
}

void QORCAfrPalletController::RecreateContent() {
  QOR3DAppPalletContentRecreationNotification* notification =
      new (std::nothrow) QOR3DAppPalletContentRecreationNotification();
  if (notification) {
    DispatchCallbacks(QORCmdWorkshop::GetGlobal(), notification);
    // The notification is kept until the transaction ends, not deleted straight after the
    // dispatch.
    QORCleaner::DeleteOnTransactionEnd(notification);
  }
  if (QORIsEnvSet("KUV_USE_DISPLAY_MODES_TAB_AS_PALLET")) return;
  const char* value = QORGetEnvValue("KUV_TRX_ACTIVE_TAB");
  QORString tab("Sculpt");
  // "Organize" is mapped to "QOR3DAppOrganizeWidget", any other value is taken as it is, and
  // "Sculpt" stands when the variable is not set. EnsureVisibleObject then adds "ContainerView" or
  // "TabPage" to the name.
  if (value) tab = QORString(value) == "Organize" ? QORString("QOR3DAppOrganizeWidget") : QORString(value);
  QOR3DAppPalletServices::EnsureVisibleObject(tab, true);
}

void QORCAfrPalletController::SetHasChildFlag(bool hasChild) {
  // True needs no action; only the loss of the children matters.
  if (!hasChild) QORCAfrComponentServices::QORCAfrDeleteComponent(QORString("MainPallet"));
}

// Publishes HasChildFlag by name, which the connection made for window groups relies on.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QORCAfrPalletController)
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_BOOL(QORCAfrPalletController, HasChildFlag)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(nullptr, nullptr)
