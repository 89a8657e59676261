// The mouse-menu controller: its events, the associations of the menu containers, the pop and release actions, the pushed containers, and its registration.
#include "QOR3DAppMouseMenuController.h"
#include "QORFillDictionary.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppMouseEditorWrapper.h"
#include "QOR3DAppMouseMenu.h"
#include "QORAfrPropertyBundle.h"
#include "QORBoxingOf.h"
#include "QORCAfrComponentServices.h"
#include "QORCheck.h"
#include "QORDeviceEvent.h"
#include "QORFrmContext.h"
#include "QORFrmLayout.h"
#include "QORFrmWindow.h"
#include "QORGetEnv.h"
#include "QORI3DAppMouseMenuAvailability.h"
#include "QORIAfrWindowManager.h"
#include "QORICAfrComponent.h"
#include "QORICAfrComponentController.h"
#include "QORKeyboardDevice.h"
#include "QORMouseDevice.h"
#include "QORMouseDeviceEditor.h"
#include "QORMouseEvent.h"
#include "QORPathElement.h"
#include "QORPressEvent.h"
#include "QORReleaseEvent.h"
#include "QORRscCatalog.h"
#include "QORSYP.h"
#include "QORSYPBuilderMacros.h"
#include "QORViewerEvent.h"
#include "QORVizViewer.h"

#include <algorithm>
#include <new>

// Turns component events and mouse presses into the showing and hiding of mouse menu containers.
// The shared state is a list of records, each tying a container name to a button, a modifier mask
// or key code, and a workbench. UpdateAssociations brings that list in line with the menu
// component's children and plugs one mouse editor into two viewers for the recorded masks.
// SelectPopAction, given to that editor as its selector, picks a record, stores it in
// _currentRecord and returns PopAction, which shows the container. In the push workbenches a
// record counts only while Push has listed its container and Pop has not removed it.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppMouseMenuController, QORAdapterCAfrComponentController)
QOR3DAPP_REGISTER_BUILDER(QOR3DAppMouseMenuController)
QOR3DAPP_REGISTER_TIE(QORICAfrComponentController, QOR3DAppMouseMenuController)

namespace {
// The one live controller: CreateInstance sets it and the destructor clears it, so a creation
// after destruction builds a new object.
QOR3DAppMouseMenuController* g_instance = nullptr;

// Goes through CreateInstance, so creation by name yields the shared controller and not a second
// one.
QORBaseUnknown* CreateQOR3DAppMouseMenuController() { return QOR3DAppMouseMenuController::CreateInstance(); }

constexpr const char* kComponent = "QOR3DAppMouseMenu";

bool HasText(const QORString& text, const char* part) { return text.str().find(part) != std::string::npos; }

// Cuts the first "ContainerView", 13 characters long, wherever it stands: "EditContainerView"
// gives "Edit". A name without it comes back unchanged. Push, pop and path events use the short
// form, while records hold the full one.
QORString WithoutContainerView(const QORString& name) {
  std::string s = name.str();
  const size_t at = s.find("ContainerView");
  if (at != std::string::npos) s.erase(at, 13);
  return QORString(s);
}

// In these workbenches a container must be pushed before a press can pop it; elsewhere a matching
// button and modifier are enough.
bool IsPushWorkbench(const QORString& workbench) {
  return workbench == "KUVClassAWorkbench" || workbench == "QORTovelWorkbench";
}

// Looks the component up afresh on each call instead of caching it, so callers must test for null.
// The smart pointer takes over the reference left in raw.
QORSmartPtr<QORICAfrComponent> MouseMenuComponent() {
  QORICAfrComponent* raw = nullptr;
  QORCAfrComponentServices::QORCAfrGetComponent(QORString(kComponent), raw);
  return QORSmartPtr<QORICAfrComponent>::Adopt(raw);
}

// A null parent gives a null child, which lets Pop pass on a failed component lookup without
// testing it first.
QORSmartPtr<QORICAfrComponent> ChildOf(QORICAfrComponent* component, const QORString& name) {
  QORICAfrComponent* raw = nullptr;
  if (component) component->FindChild(name, raw);
  return QORSmartPtr<QORICAfrComponent>::Adopt(raw);
}

QORString ElementName(QORICAfrComponentElement* element) {
  QORString name("");
  if (element) element->GetName(name);
  return name;
}

// Starts from false, so a null element counts as hidden.
bool IsVisible(QORICAfrComponentElement* element) {
  bool visible = false;
  if (element) element->GetVisibility(visible);
  return visible;
}

void SetVisible(QORICAfrComponentElement* element, bool visible) {
  if (element) element->SetVisibility(visible);
}

// Null when there is no current layout or no current window; the callers store or test the result
// as it is.
QORViewer* CurrentWindowViewer() {
  QORFrmLayout* layout = QORFrmLayout::GetCurrentLayout();
  QORFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  return window ? window->GetViewer() : nullptr;
}

// The mouse event of a device's interaction, with its device's current viewer event, or null.
QORMouseEvent* MouseEventWithViewerEvent(QORNotification* notification, QORMouseDevice*& device) {
  QORMouseEvent* event = QORSysDynamicCast<QORMouseEvent>(notification);
  device = event ? QORSysDynamicCast<QORMouseDevice>(event->GetDevice()) : nullptr;
  // Go by the return value and not by device: a mouse device without a current viewer event is
  // still written to device while the result is null.
  return device && device->GetCurrentViewerEvent() ? event : nullptr;
}
}  // namespace

