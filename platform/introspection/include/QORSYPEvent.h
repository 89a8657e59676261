// QORSYPEvent: a routed event, identified by its owner class and its name.
#pragma once

#include "QORMetaObject.h"

#include <string>

class QORSYPEventFactory;

// How a raised event travels along its route (QORSYPEventPathBuilder): from the outermost
// object in towards the source, from the source outwards, or to the source alone.
enum QORSYPRoutingStrategy : int {
  QORSYPRoutingTunnel = 0,
  QORSYPRoutingBubble = 1,
  QORSYPRoutingDirect = 2
};

// Made by a QORSYPEventFactory and never destroyed: classes keep their events in static
// getters, and events are compared by identity, so one event lives for the whole process.
class QORSYPEvent {
 public:
  QORSYPEvent(const QORSYPEvent&) = delete;
  QORSYPEvent& operator=(const QORSYPEvent&) = delete;

  const char* GetName() const { return _name.c_str(); }
  int GetRoutingStrategy() const { return _routing; }
  // Meta-class of the arguments that the event carries (QORSYPEventArgs or a class derived from it).
  QORMetaObject* GetArgsMetaObject() const { return _argsMeta; }
  // Meta-class of the class that declares the event.
  QORMetaObject* GetOwnerMetaObject() const { return _ownerMeta; }
  // The owner's class name, "" when the event was made without owner.
  const char* GetOwnerClassName() const;
  // The factory that made the event.
  const QORSYPEventFactory* GetFactory() const { return _factory; }

 private:
  friend class QORSYPEventFactory;
  QORSYPEvent(const char* name, int routing, QORMetaObject* argsMeta, QORMetaObject* ownerMeta,
              const QORSYPEventFactory* factory);
  ~QORSYPEvent() = default;

  std::string _name;
  int _routing;
  QORMetaObject* _argsMeta;
  QORMetaObject* _ownerMeta;
  const QORSYPEventFactory* _factory;
};
