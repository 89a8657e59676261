// The rows a meta-class builder declares: properties, routed events, handler methods, and the
// routed-event entry points of a class.
#pragma once

#include "QORBaseUnknown.h"
#include "QORString.h"

class QORSYPEvent;
class QORSYPEventArgs;
class QORSYPEventHandler;

// Property adapters. Every adapter takes the implementation object whose property it reads or
// writes (it casts it to its class, QORSYPCastTarget). Three kinds, one per property list:
// - int rows (SetProperties_int) pass the value as an int: the getter widens the class's typed
//   getter, the setter hands the value to the typed setter (its low byte for "bool" rows);
// - QORUnicodeString rows (SetProperties_QORUnicodeString) copy the string both ways;
// - rows of the general list (SetProperties, any type named by text) pass boxed values: the
//   getter returns a new box (QORBoxingOf) or, for object-typed properties, the object, with
//   one reference that the caller releases (null for "no value"); the setter unboxes and calls
//   the typed setter only when unboxing succeeds, returning S_OK then and E_FAIL otherwise.
typedef int (*QORSYPIntGetter)(QORBaseUnknown* object);
typedef void (*QORSYPIntSetter)(QORBaseUnknown* object, int value);
typedef QORUnicodeString (*QORSYPUnicodeStringGetter)(QORBaseUnknown* object);
typedef void (*QORSYPUnicodeStringSetter)(QORBaseUnknown* object, const QORUnicodeString& value);
typedef QORBaseUnknown* (*QORSYPBoxedGetter)(QORBaseUnknown* object);
typedef HRESULT (*QORSYPBoxedSetter)(QORBaseUnknown* object, QORBaseUnknown* value);

// One property row, in the builder's field order: the name, an empty string, the type name, 0,
// the sub-type name ("bool" on integer rows that are booleans, else ""), the access flag (1 with
// a setter, 0 for a read-only property), the getter, the setter (null for a read-only property)
// and 0. A property is writable exactly when its row has a setter.
template <class Getter, class Setter>
struct QORSYPPropertyRowOf {
  const char* name;
  const char* category;
  const char* typeName;
  int reserved;
  const char* subTypeName;
  int access;
  Getter getter;
  Setter setter;
  int reserved2;
};
typedef QORSYPPropertyRowOf<QORSYPIntGetter, QORSYPIntSetter> QORSYPPropertyRow_int;
typedef QORSYPPropertyRowOf<QORSYPUnicodeStringGetter, QORSYPUnicodeStringSetter> QORSYPPropertyRow_QORUnicodeString;
typedef QORSYPPropertyRowOf<QORSYPBoxedGetter, QORSYPBoxedSetter> QORSYPPropertyRow;

// A routed event of the class: its name and the class's static getter of the event.
typedef QORSYPEvent* (*QORSYPEventGetter)();
struct QORSYPEventRow {
  const char* name;
  QORSYPEventGetter getter;
};

// A handler method: its name, the meta-class of the arguments it accepts, and the factory that
// makes a handler bound to a given object (one reference, the caller's; null on failure).
typedef QORSYPEventHandler* (*QORSYPEventHandlerFactory)(QORBaseUnknown* i_pObj);
struct QORSYPEventHandlerRow {
  const char* name;
  QORMetaObject* argsMeta;
  QORSYPEventHandlerFactory factory;
};

// The routed-event entry points of a class that holds handlers itself (its "AddHandler",
// "RemoveHandler" and "Dispatch"), given to CreateMetaClass. Each takes the implementation
// object and returns the member's result (0 for failure). QORSYPRoutedEventEntriesOf<Class>
// writes them for a class with members of these names.
struct QORSYPRoutedEventEntries {
  int (*AddHandler)(QORBaseUnknown* object, QORSYPEvent* event, QORSYPEventHandler* handler, int flags);
  int (*RemoveHandler)(QORBaseUnknown* object, QORSYPEvent* event, QORSYPEventHandler* handler);
  int (*Dispatch)(QORBaseUnknown* object, QORSYPEventArgs* args);
};