// The controller's named creator is not an entry of the registration table: the frame registers
// it while the library is being loaded, and keeps whether that worked.
namespace {
// The constant exists for its initializer, which performs the registration during static
// initialization.
[[maybe_unused]] const bool s_controllerCreatorRegistered = SUCCEEDED(QORFillDictionary::RegisterFunctionCreation(
    "QOR3DAppMouseMenuController", reinterpret_cast<QORFunctionCreation>(&CreateQOR3DAppMouseMenuController)));
}  // namespace

QOR3DAppMouseMenuController::QOR3DAppMouseMenuController()
    : _viewRefreshed(false), _registered(false), _currentRecord(nullptr), _priority(3, 0) {
  // The allocation can yield null, which is why the destructor and PlugMouseEditor test
  // _mouseEditor. The wrapper gets a plain pointer to this controller along with the two member
  // functions to call on it.
  _mouseEditor = QORSmartPtr<QOR3DAppMouseEditorWrapper>::Adopt(new (std::nothrow) QOR3DAppMouseEditorWrapper(
      this, static_cast<QOR3DAppMouseEditorWrapper::ActionSelector>(&QOR3DAppMouseMenuController::SelectPopAction),
      static_cast<QOR3DAppMouseEditorWrapper::PriorityGetter>(&QOR3DAppMouseMenuController::GetPriority)));
}

QOR3DAppMouseMenuController::~QOR3DAppMouseMenuController() {
  // The editor leaves both viewers first, while the editor and the viewer references are still
  // held; the resets further down would lose the means to remove it.
  if (_mouseEditor) {
    if (QORViewer* viewer = _windowManagerViewer.Peek()) viewer->RemoveMouseDeviceEditor(_mouseEditor.Get());
    if (QORViewer* viewer = _currentViewer.Peek()) viewer->RemoveMouseDeviceEditor(_mouseEditor.Get());
  }
  _ComponentModifierInfoList.clear();
  // Points into the list just cleared, so it must go together with it.
  _currentRecord = nullptr;
  if (g_instance == this) g_instance = nullptr;
  _pathElement.Reset();
  _mouseEditor.Reset();
  _platformEditor.Reset();
  _windowManagerViewer.Set(nullptr);
  _currentViewer.Set(nullptr);
  for (PushedMap& map : _pushed) map.clear();
  _pushedKeyCodes.clear();
  _modifierVariants.clear();
}

// The first call creates the controller; later calls add a reference and return the same object.
// The result is null if the allocation fails.
QOR3DAppMouseMenuController* QOR3DAppMouseMenuController::CreateInstance() {
  if (g_instance) {
    g_instance->AddRef();
    return g_instance;
  }
  g_instance = new (std::nothrow) QOR3DAppMouseMenuController();
  return g_instance;
}

// Neither creates the controller nor adds a reference; null before the first CreateInstance and
// after destruction.
QOR3DAppMouseMenuController* QOR3DAppMouseMenuController::GetInstance() { return g_instance; }

// Returns copies of the mask and name pairs, so the caller's list doesn't follow later pushes.
// Buttons 1 to 3 map to indexes 0 to 2; another number gives an empty list.
std::vector<std::pair<unsigned int, QORString>> QOR3DAppMouseMenuController::GetPushedContainers(int button) const {
  std::vector<std::pair<unsigned int, QORString>> out;
  if (button >= 1 && button <= 3)
    for (const auto& entry : _pushed[button - 1]) out.emplace_back(entry.first, entry.second);
  return out;
}

