// The property bundle: named properties of component objects read and written through their introspection, boxed by kind.
#include "QORAfrPropertyBundle.h"

#include "QORBoxingOf.h"
#include "QORISYPIntrospectable.h"

namespace {
// Reads and writes named properties of an object through its QORISYPIntrospectable interface, with
// plain values carried as boxes. The typed setters box the value and pass it to SetBoxed; the
// typed getters fetch a box with GetBoxed and unbox it. Object properties need no box, since the
// value is itself a QORBaseUnknown. A null object, or one without the interface, gives E_FAIL
// before a property is looked up.
QORISYPIntrospectable_var Introspect(QORBaseUnknown* object) {
  return object ? QORQueryInterface<QORISYPIntrospectable>(object->GetImpl()) : QORISYPIntrospectable_var();
}

// Takes over the caller's reference on box: held releases it on the E_FAIL path too, so callers
// pass a fresh box and do not release it.
HRESULT SetBoxed(QORBaseUnknown* object, const QORString& name, QORBaseUnknown* box) {
  QORBaseUnknown_var held = QORBaseUnknown_var::Adopt(box);
  QORISYPIntrospectable_var i = Introspect(object);
  if (!i) return E_FAIL;
  return i->SetProperty(QORUnicodeString(name.str()), box);
}

HRESULT GetBoxed(QORBaseUnknown* object, const QORString& name, QORBaseUnknown_var& value) {
  QORISYPIntrospectable_var i = Introspect(object);
  if (!i) return E_FAIL;
  QORBaseUnknown* v = nullptr;
  const HRESULT hr = i->GetProperty(QORUnicodeString(name.str()), v);
  // Adopted whatever hr says, so a reference left in v is released even when the read failed.
  value = QORBaseUnknown_var::Adopt(v);
  return hr;
}
}  // namespace

HRESULT QORAfrPropertyBundle::SetQORUnicodeStringProperty(QORBaseUnknown* object, const QORString& name,
                                                          const QORUnicodeString& value) {
  return SetBoxed(object, name, QORBoxingOfQORUnicodeString::Box(value));
}

HRESULT QORAfrPropertyBundle::GetQORUnicodeStringProperty(QORBaseUnknown* object, const QORString& name,
                                                          QORUnicodeString& value) {
  QORBaseUnknown_var v;
  const HRESULT hr = GetBoxed(object, name, v);
  if (FAILED(hr)) return hr;
  return QORBoxingOfQORUnicodeString::Unbox(v.Get(), value);
}

HRESULT QORAfrPropertyBundle::SetIntProperty(QORBaseUnknown* object, const QORString& name, int value) {
  return SetBoxed(object, name, QORBoxingOfint::Box(value));
}

HRESULT QORAfrPropertyBundle::GetIntProperty(QORBaseUnknown* object, const QORString& name, int& value) {
  QORBaseUnknown_var v;
  const HRESULT hr = GetBoxed(object, name, v);
  if (FAILED(hr)) return hr;
  return QORBoxingOfint::Unbox(v.Get(), value);
}

// Does not go through SetBoxed, which would adopt value: here the caller keeps its reference.
HRESULT QORAfrPropertyBundle::SetObjectProperty(QORBaseUnknown* object, const QORString& name, QORBaseUnknown* value) {
  QORISYPIntrospectable_var i = Introspect(object);
  if (!i) return E_FAIL;
  return i->SetProperty(QORUnicodeString(name.str()), value);
}

HRESULT QORAfrPropertyBundle::GetObjectProperty(QORBaseUnknown* object, const QORString& name, QORBaseUnknown*& value) {
  value = nullptr;
  QORBaseUnknown_var v;
  const HRESULT hr = GetBoxed(object, name, v);
  // Detach passes the reference on to the caller, who must release it.
  value = v.Detach();
  return hr;
}
