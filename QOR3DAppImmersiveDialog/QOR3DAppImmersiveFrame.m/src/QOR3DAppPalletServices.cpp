// The pallet services: tab pages and sub-elements of the pallet component, their visibility, attachment to frame windows and the pallet's re-display.
#include "QOR3DAppPalletServices.h"

#include "QORAfrPropertyBundle.h"
#include "QORCAfrComponentControllerArg.h"
#include "QORCAfrComponentServices.h"
#include "QORGetEnv.h"
#include "QORICAfrComponent.h"
#include "QORRecord.h"
#include "QORSYP.h"
#include "QORSYPMetaClass.h"

namespace {
// Builds and finds the pallet's parts by name and keeps them shown. A widget becomes either a tab
// page, named from the widget plus "TabPage", or a form item inside a second-level container
// reached by a dotted path. Lookups go through the component services or the children of
// "MainPallet", so the suffixes must be the same wherever a part is added, found and removed.
// Pages attached to a window are also kept in one process-wide name list, which RedisplayPallet
// walks after the pallet's own children. Adding, attaching and hiding end in Redisplay, which does
// nothing in display-modes mode.
typedef QORSmartPtr<QORICAfrComponent> Component;

// The attached-tab list of the process.
QORListValQORString& AttachedTabs() {
  // Built on the first call and then shared by all callers; it holds page names, not components,
  // so a deleted page leaves no pointer behind here.
  static QORListValQORString tabs;
  return tabs;
}

bool DisplayModesTabIsPallet() {
  const char* value = nullptr;
  // Only whether the lookup succeeds counts; the value itself is not looked at.
  return SUCCEEDED(QORGetEnv("KUV_USE_DISPLAY_MODES_TAB_AS_PALLET", value));
}

void Redisplay(const QORString& name) {
  // The mode is tested here, so the display-modes branch of RedisplayPallet is reached only by a
  // direct call to that method.
  if (!DisplayModesTabIsPallet()) QOR3DAppPalletServices::RedisplayPallet(name);
}

Component Get(const QORString& name) {
  QORICAfrComponent* c = nullptr;
  if (FAILED(QORCAfrComponentServices::QORCAfrGetComponent(name, c))) return Component();
  // Adopt takes over the reference the lookup handed out, so the caller holds one reference and
  // drops it with the smart pointer. An unknown name gives an empty pointer, which callers must
  // test.
  return Component::Adopt(c);
}

Component Child(QORICAfrComponent* component, const QORString& name) {
  // A null parent gives an empty result, so lookups can be chained without a test at each level.
  if (!component) return Component();
  QORICAfrComponent* c = nullptr;
  if (FAILED(component->FindChild(name, c))) return Component();
  return Component::Adopt(c);
}

QORString WithSuffix(const QORString& name, const char* suffix) { return name + QORString(suffix); }

QORString NameOf(QORVidWidget* widget) { return widget->GetName(); }

// "A.B": the containers "AContainerView" (child of the pallet) and "BContainerView" inside it.
bool SplitPath(const QORString& path, QORString& first, QORString& second) {
  const int dot = path.SearchSubString(QORString("."));
  if (dot < 0) return false;
  first = WithSuffix(path.SubString(0, dot), "ContainerView");
  // For "Tools.Views" the dot is at 5, so the first part is "Tools" and the second starts at 6
  // with 11 - 5 - 1 = 5 characters: "ToolsContainerView" and "ViewsContainerView".
  second = WithSuffix(path.SubString(dot + 1, path.GetLengthInChar() - dot - 1), "ContainerView");
  return true;
}

Component SecondLevel(QORICAfrComponent* pallet, const QORString& path) {
  QORString first, second;
  if (!SplitPath(path, first, second)) return Component();
  Component container = Child(pallet, first);
  // If the first container is missing, Child gets null and the answer is empty, just as for a path
  // without a dot.
  return Child(container.Get(), second);
}

QORICAfrWindow_var WindowOf(QORICAfrComponentElement* element) {
  return element ? QORQueryInterface<QORICAfrWindow>(element) : QORICAfrWindow_var();
}

// Shows a window, or gives it the display-modes presentation.
void Present(QORICAfrComponentElement* element, bool displayModes) {
  // Elements that do not serve QORICAfrWindow are skipped without an error.
  QORICAfrWindow_var window = WindowOf(element);
  if (!window) return;
  if (displayModes) {
    window->PresentAsDisplayModesTab();
    return;
  }
  bool visible = false;
  element->GetVisibility(visible);
  // An element whose own visibility is off stays unshown, so a re-display does not undo an earlier
  // hide.
  if (visible) window->Show();
}

void QueryAndRelease(QORICAfrComponent* component) {
  QORBaseUnknown* view = nullptr;
  // The view is asked for but not used here; the reference that comes back must be released or the
  // view would leak.
  component->QueryView(view);
  if (view) view->Release();
}
}  // namespace

