// The objects waiting for the end of the transaction, released in the order they were handed.
#include "QORCleaner.h"

#include "QORBaseUnknown.h"

#include <deque>
#include <unordered_set>

namespace {
struct QORCleanerState {
  std::deque<QORBaseUnknown*> queue;
  std::unordered_set<const QORBaseUnknown*> pending;  // what the queue holds, for the duplicate test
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
  if (!s.pending.insert(object).second) return;
  s.queue.push_back(object);
}

bool QORCleaner::IsPending(const QORBaseUnknown* object) { return object && State().pending.count(object) > 0; }

int QORCleaner::GetPendingCount() { return static_cast<int>(State().queue.size()); }

int QORCleaner::ReleasePending() {
  QORCleanerState& s = State();
  int released = 0;
  while (!s.queue.empty()) {
    // Out of the queue before the release, so that the object's destruction may hand over
    // others, or the same object again when it survives (a fresh hand-over).
    QORBaseUnknown* object = s.queue.front();
    s.queue.pop_front();
    s.pending.erase(object);
    object->Release();
    ++released;
  }
  return released;
}
