// QORWeakOwnerList: items registered under owners whose life the list follows weakly (the viewer's 2D pick targets, a viewpoint's pick sources).
#pragma once

#include "QORBaseUnknown.h"
#include "QORTypes.h"
#include "QORVar.h"
#include "QORWeakRef.h"

#include <algorithm>
#include <utility>
#include <vector>

// An item is valid while its owner lives; an owner that died is no longer listed, and its entry
// is dropped at the next Add or Remove. One entry per owner.
template <class T>
class QORWeakOwnerList {
 public:
  using Entry = std::pair<QORSmartPtr<QORBaseUnknown>, T>;

  // S_OK; S_FALSE, the first item kept, when owner is listed already; E_FAIL for a null owner.
  HRESULT Add(QORBaseUnknown* owner, T item) {
    if (!owner) return E_FAIL;
    std::erase_if(_entries, [](const Held& h) { return h.owner.IsNull(); });
    for (const Held& h : _entries)
      if (h.owner.Peek() == owner) return S_FALSE;
    _entries.push_back({QORBaseUnknown_WR(owner), item});
    return S_OK;
  }
  // S_OK when owner was listed, S_FALSE otherwise.
  HRESULT Remove(QORBaseUnknown* owner) {
    if (!owner) return S_FALSE;
    const bool listed = std::any_of(_entries.begin(), _entries.end(), [owner](const Held& h) { return h.owner.Peek() == owner; });
    std::erase_if(_entries, [owner](const Held& h) { return h.owner.IsNull() || h.owner.Peek() == owner; });
    return listed ? S_OK : S_FALSE;
  }
  int GetCount() const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [](const Held& h) { return !h.owner.IsNull(); }));
  }
  // The living entries in the order they were added, each owner held by the copy, so that the
  // caller may run code that changes the list or lets an owner go.
  std::vector<Entry> GetLiving() const {
    std::vector<Entry> living;
    GetLiving(living);
    return living;
  }
  // The same into living (emptied first), whose room a caller keeps from call to call.
  void GetLiving(std::vector<Entry>& living) const {
    living.clear();
    living.reserve(_entries.size());
    for (const Held& h : _entries)
      if (QORBaseUnknown* owner = h.owner.Peek()) living.emplace_back(QORSmartPtr<QORBaseUnknown>(owner), h.item);
  }

 private:
  struct Held {
    QORBaseUnknown_WR owner;
    T item;
  };
  std::vector<Held> _entries;
};