// ----- events -----

HRESULT QOR3DAppMouseMenuController::ProcessEvent(QORCAfrComponentControllerArg* arg) {
  if (!arg) return E_FAIL;
  // Holds a reference for the length of the call, so the controller outlives its own event
  // handling even if a step drops the last outside reference.
  QORSmartPtr<QOR3DAppMouseMenuController> self(this);
  const QORString& id = arg->GetEventID();
  QORBaseUnknown* object = arg->GetComponent();
  // Stays null when the event's object is something else, such as the boxed container name sent
  // with the association events.
  QORICAfrComponent_var component;
  if (object) component = QORQueryInterface<QORICAfrComponent>(object);

  if (id == "ComponentRegistered") {
    // The hookup runs once, for the component named kComponent; other components pass without
    // effect.
    if (_registered || !component) return S_OK;
    if (ElementName(component.Get()) != kComponent) return S_OK;
    _registered = true;
    // Links the component's HasChildFlag to the property of the same name that the controller
    // declares in its meta class.
    QORSYP::Connect(component.Get(), QORUnicodeString("HasChildFlag"), this, QORUnicodeString("HasChildFlag"), 0);
    // PlugMouseEditor does nothing until both of these viewers are set.
    _windowManagerViewer.Set(QORIAfrWindowManager::GetInstance()->GetViewer());
    _currentViewer.Set(CurrentWindowViewer());
    return S_OK;
  }
  if (id == "Cancelled") {
    // Hiding comes before SynchronizeMenuActivity, which reads visibility to decide which menus to
    // switch off. The path element is dropped while _currentRecord still leads to it.
    if (component) SetVisible(component.Get(), false);
    if (_currentRecord) _currentRecord->pathElement.Reset();
    _currentRecord = nullptr;
    SynchronizeMenuActivity();
    return S_OK;
  }
  if (id == "FinalizeView" && component) {
    SetVisible(component.Get(), true);
    return S_OK;
  }
  if (id == "EnterNewApp" && component) {
    QORAfrPropertyBundle::SetIntProperty(component.Get(), QORString("ContentVisibleFlag"), 0);
    UpdateAssociations(1);
    return S_OK;
  }
  if ((id == "MouseButtonAssociation" || id == "KeyboardButtonAssociation") && object) {
    QORString container;
    // The event's object is the boxed short name here, so the suffix is added back to match the
    // records: "Edit" looks for "EditContainerView".
    if (QORBoxingOfQORString::Unbox(object, container) != S_OK) return S_OK;
    const QORString full = container + "ContainerView";
    auto record = std::find_if(_ComponentModifierInfoList.begin(), _ComponentModifierInfoList.end(),
                               [&](const std::unique_ptr<ComponentModifierInfo>& r) { return r->containerName == full; });
    if (id == "MouseButtonAssociation") {
      int button = 0;
      if (QORBoxingOfint::Unbox(arg->GetValue(), button) != S_OK) return S_OK;
      if (record != _ComponentModifierInfoList.end()) (*record)->button = button;
    } else {
      QORString modifiers;
      if (QORBoxingOfQORString::Unbox(arg->GetValue(), modifiers) != S_OK) return S_OK;
      // The text is searched for each word and the bits are summed, so "Ctrl+Shift" gives 4 + 1 =
      // 5 and text with none of the words gives 0. The key code of the record stays as it was.
      unsigned int mask = 0;
      if (HasText(modifiers, "Shift")) mask += 1;
      if (HasText(modifiers, "Ctrl")) mask += 4;
      if (HasText(modifiers, "Alt")) mask += 8;
      if (record != _ComponentModifierInfoList.end()) (*record)->modifierMask = mask;
    }
    // Replugs the editor, which is how a changed mask reaches the viewers. It also runs when no
    // record had that name.
    UpdateAssociations(1);
    return S_OK;
  }
  if (id == "PushMouseMenu" || id == "PushMouseMenuWithModifier" || id == "PopMouseMenu") {
    QORString name;
    // Push and pop events carry the short container name in the value, unlike the association
    // events above.
    if (QORBoxingOfQORString::Unbox(arg->GetValue(), name) != S_OK) return S_OK;
    if (id == "PopMouseMenu")
      Pop(name);
    else
      Push(name, id == "PushMouseMenuWithModifier");
    return S_OK;
  }
  if (id == "SetPathElement") {
    // A null value leaves the stored element alone, while a value of another type clears it
    // because the cast gives null. PopAction later copies the element into the popped record.
    if (arg->GetValue()) _pathElement = QORSysDynamicCast<QORPathElement>(arg->GetValue());
    return S_OK;
  }
  if (id == "ResetPathElement") {
    _pathElement.Reset();
    return S_OK;
  }
  if (id == "RetrievePathElement") {
    QORString name;
    const bool named = QORBoxingOfQORString::Unbox(arg->GetValue(), name) == S_OK;
    // The path element is given out for the container popped last and for no other. A different
    // name, no current record or a record without an element sets the value to null and fails.
    if (named && _currentRecord && WithoutContainerView(_currentRecord->containerName) == name &&
        _currentRecord->pathElement) {
      arg->SetValue(_currentRecord->pathElement.Get());
      return S_OK;
    }
    arg->SetValue(nullptr);
    return E_FAIL;
  }
  if (id == "ResetViewer") {
    // Unplugging must come before the viewer is forgotten, since PlugMouseEditor needs it to
    // remove the editor.
    PlugMouseEditor(true, false);
    _currentViewer.Set(nullptr);
    return S_OK;
  }
  if (id == "ReplaceViewer") {
    // Taken off the old viewer, then put on the new one: the stored viewer has to change between
    // the two calls.
    PlugMouseEditor(true, false);
    _currentViewer.Set(CurrentWindowViewer());
    PlugMouseEditor(false, true);
    return S_OK;
  }
  if (id == "RefreshView") {
    // Makes the next PopAction query the view again.
    _viewRefreshed = false;
    if (QORSmartPtr<QORICAfrComponent> menu = MouseMenuComponent()) menu->RefreshView();
    return S_OK;
  }
  return S_OK;
}

