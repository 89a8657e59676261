// Introspection adapters: properties, events and handlers by name, and property announcements.
#include "QORSYPIntrospectableAdapter.h"

#include "QORCheck.h"
#include "QORSYPDefaultIntrospectableExtension.h"

#include <algorithm>
#include <new>

// Serves an object's properties, events and handlers by name through its introspection meta-class,
// and tells listeners when a property changes. Lookups by name go through GetSYPMetaClass, which
// caches the meta-class found for the object's class, and the results are applied to the
// implementation that GetImpl returns. The static methods find an object's adapter by memo or by
// query, and Attach makes a default extension where there is none. Announcements and removals
// share the listener lists, so a removal only marks its listener and leaves the erasing to a later
// sweep.
QOR_IMPLEMENT_CLASS(QORSYPIntrospectableAdapter, QORBaseUnknown, "QORIntrospection")

QORSYPIntrospectableAdapter::QORSYPIntrospectableAdapter() = default;

QORSYPIntrospectableAdapter::~QORSYPIntrospectableAdapter() = default;

namespace {
// Whose memo an object's remembered adapter is.
const char kAdapterMemo = 0;
}  // namespace

QORSYPMetaClass* QORSYPIntrospectableAdapter::GetSYPMetaClass() {
  // A meta-class set on this adapter wins over one found by class.
  if (_meta) return _meta;
  QORBaseUnknown* impl = GetImpl();
  const QORMetaObject* cls = impl->GetMetaObject();
  // The cached answer holds only while the class and both counters are unchanged: a meta-class
  // published later may belong to a nearer class than the one found before.
  if (_classMeta.meta && _classMeta.forClass == cls &&
      _classMeta.dictionaryGeneration == QORObjectDictionary::GetGeneration() &&
      _classMeta.publishedGeneration == QORSYPMetaClass::GetPublishedGeneration())
    return _classMeta.meta;
  // A null result is stored too but not reused, because the test above wants a meta-class, so the
  // search runs again on the next call.
  QORSYPMetaClass* meta = QORSYPMetaClass::ForObject(impl);
  // Read after the lookup, which may itself build meta-classes.
  _classMeta = ClassMeta{cls, QORObjectDictionary::GetGeneration(), QORSYPMetaClass::GetPublishedGeneration(), meta};
  return meta;
}

// Remembers the last property found together with its meta-class, so that repeated access to one
// name skips the walk along the base classes. A miss leaves the remembered property in place.
const QORSYPProperty* QORSYPIntrospectableAdapter::Property(const QORUnicodeString& name) {
  QORSYPMetaClass* meta = GetSYPMetaClass();
  if (!meta) return nullptr;
  // A property once found stays the first of its name: bases resolved later come after it.
  if (_lastProperty && _lastPropertyMeta == meta && QORSameShortText(_lastProperty->GetNameView(), name.str())) return _lastProperty;
  const QORSYPProperty* p = meta->FindProperty(name.ConvertToChar());
  if (p) {
    _lastPropertyMeta = meta;
    _lastProperty = p;
  }
  return p;
}

HRESULT QORSYPIntrospectableAdapter::GetProperty(const QORUnicodeString& name, QORBaseUnknown*& value) {
  // Cleared first, so that the caller gets null when the name is unknown.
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
  // Emptied before the lookup, so that E_FAIL comes with an empty list and not with old names.
  names.RemoveAll();
  QORSYPMetaClass* meta = GetSYPMetaClass();
  if (!meta) return E_FAIL;
  meta->GetPropertyNames(names);
  return S_OK;
}

// Returns the cookie that RemovePropertyListener takes, or 0 for an empty name or a missing
// callback. The name is not checked against the meta-class, so a listener can wait for a name that
// no property has.
QORSYPPropertyListenerCookie QORSYPIntrospectableAdapter::AddPropertyListener(const QORUnicodeString& name,
                                                                              QORSYPPropertyListener listener) {
  if (name.IsEmpty() || !listener) return 0;
  PropertyListeners* group = FindListeners(name.str());
  if (!group) {
    // Groups are allocated one by one because a callback may add a listener for another property:
    // the vector may then grow, but the group being announced stays where it is.
    _listeners.push_back(std::make_unique<PropertyListeners>());
    group = _listeners.back().get();
    group->property = QORUnicodeString(name.str());
  }
  group->listeners.push_back(std::make_unique<Listener>(Listener{++_nextCookie, std::move(listener), true}));
  return _nextCookie;
}

HRESULT QORSYPIntrospectableAdapter::RemovePropertyListener(QORSYPPropertyListenerCookie cookie) {
  for (auto& group : _listeners) {
    for (auto& l : group->listeners) {
      if (l->alive && l->cookie == cookie) {
        // Marked and not erased, since an announcement further up the stack may be walking this
        // list. A second removal with the same cookie finds no live listener and gives S_FALSE.
        l->alive = false;
        ++_dead;
        Compact();
        return S_OK;
      }
    }
  }
  return S_FALSE;
}

int QORSYPIntrospectableAdapter::GetPropertyListenerCount(const QORUnicodeString& name) const {
  const PropertyListeners* group = FindListeners(name.str());
  if (!group) return 0;
  // Listeners removed during an announcement may still be in the list, so only live ones count.
  return static_cast<int>(std::count_if(group->listeners.begin(), group->listeners.end(),
                                        [](const std::unique_ptr<Listener>& l) { return l->alive; }));
}

