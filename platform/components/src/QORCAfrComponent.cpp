// The framework's component: properties, children, controller, window side, view, and its meta-class builder and dictionary rows.
#include "QORCAfrComponent.h"

#include "QORCAfrFormItem.h"
#include "QORCmdWorkshop.h"

#include "QORAfrPropertyBundle.h"
#include "QORCleaner.h"
#include "QORFillDictionary.h"
#include "QORICAfrElementBehaviors.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPCollection.h"
#include "QORSYPIntrospectableAdapter.h"

#include <algorithm>

// Implements the node of the component tree, which can act as component, element, window and form
// item. A father holds its children by counted references and each child points back to it, so
// that pointer is cleared whenever the two part. Changes are announced as modified properties,
// through NotifyChanged to one process-wide presenter, or both. The view is a cached collection
// gathered from the form items below; creating or removing a child element, or setting a form
// item's content, drops the cache here and in every ancestor.
QOR_IMPLEMENT_CLASS(QORCAfrComponent, QORBaseUnknown, "QORComponents")

namespace {
QORCAfrComponent::Presenter* g_presenter = nullptr;
}  // namespace

// Replaces the previous presenter, and null switches the calls off. The pointer is not owned, so
// it must be set to null before the presenter is destroyed.
void QORCAfrComponent::SetPresenter(Presenter* presenter) { g_presenter = presenter; }

// component may be null: DeleteAllComponents passes null once the registry has been emptied, so a
// presenter must test it before use.
void QORCAfrComponent::NotifyChanged(QORCAfrComponent* component) {
  if (g_presenter) g_presenter->ComponentChanged(component);
}

QORCAfrComponent::QORCAfrComponent() = default;

QORCAfrComponent::QORCAfrComponent(const QORString& name, const QORString& typeName) : _name(name), _typeName(typeName) {}

QORCAfrComponent::~QORCAfrComponent() { Dismantle(); }

// Lets go of everything the component holds. It can run twice, first from DeleteAllComponents and
// then from the destructor; the second run finds the members empty and does nothing.
void QORCAfrComponent::Dismantle() {
  std::vector<QORSmartPtr<QORCAfrComponent>> children;
  // Swapped out first, so that code reached during the teardown finds no children here. The
  // children themselves are released last, when the local vector goes.
  children.swap(_children);
  // A child that someone else still references outlives this object; without this, its walks up
  // the tree in GetController and ForgetViewsUp would follow a dangling pointer.
  for (QORSmartPtr<QORCAfrComponent>& c : children) c->_father = nullptr;
  _attached.clear();
  _view.Reset();
  _controller.Reset();
  // Undoes the AddContainerView made when the element was built from its template, while the
  // reference here still keeps the view alive.
  if (_containerView) QORCmdWorkshop::GetGlobal()->RemoveContainerView(_containerView.Get());
  _containerView.Reset();
  _object.Reset();
}

HRESULT QORCAfrComponent::GetName(QORString& name) {
  name = _name;
  return S_OK;
}

HRESULT QORCAfrComponent::GetVisibility(bool& visible) {
  visible = _visible;
  return S_OK;
}

HRESULT QORCAfrComponent::SetVisibility(const bool& visible) {
  SetVisibilityFlag(visible ? 1 : 0);
  return S_OK;
}

void QORCAfrComponent::SetVisibilityFlag(int visible) {
  // Folded to a bool before the comparison, so that 1 and 5 are the same state.
  const bool v = visible != 0;
  if (QOR_SYP_CHANGE_PROPERTY(this, _visible, v, "Visibility")) NotifyChanged(this);
}

void QORCAfrComponent::SetTitle(const QORUnicodeString& title) {
  if (QOR_SYP_CHANGE_PROPERTY(this, _title, title, "Title")) NotifyChanged(this);
}

void QORCAfrComponent::SetIconName(const QORUnicodeString& iconName) {
  if (QOR_SYP_CHANGE_PROPERTY(this, _iconName, iconName, "IconName")) NotifyChanged(this);
}

void QORCAfrComponent::SetContentVisibleFlag(int flag) {
  // Announced on every call: the frame reads a 0 then 1 as "show the content again".
  _contentVisible = flag;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "ContentVisibleFlag");
}

HRESULT QORCAfrComponent::GetElementObject(QORBaseUnknown*& object) {
  object = _object.Get();
  if (!object) return S_FALSE;
  object->AddRef();
  return S_OK;
}

HRESULT QORCAfrComponent::GetTypeName(QORString& typeName) {
  typeName = _typeName;
  return S_OK;
}

HRESULT QORCAfrComponent::GetChildren(QORListPtrQORICAfrComponentElement& children) {
  children.RemoveAll();
  for (QORSmartPtr<QORCAfrComponent>& c : _children) children.Append(c.Get());
  return S_OK;
}

