// Introspection meta-classes: the registry by class name, lookups along the base classes.
#include "QORSYPMetaClass.h"

#include "QORCheck.h"
#include "QORSYPIntrospectableAdapter.h"

#include <cstring>
#include <unordered_map>

namespace {
// Guarded by om_guard; meta-classes are never freed, so pointers handed out stay valid.
std::unordered_map<std::string, QORSYPMetaClass*>& Registry() {
  // The map is never destroyed, so lookups still work while static objects are torn down at exit.
  static auto* registry = new std::unordered_map<std::string, QORSYPMetaClass*>();
  return *registry;
}
// Finds only what is already published and runs no builder. The caller holds om_guard.
QORSYPMetaClass* Lookup(const char* className) {
  auto& r = Registry();
  auto it = r.find(className);
  return it == r.end() ? nullptr : it->second;
}
// Base chains are short; a longer one is a loop that a bad base name made.
constexpr int kMaxDepth = 64;
}  // namespace

QORSYPMetaClass::QORSYPMetaClass(const char* className, const char* namespaceName, const char* namespacePrefix)
    : _className(className ? className : ""),
      _namespaceName(namespaceName ? namespaceName : ""),
      _namespacePrefix(namespacePrefix ? namespacePrefix : "") {}

// Goes up with each publication; adapters compare it to tell whether a cached lookup is still
// current.
std::atomic<unsigned> QORSYPMetaClass::s_published_{0};

// The first meta-class of a name wins. On true the registry keeps it for good; on false it still
// belongs to the caller.
bool QORSYPMetaClass::Publish(QORSYPMetaClass* meta) {
  om_guard guard;
  if (Lookup(meta->GetClassName())) return false;
  Registry().emplace(meta->_className, meta);
  // Raised after the insertion, so that whoever sees the new count can also find the new entry.
  s_published_.fetch_add(1, std::memory_order_acq_rel);
  return true;
}

// Runs no builder, so null may just mean that the class has not been built yet.
QORSYPMetaClass* QORSYPMetaClass::Find(const char* className) {
  if (!className || !*className) return nullptr;
  om_guard guard;
  return Lookup(className);
}

QORSYPMetaClass* QORSYPMetaClass::ForName(const char* className) {
  if (!className || !*className) return nullptr;
  // Under the lock from the lookup to the end of the build, so that two threads asking for
  // the same class run its builder once.
  om_guard guard;
  if (QORSYPMetaClass* meta = Lookup(className)) return meta;
  // For a class named Panel the dictionary is asked for PanelSYPMetaClassBuilder.
  const std::string builderName = std::string(className) + "SYPMetaClassBuilder";
  // The builder is wanted for its side effect of publishing the meta-class, so the object is
  // released at once. Publish takes om_guard again on this thread, which therefore has to be
  // re-entrant.
  if (QORBaseUnknown* builder = QORObjectDictionary::CreateObject(builderName.c_str())) builder->Release();
  return Lookup(className);
}

QORSYPMetaClass* QORSYPMetaClass::ForObject(QORBaseUnknown* object) {
  if (!object) return nullptr;
  // Goes from the object's own class towards the root, so the nearest class with a meta-class
  // answers for classes that have none.
  for (const QORMetaObject* m = object->GetImpl()->GetMetaObject(); m; m = m->GetBaseMetaObject())
    if (QORSYPMetaClass* meta = ForName(m->GetClassName())) return meta;
  return nullptr;
}

QORBaseUnknown* QORSYPMetaClass::InstantiateByName(const char* className) {
  QORSYPMetaClass* meta = ForName(className);
  return meta ? meta->Instantiate() : nullptr;
}

// Resolves the base by name on first need. Null means that there is no base, that it cannot be
// found yet, or that it was refused as a loop.
QORSYPMetaClass* QORSYPMetaClass::GetBaseClass() const {
  if (QORSYPMetaClass* base = _base.load(std::memory_order_acquire)) return base;
  if (_baseClassName.empty()) return nullptr;
  om_guard guard;
  // The refusal is remembered, so a loop is reported once and not walked again.
  if (_baseRefused) return nullptr;
  // Not cached while missing: the base's builder may be registered by a library loaded later.
  QORSYPMetaClass* base = ForName(_baseClassName.c_str());
  if (!base) return nullptr;
  int depth = 0;
  // If Panel names View as its base and View names Panel, the walk for Panel starts at View and
  // meets Panel in the second step, so the base is refused. The depth limit catches loops that do
  // not pass through this class: step 65 is refused.
  for (const QORSYPMetaClass* m = base; m; m = m->_baseClassName.empty() ? nullptr : Lookup(m->_baseClassName.c_str())) {
    if (m == this || ++depth > kMaxDepth) {
      Check_TRUE_Failed__("base introspection class leads back to the class", _className.c_str(), __FILE__, __LINE__);
      _baseRefused = true;
      return nullptr;
    }
  }
  // Pairs with the acquire load at the top, through which later calls skip the lock.
  _base.store(base, std::memory_order_release);
  return base;
}

