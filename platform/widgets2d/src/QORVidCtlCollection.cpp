// The collection control: its items, their widgets and constraints, its collection tie and its meta-class builder.
#include "QORVidCtlCollection.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPCollection.h"
#include "QORSYPEventSlot.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVidRoutedEvent.h"

// Keeps an ordered list of objects and shows those that are widgets as children, in the order of
// the list. The list in _items is the reference: a change is made there first, then Show or Hide
// brings the children into line, and ItemsChanged follows unless dispatch is switched off. Layout
// constraints are kept beside the list, keyed by the item's address. Methods that change the list
// answer S_FALSE when nothing changed.
QOR_IMPLEMENT_CLASS(QORVidCtlCollection, QORVidCtl, "QORWidgets2D")

QORVidCtlCollection::QORVidCtlCollection(QORCommand* father, const QORString& name)
    : QORVidCtl(father, name), _items(QORSmartPtr<QORISYPCollection>::Adopt(new QORSYPCollection())) {}

QORVidCtlCollection::~QORVidCtlCollection() = default;

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidCtlCollection, ItemsChanged, QORSYPEventArgs)

QORISYPCollection* QORVidCtlCollection::GetItems() const { return _items.Get(); }

void QORVidCtlCollection::ItemsDidChange() {
  if (_dispatchEnabled) DispatchNewEvent(ItemsChanged());
}

void QORVidCtlCollection::Show(QORBaseUnknown* item, int index) {
  QORVidWidget* widget = QORSysDynamicCast<QORVidWidget>(item);
  // Other objects are valid items too; they stay in the list without being shown.
  if (!widget) return;
  // Widgets are shown in the order of the items; count the widgets before this one.
  int position = 0;
  // The item must already stand at index in _items. With widget A, a non-widget and widget B in
  // the list, B at index 2 gets child position 1.
  for (int i = 0; i < index; ++i)
    if (QORVidWidget* w = QORSysDynamicCast<QORVidWidget>(_items->GetItem(i).Get()); w && w->GetFather() == this)
      ++position;
  InsertChild(widget, std::min(position, GetChildWidgetCount()));
}

void QORVidCtlCollection::Hide(QORBaseUnknown* item) {
  // The key is a bare address, so the entry must go with the item; a later object at the same
  // address would otherwise find the old constraints.
  _constraints.erase(item);
  if (QORVidWidget* widget = QORSysDynamicCast<QORVidWidget>(item)) RemoveChild(widget);
}

HRESULT QORVidCtlCollection::Append(const QORBaseUnknown_var& item) { return Insert(GetCount(), item); }

HRESULT QORVidCtlCollection::AppendList(const QORListValQORBaseUnknown_var& items) {
  HRESULT hr = S_FALSE;
  // Null items and duplicates are skipped. One accepted item is enough for S_OK, and accepted
  // items raise their own ItemsChanged.
  for (const QORBaseUnknown_var& item : items)
    if (Append(item) == S_OK) hr = S_OK;
  return hr;
}

HRESULT QORVidCtlCollection::Remove(const QORBaseUnknown_var& item) {
  if (!item || !_items->Contains(item)) return S_FALSE;
  QORSmartPtr<QORVidCtlCollection> self(this);
  // The argument may refer to a variable that the removal changes; this copy keeps the object
  // alive until Hide is done with it.
  QORBaseUnknown_var kept = item;
  _items->Remove(item);
  Hide(kept.Get());
  ItemsDidChange();
  return S_OK;
}

int QORVidCtlCollection::Contains(const QORBaseUnknown_var& item) { return _items->Contains(item); }

// No constraints by default, so Insert stores no entry. A non-null result is adopted by Insert,
// which takes over the reference.
QORVidLayConstraints* QORVidCtlCollection::CreateLayoutConstraints(const QORBaseUnknown_var&) { return nullptr; }

// Returns a borrowed pointer that lasts no longer than the item's entry, or null when there is
// none.
QORVidLayConstraints* QORVidCtlCollection::GetItemConstraints(const QORBaseUnknown_var& item) const {
  auto it = _constraints.find(item.Get());
  return it == _constraints.end() ? nullptr : it->second.Get();
}