long QOR3DAppPalletServices::AddWidgetAsTabPage(QORVidWidget* widget, const QORUnicodeString& title,
                                                const QORString& iconName) {
  if (!widget) return E_FAIL;
  const QORString pageName = WithSuffix(NameOf(widget), "TabPage");
  QORICAfrComponent* made = nullptr;
  const HRESULT hr = QORCAfrComponentServices::QORCAfrInstantiateComponent(
      made, QORString("3DAppImmersiveFrameTemplates.xml"), QORString("CAfrWidgetPageComponent"), pageName);
  Component page = Component::Adopt(made);
  // The page is adopted before this test, so a component returned along with a failure code is
  // still released.
  if (!page || FAILED(hr)) return E_FAIL;

  QORAfrPropertyBundle::SetQORUnicodeStringProperty(page.Get(), QORString("Title"), title);
  if (!iconName.IsEmpty())
    QORAfrPropertyBundle::SetQORUnicodeStringProperty(page.Get(), QORString("IconName"),
                                                      QORUnicodeString(iconName.str()));

  // Remembers which widget the page handled before, because the page found under this name may
  // already be serving another one.
  QORBaseUnknown_var previous;
  if (Component item = Child(Child(page.Get(), QORString("Form")).Get(), QORString("FormItem"))) {
    QORBaseUnknown* object = nullptr;
    item->GetElementObject(object);
    QORBaseUnknown_var held = QORBaseUnknown_var::Adopt(object);
    if (object) {
      QORBaseUnknown* old = nullptr;
      QORAfrPropertyBundle::GetObjectProperty(object, QORString("HandledWidget"), old);
      previous = QORBaseUnknown_var::Adopt(old);
      QORAfrPropertyBundle::SetObjectProperty(object, QORString("HandledWidget"), widget);
    }
  }

  bool hidden = false;
  // Only S_OK sets the visibility and asks for the view; another success code leaves both as they
  // are.
  if (hr == S_OK) {
    const QORRecord* record = QORRecord::GetMain();
    // The page starts hidden only when a capture or replay is running and KUV_HIDE_PALLET is set;
    // with just one of the two it is shown.
    hidden = record && (record->IsCapture() || record->IsReplay()) && QORIsEnvSet("KUV_HIDE_PALLET");
    page->SetVisibility(!hidden);
    QueryAndRelease(page.Get());
  }

  // Adding the same widget again keeps the existing connection. With another widget the old one is
  // disconnected first, otherwise both would drive the page's visibility.
  if (previous.Get() != static_cast<QORBaseUnknown*>(widget)) {
    if (previous)
      QORSYP::Disconnect(previous.Get(), QORUnicodeString("VisibleFlag"), page.Get(), QORUnicodeString("Visibility"));
    // A page hidden for a recording must not take the widget's flag at once: it follows only
    // the widget's later changes.
    QORSYP::Connect(widget, QORUnicodeString("VisibleFlag"), page.Get(), QORUnicodeString("Visibility"),
                    hidden ? 0 : 1);
  }
  Redisplay(QORString(""));
  return hr;
}

