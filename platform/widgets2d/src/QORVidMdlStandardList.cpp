// The plain list model: its items, their references, and the announcement of each change.
#include "QORVidMdlStandardList.h"

QOR_IMPLEMENT_CLASS(QORVidMdlStandardList, QORCallbackManager, "QORWidgets2D")

const QORCallbackEvent QORVidMdlStandardList::QORVID_MODEL_CHANGED = "QORVidMdlStandardList_Changed";

QORVidMdlStandardList::QORVidMdlStandardList() = default;

QORVidMdlStandardList::~QORVidMdlStandardList() = default;

HRESULT QORVidMdlStandardList::Append(QORBaseUnknown* item) { return InsertAt(GetRowCount(), item); }

HRESULT QORVidMdlStandardList::InsertAt(int row, QORBaseUnknown* item) {
  if (!item || row < 0 || row > GetRowCount()) return E_INVALIDARG;
  _items.emplace(_items.begin() + row, item);
  Changed();
  return S_OK;
}

HRESULT QORVidMdlStandardList::RemoveItem(int row) {
  if (row < 0 || row >= GetRowCount()) return E_INVALIDARG;
  // The item may be the last thing keeping a listener alive: it goes after the list is in step.
  QORBaseUnknown_var removed = _items[row];
  _items.erase(_items.begin() + row);
  Changed();
  return S_OK;
}

HRESULT QORVidMdlStandardList::RemoveAll() {
  if (_items.empty()) return S_FALSE;
  std::vector<QORBaseUnknown_var> removed;
  removed.swap(_items);
  Changed();
  return S_OK;
}

QORBaseUnknown* QORVidMdlStandardList::GetItem(int row) const {
  return row >= 0 && row < GetRowCount() ? _items[row].Get() : nullptr;
}

int QORVidMdlStandardList::IndexOf(QORBaseUnknown* object) const {
  if (!object) return -1;
  QORBaseUnknown* impl = object->GetImpl();
  for (int i = 0; i < GetRowCount(); ++i)
    if (_items[i]->GetImpl() == impl) return i;
  return -1;
}

void QORVidMdlStandardList::Changed() { DispatchCallbacks(QORVID_MODEL_CHANGED); }
