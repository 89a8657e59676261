// The plain collection: its items, held with a reference each.
#include "QORSYPCollection.h"

#include <algorithm>

// Keeps an ordered list of counted references, in which one object may stand at several places.
// Add is an Insert at the end, and Insert refuses null, so no slot holds a null item. Calls that
// find nothing to act on or get an index out of range answer S_FALSE and leave the list as it was.
QOR_IMPLEMENT_CLASS(QORSYPCollection, QORISYPCollection, "QORIntrospection")

QORSYPCollection::QORSYPCollection() = default;
QORSYPCollection::~QORSYPCollection() = default;

QORBaseUnknown_var QORSYPCollection::GetItem(int index) {
  if (index < 0 || index >= GetCount()) return QORBaseUnknown_var();
  return _items[static_cast<size_t>(index)];
}

int QORSYPCollection::GetCount() { return static_cast<int>(_items.size()); }

HRESULT QORSYPCollection::Add(const QORBaseUnknown_var& item) { return Insert(GetCount(), item); }

HRESULT QORSYPCollection::Remove(const QORBaseUnknown_var& item) {
  // Compares pointers and takes the first match only; a later duplicate stays. A null item matches
  // nothing.
  auto it = std::find_if(_items.begin(), _items.end(),
                         [&](const QORBaseUnknown_var& i) { return item && i.Get() == item.Get(); });
  if (it == _items.end()) return S_FALSE;
  // Kept until the erase is over: releasing the last reference may run arbitrary code.
  QORBaseUnknown_var kept = *it;
  _items.erase(it);
  return S_OK;
}

HRESULT QORSYPCollection::Clear() {
  std::vector<QORBaseUnknown_var> gone;
  // The list is already empty when the references drop at return, so code run by a last release
  // sees no half-cleared list.
  gone.swap(_items);
  return gone.empty() ? S_FALSE : S_OK;
}

HRESULT QORSYPCollection::Insert(int index, const QORBaseUnknown_var& item) {
  // An index equal to the count is allowed and appends.
  if (!item || index < 0 || index > GetCount()) return S_FALSE;
  _items.insert(_items.begin() + index, item);
  return S_OK;
}

HRESULT QORSYPCollection::RemoveAt(int index) {
  if (index < 0 || index >= GetCount()) return S_FALSE;
  QORBaseUnknown_var kept = _items[static_cast<size_t>(index)];
  _items.erase(_items.begin() + index);
  return S_OK;
}

HRESULT QORSYPCollection::Move(int from, int to) {
  if (from < 0 || from >= GetCount() || to < 0 || to >= GetCount()) return S_FALSE;
  if (from == to) return S_OK;
  QORBaseUnknown_var item = _items[static_cast<size_t>(from)];
  _items.erase(_items.begin() + from);
  // The target index counts in the shortened list: moving 0 to 2 in A, B, C leaves B, C, then
  // gives B, C, A.
  _items.insert(_items.begin() + to, item);
  return S_OK;
}

int QORSYPCollection::Contains(const QORBaseUnknown_var& item) {
  if (!item) return 0;
  return std::any_of(_items.begin(), _items.end(), [&](const QORBaseUnknown_var& i) { return i.Get() == item.Get(); })
             ? 1
             : 0;
}