long QOR3DAppPalletServices::RemoveWidgetPage(QORVidWidget* widget) {
  if (!widget) return E_FAIL;
  const QORString pageName = WithSuffix(NameOf(widget), "TabPage");
  Component page = Get(pageName);
  if (!page) return E_FAIL;
  QORCAfrComponentServices::QORCAfrDeleteComponent(page.Get());
  // The name leaves the list together with the page, so a later re-display does not look for it.
  AttachedTabs().RemoveValue(pageName);
  return S_OK;
}

long QOR3DAppPalletServices::AddWidgetAsSubElement(QORVidWidget* widget, const QORString& path) {
  if (!widget) return E_FAIL;
  Component pallet = Get(QORString("MainPallet"));
  if (!pallet) return E_FAIL;
  QORICAfrComponentController* rawController = nullptr;
  pallet->GetController(rawController);
  QORICAfrComponentController_var controller = rawController;
  if (rawController) rawController->Release();
  // The shortest path accepted is of the form "A.B", three characters with a dot.
  if (!controller || path.GetLengthInChar() < 3 || path.SearchSubString(QORString(".")) < 0) return E_FAIL;

  HRESULT result = S_OK;
  Component container = SecondLevel(pallet.Get(), path);
  if (container) {
    QORBaseUnknown_var host;
    if (QORSYPMetaClass* meta = QORSYPMetaClass::ForName("QOR3DAppCAfrWidgetComponent"))
      host = QORBaseUnknown_var::Adopt(meta->Instantiate());
    if (host) {
      QORAfrPropertyBundle::SetObjectProperty(host.Get(), QORString("HandledWidget"), widget);
      const QORString itemName = WithSuffix(NameOf(widget), "FormItem");
      // Any item already made for this widget goes first, so adding the widget twice replaces its
      // item instead of doubling it.
      container->RemoveChildElement(itemName);
      QORICAfrComponent* made = nullptr;
      result = container->CreateChildElement(QORString("QORCAfrFormItem"), itemName, QORString(""), true, nullptr, made);
      Component item = Component::Adopt(made);
      if (item) item->SetFormItemContent(host.Get());
    }
    QORSmartPtr<QORCAfrComponentControllerArg> arg =
        QORSmartPtr<QORCAfrComponentControllerArg>::Adopt(new QORCAfrComponentControllerArg());
    arg->SetComponent(container.Get());
    arg->SetEventID(QORString("ChildAppended"));
    // QORCAfrPalletController answers this event by updating the container, once the pallet has
    // been activated.
    controller->ProcessEvent(arg.Get());
    arg.Reset();
    QueryAndRelease(container.Get());
  }
  Redisplay(QORString(""));
  return result;
}

long QOR3DAppPalletServices::RemoveWidgetAsSubElement(QORVidWidget* widget, const QORString& path) {
  if (!widget) return E_FAIL;
  Component pallet = Get(QORString("MainPallet"));
  if (!pallet) return E_FAIL;
  Component container = SecondLevel(pallet.Get(), path);
  if (!container) return E_FAIL;
  // The item is found by the widget's present name, so the widget must still have the name it had
  // when it was added.
  return container->RemoveChildElement(WithSuffix(NameOf(widget), "FormItem"));
}

bool QOR3DAppPalletServices::IsWidgetASubElement(QORVidWidget* widget, QORString& path) {
  if (!widget) return false;
  Component pallet = Get(QORString("MainPallet"));
  if (!pallet) return false;
  Component container = SecondLevel(pallet.Get(), path);
  if (!container) return false;
  // The path is only read, although it is passed by a non-const reference.
  return static_cast<bool>(Child(container.Get(), WithSuffix(NameOf(widget), "FormItem")));
}

