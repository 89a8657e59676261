// The class dictionary's rows and lookups.
#include "QORFillDictionary.h"

#include "QORCheck.h"
#include "QORInlineVector.h"
#include "QOROMModule.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

// A row as the dictionary keeps it: its names point into the dictionary's own storage, so that
// entering a row copies its name once, into a block shared with the other names, instead of
// allocating a string for the name, another for the index's key and a third for the module.
// A registration fills in what it enters, name being the caller's until the row is added.
struct QORDictionaryEntry : QORDictionaryTargets {
  QORDictionaryKind kind = QORDictionaryKind::ClassByName;
  std::string_view name;
  const char* module = "";
};

namespace {
typedef QORDictionaryEntry Entry;

struct IIDLess {
  bool operator()(const IID& a, const IID& b) const { return std::memcmp(&a, &b, sizeof(IID)) < 0; }
};

// Names kept for the life of the process, each followed by its terminating null, in blocks
// that never move.
class NameStore {
 public:
  std::string_view Keep(std::string_view name) {
    const size_t need = name.size() + 1;
    if (need > _left) {
      const size_t size = std::max(kBlock, need);
      _blocks.push_back(std::make_unique<char[]>(size));
      _next = _blocks.back().get();
      _left = size;
    }
    char* kept = _next;
    std::memcpy(kept, name.data(), name.size());
    kept[name.size()] = '\0';
    _next += need;
    _left -= need;
    return {kept, name.size()};
  }

 private:
  // The platform's names and a library's fit in one block, so that loading a library takes no
  // new block while it runs its table.
  static constexpr size_t kBlock = 16384;
  std::vector<std::unique_ptr<char[]>> _blocks;
  char* _next = nullptr;
  size_t _left = 0;
};

// Rows are never removed and never move: they are kept in blocks of kBlock rows, so pointers
// to them stay valid, and a row is made in its block only when it is entered, so that a block
// touches no more memory than its rows fill: a block holds the platform's rows and a few
// libraries', and loading a library takes no new one. The maps index them for the two lookups
// that run often (creation by name, interface queries). The dictionary lives for the life of
// the process, and so do its blocks.
struct Dictionary {
  static constexpr size_t kBlock = 512;
  static constexpr size_t kIndexed = 128;
  static_assert(std::is_trivially_destructible_v<Entry>);
  std::recursive_mutex mutex;
  std::vector<Entry*> blocks;
  size_t size = 0;
  NameStore names;
  // Module names, one copy each; a library's rows all name the module of the last row.
  std::vector<std::string_view> modules;
  std::unordered_map<std::string_view, const Entry*> byName[4];
  std::multimap<IID, const Entry*, IIDLess> implementations;
  std::vector<const Entry*> identifiers;

  Dictionary() {
    for (auto& index : byName) index.reserve(kIndexed);
  }
  Entry& At(size_t i) { return blocks[i / kBlock][i % kBlock]; }
  Entry& Append(const Entry& entry) {
    if (size == blocks.size() * kBlock) blocks.push_back(static_cast<Entry*>(::operator new(kBlock * sizeof(Entry))));
    Entry* made = new (&blocks[size / kBlock][size % kBlock]) Entry(entry);
    ++size;
    return *made;
  }
  const char* Module(const char* name) {
    const std::string_view wanted(name ? name : "");
    if (modules.empty() || modules.back() != wanted) {
      auto found = std::find(modules.begin(), modules.end(), wanted);
      if (found == modules.end()) {
        modules.push_back(names.Keep(wanted));
      } else {
        std::rotate(found, found + 1, modules.end());
      }
    }
    return modules.back().data();
  }
  template <class Visit>
  void ForEach(Visit visit) {
    for (size_t i = 0; i < size; ++i) visit(At(i));
  }
};
Dictionary& Dict() {
  static Dictionary* d = new Dictionary();
  return *d;
}

QORDictionaryRow ToRow(const Entry& e) {
  QORDictionaryRow row;
  static_cast<QORDictionaryTargets&>(row) = e;
  row.kind = e.kind;
  row.name = std::string(e.name);
  row.module = e.module;
  return row;
}

bool OfModule(const Entry& e, const char* module) { return !module || std::strcmp(e.module, module) == 0; }
}  // namespace

std::atomic<unsigned> QORObjectDictionary::s_generation_{0};

void QORFillDictionary::Add(const QORDictionaryEntry& entry) {
  Dictionary& d = Dict();
  std::lock_guard<std::recursive_mutex> lock(d.mutex);
  Entry& e = d.Append(entry);
  e.name = d.names.Keep(entry.name);
  e.module = d.Module(QORCurrentRegisteringModule());
  if (e.kind == QORDictionaryKind::InterfaceImplementation) {
    d.implementations.emplace(e.iid, &e);
  } else {
    // An identifier is found through the first row under its interface's name.
    const bool indexed = d.byName[static_cast<int>(e.kind)].emplace(e.name, &e).second;
    if (indexed && e.kind == QORDictionaryKind::InterfaceIdentifier) d.identifiers.push_back(&e);
  }
  QORObjectDictionary::s_generation_.fetch_add(1, std::memory_order_acq_rel);
}

