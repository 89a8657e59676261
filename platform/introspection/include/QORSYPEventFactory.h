// QORSYPEventFactory: makes routed events; toolkits and classes each own one.
#pragma once

#include "QORSYPEvent.h"

#include <atomic>

class QORSYPEventFactory {
 public:
  QORSYPEventFactory() = default;
  QORSYPEventFactory(const QORSYPEventFactory&) = delete;
  QORSYPEventFactory& operator=(const QORSYPEventFactory&) = delete;
  virtual ~QORSYPEventFactory() = default;

  // A new event named name, routed by routingStrategy (QORSYPRoutingStrategy), carrying
  // arguments of argsMeta, declared by ownerMeta. Every call makes a new event; callers keep it
  // (QORSYPEventSlot) so that a class has one event per name. The event outlives the factory.
  // Null, with the pointer check "i_pName", when name is null or empty.
  virtual QORSYPEvent* NewEvent(const char* name, int routingStrategy, QORMetaObject* argsMeta,
                                QORMetaObject* ownerMeta);

  // How many events this factory has made.
  int GetEventCount() const { return _count.load(); }

 private:
  std::atomic<int> _count{0};
};
