// The objects waiting for the end of the transaction, released in the order they were handed.
#include "QORCleaner.h"

#include "QORBaseUnknown.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {
// What the queue holds, for the duplicate test: an open-addressed table of the pointers, kept
// between transactions, so that handing an object over each step allocates nothing once the
// table has grown to the transaction's size.
class QORCleanerPendingSet {
 public:
  // False when object is there already.
  bool Insert(const QORBaseUnknown* object) {
    if ((_count + 1) * 2 > _slots.size()) Grow();
    std::size_t i = SlotOf(object);
    for (; _slots[i]; i = Next(i))
      if (_slots[i] == object) return false;
    _slots[i] = object;
    ++_count;
    return true;
  }
  bool Contains(const QORBaseUnknown* object) const {
    if (_slots.empty()) return false;
    for (std::size_t i = SlotOf(object); _slots[i]; i = Next(i))
      if (_slots[i] == object) return true;
    return false;
  }
  void Erase(const QORBaseUnknown* object) {
    if (_slots.empty()) return;
    std::size_t i = SlotOf(object);
    while (_slots[i] != object) {
      if (!_slots[i]) return;
      i = Next(i);
    }
    // Linear probing without tombstones: the entries after the hole move back when their own
    // slot does not lie between the hole and them, so that each stays reachable from its slot.
    for (std::size_t j = Next(i); _slots[j]; j = Next(j)) {
      const std::size_t home = SlotOf(_slots[j]);
      const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
      if (stays) continue;
      _slots[i] = _slots[j];
      i = j;
    }
    _slots[i] = nullptr;
    --_count;
  }

 private:
  std::size_t SlotOf(const QORBaseUnknown* object) const {
    // Objects are aligned: the low bits say nothing, a multiplicative mix spreads the rest.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object));
    return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 17) & (_slots.size() - 1);
  }
  std::size_t Next(std::size_t i) const { return (i + 1) & (_slots.size() - 1); }
  void Grow() {
    std::vector<const QORBaseUnknown*> old(_slots.empty() ? 64 : _slots.size() * 2, nullptr);
    old.swap(_slots);
    _count = 0;
    for (const QORBaseUnknown* object : old)
      if (object) Insert(object);
  }

  std::vector<const QORBaseUnknown*> _slots;
  std::size_t _count = 0;
};

struct QORCleanerState {
  // Released from head on; emptied once all are released, keeping its room.
  std::vector<QORBaseUnknown*> queue;
  std::size_t head = 0;
  QORCleanerPendingSet pending;
};
// Never destroyed: objects still waiting when the process ends stay reachable, and no
// release runs after other statics are gone.
QORCleanerState& State() {
  static QORCleanerState* state = new QORCleanerState();
  return *state;
}
}  // namespace

void QORCleaner::DeleteOnTransactionEnd(QORBaseUnknown* object) {
  if (!object) return;
  QORCleanerState& s = State();
  if (!s.pending.Insert(object)) return;
  s.queue.push_back(object);
}

bool QORCleaner::IsPending(const QORBaseUnknown* object) { return object && State().pending.Contains(object); }

int QORCleaner::GetPendingCount() {
  const QORCleanerState& s = State();
  return static_cast<int>(s.queue.size() - s.head);
}

int QORCleaner::ReleasePending() {
  QORCleanerState& s = State();
  int released = 0;
  while (s.head < s.queue.size()) {
    // Out of the queue before the release, so that the object's destruction may hand over
    // others, or the same object again when it survives (a fresh hand-over); those go to the
    // back of the queue, which may move it, hence the index.
    QORBaseUnknown* object = s.queue[s.head++];
    s.pending.Erase(object);
    object->Release();
    ++released;
  }
  s.queue.clear();
  s.head = 0;
  return released;
}
