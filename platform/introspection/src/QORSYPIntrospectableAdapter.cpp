// Introspection adapters: properties, events and handlers by name, and property announcements.
#include "QORSYPIntrospectableAdapter.h"

#include "QORCheck.h"
#include "QORSYPDefaultIntrospectableExtension.h"

#include <algorithm>
#include <new>

QOR_IMPLEMENT_CLASS(QORSYPIntrospectableAdapter, QORBaseUnknown, "QORIntrospection")

QORSYPIntrospectableAdapter::QORSYPIntrospectableAdapter() = default;

QORSYPIntrospectableAdapter::~QORSYPIntrospectableAdapter() = default;

QORSYPMetaClass* QORSYPIntrospectableAdapter::GetSYPMetaClass() {
  return _meta ? _meta : QORSYPMetaClass::ForObject(GetImpl());
}

const QORSYPProperty* QORSYPIntrospectableAdapter::Property(const QORUnicodeString& name) {
  QORSYPMetaClass* meta = GetSYPMetaClass();
  return meta ? meta->FindProperty(name.ConvertToChar()) : nullptr;
}

HRESULT QORSYPIntrospectableAdapter::GetProperty(const QORUnicodeString& name, QORBaseUnknown*& value) {
  value = nullptr;
  const QORSYPProperty* p = Property(name);
  if (!p) return E_INVALIDARG;
  return p->GetValue(GetImpl(), value);
}

HRESULT QORSYPIntrospectableAdapter::SetProperty(const QORUnicodeString& name, QORBaseUnknown* value) {
  const QORSYPProperty* p = Property(name);
  if (!p) return E_INVALIDARG;
  return p->SetValue(GetImpl(), value);
}

bool QORSYPIntrospectableAdapter::ContainsProperty(const QORUnicodeString& name) { return Property(name) != nullptr; }

HRESULT QORSYPIntrospectableAdapter::GetPropertyNames(QORListValQORUnicodeString& names) {
  names.RemoveAll();
  QORSYPMetaClass* meta = GetSYPMetaClass();
  if (!meta) return E_FAIL;
  meta->GetPropertyNames(names);
  return S_OK;
}

QORSYPPropertyListenerCookie QORSYPIntrospectableAdapter::AddPropertyListener(const QORUnicodeString& name,
                                                                              QORSYPPropertyListener listener) {
  if (name.IsEmpty() || !listener) return 0;
  auto entry = std::make_shared<Listener>(Listener{++_nextCookie, name.str(), std::move(listener), true});
  _listeners.push_back(entry);
  return entry->cookie;
}

HRESULT QORSYPIntrospectableAdapter::RemovePropertyListener(QORSYPPropertyListenerCookie cookie) {
  for (auto& l : _listeners) {
    if (l->alive && l->cookie == cookie) {
      l->alive = false;
      Compact();
      return S_OK;
    }
  }
  return S_FALSE;
}

int QORSYPIntrospectableAdapter::GetPropertyListenerCount(const QORUnicodeString& name) const {
  return static_cast<int>(std::count_if(_listeners.begin(), _listeners.end(), [&](const std::shared_ptr<Listener>& l) {
    return l->alive && l->property == name.str();
  }));
}

void QORSYPIntrospectableAdapter::Compact() {
  if (_dispatching) return;
  _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(),
                                  [](const std::shared_ptr<Listener>& l) { return !l->alive; }),
                   _listeners.end());
}

HRESULT QORSYPIntrospectableAdapter::DispatchModifyProperty(const QORUnicodeString& name, int flag) {
  if (name.IsEmpty()) return E_INVALIDARG;
  // A listener may drop the last reference to the object, and the adapter with it.
  QORBaseUnknown* impl = GetImpl();
  const bool keep = impl->GetRefCount() > 0;
  if (keep) impl->AddRef();
  // Listeners added during the announcement lie past end; removed ones are only marked dead
  // until the outermost announcement compacts the list.
  ++_dispatching;
  for (size_t i = 0, end = _listeners.size(); i < end; ++i) {
    std::shared_ptr<Listener> l = _listeners[i];
    if (l->alive && l->property == name.str()) l->callback(this, name, flag);
  }
  --_dispatching;
  Compact();
  if (keep) impl->Release();
  return S_OK;
}