// Searches the direct children only. A child found comes with a reference for the caller.
HRESULT QORCAfrComponent::FindChild(const QORString& name, QORICAfrComponent*& child) {
  child = nullptr;
  for (QORSmartPtr<QORCAfrComponent>& c : _children)
    if (c->_name == name) {
      child = c.Get();
      child->AddRef();
      return S_OK;
    }
  return E_FAIL;
}

// Refuses null, the component itself and a name already used by a direct child. The child must not
// have a father yet, as an earlier father's list is not touched. Cached views are left alone: a
// caller that adds to a tree already in use has to drop them, as CreateChildElement does.
bool QORCAfrComponent::AddChildComponent(QORCAfrComponent* child) {
  if (!child || child == this) return false;
  for (QORSmartPtr<QORCAfrComponent>& c : _children)
    if (c->_name == child->_name) return false;
  // Read before the insertion, so that HasChildFlag is announced only when it changes: the first
  // child announces it, the second does not.
  const int hadChildren = GetHasChildFlag();
  _children.emplace_back(child);
  child->_father = this;
  if (!hadChildren) QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "HasChildFlag");
  return true;
}

QORCAfrComponent* QORCAfrComponent::GetChildComponent(int index) const {
  return index >= 0 && index < GetChildCount() ? _children[static_cast<size_t>(index)].Get() : nullptr;
}

// Builds the child from the dictionary class className, or as a plain component when that yields
// none. className is kept as the type name either way. The unnamed parameters have no effect.
HRESULT QORCAfrComponent::CreateChildElement(const QORString& className, const QORString& name, const QORString&, bool,
                                             void*, QORICAfrComponent*& child) {
  child = nullptr;
  if (name.IsEmpty()) return E_INVALIDARG;
  for (QORSmartPtr<QORCAfrComponent>& c : _children)
    if (c->_name == name) return E_FAIL;
  QORSmartPtr<QORCAfrComponent> made;
  if (QORBaseUnknown* created = QORObjectDictionary::CreateObject(className.ConvertToChar())) {
    // made takes its own reference, after which the creation reference is released. An object that
    // is not a component leaves made null and goes with that Release.
    made = QORSysDynamicCast<QORCAfrComponent>(created);
    created->Release();
  }
  if (!made) made = QORSmartPtr<QORCAfrComponent>::Adopt(new QORCAfrComponent());
  made->SetIdentity(name, className);
  // The result can be ignored: the name was checked above and the child is new.
  AddChildComponent(made.Get());
  ForgetViewsUp();
  NotifyChanged(this);
  child = made.Get();
  child->AddRef();
  return S_OK;
}

HRESULT QORCAfrComponent::RemoveChildElement(const QORString& name) {
  auto it = std::find_if(_children.begin(), _children.end(),
                         [&](const QORSmartPtr<QORCAfrComponent>& c) { return c->_name == name; });
  if (it == _children.end()) return E_FAIL;
  // Keeps the child alive past the erase. It also protects name, which may refer to the child's
  // own name when the call comes from QORCAfrDeleteComponent.
  QORSmartPtr<QORCAfrComponent> removed = *it;
  _children.erase(it);
  removed->_father = nullptr;
  // The element may be in use up the stack (a handler of its own content): it goes at the end
  // of the transaction.
  removed->AddRef();
  QORCleaner::DeleteOnTransactionEnd(removed.Get());
  if (_children.empty()) QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "HasChildFlag");
  ForgetViewsUp();
  NotifyChanged(this);
  return S_OK;
}

bool QORCAfrComponent::IsFormItem() const {
  // The type name covers an element that was asked for as QORCAfrFormItem but built as a plain
  // component because the dictionary gave none.
  return QORSysDynamicCast<QORCAfrFormItem>(this) != nullptr || _typeName == "QORCAfrFormItem";
}

HRESULT QORCAfrComponent::SetFormItemContent(QORBaseUnknown* content) {
  if (!IsFormItem()) return E_FAIL;
  _object = content;
  ForgetViewsUp();
  NotifyChanged(this);
  return S_OK;
}

// An ancestor's view contains what its descendants display, so the caches are stale up to the
// root. Those of siblings and descendants stay valid.
void QORCAfrComponent::ForgetViewsUp() {
  for (QORCAfrComponent* c = this; c; c = c->_father) c->_view.Reset();
}

// The nearest controller wins: the component's own, then its father's, and so on up. With none the
// result is S_FALSE, which SUCCEEDED accepts, so callers must test the pointer.
HRESULT QORCAfrComponent::GetController(QORICAfrComponentController*& controller) {
  controller = nullptr;
  for (QORCAfrComponent* c = this; c; c = c->_father)
    if (c->_controller) {
      controller = c->_controller.Get();
      controller->AddRef();
      return S_OK;
    }
  return S_FALSE;
}

