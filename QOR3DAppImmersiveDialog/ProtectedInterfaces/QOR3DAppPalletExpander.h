// QOR3DAppPalletExpander: a collapsible section of the pallet: a title, an item collection or a single item, and a child window that a double click shows or hides.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORISYPCollection.h"
#include "QORISYPPresenter.h"
#include "QORSYPEventArgs.h"
#include "QORVidCtl.h"
#include "QORWeakRef.h"

// Styles instantiate it by name; its look is the template "Default" of
// "QOR3DAppPalletExpander.sypstyle". It serves QORISYPCollection, forwarded to its "Items"
// collection, and QORISYPPresenter, over SetChild and GetChild.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppPalletExpander : public QORVidCtl {
  QOR_DECLARE_CLASS(QOR3DAppPalletExpander)

 public:
  QOR3DAppPalletExpander();

  QORString GetResourceFilename(int level) const override;

  // Borrowed.
  QORISYPCollection* GetItems() const { return _spItems.Get(); }
  // Null, or an object serving QORISYPCollection (others are ignored); announced when it changes.
  void SetItems(QORBaseUnknown* items);
  // Borrowed, and followed weakly: null once the item is gone.
  QORVidWidget* GetSingleItem() const { return _pSingleItem.Peek(); }
  void SetSingleItem(QORVidWidget* item);
  int GetChildWindowVisibility() const { return _childWindowVisibility ? 1 : 0; }
  void SetChildWindowVisibility(int visible);
  const QORUnicodeString& GetExpanderMainTitle() const { return _expanderMainTitle; }
  void SetExpanderMainTitle(const QORUnicodeString& title);

  void DoubleClickCB(QORBaseUnknown* sender, QORSYPEventArgs* args);

  void SetChild(const QORBaseUnknown_var& child) override;
  QORBaseUnknown_var GetChild() override;

  // QORISYPCollection, forwarded to "Items".
  QORBaseUnknown_var GetItem(int index);
  int GetCount();
  HRESULT Add(const QORBaseUnknown_var& item);
  HRESULT Remove(const QORBaseUnknown_var& item);
  HRESULT Clear();
  HRESULT Insert(int index, const QORBaseUnknown_var& item);
  HRESULT RemoveAt(int index);
  HRESULT Move(int from, int to);
  int Contains(const QORBaseUnknown_var& item);

 protected:
  ~QOR3DAppPalletExpander() override;

 private:
  QORUnicodeString _expanderMainTitle;
  bool _childWindowVisibility;
  QORISYPPresenter_var _spChild;
  QORISYPCollection_var _spItems;
  QORSysWeakRef<QORVidWidget> _pSingleItem;
};