// ----- pushed containers -----

QOR3DAppMouseMenuController::ComponentModifierInfo* QOR3DAppMouseMenuController::FindPushable(const QORString& name) const {
  // The first record of a push workbench with this short name decides. If its button is outside 1
  // to 3 the result is null, which is what lets Push and Pop dereference MapOf without a test.
  for (const std::unique_ptr<ComponentModifierInfo>& record : _ComponentModifierInfoList)
    if (IsPushWorkbench(record->workbench) && WithoutContainerView(record->containerName) == name)
      return record->button >= 1 && record->button <= 3 ? record.get() : nullptr;
  return nullptr;
}

QOR3DAppMouseMenuController::PushedMap* QOR3DAppMouseMenuController::MapOf(int button) {
  return button >= 1 && button <= 3 ? &_pushed[button - 1] : nullptr;
}

// An entry already present under the same mask is removed and added again at the end of that
// mask's range. Pushing A, B and then A with mask 0 leaves B, A, and the last entry is the one
// FindPushedContainer prefers.
void QOR3DAppMouseMenuController::Push(const QORString& name, bool withModifier) {
  ComponentModifierInfo* record = FindPushable(name);
  if (!record) return;
  PushedMap& map = *MapOf(record->button);
  auto range = map.equal_range(record->modifierMask);
  for (auto it = range.first; it != range.second;) it = it->second == record->containerName ? map.erase(it) : std::next(it);
  map.emplace_hint(map.upper_bound(record->modifierMask), record->modifierMask, record->containerName);
  // Kept by name because the pushed maps store just mask and name; FindPushedContainer compares
  // against it.
  _pushedKeyCodes[record->containerName.str()] = record->keyCode;
  // The list holds a name at most once and reflects its latest push: a push with modifier adds it,
  // a plain one takes it out.
  auto listed = std::find(_modifierVariants.begin(), _modifierVariants.end(), record->containerName);
  if (!withModifier && listed != _modifierVariants.end()) _modifierVariants.erase(listed);
  if (withModifier && listed == _modifierVariants.end()) _modifierVariants.push_back(record->containerName);
}

void QOR3DAppMouseMenuController::Pop(const QORString& name) {
  ComponentModifierInfo* record = FindPushable(name);
  if (!record) return;
  QORSmartPtr<QORICAfrComponent> component = MouseMenuComponent();
  PushedMap& map = *MapOf(record->button);
  auto range = map.equal_range(record->modifierMask);
  for (auto it = range.first; it != range.second;) {
    if (it->second != record->containerName) {
      ++it;
      continue;
    }
    // A container without modifier mask is hidden at once unless this environment variable is set;
    // one with a mask is not hidden here.
    if (!QORIsEnvSet("KUV_DONT_HIDE_MOUSE_MENU_IMMEDIATELY_DURING_POP") && record->modifierMask == 0) {
      QORSmartPtr<QORICAfrComponent> child = ChildOf(component.Get(), record->containerName);
      if (child && IsVisible(child.Get())) SetVisible(child.Get(), false);
    }
    // The iterator must come from erase, since the removed one is no longer valid.
    it = map.erase(it);
  }
  // Runs after the hiding, so that a menu just made invisible is switched off too.
  SynchronizeMenuActivity();
}

