// Meta-class registry: one meta-class per name for the life of the process.
#include "QORMetaObject.h"

#include "QORCheck.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>

namespace {
// Meta-classes are created on first request for a name, linked to their base and kept in one
// registry that later requests and lookups share. A single recursive mutex, taken through
// om_guard, protects the registry; being recursive, it lets a thread that already holds a guard
// call these functions. Interface meta-classes take the same path and then receive their
// identifier, which is parsed from and formatted to text here too.
std::recursive_mutex& GuardMutex() {
  static std::recursive_mutex m;
  return m;
}
// Keyed by name; meta-classes are never freed, so pointers handed out stay valid, and so does
// the key, which is the meta-class's own name: making one copies its name once.
typedef std::map<std::string_view, std::unique_ptr<QORMetaObject>> MetaRegistry;
MetaRegistry& Registry() {
  static auto* r = new MetaRegistry();
  return *r;
}
}  // namespace

om_guard::om_guard() { GuardMutex().lock(); }
om_guard::~om_guard() { GuardMutex().unlock(); }

bool QORMetaObject::IsAKindOf(const char* name) const {
  if (!name) return false;
  for (const QORMetaObject* m = this; m; m = m->_base)
    if (m->_name == name) return true;
  return false;
}

// The lineage runs from the root to this class, so the depth is this class's own index in it: for
// C derived from B derived from A it is A, B, C with depth 2. The base's lineage is copied, so the
// base must be complete before this call.
void QORMetaObject::SetBase(const QORMetaObject* base) {
  _base = base;
  _lineage.clear();
  if (base) _lineage = base->_lineage;
  _lineage.push_back(this);
  _depth = _lineage.size() - 1;
}

const QORMetaObject* QORMetaObject::Find(const char* name) {
  if (!name) return nullptr;
  om_guard guard;
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second.get();
}

QORMetaObject* fct_RetrieveMetaObject(const char* className, int kind, const QORMetaObject* base,
                                      const char* extendedClass, const char* moduleName, size_t size) {
  if (!className || !*className) {
    Check_Pointer_Failed__("className", "meta-class without name", __FILE__, __LINE__);
    return nullptr;
  }
  om_guard guard;
  auto& reg = Registry();
  auto it = reg.find(className);
  // The first request for a name decides its kind, base and size; the arguments of later ones are
  // ignored.
  if (it != reg.end()) return it->second.get();
  std::unique_ptr<QORMetaObject> m(new QORMetaObject());
  m->_name = className;
  m->_kind = kind;
  m->SetBase(base);
  m->_extended = extendedClass ? extendedClass : QORNull;
  m->_module = moduleName ? moduleName : "";
  m->_size = size;
  // Taken before the move below empties m. The name must be set by now and stay unchanged, since
  // the key views its characters.
  QORMetaObject* raw = m.get();
  reg.emplace(std::string_view(raw->_name), std::move(m));
  return raw;
}

QORMetaObject* fct_InitMetaObjectItf(const IID& iid, const QORMetaObject* base, const char* interfaceName,
                                     const char* moduleName) {
  QORMetaObject* m = fct_RetrieveMetaObject(interfaceName, QORMetaInterface, base, QORNull, moduleName, 0);
  if (m) {
    // Set on a meta-class that already existed as well as on a new one.
    m->_iid = iid;
    m->_hasIid = true;
  }
  return m;
}

void fct_InitMetaObjectItfEpilog(QORMetaObject* meta, const char* moduleName, const IID& iid) {
  if (!meta) return;
  om_guard guard;
  // Replaces the module and identifier given at creation, while name, base and kind stay as they
  // were.
  meta->_module = moduleName ? moduleName : "";
  meta->_iid = iid;
  meta->_hasIid = true;
}

bool QORParseIID(const char* text, IID& out) { return text && QORParseIIDText(text, out); }

std::string QORFormatIID(const IID& iid) {
  // The text takes 38 characters and a terminating null, 39 in all.
  char buf[40];
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", iid.Data1, iid.Data2, iid.Data3,
                iid.Data4[0], iid.Data4[1], iid.Data4[2], iid.Data4[3], iid.Data4[4], iid.Data4[5], iid.Data4[6],
                iid.Data4[7]);
  return buf;
}

IID QORIIDFromText(const char* text) {
  IID iid{};
  // Malformed text ends the process, so a caller never receives the zeroed identifier in its
  // place.
  if (!QORParseIID(text, iid)) {
    std::fprintf(stderr, "malformed interface identifier: %s\n", text ? text : "(null)");
    std::abort();
  }
  return iid;
}
