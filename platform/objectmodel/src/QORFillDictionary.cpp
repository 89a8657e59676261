// The class dictionary's rows and lookups.
#include "QORFillDictionary.h"

#include "QORCheck.h"
#include "QORInlineVector.h"
#include "QOROMModule.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <unordered_map>

namespace {
struct IIDLess {
  bool operator()(const IID& a, const IID& b) const { return std::memcmp(&a, &b, sizeof(IID)) < 0; }
};
// Rows are never removed, so pointers into the deque stay valid; the maps index them for the
// two lookups that run often (creation by name, interface queries).
struct Dictionary {
  std::recursive_mutex mutex;
  std::deque<QORDictionaryRow> rows;
  std::unordered_map<std::string, const QORDictionaryRow*> byName[4];
  std::multimap<IID, const QORDictionaryRow*, IIDLess> implementations;
};
Dictionary& Dict() {
  static Dictionary* d = new Dictionary();
  return *d;
}
}  // namespace

std::atomic<unsigned> QORObjectDictionary::s_generation_{0};

void QORFillDictionary::Add(QORDictionaryRow row) {
  row.module = QORCurrentRegisteringModule();
  Dictionary& d = Dict();
  std::lock_guard<std::recursive_mutex> lock(d.mutex);
  d.rows.push_back(std::move(row));
  const QORDictionaryRow* r = &d.rows.back();
  if (r->kind == QORDictionaryKind::InterfaceImplementation)
    d.implementations.emplace(r->iid, r);
  else
    d.byName[static_cast<int>(r->kind)].emplace(r->name, r);
  QORObjectDictionary::s_generation_.fetch_add(1, std::memory_order_acq_rel);
}

namespace {
const QORDictionaryRow* FindByName(QORDictionaryKind kind, const char* name) {
  if (!name) return nullptr;
  auto& index = Dict().byName[static_cast<int>(kind)];
  auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

// A row entered under a name of its kind: E_INVALIDARG without a name or without what it
// creates (hasTarget); a name has one row, so a later registration under it keeps the first and
// gives S_FALSE. add is the dictionary's own adder, handed over by the registration.
HRESULT AddUnderNewName(QORDictionaryKind kind, const char* name, bool hasTarget, QORDictionaryRow row,
                        void (*add)(QORDictionaryRow)) {
  if (!name || !*name || !hasTarget) return E_INVALIDARG;
  row.kind = kind;
  row.name = name;
  std::lock_guard<std::recursive_mutex> lock(Dict().mutex);
  if (FindByName(kind, name)) return S_FALSE;
  add(std::move(row));
  return S_OK;
}
}  // namespace

HRESULT QORFillDictionary::Register(const char* className, QORCreateFunction create) {
  QORDictionaryRow row;
  row.create = create;
  return AddUnderNewName(QORDictionaryKind::ClassByName, className, create != nullptr, std::move(row), &Add);
}

HRESULT QORFillDictionary::Register(const QORMetaObject* implementation, const QORMetaObject* interfaceMeta,
                                    QORInterfaceCreator creator, void* /*reserved*/, int /*flag*/) {
  if (!implementation || !interfaceMeta || !creator || !interfaceMeta->GetInterfaceId()) return E_INVALIDARG;
  QORDictionaryRow row;
  row.kind = QORDictionaryKind::InterfaceImplementation;
  row.name = implementation->GetClassName();
  row.implementation = implementation;
  row.interfaceMeta = interfaceMeta;
  row.iid = *interfaceMeta->GetInterfaceId();
  row.creator = creator;
  Add(std::move(row));
  return S_OK;
}

HRESULT QORFillDictionary::Register(const IID& iid, const QORMetaObject* interfaceMeta) {
  if (!interfaceMeta) return E_INVALIDARG;
  QORDictionaryRow row;
  row.kind = QORDictionaryKind::InterfaceIdentifier;
  row.name = interfaceMeta->GetClassName();
  row.interfaceMeta = interfaceMeta;
  row.iid = iid;
  Add(std::move(row));
  return S_OK;
}

HRESULT QORFillDictionary::RegisterFunctionCreation(const char* name, QORFunctionCreation creator) {
  QORDictionaryRow row;
  row.function = creator;
  return AddUnderNewName(QORDictionaryKind::NamedCreator, name, creator != nullptr, std::move(row), &Add);
}

QORBaseUnknown* QORObjectDictionary::CreateObject(const char* className) {
  QORCreateFunction create = nullptr;
  {
    std::lock_guard<std::recursive_mutex> lock(Dict().mutex);
    if (const QORDictionaryRow* r = FindByName(QORDictionaryKind::ClassByName, className)) create = r->create;
  }
  return create ? create() : nullptr;
}

bool QORObjectDictionary::IsRegistered(const char* className) {
  std::lock_guard<std::recursive_mutex> lock(Dict().mutex);
  return FindByName(QORDictionaryKind::ClassByName, className) != nullptr;
}

QORFunctionCreation QORObjectDictionary::FindFunctionCreation(const char* name) {
  std::lock_guard<std::recursive_mutex> lock(Dict().mutex);
  const QORDictionaryRow* r = FindByName(QORDictionaryKind::NamedCreator, name);
  return r ? r->function : nullptr;
}

const QORMetaObject* QORObjectDictionary::FindInterface(const IID& iid) {
  std::lock_guard<std::recursive_mutex> lock(Dict().mutex);
  for (const auto& [name, r] : Dict().byName[static_cast<int>(QORDictionaryKind::InterfaceIdentifier)])
    if (r->iid == iid) return r->interfaceMeta;
  return nullptr;
}

HRESULT QORObjectDictionary::QueryInterface(QORBaseUnknown* object, const IID& iid, void** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!object) return E_INVALIDARG;
  // Gathered in place: interfaces are asked for on hot paths (a binding's target at each
  // announcement), and an interface has only a few rows.
  QORInlineVector<const QORDictionaryRow*, 16> candidates;
  {
    std::lock_guard<std::recursive_mutex> lock(Dict().mutex);
    auto range = Dict().implementations.equal_range(iid);
    for (auto it = range.first; it != range.second; ++it) candidates.push_back(it->second);
  }
  if (candidates.empty()) return E_NOINTERFACE;
  for (const QORMetaObject* m = object->GetMetaObject(); m; m = m->GetBaseMetaObject()) {
    // The class's own rows first, then rows of extensions of the class.
    for (const QORDictionaryRow* r : candidates) {
      if (r->implementation != m) continue;
      if (QORBaseUnknown* served = r->creator(object, nullptr)) {
        *out = served;
        return S_OK;
      }
    }
    for (const QORDictionaryRow* r : candidates) {
      const QORMetaObject* ext = r->implementation;
      if (!ext->IsExtension() || std::strcmp(ext->GetExtendedClassName(), m->GetClassName()) != 0) continue;
      QORBaseUnknown* extension = object->FindBound(ext, nullptr);
      if (!extension) {
        QORExtensionFactory make = ext->GetExtensionFactory();
        if (!make) continue;
        extension = make(object);
        if (!extension) continue;
        object->AttachBound(ext, nullptr, extension);
      }
      if (QORBaseUnknown* served = r->creator(object, extension)) {
        *out = served;
        return S_OK;
      }
    }
  }
  return E_NOINTERFACE;
}