// Fails when nothing is pushed under the mask with that key code, and then leaves container
// untouched.
HRESULT QOR3DAppMouseMenuController::FindPushedContainer(PushedMap& map, unsigned int mask, int keyCode,
                                                         QORString& container) {
  auto range = map.equal_range(mask);
  if (range.first == range.second) return E_FAIL;
  HRESULT result = E_FAIL;
  // The loop goes on after a match, so the latest push wins: with A and then B under one mask and
  // key code, container ends as B.
  for (auto it = range.first; it != range.second; ++it) {
    // A name not yet known counts with key code 0.
    if (_pushedKeyCodes[it->second.str()] == keyCode) {
      container = it->second;
      result = S_OK;
    }
  }
  return result;
}

// ----- the mouse -----

QORIMouseEditor::Action QOR3DAppMouseMenuController::SelectPopAction(QORMouseInteraction_Id id,
                                                                     QORNotification* notification, void*,
                                                                     QORManipulator*, QORManipulator*) {
  QORMouseEvent* event = QORSysDynamicCast<QORMouseEvent>(notification);
  // A null return means no action for the interaction; anything but a press or a release ends
  // here.
  if (!QORSysDynamicCast<QORPressEvent>(event) && !QORSysDynamicCast<QORReleaseEvent>(event)) return nullptr;
  QORMouseDevice* device = nullptr;
  if (!MouseEventWithViewerEvent(notification, device)) return nullptr;
  QORViewerEvent* viewerEvent = device->GetCurrentViewerEvent();
  QORDeviceEvent* deviceEvent = viewerEvent->GetDeviceEvent();
  QORViewer* viewer = viewerEvent->GetViewer();
  QORVizViewer* vizViewer = viewer ? viewer->GetVizViewer() : nullptr;
  QORKeyboardDevice* keyboard = vizViewer ? vizViewer->GetKeyboardDevice() : nullptr;
  if (!deviceEvent || !keyboard) return nullptr;
  const unsigned int modifiers = deviceEvent->GetModifierState();
  const int interaction = static_cast<int>(id);
  // A reference to state shared with the menus: -1 means no button holds the gesture, otherwise it
  // is the number of the button that does.
  int& active = QOR3DAppMouseMenu::_ActivePopButton;

  for (const std::unique_ptr<ComponentModifierInfo>& r : _ComponentModifierInfoList) {
    // Without a key code the modifier state must equal the mask exactly: a mask of 5 isn't met by
    // a state of 1. With a key code that key must be down, and the mask isn't compared at this
    // point.
    const bool qualifies =
        (r->modifierMask == modifiers && r->keyCode == 0) || (r->keyCode != 0 && keyboard->GetKeyStatus(r->keyCode) != 0);
    if (!qualifies) continue;
    if (!IsPushWorkbench(r->workbench)) {
      // Outside the push workbenches the first record in list order with this button wins,
      // provided the gesture is free or already held by the same button.
      if (interaction >= 1 && interaction <= 3 && interaction == r->button && (active == -1 || active == interaction)) {
        active = interaction;
        _currentRecord = r.get();
        return static_cast<QORIMouseEditor::Action>(&QOR3DAppMouseMenuController::PopAction);
      }
      continue;
    }
    // Interaction 17 is paired with button 3, like interaction 3, but leads to ReleaseAction
    // instead of PopAction.
    const bool matches = (interaction == 1 && r->button == 1) || (interaction == 2 && r->button == 2) ||
                         ((interaction == 3 || interaction == 17) && r->button == 3);
    if (!matches) continue;
    QORString found;
    // The lookup uses the live modifier state and must return this very container. If A and B are
    // pushed for the same button, mask and key code, A's record is passed over and B, pushed
    // later, is popped.
    if (FAILED(FindPushedContainer(*MapOf(r->button), modifiers, r->keyCode, found)) || found != r->containerName)
      continue;
    // The release action is offered just while button 3 holds the gesture.
    if (interaction == 17)
      return active == 3 ? static_cast<QORIMouseEditor::Action>(&QOR3DAppMouseMenuController::ReleaseAction) : nullptr;
    // If another button holds the gesture the search ends with no action, whereas the branch for
    // other workbenches goes on to the next record.
    if (active == -1 || active == interaction) {
      active = interaction;
      _currentRecord = r.get();
      return static_cast<QORIMouseEditor::Action>(&QOR3DAppMouseMenuController::PopAction);
    }
    return nullptr;
  }
  return nullptr;
}