long QOR3DAppPalletServices::AttachWindowToPallet(const QORString& name) {
  Component pallet = Get(QORString("MainPallet"));
  // S_FALSE passes a SUCCEEDED test, so a caller that must know whether the pallet exists has to
  // compare the exact code.
  if (!pallet) return S_FALSE;
  HRESULT result = E_FAIL;
  QORListPtrQORICAfrComponentElement children;
  pallet->GetChildren(children);
  // The list counts from 1, so the index Size() is the last child; the empty case must be taken
  // out first.
  QORICAfrWindow_var window = children.IsEmpty() ? QORICAfrWindow_var() : WindowOf(children[children.Size()]);
  if (window) {
    // A container of the pallet wins over a tab page of the same name, and only pages enter the
    // attached list.
    if (Component container = Child(pallet.Get(), WithSuffix(name, "ContainerView"))) {
      result = window->AttachComponent(container.Get(), 6);
    } else {
      const QORString pageName = WithSuffix(name, "TabPage");
      if (Component page = Get(pageName)) {
        result = window->AttachComponent(page.Get(), 6);
        // Removing before appending keeps each name once and moves a page attached again to the
        // end, where RedisplayPallet presents it last.
        AttachedTabs().RemoveValue(pageName);
        AttachedTabs().Append(pageName);
      }
    }
  }
  Redisplay(name);
  return result;
}

long QOR3DAppPalletServices::ChangeObjectVisibility(const QORString& name, const bool* visibility) {
  Component pallet = Get(QORString("MainPallet"));
  if (!pallet) return E_FAIL;
  Component target = Child(pallet.Get(), WithSuffix(name, "ContainerView"));
  if (!target) target = Get(WithSuffix(name, "TabPage"));
  // A name that matches neither a container nor a page counts as success, with nothing changed.
  if (!target) return S_OK;
  bool visible = false;
  if (visibility) {
    visible = *visibility;
  } else {
    // A null pointer means toggle: a visible target is hidden and a hidden one is shown.
    target->GetVisibility(visible);
    visible = !visible;
  }
  target->SetVisibility(visible);
  if (visible) {
    if (QORICAfrWindow_var window = WindowOf(target.Get())) window->Show();
  } else {
    // After a hide the rest of the pallet is presented again; after a show only the target's own
    // window is touched.
    Redisplay(QORString(""));
  }
  return S_OK;
}

long QOR3DAppPalletServices::EnsureVisibleObject(const QORString& name, bool lookInPallet) {
  Component target;
  if (lookInPallet) {
    Component pallet = Get(QORString("MainPallet"));
    if (!pallet) return E_FAIL;
    target = Child(pallet.Get(), WithSuffix(name, "ContainerView"));
    if (!target) target = Get(WithSuffix(name, "TabPage"));
  } else {
    target = Get(WithSuffix(name, "TabPage"));
    if (!target) return E_FAIL;
  }
  // With lookInPallet a missing target still ends in S_OK, as WindowOf gives an empty window for
  // null; without it the method has already returned E_FAIL.
  if (QORICAfrWindow_var window = WindowOf(target.Get())) window->Show();
  return S_OK;
}

unsigned char QOR3DAppPalletServices::IsAPalletComponentSupported() {
  return Get(QORString("MainPallet")) ? 1 : 0;
}

long QOR3DAppPalletServices::RedisplayPallet(const QORString& name) {
  Component pallet = Get(QORString("MainPallet"));
  if (!pallet) return E_FAIL;
  const bool displayModes = DisplayModesTabIsPallet();
  pallet->SetVisibility(true);
  QORListPtrQORICAfrComponentElement children;
  pallet->GetChildren(children);
  // Runs from the last child down to 1, so the first child is presented last among them.
  for (int i = children.Size(); i >= 1; --i) {
    QORICAfrComponentElement* child = children[i];
    if (!child) continue;
    QORString childName;
    child->GetName(childName);
    if (childName == "MainTabContainerView") {
      // This container is hidden at each re-display and never presented.
      child->SetVisibility(false);
      continue;
    }
    Present(child, displayModes);
  }
  // A copy: showing a window may run code that attaches another page.
  const QORListValQORString tabs = AttachedTabs();
  for (const QORString& tab : tabs)
    if (Component page = Get(tab)) Present(page.Get(), displayModes);
  // Comes after the children and the tabs, so the named object is the last one shown.
  // EnsureVisibleObject does not re-display, so there is no recursion.
  if (!displayModes) EnsureVisibleObject(name, true);
  return S_OK;
}

// Returns a copy; changing it does not change the list used for re-display.
QORListValQORString QOR3DAppPalletServices::GetAttachedTabs() { return AttachedTabs(); }