void QORVidCtlCollection::SetEventDispatchEnabledFlag(int enabled) {
  enabled = enabled ? 1 : 0;
  QOR_SYP_CHANGE_PROPERTY(this, _dispatchEnabled, enabled, "EventDispatchEnabledFlag");
}

QORBaseUnknown_var QORVidCtlCollection::GetItem(int index) { return _items->GetItem(index); }

int QORVidCtlCollection::GetCount() { return _items->GetCount(); }

HRESULT QORVidCtlCollection::Clear() {
  if (GetCount() == 0) return S_FALSE;
  QORSmartPtr<QORVidCtlCollection> self(this);
  // Works on _items directly and from the end, so that a single ItemsChanged covers the whole
  // clearing instead of one for each item.
  while (GetCount() > 0) {
    QORBaseUnknown_var item = _items->GetItem(GetCount() - 1);
    _items->RemoveAt(GetCount() - 1);
    Hide(item.Get());
  }
  ItemsDidChange();
  return S_OK;
}

HRESULT QORVidCtlCollection::Insert(int index, const QORBaseUnknown_var& item) {
  // An index equal to the count appends. Duplicates are refused because removal and constraints
  // identify an item by the object, not by its position.
  if (!item || _items->Contains(item) || index < 0 || index > GetCount()) return S_FALSE;
  QORSmartPtr<QORVidCtlCollection> self(this);
  if (_items->Insert(index, item) != S_OK) return S_FALSE;
  // Stored before Show, so the constraints can already be found when the widget becomes a child.
  if (QORVidLayConstraints* c = CreateLayoutConstraints(item))
    _constraints[item.Get()] = QORSmartPtr<QORVidLayConstraints>::Adopt(c);
  Show(item.Get(), index);
  ItemsDidChange();
  return S_OK;
}

HRESULT QORVidCtlCollection::RemoveAt(int index) {
  QORBaseUnknown_var item = GetItem(index);
  return item ? Remove(item) : S_FALSE;
}

HRESULT QORVidCtlCollection::Move(int from, int to) {
  QORBaseUnknown_var item = GetItem(from);
  if (!item || _items->Move(from, to) != S_OK) return S_FALSE;
  if (QORVidWidget* widget = QORSysDynamicCast<QORVidWidget>(item.Get())) {
    // RemoveChild is used rather than Hide, which would also erase the item's constraints; a move
    // has to keep them.
    RemoveChild(widget);
    // The position is counted in the reordered list: when A, B, C has become B, C, A, widget A at
    // index 2 comes after two widgets.
    Show(widget, to);
  }
  ItemsDidChange();
  return S_OK;
}

namespace {
QORBaseUnknown* GetItemsObject(QORBaseUnknown* object) {
  QORVidCtlCollection* c = QORSYPCastTarget<QORVidCtlCollection>(object, __FILE__, __LINE__);
  if (!c) return nullptr;
  QORBaseUnknown* items = c->GetItems();
  // The caller receives its own reference and has to release it.
  if (items) items->AddRef();
  return items;
}
}  // namespace

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidCtlCollection)
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_BOOL(QORVidCtlCollection, EventDispatchEnabledFlag)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_ROW("Items", "QORISYPCollection", "", 0, &GetItemsObject, nullptr)
QOR_SYP_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR_SYP_EVENT(QORVidCtlCollection, ItemsChanged)
QOR_SYP_EVENTS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidCtlCollection), "QORVidCtl")

namespace {
typedef TIEQORISYPCollection<QORVidCtlCollection> TIEQORISYPCollectionQORVidCtlCollection;
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidCtlCollectionSYPMetaClassBuilder",
                              &fctCreateQORVidCtlCollectionSYPMetaClassBuilder);
  // The tie lets code that asks for QORISYPCollection work on the control itself, so its changes
  // go through the methods above and keep the children in step.
  QORFillDictionary::Register(
      QORVidCtlCollection::MetaObject(), QORISYPCollection::MetaObject(),
      &QORCreateTIE<TIEQORISYPCollectionQORVidCtlCollection, QORISYPCollection, QORVidCtlCollection>, nullptr, 1);
  return true;
}();
}  // namespace