int QOR3DAppMouseMenuController::PopAction(QORNotification* notification, void* data, QORManipulator* first,
                                           QORManipulator* second) {
  QORSmartPtr<QOR3DAppMouseMenuController> self(this);
  if (!QORSysDynamicCast<QORPressEvent>(notification)) return 0;
  QORMouseDevice* device = nullptr;
  if (!MouseEventWithViewerEvent(notification, device) || !device->GetCurrentViewerEvent()->GetDeviceEvent()) return 0;
  QORViewer* viewer = device->GetCurrentViewerEvent()->GetViewer();
  // In this viewer state the press goes to the platform editor and no menu is shown.
  if (viewer && viewer->IsQUVViewer() && viewer->GetQUVInteractionState() == 0) {
    if (_platformEditor) _platformEditor->ActivateAndBeginManipulate(notification, data, first, second);
    return 0;
  }
  QORSmartPtr<QORICAfrComponent> component = MouseMenuComponent();
  if (!component) return 0;
  QORListPtrQORICAfrComponentElement children;
  component->GetChildren(children);
  for (QORICAfrComponentElement* child : children)
    if (IsVisible(child) && HasText(ElementName(child), "CrownMenu")) {
      // Visible children with "CrownMenu" in their name are hidden and shown again, so they end
      // visible after a real change of state.
      SetVisible(child, false);
      SetVisible(child, true);
    }
  // The view is queried once until RefreshView clears the flag. Just the query matters, so the
  // returned reference is released straight away.
  if (!_viewRefreshed) {
    QORBaseUnknown* view = nullptr;
    component->QueryView(view);
    if (view) view->Release();
    _viewRefreshed = true;
  }
  SetVisible(component.Get(), true);
  // Passing through 0 makes the following 1 a change of value even when the flag was already 1.
  QORAfrPropertyBundle::SetIntProperty(component.Get(), QORString("ContentVisibleFlag"), 0);
  QORAfrPropertyBundle::SetIntProperty(component.Get(), QORString("ContentVisibleFlag"), 1);
  if (_currentRecord) {
    if (QORSmartPtr<QORICAfrComponent> child = ChildOf(component.Get(), _currentRecord->containerName))
      SetVisible(child.Get(), true);
    // Saved in the record so that RetrievePathElement can return it later. With no element set,
    // the one from an earlier pop stays.
    if (_pathElement) _currentRecord->pathElement = _pathElement;
  }
  // Comes last because it works from the visibility that the steps above have set.
  SynchronizeMenuActivity();
  return 0;
}

// Passes a button release on to the platform editor, the same one PopAction may have handed the
// press to; in other viewers it does nothing.
int QOR3DAppMouseMenuController::ReleaseAction(QORNotification* notification, void* data, QORManipulator* first,
                                               QORManipulator* second) {
  if (!QORSysDynamicCast<QORReleaseEvent>(notification)) return 0;
  QORMouseDevice* device = nullptr;
  if (!MouseEventWithViewerEvent(notification, device) || !device->GetCurrentViewerEvent()->GetDeviceEvent()) return 0;
  QORViewer* viewer = device->GetCurrentViewerEvent()->GetViewer();
  if (viewer && viewer->IsQUVViewer() && _platformEditor)
    _platformEditor->EndPlugedActionPreactivateNewManip(notification, data, first, second);
  return 0;
}

