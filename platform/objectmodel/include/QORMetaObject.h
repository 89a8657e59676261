// QORMetaObject: the meta-class of a class or an interface, and the routines that create them once.
#pragma once

#include "QORTypes.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class QORBaseUnknown;

// Kinds of meta-class. Implementations and extensions are classes; an extension adds
// behaviour to the implementation class it names and never lives without an object of it.
enum QORMetaObjectKind : int {
  QORMetaImplementation = 1,
  QORMetaExtension = 2,
  QORMetaInterface = 3
};

// Builds an extension object attached to its implementation object.
typedef QORBaseUnknown* (*QORExtensionFactory)(QORBaseUnknown* impl);

class QORMetaObject {
 public:
  const char* GetClassName() const { return _name.c_str(); }
  QORClassId GetClassId() const { return _name.c_str(); }
  int GetKind() const { return _kind; }
  const QORMetaObject* GetBaseMetaObject() const { return _base; }
  const char* GetExtendedClassName() const { return _extended.c_str(); }
  const char* GetModuleName() const { return _module.c_str(); }
  size_t GetObjectSize() const { return _size; }
  bool IsExtension() const { return _kind == QORMetaExtension; }
  bool IsInterface() const { return _kind == QORMetaInterface; }
  const IID* GetInterfaceId() const { return _hasIid ? &_iid : nullptr; }

  // True when this class is named so or derives from a class named so.
  bool IsAKindOf(const char* name) const;
  // Asked of every widget a pick or an event walks: other can only be the ancestor that stands
  // at its own depth in this class's lineage, so one compare answers.
  bool IsAKindOf(const QORMetaObject* other) const {
    return other && other->_depth <= _depth && _lineage[other->_depth] == other;
  }

  // Extensions only: how the platform builds one on demand (set by the implement macro).
  QORExtensionFactory GetExtensionFactory() const { return _extensionFactory; }
  void SetExtensionFactory(QORExtensionFactory f) { _extensionFactory = f; }

  // Every meta-class created so far, for diagnostics and the class dictionary.
  static const QORMetaObject* Find(const char* name);

 private:
  friend QORMetaObject* fct_RetrieveMetaObject(const char*, int, const QORMetaObject*, const char*,
                                               const char*, size_t);
  friend QORMetaObject* fct_InitMetaObjectItf(const IID&, const QORMetaObject*, const char*, const char*);
  friend void fct_InitMetaObjectItfEpilog(QORMetaObject*, const char*, const IID&);

  QORMetaObject() = default;
  // The base, and the lineage the kind query reads from it: the base's, then this class.
  void SetBase(const QORMetaObject* base);

  std::string _name;
  int _kind = QORMetaImplementation;
  const QORMetaObject* _base = nullptr;
  // Root first, this class last, at _depth: fixed once the meta-class is made, as its base is.
  std::vector<const QORMetaObject*> _lineage{this};
  size_t _depth = 0;
  std::string _extended;
  std::string _module;
  size_t _size = 0;
  IID _iid{};
  bool _hasIid = false;
  QORExtensionFactory _extensionFactory = nullptr;
};

// The process-wide lock under which meta-classes and interface meta-classes are created.
class om_guard {
 public:
  om_guard();
  ~om_guard();
  om_guard(const om_guard&) = delete;
  om_guard& operator=(const om_guard&) = delete;
};

// The getter behind every class's and interface's MetaObject: the slot is read with acquire and
// written with release, so a thread that finds the pointer set also sees the meta-class that was
// built before it was published; make runs once, under om_guard, when the slot is still empty.
// Only the first test is inline: GetMetaObject runs on every announcement and set by name. The
// making runs once per class, so it is cold: the makings of every class lie together
// (.text.unlikely), away from the code that runs.
template <class Make>
[[gnu::noinline, gnu::cold]] QORMetaObject* QORLazyMetaObjectMake(std::atomic<QORMetaObject*>& slot, Make make) {
  om_guard guard;
  QORMetaObject* meta = slot.load(std::memory_order_relaxed);
  if (!meta) {
    meta = make();
    slot.store(meta, std::memory_order_release);
  }
  return meta;
}
template <class Make>
inline QORMetaObject* QORLazyMetaObject(std::atomic<QORMetaObject*>& slot, Make make) {
  QORMetaObject* meta = slot.load(std::memory_order_acquire);
  if (meta) [[likely]]
    return meta;
  return QORLazyMetaObjectMake(slot, make);
}

// Returns the meta-class of the named class, creating it on the first call. Meta-classes live
// for the life of the process. A second call with the same name returns the first object.
QORMetaObject* fct_RetrieveMetaObject(const char* className, int kind, const QORMetaObject* base,
                                      const char* extendedClass, const char* moduleName, size_t size);

// Creates the meta-class of an interface; the epilog then records its module and identifier.
QORMetaObject* fct_InitMetaObjectItf(const IID& iid, const QORMetaObject* base, const char* interfaceName,
                                     const char* moduleName);
void fct_InitMetaObjectItfEpilog(QORMetaObject* meta, const char* moduleName, const IID& iid);

// Parses "{8-4-4-4-12}" (braces optional); false on any malformed text.
bool QORParseIID(const char* text, IID& out);
std::string QORFormatIID(const IID& iid);

// The parse behind QORParseIID, usable where the text is known when the program is built.
constexpr bool QORParseIIDText(std::string_view text, IID& out) {
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  if (text.size() != 36) return false;
  uint8_t bytes[16] = {};
  size_t digits = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
      continue;
    }
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    if (value < 0) return false;
    bytes[digits / 2] = static_cast<uint8_t>(bytes[digits / 2] << 4 | value);
    ++digits;
  }
  out.Data1 = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
              static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
  out.Data2 = static_cast<uint16_t>(bytes[4] << 8 | bytes[5]);
  out.Data3 = static_cast<uint16_t>(bytes[6] << 8 | bytes[7]);
  for (int i = 0; i < 8; ++i) out.Data4[i] = bytes[8 + i];
  return true;
}

// An identifier written in the source: worked out when the program is built, so that a
// variable initialised with it needs no code at start-up; a malformed text stops the build.
consteval IID QORIIDLiteral(std::string_view text) {
  IID iid{};
  if (!QORParseIIDText(text, iid)) throw "malformed interface identifier";
  return iid;
}
