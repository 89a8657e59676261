// QORSYPEventSlot: the one event of a class's static event getter, made on first use.
#pragma once

#include "QORSYPEventFactory.h"

#include <atomic>
#include <mutex>

// Kept in a function-local static of the getter, so that its own construction is thread-safe:
//
//   QORSYPEvent* QORFoo::Changed() {
//     static QORSYPEventSlot slot;
//     return slot.Get(QORFooToolkit::GetEventFactory(), "Changed", QORSYPRoutingBubble,
//                     QORSYPEventArgs::MetaObject(), QORFoo::MetaObject(), __FILE__, __LINE__);
//   }
class QORSYPEventSlot {
 public:
  QORSYPEventSlot() = default;
  QORSYPEventSlot(const QORSYPEventSlot&) = delete;
  QORSYPEventSlot& operator=(const QORSYPEventSlot&) = delete;

  // The slot's event; the first call that is given a factory makes it, under the slot's lock,
  // and every later call returns it whatever factory it is given. Without a factory and before
  // the event exists: the pointer check "pEventFactory" (with file and line) and null; a later
  // call tries again.
  QORSYPEvent* Get(QORSYPEventFactory* factory, const char* name, int routingStrategy, QORMetaObject* argsMeta,
                   QORMetaObject* ownerMeta, const char* file, int line);

  // The event if it was made, without making it.
  QORSYPEvent* Peek() const { return _event.load(std::memory_order_acquire); }

 private:
  std::atomic<QORSYPEvent*> _event{nullptr};
  std::mutex _mutex;
};