bool QORSYPMetaClass::IsAKindOf(const char* className) const {
  if (!className) return false;
  for (const QORSYPMetaClass* m = this; m; m = m->GetBaseClass())
    if (m->_className == className) return true;
  return false;
}

QORBaseUnknown* QORSYPMetaClass::Instantiate() {
  if (!_creator) return nullptr;
  QORBaseUnknown* object = _creator();
  // The result of Attach is not checked: the object is returned even if it got no adapter.
  if (object) QORSYPIntrospectableAdapter::Attach(object, this);
  return object;
}

const QORSYPProperty* QORSYPMetaClass::GetProperty(int index) const {
  return index >= 0 && index < GetPropertyCount() ? &_properties[static_cast<size_t>(index)] : nullptr;
}

// Own properties come before those of the bases, so a derived property hides a base property of
// the same name. Within one class the first declared wins.
const QORSYPProperty* QORSYPMetaClass::FindProperty(const char* name) const {
  if (!name) return nullptr;
  for (const QORSYPMetaClass* m = this; m; m = m->GetBaseClass())
    for (const QORSYPProperty& p : m->_properties)
      if (std::strcmp(p.GetName(), name) == 0) return &p;
  return nullptr;
}

void QORSYPMetaClass::GetPropertyNames(QORListValQORUnicodeString& names) const {
  names.RemoveAll();
  for (const QORSYPMetaClass* m = this; m; m = m->GetBaseClass())
    for (const QORSYPProperty& p : m->_properties) {
      QORUnicodeString name(p.GetName());
      // A property hidden by a derived class is listed once, at the place of the derived one.
      if (!names.Locate(name)) names.Append(name);
    }
}

const QORSYPMetaClass::Event* QORSYPMetaClass::GetEvent(int index) const {
  return index >= 0 && index < GetEventCount() ? &_events[static_cast<size_t>(index)] : nullptr;
}

const QORSYPMetaClass::Event* QORSYPMetaClass::FindEventDeclaration(const char* name) const {
  if (!name) return nullptr;
  for (const QORSYPMetaClass* m = this; m; m = m->GetBaseClass())
    for (const Event& e : m->_events)
      if (e.name == name) return &e;
  return nullptr;
}

// The nearest declaration decides: if it has no getter the result is null, even when a base
// declares the same event with one.
QORSYPEvent* QORSYPMetaClass::FindEvent(const char* name) const {
  const Event* e = FindEventDeclaration(name);
  return e && e->getter ? e->getter() : nullptr;
}

const QORSYPMetaClass::EventHandler* QORSYPMetaClass::GetEventHandler(int index) const {
  return index >= 0 && index < GetEventHandlerCount() ? &_handlers[static_cast<size_t>(index)] : nullptr;
}

const QORSYPMetaClass::EventHandler* QORSYPMetaClass::FindEventHandler(const char* name) const {
  if (!name) return nullptr;
  for (const QORSYPMetaClass* m = this; m; m = m->GetBaseClass())
    for (const EventHandler& h : m->_handlers)
      if (h.name == name) return &h;
  return nullptr;
}

QORSYPEventHandlerFactory QORSYPMetaClass::FindEventHandlerFactory(const char* name) const {
  const EventHandler* h = FindEventHandler(name);
  return h ? h->factory : nullptr;
}

// Entries of several classes are not merged, so a function missing from the nearest entries is not
// taken from a base.
const QORSYPRoutedEventEntries* QORSYPMetaClass::FindRoutedEventEntries() const {
  for (const QORSYPMetaClass* m = this; m; m = m->GetBaseClass())
    if (m->_hasEntries) return &m->_entries;
  return nullptr;
}
