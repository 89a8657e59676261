// QORVidCtlCollection: a control that shows a collection of items, each placed by the layout constraints it is given.
#pragma once

#include "QORISYPCollection.h"
#include "QORList.h"
#include "QORVidCtl.h"
#include "QORVidLayConstraints.h"

#include <algorithm>
#include <map>

// The items are any objects; those that are widgets are also shown as the control's children,
// in the order of the items. Each item gets the constraints that CreateLayoutConstraints makes
// for it when it is appended (none by default), kept as long as it stays.
//
// The control serves QORISYPCollection through a tie over its own members, so that a template
// fills it as any collection; GetItems gives the item list itself. While the event dispatch
// flag is 0 (1 at construction) the control raises no ItemsChanged event; otherwise each change
// of the items raises it (bubbling, QORSYPEventArgs).
//
// Seen by styles through the meta-class "QORVidCtlCollection" (base "QORVidCtl"): Items (read
// only, QORISYPCollection), EventDispatchEnabledFlag (int, "bool"); event ItemsChanged.
class QORVidCtlCollection : public QORVidCtl {
  QOR_DECLARE_CLASS(QORVidCtlCollection)

 public:
  explicit QORVidCtlCollection(QORCommand* father = nullptr, const QORString& name = QORString(""));

  static QORSYPEvent* ItemsChanged();

  // Borrowed; the control's own list, never null.
  QORISYPCollection* GetItems() const;

  // The collection's operations, in this order; S_OK when done, S_FALSE when refused (null
  // item; an item already there is not appended twice).
  virtual HRESULT Append(const QORBaseUnknown_var& item);
  virtual HRESULT AppendList(const QORListValQORBaseUnknown_var& items);
  virtual HRESULT Remove(const QORBaseUnknown_var& item);
  virtual int Contains(const QORBaseUnknown_var& item);
  // New constraints for an item being appended, one reference the caller's; null for none.
  virtual QORVidLayConstraints* CreateLayoutConstraints(const QORBaseUnknown_var& item);

  // Borrowed; null when the item has none or is not an item.
  QORVidLayConstraints* GetItemConstraints(const QORBaseUnknown_var& item) const;

  int GetEventDispatchEnabledFlag() const { return _dispatchEnabled; }
  void SetEventDispatchEnabledFlag(int enabled);

  // The tie's forwarding targets (QORISYPCollection).
  QORBaseUnknown_var GetItem(int index);
  int GetCount();
  HRESULT Add(const QORBaseUnknown_var& item) { return Append(item); }
  HRESULT Clear();
  HRESULT Insert(int index, const QORBaseUnknown_var& item);
  HRESULT RemoveAt(int index);
  HRESULT Move(int from, int to);

 protected:
  ~QORVidCtlCollection() override;

 private:
  void ItemsDidChange();
  void Show(QORBaseUnknown* item, int index);
  void Hide(QORBaseUnknown* item);

  QORSmartPtr<QORISYPCollection> _items;
  std::map<QORBaseUnknown*, QORSmartPtr<QORVidLayConstraints>> _constraints;
  int _dispatchEnabled = 1;
};