// Does nothing unless the editor and both viewers are present. With both flags set it removes
// first and then adds, which rebuilds the plugging from the current records.
void QOR3DAppMouseMenuController::PlugMouseEditor(bool unplug, bool plug) {
  QORViewer* wmViewer = _windowManagerViewer.Peek();
  QORViewer* viewer = _currentViewer.Peek();
  if (!_mouseEditor || !wmViewer || !viewer) return;
  if (unplug) {
    wmViewer->RemoveMouseDeviceEditor(_mouseEditor.Get());
    viewer->RemoveMouseDeviceEditor(_mouseEditor.Get());
    // A copy of the list, so removing modifiers from the editor doesn't disturb the walk. Indexes
    // run from 1 to Size().
    const QORListVal<unsigned int> modifiers = _mouseEditor->GetListOfModifier();
    for (int i = modifiers.Size(); i >= 1; --i) _mouseEditor->RemoveModifier(modifiers[i]);
  }
  // Created on the first call that gets this far, then kept for the life of the controller.
  if (!_platformEditor)
    _platformEditor = QORSmartPtr<QORMouseDeviceEditor>::Adopt(
        QORMouseDeviceEditor::CreateQORMouseDeviceEditor(wmViewer->GetVizViewer()));
  if (plug)
    for (const std::unique_ptr<ComponentModifierInfo>& record : _ComponentModifierInfoList) {
      // The editor is added by mask and not by button, so containers on different buttons can
      // share one entry; SelectPopAction sorts out the button.
      if (_mouseEditor->IsNeeded(record->modifierMask)) continue;
      wmViewer->AddMouseDeviceEditor(_mouseEditor.Get(), record->modifierMask);
      viewer->AddMouseDeviceEditor(_mouseEditor.Get(), record->modifierMask);
    }
}

// ----- associations -----

void QOR3DAppMouseMenuController::UpdateAssociations(int flag) {
  QORSmartPtr<QOR3DAppMouseMenuController> self(this);
  QORSmartPtr<QORICAfrComponent> component = MouseMenuComponent();
  if (!component) return;
  QORListPtrQORICAfrComponentElement children;
  component->GetChildren(children);
  const int c = children.Size();
  const int n = static_cast<int>(_ComponentModifierInfoList.size());
  if (flag == 0 || c <= n) {
    if (c < n) {
      auto stale = std::find_if(_ComponentModifierInfoList.begin(), _ComponentModifierInfoList.end(),
                                [&](const std::unique_ptr<ComponentModifierInfo>& r) {
                                  return std::none_of(children.begin(), children.end(), [&](QORICAfrComponentElement* e) {
                                    return ElementName(e) == r->containerName;
                                  });
                                });
      if (stale != _ComponentModifierInfoList.end()) {
        // The erase below frees the record, so the pointer to it has to be cleared first.
        if (_currentRecord == stale->get()) _currentRecord = nullptr;
        _ComponentModifierInfoList.erase(stale);
      }
    }
  } else {
    MakeRecords(component.Get());
  }
  PlugMouseEditor(true, true);
  // Flag 0 is the teardown: clearing _registered lets a later ComponentRegistered hook up again,
  // and the viewers go after PlugMouseEditor has used them.
  if (flag == 0) {
    _viewRefreshed = false;
    _registered = false;
    _windowManagerViewer.Set(nullptr);
    _currentViewer.Set(nullptr);
    if (!_ComponentModifierInfoList.empty()) {
      // Another container went at the same time: the component stays until its last
      // association is gone.
      QORSysLogAbend("Mouse menu component kept: associations remain", __FILE__, __LINE__);
      return;
    }
    if (!_ComponentModifierInfoList.empty())
      Check_Fatal_Failed__("_ComponentModifierInfoList.empty()", "", __FILE__, __LINE__);
    QORCAfrComponentServices::QORCAfrDeleteComponent(QORString(kComponent));
  }
}