// Erases dead listeners, then the groups left without any. It frees objects that a running
// announcement points to, so it must not run during one.
void QORSYPIntrospectableAdapter::Sweep() {
  _dead = 0;
  for (auto& group : _listeners)
    std::erase_if(group->listeners, [](const std::unique_ptr<Listener>& l) { return !l->alive; });
  std::erase_if(_listeners, [](const std::unique_ptr<PropertyListeners>& g) { return g->listeners.empty(); });
}

HRESULT QORSYPIntrospectableAdapter::DispatchModifyProperty(const QORUnicodeString& name, int flag) {
  return Announce(name.str(), flag, GetImpl());
}

// Calls the live listeners of one property in the order they were added. Having no listeners is a
// success, and only an empty name is an error.
HRESULT QORSYPIntrospectableAdapter::Announce(std::string_view name, int flag, QORBaseUnknown* impl) {
  if (name.empty()) return E_INVALIDARG;
  PropertyListeners* group = FindListeners(name);
  if (!group) return S_OK;
  // A listener may drop the last reference to the object, and the adapter with it.
  const bool keep = impl->GetRefCount() > 0;
  // An object with no references left is already being destroyed; adding and dropping one would
  // destroy it again.
  if (keep) impl->AddRef();
  // Listeners added during the announcement lie past end; removed ones are only marked dead
  // until the outermost announcement compacts the lists.
  ++_dispatching;
  for (size_t i = 0, end = group->listeners.size(); i < end; ++i) {
    Listener* l = group->listeners[i].get();
    // Tested just before each call, so a listener that an earlier callback removed is not called
    // any more.
    if (l->alive) l->callback(this, group->property, flag);
  }
  --_dispatching;
  Compact();
  // The adapter may go together with the object here, so its members must not be touched after
  // this.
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

// The nearest class in the base chain that has entries supplies the functions used to add, remove
// and dispatch handlers.
const QORSYPRoutedEventEntries* QORSYPIntrospectableAdapter::Entries() {
  QORSYPMetaClass* meta = GetSYPMetaClass();
  return meta ? meta->FindRoutedEventEntries() : nullptr;
}

// Returns 0 both when no class has entries and when the entries lack this function.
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
  return AdapterOf(impl);
}

// Finds the adapter of an implementation, first in its memo and then by query. The caller gets no
// reference of its own, as the one from the query is dropped here. The object must have a
// reference left when this is called.
QORSYPIntrospectableAdapter* QORSYPIntrospectableAdapter::AdapterOf(QORBaseUnknown* impl) {
  const QORMetaObject* cls = impl->GetMetaObject();
  const unsigned generation = QORObjectDictionary::GetGeneration();
  if (QORBaseUnknown* known = impl->GetMemo(&kAdapterMemo, cls, generation))
    return static_cast<QORSYPIntrospectableAdapter*>(known);
  void* out = nullptr;
  if (impl->QueryInterface(QORISYPIntrospectable::GetIID(), &out) != S_OK || !out) return nullptr;
  QORBaseUnknown* served = static_cast<QORBaseUnknown*>(out);
  QORSYPIntrospectableAdapter* adapter = QORSysDynamicCast<QORSYPIntrospectableAdapter>(served);
  served->Release();
  // Remembered only when it is the object or bound to it, so it lives as long as the object;
  // the query may have bound it, which forgot the memo before this sets it.
  if (adapter && adapter->GetImpl() == impl)
    impl->SetMemo(&kAdapterMemo, cls, QORObjectDictionary::GetGeneration(), static_cast<QORBaseUnknown*>(adapter));
  return adapter;
}

// Gives an object an adapter that uses meta. Only an implementation with a reference left is
// accepted, not an extension. An adapter already there is returned, and takes meta only if it has
// no meta-class of its own.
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

// Announces a change for callers that hold the object and not its adapter; file and line go into
// the failure report. A missing object or adapter is reported and gives E_FAIL, while an object
// being destroyed gives S_FALSE without a report.
HRESULT QORSYPIntrospectableAdapter::DispatchModifyPropertyOn(QORBaseUnknown* object, QORSYPPropertyNameView name,
                                                              const char* file, int line) {
  if (!object) {
    CheckFailure__("Bad Introspectable implementation!", "", file, line);
    return E_FAIL;
  }
  // An object remembers its adapter only when it is the implementation itself, so a memo found
  // on it spares asking for the implementation.
  QORBaseUnknown* impl = object;
  QORBaseUnknown* known =
      object->GetMemo(&kAdapterMemo, object->GetMetaObject(), QORObjectDictionary::GetGeneration());
  if (!known) impl = object->GetImpl();
  // Has to come before AdapterOf, whose query would add and drop a reference on a dying object.
  if (impl->GetRefCount() == 0) return S_FALSE;
  QORSYPIntrospectableAdapter* adapter = known ? static_cast<QORSYPIntrospectableAdapter*>(known) : AdapterOf(impl);
  if (!adapter) {
    CheckFailure__("Bad Introspectable implementation!", "", file, line);
    return E_FAIL;
  }
  return adapter->Announce(name.View(), 1, impl);
}
