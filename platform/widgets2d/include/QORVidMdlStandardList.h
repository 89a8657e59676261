// QORVidMdlStandardList: the toolkit's plain list model: an ordered list of item objects that views show one row each.
#pragma once

#include "QORCallbackManager.h"
#include "QORObjectMacros.h"
#include "QORVar.h"

#include <vector>

// Items are any objects (a view shows each through a row template whose templated object is the
// item). The list holds one reference on each item from Append to its removal or the list's
// destruction. Rows are 0-based. Every change is announced on the list itself with
// QORVID_MODEL_CHANGED (no notification), after the list is consistent again, so a view can
// bring its rows in step from inside the callback.
class QORVidMdlStandardList : public QORCallbackManager {
  QOR_DECLARE_CLASS(QORVidMdlStandardList)

 public:
  static const QORCallbackEvent QORVID_MODEL_CHANGED;

  QORVidMdlStandardList();

  // Appends item as the last row, taking a reference of its own: S_OK; E_INVALIDARG for null.
  // An item may be appended more than once; each row holds its own reference.
  HRESULT Append(QORBaseUnknown* item);
  // Inserts item before row (GetRowCount() appends): S_OK; E_INVALIDARG for null or a row
  // outside 0..GetRowCount().
  HRESULT InsertAt(int row, QORBaseUnknown* item);
  // Removes a row and releases its reference: S_OK; E_INVALIDARG outside 0..GetRowCount()-1.
  HRESULT RemoveItem(int row);
  // Removes every row; S_FALSE (and no announcement) when there was none.
  HRESULT RemoveAll();

  int GetRowCount() const { return static_cast<int>(_items.size()); }
  // Borrowed; null outside 0..GetRowCount()-1.
  QORBaseUnknown* GetItem(int row) const;
  // The first row whose item is object (compared through GetImpl), -1 when none.
  int IndexOf(QORBaseUnknown* object) const;

 protected:
  ~QORVidMdlStandardList() override;

 private:
  void Changed();
  std::vector<QORBaseUnknown_var> _items;
};
