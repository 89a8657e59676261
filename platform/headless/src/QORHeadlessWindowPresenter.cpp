// The component framework's windows presented as docked frame panels: a row of tabs for the attached pages, the current page's view below it.
#include "QORHeadlessWindowPresenter.h"

#include "QORISYPCollection.h"
#include "QORSYPEventArgs.h"
#include "QORSYPEventHandler.h"
#include "QORVidCtlButton.h"
#include "QORVidFraPanel.h"
#include "QORVidImage.h"
#include "QORVidLayStack.h"
#include "QORWeakRef.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
// What one presented window shows. The panel lives on its creation reference and takes its
// body, its row of tabs and the buttons along when it goes; the content stack leaves the page
// widgets it shows to their owners.
struct Presented {
  QORSysWeakRef<QORCAfrComponent> window;
  QORBaseUnknown_WR panel;
  QORSysWeakRef<QORCAfrComponent> current;
  std::vector<std::pair<QORSysWeakRef<QORCAfrComponent>, QORBaseUnknown_WR>> tabs;
};

template <class T>
QORSmartPtr<T> Hold(const QORSysWeakRef<T>& ref) {
  return QORSmartPtr<T>::Adopt(ref.Get());
}

QORSmartPtr<QORVidFraPanel> PanelOf(const Presented& p) {
  QORSmartPtr<QORBaseUnknown> held = QORSmartPtr<QORBaseUnknown>::Adopt(p.panel.Get());
  QORVidFraPanel* panel = held ? QORSysDynamicCast<QORVidFraPanel>(held.Get()) : nullptr;
  return QORSmartPtr<QORVidFraPanel>(panel && !panel->IsDelayedDestructionRequested() ? panel : nullptr);
}

bool ShownWithItsAncestors(QORCAfrComponent* c) {
  for (; c; c = c->GetFatherComponent())
    if (!c->GetVisibilityFlag()) return false;
  return true;
}

// The icon's file among the resources, as the name is or with the toolkit's extension; empty
// when neither is there.
QORUnicodeString IconFile(const QORUnicodeString& name) {
  std::string path;
  if (name.IsEmpty()) return QORUnicodeString("");
  if (QORVidImage::FindFile(name, path)) return name;
  const QORUnicodeString png(name.str() + ".png");
  return QORVidImage::FindFile(png, path) ? png : QORUnicodeString("");
}

// The widgets a page's view shows, those not on their way out.
std::vector<QORSmartPtr<QORVidWidget>> ViewOf(QORCAfrComponent* page) {
  std::vector<QORSmartPtr<QORVidWidget>> widgets;
  QORBaseUnknown* view = nullptr;
  if (FAILED(page->QueryView(view)) || !view) return widgets;
  QORBaseUnknown_var held = QORBaseUnknown_var::Adopt(view);
  auto collection = QORQueryInterface<QORISYPCollection>(view);
  for (int i = 0; collection && i < collection->GetCount(); ++i) {
    QORBaseUnknown_var item = collection->GetItem(i);
    QORVidWidget* w = item ? QORSysDynamicCast<QORVidWidget>(item.Get()) : nullptr;
    if (w && !w->IsDelayedDestructionRequested()) widgets.emplace_back(w);
  }
  return widgets;
}

void Discard(QORVidWidget* w) {
  if (w && !w->IsDelayedDestructionRequested()) w->RequestDelayedDestruction();
}
}  // namespace

struct QORHeadlessWindowPresenter::State : std::enable_shared_from_this<State> {
  std::vector<std::shared_ptr<Presented>> presented;
  bool refreshing = false;
  bool again = false;

