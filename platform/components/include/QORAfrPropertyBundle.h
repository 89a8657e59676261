// QORAfrPropertyBundle: reading and writing the named properties of component objects through their introspection.
#pragma once

#include "QORBaseUnknown.h"
#include "QORString.h"

// object is any introspectable object (a component, an element's object). Each call answers
// what the introspection answers (QORISYPIntrospectable::GetProperty / SetProperty): E_FAIL
// for a null object or one without introspection, E_INVALIDARG for an unknown property, ...
class QORAfrPropertyBundle {
 public:
  static HRESULT SetQORUnicodeStringProperty(QORBaseUnknown* object, const QORString& name,
                                             const QORUnicodeString& value);
  static HRESULT GetQORUnicodeStringProperty(QORBaseUnknown* object, const QORString& name, QORUnicodeString& value);
  static HRESULT SetIntProperty(QORBaseUnknown* object, const QORString& name, int value);
  static HRESULT GetIntProperty(QORBaseUnknown* object, const QORString& name, int& value);
  // The value object is the caller's; the property takes its own reference when it keeps it.
  static HRESULT SetObjectProperty(QORBaseUnknown* object, const QORString& name, QORBaseUnknown* value);
  // The value with a reference for the caller (null for none).
  static HRESULT GetObjectProperty(QORBaseUnknown* object, const QORString& name, QORBaseUnknown*& value);
};