QORSYPEvent* QORSYPIntrospectableAdapter::FindEvent(const QORUnicodeString& name) {
  QORSYPMetaClass* meta = GetSYPMetaClass();
  return meta ? meta->FindEvent(name.ConvertToChar()) : nullptr;
}

QORSYPEventHandlerFactory QORSYPIntrospectableAdapter::FindEventHandlerFactory(const QORUnicodeString& name) {
  QORSYPMetaClass* meta = GetSYPMetaClass();
  return meta ? meta->FindEventHandlerFactory(name.ConvertToChar()) : nullptr;
}

QORSYPEventHandler* QORSYPIntrospectableAdapter::CreateEventHandler(const QORUnicodeString& name) {
  QORSYPEventHandlerFactory factory = FindEventHandlerFactory(name);
  return factory ? factory(GetImpl()) : nullptr;
}

const QORSYPRoutedEventEntries* QORSYPIntrospectableAdapter::Entries() {
  QORSYPMetaClass* meta = GetSYPMetaClass();
  return meta ? meta->FindRoutedEventEntries() : nullptr;
}

int QORSYPIntrospectableAdapter::AddHandler(QORSYPEvent* event, QORSYPEventHandler* handler, int flags) {
  const QORSYPRoutedEventEntries* e = Entries();
  return e && e->AddHandler ? e->AddHandler(GetImpl(), event, handler, flags) : 0;
}

int QORSYPIntrospectableAdapter::RemoveHandler(QORSYPEvent* event, QORSYPEventHandler* handler) {
  const QORSYPRoutedEventEntries* e = Entries();
  return e && e->RemoveHandler ? e->RemoveHandler(GetImpl(), event, handler) : 0;
}

int QORSYPIntrospectableAdapter::Dispatch(QORSYPEventArgs* args) {
  const QORSYPRoutedEventEntries* e = Entries();
  return e && e->Dispatch ? e->Dispatch(GetImpl(), args) : 0;
}

QORSYPIntrospectableAdapter* QORSYPIntrospectableAdapter::GetAdapter(QORBaseUnknown* object) {
  if (!object) return nullptr;
  QORBaseUnknown* impl = object->GetImpl();
  // A query adds and drops a reference, which would destroy a dying object a second time.
  if (impl->GetRefCount() == 0) return nullptr;
  void* out = nullptr;
  if (impl->QueryInterface(QORISYPIntrospectable::GetIID(), &out) != S_OK || !out) return nullptr;
  QORBaseUnknown* served = static_cast<QORBaseUnknown*>(out);
  QORSYPIntrospectableAdapter* adapter = QORSysDynamicCast<QORSYPIntrospectableAdapter>(served);
  served->Release();
  return adapter;
}

QORSYPIntrospectableAdapter* QORSYPIntrospectableAdapter::Attach(QORBaseUnknown* object, QORSYPMetaClass* meta) {
  if (!object || object->GetImpl() != object || object->GetRefCount() == 0) return nullptr;
  if (QORSYPIntrospectableAdapter* adapter = GetAdapter(object)) {
    if (meta && !adapter->_meta) adapter->_meta = meta;
    return adapter;
  }
  QORSYPDefaultIntrospectableExtension* extension = new (std::nothrow) QORSYPDefaultIntrospectableExtension(object);
  if (!extension) return nullptr;
  extension->SetSYPMetaClass(meta);
  object->AttachBound(QORSYPDefaultIntrospectableExtension::MetaObject(), nullptr, extension);
  return extension;
}

HRESULT QORSYPIntrospectableAdapter::DispatchModifyPropertyOn(QORBaseUnknown* object, const QORUnicodeString& name,
                                                              const char* file, int line) {
  if (object && object->GetImpl()->GetRefCount() == 0) return S_FALSE;
  QORSYPIntrospectableAdapter* adapter = GetAdapter(object);
  if (!adapter) {
    CheckFailure__("Bad Introspectable implementation!", "", file, line);
    return E_FAIL;
  }
  return adapter->DispatchModifyProperty(name, 1);
}