  std::shared_ptr<Presented> Find(QORCAfrComponent* window) const {
    for (const std::shared_ptr<Presented>& p : presented)
      if (p->window.Peek() == window) return p;
    return nullptr;
  }
  // Every presented window brought up to date; a change announced meanwhile (the pages' views
  // run their objects' code) brings another round, a bounded number of times.
  void Refresh() {
    if (refreshing) {
      again = true;
      return;
    }
    refreshing = true;
    for (int round = 0; round < 4; ++round) {
      again = false;
      const std::vector<std::shared_ptr<Presented>> all = presented;
      for (const std::shared_ptr<Presented>& p : all)
        if (!Present(*p)) std::erase(presented, p);
      if (!again) break;
    }
    refreshing = false;
  }
  // false once the window is gone (its panel with it).
  bool Present(Presented& p);
  void Close(Presented& p) {
    if (QORSmartPtr<QORVidFraPanel> panel = PanelOf(p)) panel->RequestDelayedDestruction();
    p.panel.Reset();
    p.tabs.clear();
  }
};

namespace {
class TabHandler : public QORSYPEventHandler {
 public:
  TabHandler(std::weak_ptr<QORHeadlessWindowPresenter::State> state, std::weak_ptr<Presented> presented,
             QORCAfrComponent* page)
      : _state(std::move(state)), _presented(std::move(presented)), _page(page) {}
  void HandleEvent(QORBaseUnknown*, QORSYPEventArgs*) override {
    std::shared_ptr<QORHeadlessWindowPresenter::State> state = _state.lock();
    std::shared_ptr<Presented> presented = _presented.lock();
    QORSmartPtr<QORCAfrComponent> page = Hold(_page);
    if (!state || !presented || !page) return;
    presented->current.Set(page.Get());
    state->Refresh();
  }
  bool IsTargetNull() override { return _state.expired() || _presented.expired() || _page.IsNull(); }

 private:
  std::weak_ptr<QORHeadlessWindowPresenter::State> _state;
  std::weak_ptr<Presented> _presented;
  QORSysWeakRef<QORCAfrComponent> _page;
};
}  // namespace

bool QORHeadlessWindowPresenter::State::Present(Presented& p) {
  QORSmartPtr<QORCAfrComponent> window = Hold(p.window);
  if (!window) {
    Close(p);
    return false;
  }
  // Held while the pages' views run their objects' code.
  std::vector<QORSmartPtr<QORCAfrComponent>> pages;
  for (QORICAfrComponent* a : window->GetAttachedComponents())
    if (QORCAfrComponent* page = QORSysDynamicCast<QORCAfrComponent>(a->GetImpl()); page && page->GetVisibilityFlag())
      pages.emplace_back(page);
  QORSmartPtr<QORVidFraPanel> panel = PanelOf(p);
  if (pages.empty() || !ShownWithItsAncestors(window.Get())) {
    if (panel) panel->SetVisibleFlag(0);
    return true;
  }
  QORSmartPtr<QORCAfrComponent> current = Hold(p.current);
  if (std::none_of(pages.begin(), pages.end(), [&](const QORSmartPtr<QORCAfrComponent>& c) { return c == current; }))
    current = pages.front();
  p.current.Set(current.Get());

  if (!panel) {
    // The panel lives on its creation reference, which its destruction hands over.
    QORVidFraPanel* made = new QORVidFraPanel(nullptr, window->Name(), 2, 0);
    panel = QORSmartPtr<QORVidFraPanel>(made);
    panel->SetChildrenLifeCyclePolicy(1);
    QORVidLayStack* body = new QORVidLayStack(nullptr, QORString("Body"));
    body->SetChildrenLifeCyclePolicy(1);
    panel->SetApplicativeWidget(body);
    p.panel.Set(panel.Get());
  }
  QORVidLayStack* body = QORSysDynamicCast<QORVidLayStack>(panel->GetApplicativeWidget());
  if (!body) return true;
  // The previous row and content go at the end of the transaction: a tab being clicked now
  // lies in that row.
  while (body->GetChildWidgetCount() > 0) {
    QORSmartPtr<QORVidWidget> old(body->GetChildWidget(0));
    body->RemoveChild(old.Get());
    if (QORVidContainer* content = QORSysDynamicCast<QORVidContainer>(old.Get()); content && !content->GetChildrenLifeCyclePolicy())
      while (content->GetChildWidgetCount() > 0) content->RemoveChild(content->GetChildWidget(0));
    Discard(old.Get());
  }
  QORVidLayStack* row = new QORVidLayStack(nullptr, QORString("Tabs"));
  row->SetOrientation(1);
  row->SetChildrenLifeCyclePolicy(1);
  body->AddChild(row);
  p.tabs.clear();
  for (QORSmartPtr<QORCAfrComponent>& page : pages) {
    QORVidCtlButton* tab = new QORVidCtlButton(nullptr, QORString(page->Name().str() + "Tab"));
    // A container attached as a page has no title of its own: its name stands for it.
    tab->SetLabel(page->GetTitle().IsEmpty() ? page->GetNameText() : page->GetTitle());
    tab->SetIcon(IconFile(page->GetIconName()));
    tab->SetCheckableFlag(1);
    tab->SetCheckState(page.Get() == current.Get() ? 1 : 0);
    QORSYPEventHandler* handler = new TabHandler(weak_from_this(), Find(window.Get()), page.Get());
    tab->AddHandler(QORVidCtlButton::Click(), handler, 0);
    handler->Release();
    row->AddChild(tab);
    p.tabs.emplace_back(QORSysWeakRef<QORCAfrComponent>(page.Get()), QORBaseUnknown_WR(tab));
  }
  QORVidLayStack* content = new QORVidLayStack(nullptr, QORString("Page"));
  body->AddChild(content);
  for (QORSmartPtr<QORVidWidget>& w : ViewOf(current.Get())) {
    // A widget shown elsewhere before (another page's content) is taken over.
    if (QORVidContainer* father = QORSysDynamicCast<QORVidContainer>(w->GetFatherWidget()); father && father != content)
      father->RemoveChild(w.Get());
    content->AddChild(w.Get());
  }
  panel->SetVisibleFlag(1);
  return true;
}