std::vector<QORDictionaryRow> QORObjectDictionary::Rows(const char* module) {
  std::lock_guard<std::recursive_mutex> lock(Dict().mutex);
  std::vector<QORDictionaryRow> out;
  for (const auto& r : Dict().rows)
    if (!module || r.module == module) out.push_back(r);
  return out;
}

int QORObjectDictionary::Count(QORDictionaryKind kind, const char* module) {
  std::lock_guard<std::recursive_mutex> lock(Dict().mutex);
  return static_cast<int>(std::count_if(Dict().rows.begin(), Dict().rows.end(), [&](const QORDictionaryRow& r) {
    return r.kind == kind && (!module || r.module == module);
  }));
}

QORBaseUnknown* ToCreateBOA(QORBaseUnknown* object, QORBaseUnknown* /*extension*/, const QORMetaObject* meta,
                            const IID& /*iid*/, QORBaseUnknown* (* /*create*/)()) {
  if (!object || !meta) return nullptr;
  if (!object->GetMetaObject()->IsAKindOf(meta)) return nullptr;
  object->AddRef();
  return object;
}

QORBaseUnknown* Tie_Link(QORBaseUnknown* object, QORBaseUnknown* extension, const IID& iid) {
  QORBaseUnknown* owner = extension ? extension->GetImpl() : object;
  if (!owner) return nullptr;
  QORBaseUnknown* tie = owner->FindBound(nullptr, &iid);
  if (tie) tie->AddRef();
  return tie;
}

void Tie_Construct(QORBaseUnknown* tie, QORBaseUnknown* object, const QORMetaObject* meta,
                   const QORMetaObject* interfaceMeta) {
  if (!tie || !object || !interfaceMeta || !interfaceMeta->GetInterfaceId()) return;
  (void)meta;
  object->GetImpl()->AttachBound(interfaceMeta, interfaceMeta->GetInterfaceId(), tie);
}