// Builds a record for each child not yet known, with button and modifier read from the resource
// catalog. Outside an available workbench it returns before touching the children.
void QOR3DAppMouseMenuController::MakeRecords(QORICAfrComponent* component) {
  QORString catalog("");
  QORString workbench("");
  if (QORFrmContext* context = QORFrmContext::GetContext()) {
    workbench = context->GetWorkbenchName();
    // The catalog takes the workbench's name, or the workshop's when that is empty.
    catalog = workbench.IsEmpty() ? context->GetWorkshopName() : workbench;
  }
  bool available = workbench == "KUVClassAWorkbench" || workbench == "InPlaceWorkbench" || workbench == "QORTovelWorkbench";
  if (!available) {
    // Other workbenches depend on an interface asked of the controller itself: a result of 0 or
    // more means available, and a missing interface means not.
    QORI3DAppMouseMenuAvailability_var availability = QORQueryInterface<QORI3DAppMouseMenuAvailability>(this);
    available = availability && availability->IsAvailable() >= 0;
  }
  if (!available) return;

  QORViewer* viewer = CurrentWindowViewer();
  const bool shown = viewer && viewer->GetVizViewer();
  QORListPtrQORICAfrComponentElement children;
  component->GetChildren(children);
  for (QORICAfrComponentElement* child : children) {
    // Comes before the test for known names, so containers that already have a record are hidden
    // too.
    SetVisible(child, false);
    const QORString name = ElementName(child);
    // Skipping known names keeps them unique and preserves buttons and masks that association
    // events have changed.
    if (std::any_of(_ComponentModifierInfoList.begin(), _ComponentModifierInfoList.end(),
                    [&](const std::unique_ptr<ComponentModifierInfo>& r) { return r->containerName == name; }))
      continue;
    const QORString base = WithoutContainerView(name);
    QORString buttonText, modifierText;
    // For "EditContainerView" the keys are "Edit.MouseButton" and "Edit.KeyboardModifier".
    QORRscCatalog::BuildResource(catalog, base + ".MouseButton", buttonText, nullptr, 0, QORString());
    QORRscCatalog::BuildResource(catalog, base + ".KeyboardModifier", modifierText, nullptr, 0, QORString());
    auto record = std::make_unique<ComponentModifierInfo>();
    // Any other text gives 0, which matches no interaction, so the container can't be popped until
    // an event assigns a button.
    record->button = buttonText == "LeftKey" ? 1 : buttonText == "MiddleKey" ? 2 : buttonText == "RightKey" ? 3 : 0;
    unsigned int mask = 0;
    if (HasText(modifierText, "Shift")) mask += 1;
    if (HasText(modifierText, "Ctrl")) mask += 4;
    if (HasText(modifierText, "Alt")) mask += 8;
    // Text without a modifier word must be one capital letter, whose character code becomes the
    // key code: "K" gives 75. Something like "F5" is logged, and its record is still added.
    if (mask == 0 && !modifierText.IsEmpty()) {
      const std::string& text = modifierText.str();
      if (text.size() == 1 && text[0] >= 'A' && text[0] <= 'Z')
        record->keyCode = text[0];
      else
        QORSysLogAbend(("Currently no QORKeyCode-mapping avialable for '" + text + "'").c_str(), __FILE__, __LINE__);
    }
    // Without a visible viewer the mask keeps its initial value, while button and key code are
    // recorded either way.
    if (shown) record->modifierMask = mask;
    record->containerName = name;
    record->workbench = workbench;
    // The list owns records through pointers, so growing it doesn't move them and _currentRecord
    // stays valid.
    _ComponentModifierInfoList.push_back(std::move(record));
  }
  SynchronizeMenuActivity();
}

// A menu is to be active exactly when the component and the menu's own container are both visible,
// so this must follow changes of visibility.
void QOR3DAppMouseMenuController::SynchronizeMenuActivity() {
  QORSmartPtr<QORICAfrComponent> component = MouseMenuComponent();
  if (!component) return;
  const bool shown = IsVisible(component.Get());
  QORListPtrQORICAfrComponentElement children;
  component->GetChildren(children);
  // Hold the controls: switching one off may hide the component and change its children.
  std::vector<std::pair<QORSmartPtr<QOR3DAppMouseMenu>, bool>> menus;
  for (QORICAfrComponentElement* child : children) {
    QORBaseUnknown* object = nullptr;
    if (child->GetElementObject(object) != S_OK || !object) continue;
    // Takes over the reference from GetElementObject, so it is released on each path, including
    // for children that aren't mouse menus.
    QORSmartPtr<QORBaseUnknown> held = QORSmartPtr<QORBaseUnknown>::Adopt(object);
    // The target state is fixed here, before any menu is switched, so containers hidden during the
    // first pass don't alter the second.
    if (QOR3DAppMouseMenu* menu = QORSysDynamicCast<QOR3DAppMouseMenu>(object->GetImpl()))
      menus.emplace_back(QORSmartPtr<QOR3DAppMouseMenu>(menu), shown && IsVisible(child));
  }
  // Those going off first, so that the one coming on finds the gesture to itself.
  for (auto& [menu, on] : menus)
    if (!on) menu->SetActivity(false);
  for (auto& [menu, on] : menus)
    if (on) menu->SetActivity(true);
}

// Publishes HasChildFlag as a bool property, which the Connect call in ProcessEvent names as its
// target.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppMouseMenuController)
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_BOOL(QOR3DAppMouseMenuController, HasChildFlag)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppMouseMenuController), nullptr)