QORHeadlessWindowPresenter::QORHeadlessWindowPresenter() : _state(std::make_shared<State>()) {
  QORCAfrComponent::SetPresenter(this);
}

QORHeadlessWindowPresenter::~QORHeadlessWindowPresenter() {
  QORCAfrComponent::SetPresenter(nullptr);
  for (const std::shared_ptr<Presented>& p : _state->presented) _state->Close(*p);
  _state->presented.clear();
}

void QORHeadlessWindowPresenter::WindowShown(QORCAfrComponent* window) {
  if (!window) return;
  // A page attached to a presented window comes forward.
  for (const std::shared_ptr<Presented>& p : _state->presented) {
    QORSmartPtr<QORCAfrComponent> w = Hold(p->window);
    if (!w) continue;
    for (QORICAfrComponent* a : w->GetAttachedComponents())
      if (a->GetImpl() == window) p->current.Set(window);
  }
  if (!window->GetAttachedComponents().empty() && !_state->Find(window)) {
    auto p = std::make_shared<Presented>();
    p->window.Set(window);
    _state->presented.push_back(p);
  }
  _state->Refresh();
}

void QORHeadlessWindowPresenter::ComponentChanged(QORCAfrComponent* component) {
  // A window shown before anything was attached to it is presented from its first attachment.
  if (component && component->IsWindow() && component->GetShowCount() > 0 &&
      !component->GetAttachedComponents().empty() && !_state->Find(component)) {
    auto p = std::make_shared<Presented>();
    p->window.Set(component);
    _state->presented.push_back(p);
  }
  _state->Refresh();
}

QORVidFraPanel* QORHeadlessWindowPresenter::FindPanel(QORCAfrComponent* window) const {
  std::shared_ptr<Presented> p = _state->Find(window);
  return p ? PanelOf(*p).Get() : nullptr;
}

QORVidCtlButton* QORHeadlessWindowPresenter::FindTab(QORCAfrComponent* window, QORCAfrComponent* page) const {
  std::shared_ptr<Presented> p = _state->Find(window);
  if (!p || !PanelOf(*p)) return nullptr;
  for (auto& [tabPage, tab] : p->tabs)
    if (tabPage.Peek() == page) return QORSysDynamicCast<QORVidCtlButton>(tab.Peek());
  return nullptr;
}