// Appends depth first, a form item's own properties before those of its children, which fixes the
// order in the view. Attached components are not visited, only children.
void QORCAfrComponent::CollectView(std::vector<QORBaseUnknown_var>& displayed) {
  if (IsFormItem() && _object) {
    if (QORICAfrElementBehaviors_var behaviors = QORQueryInterface<QORICAfrElementBehaviors>(_object.Get())) {
      QORListValQORString names;
      if (SUCCEEDED(behaviors->GetDisplayedProperties(names)))
        for (const QORString& n : names) {
          QORBaseUnknown* value = nullptr;
          // A property that reads as null has nothing to display and is skipped. Otherwise the
          // reference obtained by the read moves into displayed.
          if (SUCCEEDED(QORAfrPropertyBundle::GetObjectProperty(_object.Get(), n, value)) && value)
            displayed.push_back(QORBaseUnknown_var::Adopt(value));
        }
    }
  }
  for (QORSmartPtr<QORCAfrComponent>& c : _children) c->CollectView(displayed);
}

// Builds the collection at the first request and returns the same object afterwards, until
// RefreshView or ForgetViewsUp drops it. The caller gets a reference, so a view it holds survives
// that drop but is no longer updated.
HRESULT QORCAfrComponent::QueryView(QORBaseUnknown*& view) {
  ++_viewQueries;
  if (!_view) {
    std::vector<QORBaseUnknown_var> displayed;
    CollectView(displayed);
    QORSYPCollection* collection = new QORSYPCollection();
    for (QORBaseUnknown_var& d : displayed) collection->Add(d);
    _view = QORBaseUnknown_var::Adopt(collection);
  }
  view = _view.Get();
  view->AddRef();
  return S_OK;
}

// Drops this component's cache only, and the next QueryView rebuilds it. Ancestors keep theirs,
// unlike with ForgetViewsUp.
HRESULT QORCAfrComponent::RefreshView() {
  ++_viewRefreshes;
  _view.Reset();
  return S_OK;
}

HRESULT QORCAfrComponent::Update() {
  ++_updates;
  return S_OK;
}

HRESULT QORCAfrComponent::Show() {
  ++_shows;
  if (g_presenter) g_presenter->WindowShown(this);
  return S_OK;
}

HRESULT QORCAfrComponent::AttachComponent(QORICAfrComponent* component, int placement) {
  QORCAfrComponent* c = component ? QORSysDynamicCast<QORCAfrComponent>(component->GetImpl()) : nullptr;
  if (!c) return E_INVALIDARG;
  // One value for the whole window: that of the latest call, not one per attached component.
  _lastPlacement = placement;
  auto it = std::find_if(_attached.begin(), _attached.end(),
                         [c](const QORSmartPtr<QORCAfrComponent>& a) { return a.Get() == c; });
  // Attaching again moves the component to the end: with A, B, C attached, attaching A gives B, C,
  // A. The caller's reference must keep it alive between the erase and the new entry.
  if (it != _attached.end()) _attached.erase(it);
  _attached.emplace_back(c);
  NotifyChanged(this);
  return S_OK;
}

// Goes down the whole subtree, since a window can be a child element as well as a root. The
// presenter is not told; QORCAfrDeleteComponent does that afterwards.
void QORCAfrComponent::DetachEverywhere(QORCAfrComponent* component) {
  _attached.erase(std::remove_if(_attached.begin(), _attached.end(),
                                 [component](const QORSmartPtr<QORCAfrComponent>& a) { return a.Get() == component; }),
                  _attached.end());
  for (QORSmartPtr<QORCAfrComponent>& c : _children) c->DetachEverywhere(component);
}

HRESULT QORCAfrComponent::PresentAsDisplayModesTab() {
  ++_alternative;
  return S_OK;
}

// The pointers carry no reference: they hold good only while the components stay attached or are
// referenced elsewhere.
std::vector<QORICAfrComponent*> QORCAfrComponent::GetAttachedComponents() const {
  std::vector<QORICAfrComponent*> out;
  for (const QORSmartPtr<QORCAfrComponent>& a : _attached) out.push_back(a.Get());
  return out;
}

// The names in this table must match the strings announced by the setters and child methods above,
// such as "Visibility" and "HasChildFlag", or a listener cannot relate an announcement to its
// property. HasChildFlag and Name are read-only: the first follows from the children, the second
// is set through SetIdentity.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QORCAfrComponent)
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT_WITH(QORCAfrComponent, Visibility, "bool", GetVisibilityFlag, SetVisibilityFlag)
  QOR_SYP_PROPERTY_INT(QORCAfrComponent, ContentVisibleFlag)
  QOR_SYP_PROPERTY_INT_RO_WITH(QORCAfrComponent, HasChildFlag, "bool", GetHasChildFlag)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING_RO_WITH(QORCAfrComponent, Name, GetNameText)
  QOR_SYP_PROPERTY_STRING(QORCAfrComponent, Title)
  QOR_SYP_PROPERTY_STRING(QORCAfrComponent, IconName)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORCAfrComponent), nullptr)

