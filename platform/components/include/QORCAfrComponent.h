// QORCAfrComponent: the framework's component and element: a node of a component tree with its properties, children, controller, window side and view.
#pragma once

#include "QORCmdContainerView.h"
#include "QORICAfrComponent.h"
#include "QORICAfrComponentController.h"

#include <vector>

// Made by the framework (template instantiation, CreateChildElement); callers see it through
// QORICAfrComponent, QORICAfrComponentElement and, when it is a window, QORICAfrWindow.
//
// Its properties are introspectable (meta-class "QORCAfrComponent"), so that bindings and the
// property bundle reach them: Name (read only), Visibility ("bool"), Title and IconName (texts),
// ContentVisibleFlag (int) and HasChildFlag (read only, "bool": 1 while the component has child
// elements, announced when that changes).
//
// What the headless frame would draw is recorded: how often a window was shown or given the
// display-modes presentation, what was attached to it, how often the view was built, refreshed
// and the component updated.
class QORCAfrComponent : public QORICAfrComponent {
  QOR_DECLARE_CLASS(QORCAfrComponent)

 public:
  // The framework draws nothing: a layer that can draw registers what presents its windows to
  // the user. It is told when a window is shown, and whenever a component changes in a way a
  // presented window may show (attached to a window, its visibility, title or icon set, an
  // element added or removed below it, deleted); null for the whole frame when every component
  // went. It reads the components again and keeps none of them but weakly.
  class Presenter {
   public:
    virtual void WindowShown(QORCAfrComponent* window) = 0;
    virtual void ComponentChanged(QORCAfrComponent* component) = 0;

   protected:
    ~Presenter() = default;
  };
  // One at a time; null for none. Borrowed: the registrar takes it away before it dies.
  static void SetPresenter(Presenter* presenter);
  // Tells the presenter, if any, that component (null: everything) changed.
  static void NotifyChanged(QORCAfrComponent* component);

  QORCAfrComponent();
  QORCAfrComponent(const QORString& name, const QORString& typeName);

  // QORICAfrComponentElement
  HRESULT GetName(QORString& name) override;
  HRESULT GetVisibility(bool& visible) override;
  HRESULT SetVisibility(const bool& visible) override;
  HRESULT GetElementObject(QORBaseUnknown*& object) override;

  // QORICAfrComponent
  HRESULT GetTypeName(QORString& typeName) override;
  HRESULT GetChildren(QORListPtrQORICAfrComponentElement& children) override;
  HRESULT FindChild(const QORString& name, QORICAfrComponent*& child) override;
  HRESULT CreateChildElement(const QORString& className, const QORString& name, const QORString& reserved, bool flag,
                             void* data, QORICAfrComponent*& child) override;
  HRESULT RemoveChildElement(const QORString& name) override;
  HRESULT SetFormItemContent(QORBaseUnknown* content) override;
  HRESULT GetController(QORICAfrComponentController*& controller) override;
  HRESULT QueryView(QORBaseUnknown*& view) override;
  HRESULT RefreshView() override;
  HRESULT Update() override;

  // QORICAfrWindow (served through a tie when the component is a window)
  HRESULT Show();
  HRESULT AttachComponent(QORICAfrComponent* component, int placement);
  HRESULT PresentAsDisplayModesTab();

  // The framework's side.
  const QORString& Name() const { return _name; }
  const QORString& TypeName() const { return _typeName; }
  // A component made by class name takes its name and type afterwards.
  void SetIdentity(const QORString& name, const QORString& typeName) {
    _name = name;
    _typeName = typeName;
  }
  bool IsWindow() const { return _isWindow; }
  void SetIsWindow(bool window) { _isWindow = window; }
  bool IsFormItem() const;
  void SetElementObject(QORBaseUnknown* object) { _object = object; }
  // The view of a command container that the element's object shows (one reference held, so
  // that it lives as long as the element); null when none.
  QORCmdContainerView* GetContainerView() const { return _containerView.Get(); }
  void SetContainerView(QORCmdContainerView* view) { _containerView = QORSmartPtr<QORCmdContainerView>(view); }
  // The controller the component's template named (one reference taken).
  void SetController(QORICAfrComponentController* controller) { _controller = controller; }
  QORCAfrComponent* GetFatherComponent() const { return _father; }
  // Appends a child (one reference taken); false when a child of that name exists.
  bool AddChildComponent(QORCAfrComponent* child);
  int GetChildCount() const { return static_cast<int>(_children.size()); }
  QORCAfrComponent* GetChildComponent(int index) const;
  // Forgets the children, the controller and the object (the framework's deletion).
  void Dismantle();
  // Lets go of component wherever it is attached to this window or to a window below it.
  void DetachEverywhere(QORCAfrComponent* component);

  // Properties.
  int GetVisibilityFlag() const { return _visible ? 1 : 0; }
  void SetVisibilityFlag(int visible);
  const QORUnicodeString& GetTitle() const { return _title; }
  void SetTitle(const QORUnicodeString& title);
  const QORUnicodeString& GetIconName() const { return _iconName; }
  void SetIconName(const QORUnicodeString& iconName);
  int GetContentVisibleFlag() const { return _contentVisible; }
  void SetContentVisibleFlag(int flag);
  int GetHasChildFlag() const { return _children.empty() ? 0 : 1; }
  QORUnicodeString GetNameText() const { return QORUnicodeString(_name.str()); }

  // What was recorded.
  int GetShowCount() const { return _shows; }
  int GetDisplayModesPresentationCount() const { return _alternative; }
  int GetViewQueryCount() const { return _viewQueries; }
  int GetViewRefreshCount() const { return _viewRefreshes; }
  int GetUpdateCount() const { return _updates; }
  // The components attached to this window, in the order of attachment (borrowed).
  std::vector<QORICAfrComponent*> GetAttachedComponents() const;
  int GetLastPlacement() const { return _lastPlacement; }

 protected:
  ~QORCAfrComponent() override;

 private:
  void CollectView(std::vector<QORBaseUnknown_var>& displayed);
  // What this element's view and those above it show has changed.
  void ForgetViewsUp();

  QORString _name{""};
  QORString _typeName{""};
  bool _visible = true;
  bool _isWindow = false;
  QORUnicodeString _title{""};
  QORUnicodeString _iconName{""};
  int _contentVisible = 1;
  QORBaseUnknown_var _object;
  QORSmartPtr<QORCmdContainerView> _containerView;
  QORICAfrComponentController_var _controller;
  QORCAfrComponent* _father = nullptr;
  std::vector<QORSmartPtr<QORCAfrComponent>> _children;
  std::vector<QORSmartPtr<QORCAfrComponent>> _attached;
  QORBaseUnknown_var _view;
  int _shows = 0, _alternative = 0, _viewQueries = 0, _viewRefreshes = 0, _updates = 0, _lastPlacement = 0;
};
