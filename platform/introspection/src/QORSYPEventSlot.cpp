// The once-made event of a static event getter.
#include "QORSYPEventSlot.h"

#include "QORCheck.h"

// Makes an event on the first successful call and returns that same one afterwards, without taking
// the lock.
QORSYPEvent* QORSYPEventSlot::Get(QORSYPEventFactory* factory, const char* name, int routingStrategy,
                                  QORMetaObject* argsMeta, QORMetaObject* ownerMeta, const char* file, int line) {
  if (QORSYPEvent* made = _event.load(std::memory_order_acquire)) return made;
  std::lock_guard<std::mutex> lock(_mutex);
  // Another thread may have stored the event while this one waited for the lock.
  if (QORSYPEvent* made = _event.load(std::memory_order_relaxed)) return made;
  if (!factory) {
    Check_Pointer_Failed__("pEventFactory", "", file, line);
    return nullptr;
  }
  QORSYPEvent* event = factory->NewEvent(name, routingStrategy, argsMeta, ownerMeta);
  // A null from the factory leaves the slot empty, so the next call tries again.
  _event.store(event, std::memory_order_release);
  return event;
}
