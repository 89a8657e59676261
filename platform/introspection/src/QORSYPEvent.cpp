// Routed events.
#include "QORSYPEvent.h"

// Stores what describes one routed event, and gives an empty owner class name when no owner
// meta-object was passed.
QORSYPEvent::QORSYPEvent(const char* name, int routing, QORMetaObject* argsMeta, QORMetaObject* ownerMeta,
                         const QORSYPEventFactory* factory)
    : _name(name), _routing(routing), _argsMeta(argsMeta), _ownerMeta(ownerMeta), _factory(factory) {}

const char* QORSYPEvent::GetOwnerClassName() const { return _ownerMeta ? _ownerMeta->GetClassName() : ""; }
