// Routed events are made here and kept for the life of the process.
#include "QORSYPEventFactory.h"

#include "QORCheck.h"

#include <mutex>
#include <vector>

namespace {
// Every event made, so that events stay reachable (and are not reported as leaks) after the
// factory that made them is gone.
struct EventStore {
  std::mutex mutex;
  std::vector<QORSYPEvent*> events;
};
EventStore& Store() {
  static EventStore* store = new EventStore();
  return *store;
}
}  // namespace

QORSYPEvent* QORSYPEventFactory::NewEvent(const char* name, int routingStrategy, QORMetaObject* argsMeta,
                                          QORMetaObject* ownerMeta) {
  if (!name || !*name) {
    Check_Pointer_Failed__("i_pName", "a routed event needs a name", __FILE__, __LINE__);
    return nullptr;
  }
  QORSYPEvent* event = new QORSYPEvent(name, routingStrategy, argsMeta, ownerMeta, this);
  {
    EventStore& s = Store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.events.push_back(event);
  }
  ++_count;
  return event;
}
