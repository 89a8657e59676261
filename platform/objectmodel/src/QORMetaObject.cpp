// Meta-class registry: one meta-class per name for the life of the process.
#include "QORMetaObject.h"

#include "QORCheck.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>

namespace {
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

bool QORMetaObject::IsAKindOf(const QORMetaObject* other) const {
  for (const QORMetaObject* m = this; m; m = m->_base)
    if (m == other) return true;
  return false;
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
  if (it != reg.end()) return it->second.get();
  std::unique_ptr<QORMetaObject> m(new QORMetaObject());
  m->_name = className;
  m->_kind = kind;
  m->_base = base;
  m->_extended = extendedClass ? extendedClass : QORNull;
  m->_module = moduleName ? moduleName : "";
  m->_size = size;
  QORMetaObject* raw = m.get();
  reg.emplace(std::string_view(raw->_name), std::move(m));
  return raw;
}

QORMetaObject* fct_InitMetaObjectItf(const IID& iid, const QORMetaObject* base, const char* interfaceName,
                                     const char* moduleName) {
  QORMetaObject* m = fct_RetrieveMetaObject(interfaceName, QORMetaInterface, base, QORNull, moduleName, 0);
  if (m) {
    m->_iid = iid;
    m->_hasIid = true;
  }
  return m;
}

void fct_InitMetaObjectItfEpilog(QORMetaObject* meta, const char* moduleName, const IID& iid) {
  if (!meta) return;
  om_guard guard;
  meta->_module = moduleName ? moduleName : "";
  meta->_iid = iid;
  meta->_hasIid = true;
}

bool QORParseIID(const char* text, IID& out) {
  if (!text) return false;
  std::string s(text);
  if (s.size() == 38 && s.front() == '{' && s.back() == '}') s = s.substr(1, 36);
  if (s.size() != 36 || s[8] != '-' || s[13] != '-' || s[18] != '-' || s[23] != '-') return false;
  std::string hex;
  for (size_t i = 0; i < s.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) continue;
    char c = s[i];
    bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!ok) return false;
    hex += c;
  }
  auto part = [&](size_t at, size_t n) { return std::strtoull(hex.substr(at, n).c_str(), nullptr, 16); };
  out.Data1 = static_cast<uint32_t>(part(0, 8));
  out.Data2 = static_cast<uint16_t>(part(8, 4));
  out.Data3 = static_cast<uint16_t>(part(12, 4));
  for (int i = 0; i < 8; ++i) out.Data4[i] = static_cast<uint8_t>(part(16 + 2 * i, 2));
  return true;
}

std::string QORFormatIID(const IID& iid) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", iid.Data1, iid.Data2, iid.Data3,
                iid.Data4[0], iid.Data4[1], iid.Data4[2], iid.Data4[3], iid.Data4[4], iid.Data4[5], iid.Data4[6],
                iid.Data4[7]);
  return buf;
}

IID QORIIDFromText(const char* text) {
  IID iid{};
  if (!QORParseIID(text, iid)) {
    std::fprintf(stderr, "malformed interface identifier: %s\n", text ? text : "(null)");
    std::abort();
  }
  return iid;
}
