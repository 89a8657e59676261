// The pallet expander: title, items, single item, child window visibility and its double click, its collection and presenter ties, and its meta-class builder.
#include "QOR3DAppPalletExpander.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"

// Keeps the state of an expander control and announces changes to its title, items, single item
// and child window visibility by property name. As a collection it forwards each call to the items
// object it was given, and as a presenter it holds one child. The meta-class builder at the end
// exposes the same properties and the double-click handler by name, so the names there and in the
// setters' dispatches have to agree.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppPalletExpander, QORVidCtl)
QOR3DAPP_REGISTER_BUILDER(QOR3DAppPalletExpander)
QOR3DAPP_REGISTER_TIE(QORISYPCollection, QOR3DAppPalletExpander)
QOR3DAPP_REGISTER_TIE(QORISYPPresenter, QOR3DAppPalletExpander)

QOR3DAppPalletExpander::QOR3DAppPalletExpander()
    : QORVidCtl(), _expanderMainTitle(""), _childWindowVisibility(false) {
  SetTemplateName(QORUnicodeString("Default"));
  SetCustomStyle(QORUnicodeString("QOR3DAppPalletExpander.sypstyle"), QORUnicodeString("Default"),
                 QORUnicodeString(""));
}

QOR3DAppPalletExpander::~QOR3DAppPalletExpander() {
  // Clear empties the collection itself, not just this control's hold on it, so another holder of
  // the same collection sees it emptied too. It must come before the Reset.
  if (_spItems) _spItems->Clear();
  _pSingleItem.Reset();
  _spItems.Reset();
  _spChild.Reset();
}

// Level 0 names this class's own resource and higher levels climb the base classes: level 1 asks
// QORVidCtl for its level 0.
QORString QOR3DAppPalletExpander::GetResourceFilename(int level) const {
  if (level > 0) return QORVidCtl::GetResourceFilename(level - 1);
  return QORString("QOR3DAppPalletExpander");
}

// Null drops the current items. An object that is not a collection is ignored and the old items
// stay.
void QOR3DAppPalletExpander::SetItems(QORBaseUnknown* items) {
  QORISYPCollection_var collection;
  if (items) {
    collection = QORQueryInterface<QORISYPCollection>(items);
    if (!collection) return;
  }
  // Setting the same collection again, or null when there is none, raises no change event.
  if (collection.Get() == _spItems.Get()) return;
  _spItems = collection;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Items");
}

void QOR3DAppPalletExpander::SetSingleItem(QORVidWidget* item) {
  // Compared as presenters: two handles on one presented object are the same item.
  QORISYPPresenter_var next = item ? QORQueryInterface<QORISYPPresenter>(item) : QORISYPPresenter_var();
  QORVidWidget* held = _pSingleItem.Peek();
  QORISYPPresenter_var current = held ? QORQueryInterface<QORISYPPresenter>(held) : QORISYPPresenter_var();
  // Requiring the same handle here covers null over null, yet lets through two different items
  // that both lack a presenter and so compare equal as null.
  if (next.Get() == current.Get() && item == held) return;
  // A different handle on the presenter already shown changes nothing, so the held handle is kept.
  if (next && next.Get() == current.Get()) return;
  _pSingleItem.Set(item);
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "SingleItem");
}

// Any nonzero value counts as visible. The event is dispatched even when the value stays the same.
void QOR3DAppPalletExpander::SetChildWindowVisibility(int visible) {
  _childWindowVisibility = visible != 0;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "ChildWindowVisibility");
}

void QOR3DAppPalletExpander::SetExpanderMainTitle(const QORUnicodeString& title) {
  _expanderMainTitle = title;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "ExpanderMainTitle");
}

// Each double click flips the visibility and announces it as the setter does; sender and arguments
// are not used.
void QOR3DAppPalletExpander::DoubleClickCB(QORBaseUnknown*, QORSYPEventArgs*) {
  _childWindowVisibility = !_childWindowVisibility;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "ChildWindowVisibility");
}

// A null child, or one that is not a presenter, leaves the control without a child. No property
// event is raised, unlike in the setters above.
void QOR3DAppPalletExpander::SetChild(const QORBaseUnknown_var& child) {
  QORISYPPresenter_var presenter = child ? QORQueryInterface<QORISYPPresenter>(child.Get()) : QORISYPPresenter_var();
  if (child && _spChild && presenter.Get() == _spChild.Get()) return;
  _spChild = presenter;
}

QORBaseUnknown_var QOR3DAppPalletExpander::GetChild() { return QORBaseUnknown_var(_spChild.Get()); }

QORBaseUnknown_var QOR3DAppPalletExpander::GetItem(int index) {
  return _spItems ? _spItems->GetItem(index) : QORBaseUnknown_var();
}
int QOR3DAppPalletExpander::GetCount() { return _spItems ? _spItems->GetCount() : 0; }
// Without items, the changing calls return 1, which SUCCEEDED accepts, so a caller that must know
// whether anything was added has to compare with S_OK.
HRESULT QOR3DAppPalletExpander::Add(const QORBaseUnknown_var& item) { return _spItems ? _spItems->Add(item) : 1; }
HRESULT QOR3DAppPalletExpander::Remove(const QORBaseUnknown_var& item) {
  return _spItems ? _spItems->Remove(item) : 1;
}
HRESULT QOR3DAppPalletExpander::Clear() { return _spItems ? _spItems->Clear() : 1; }
HRESULT QOR3DAppPalletExpander::Insert(int index, const QORBaseUnknown_var& item) {
  return _spItems ? _spItems->Insert(index, item) : 1;
}
HRESULT QOR3DAppPalletExpander::RemoveAt(int index) { return _spItems ? _spItems->RemoveAt(index) : 1; }
HRESULT QOR3DAppPalletExpander::Move(int from, int to) { return _spItems ? _spItems->Move(from, to) : 1; }
int QOR3DAppPalletExpander::Contains(const QORBaseUnknown_var& item) {
  return _spItems ? _spItems->Contains(item) : 0;
}

namespace {
QORBaseUnknown* GetItemsProperty(QORBaseUnknown* object) {
  QOR3DAppPalletExpander* e = QORSYPCastTarget<QOR3DAppPalletExpander>(object, __FILE__, __LINE__);
  QORBaseUnknown* items = e ? e->GetItems() : nullptr;
  // The added reference belongs to the caller, who has to release it.
  if (items) items->AddRef();
  return items;
}
HRESULT SetItemsProperty(QORBaseUnknown* object, QORBaseUnknown* value) {
  QOR3DAppPalletExpander* e = QORSYPCastTarget<QOR3DAppPalletExpander>(object, __FILE__, __LINE__);
  if (!e) return E_FAIL;
  // SetItems ignores a non-collection silently, so the check is made here first to report E_FAIL.
  // Null passes and clears the items.
  if (value && !QORQueryInterface<QORISYPCollection>(value)) return E_FAIL;
  e->SetItems(value);
  return S_OK;
}
}  // namespace

// Items goes through the function pair above, whose setter can refuse a value. The last argument
// names the base class and has to follow any change of base.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppPalletExpander)
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_BOOL(QOR3DAppPalletExpander, ChildWindowVisibility)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QOR3DAppPalletExpander, ExpanderMainTitle)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_ROW("Items", "QORISYPCollection", "", 1, &GetItemsProperty, &SetItemsProperty)
  QOR_SYP_PROPERTY_OBJECT(QOR3DAppPalletExpander, SingleItem, QORVidWidget)
QOR_SYP_PROPERTIES_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QOR3DAppPalletExpander, DoubleClickCB, QORSYPEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppPalletExpander), "QORVidCtl")