namespace {
const Entry* FindByName(QORDictionaryKind kind, const char* name) {
  if (!name) return nullptr;
  auto& index = Dict().byName[static_cast<int>(kind)];
  auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

// A row entered under a name of its kind: E_INVALIDARG without a name or without what it
// creates (hasTarget); a name has one row, so a later registration under it keeps the first and
// gives S_FALSE. add is the dictionary's own adder, handed over by the registration.
HRESULT AddUnderNewName(QORDictionaryKind kind, const char* name, bool hasTarget, Entry& entry,
                        void (*add)(const QORDictionaryEntry&)) {
  if (!name || !*name || !hasTarget) return E_INVALIDARG;
  entry.kind = kind;
  entry.name = name;
  std::lock_guard<std::recursive_mutex> lock(Dict().mutex);
  if (FindByName(kind, name)) return S_FALSE;
  add(entry);
  return S_OK;
}
}  // namespace

HRESULT QORFillDictionary::Register(const char* className, QORCreateFunction create) {
  Entry entry;
  entry.create = create;
  return AddUnderNewName(QORDictionaryKind::ClassByName, className, create != nullptr, entry, &Add);
}

HRESULT QORFillDictionary::Register(const QORMetaObject* implementation, const QORMetaObject* interfaceMeta,
                                    QORInterfaceCreator creator, void* /*reserved*/, int /*flag*/) {
  if (!implementation || !interfaceMeta || !creator || !interfaceMeta->GetInterfaceId()) return E_INVALIDARG;
  Entry entry;
  entry.kind = QORDictionaryKind::InterfaceImplementation;
  entry.name = implementation->GetClassName();
  entry.implementation = implementation;
  entry.interfaceMeta = interfaceMeta;
  entry.iid = *interfaceMeta->GetInterfaceId();
  entry.creator = creator;
  Add(entry);
  return S_OK;
}

HRESULT QORFillDictionary::Register(const IID& iid, const QORMetaObject* interfaceMeta) {
  if (!interfaceMeta) return E_INVALIDARG;
  Entry entry;
  entry.kind = QORDictionaryKind::InterfaceIdentifier;
  entry.name = interfaceMeta->GetClassName();
  entry.interfaceMeta = interfaceMeta;
  entry.iid = iid;
  Add(entry);
  return S_OK;
}

HRESULT QORFillDictionary::RegisterFunctionCreation(const char* name, QORFunctionCreation creator) {
  Entry entry;
  entry.function = creator;
  return AddUnderNewName(QORDictionaryKind::NamedCreator, name, creator != nullptr, entry, &Add);
}

QORBaseUnknown* QORObjectDictionary::CreateObject(const char* className) {
  QORCreateFunction create = nullptr;
  {
    std::lock_guard<std::recursive_mutex> lock(Dict().mutex);
    if (const Entry* r = FindByName(QORDictionaryKind::ClassByName, className)) create = r->create;
  }
  return create ? create() : nullptr;
}

bool QORObjectDictionary::IsRegistered(const char* className) {
  std::lock_guard<std::recursive_mutex> lock(Dict().mutex);
  return FindByName(QORDictionaryKind::ClassByName, className) != nullptr;
}

QORFunctionCreation QORObjectDictionary::FindFunctionCreation(const char* name) {
  std::lock_guard<std::recursive_mutex> lock(Dict().mutex);
  const Entry* r = FindByName(QORDictionaryKind::NamedCreator, name);
  return r ? r->function : nullptr;
}

const QORMetaObject* QORObjectDictionary::FindInterface(const IID& iid) {
  std::lock_guard<std::recursive_mutex> lock(Dict().mutex);
  for (const Entry* r : Dict().identifiers)
    if (r->iid == iid) return r->interfaceMeta;
  return nullptr;
}

HRESULT QORObjectDictionary::QueryInterface(QORBaseUnknown* object, const IID& iid, void** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!object) return E_INVALIDARG;
  // Gathered in place: interfaces are asked for on hot paths (a binding's target at each
  // announcement), and an interface has only a few rows.
  QORInlineVector<const Entry*, 16> candidates;
  {
    std::lock_guard<std::recursive_mutex> lock(Dict().mutex);
    auto range = Dict().implementations.equal_range(iid);
    for (auto it = range.first; it != range.second; ++it) candidates.push_back(it->second);
  }
  if (candidates.empty()) return E_NOINTERFACE;
  for (const QORMetaObject* m = object->GetMetaObject(); m; m = m->GetBaseMetaObject()) {
    // The class's own rows first, then rows of extensions of the class.
    for (const Entry* r : candidates) {
      if (r->implementation != m) continue;
      if (QORBaseUnknown* served = r->creator(object, nullptr)) {
        *out = served;
        return S_OK;
      }
    }
    for (const Entry* r : candidates) {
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
  Dict().ForEach([&](const Entry& e) {
    if (OfModule(e, module)) out.push_back(ToRow(e));
  });
  return out;
}

int QORObjectDictionary::Count(QORDictionaryKind kind, const char* module) {
  std::lock_guard<std::recursive_mutex> lock(Dict().mutex);
  int n = 0;
  Dict().ForEach([&](const Entry& e) { n += e.kind == kind && OfModule(e, module); });
  return n;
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
