// QORFillDictionary: the class dictionary; creation by name, interface implementations,
// interface identifiers and named creators, filled by the modules' registration tables.
#pragma once

#include "QORBaseUnknown.h"
#include "QORTypes.h"

#include <atomic>
#include <string>
#include <vector>

// Creation function of a class created by name; returns a new object with one reference.
typedef QORBaseUnknown* (*QORCreateFunction)();
// Creator of an interface implementation: (object, extension or null) -> the object serving
// the interface, with one reference added, or null.
typedef QORBaseUnknown* (*QORInterfaceCreator)(QORBaseUnknown* object, QORBaseUnknown* extension);
// Named creator (controllers); its arguments are the caller's and the creator's agreement.
typedef void* QORFunctionCreation;

enum class QORDictionaryKind { ClassByName, InterfaceImplementation, InterfaceIdentifier, NamedCreator };

// What a row creates or serves, as its registration gave it.
struct QORDictionaryTargets {
  const QORMetaObject* implementation = nullptr;
  const QORMetaObject* interfaceMeta = nullptr;
  IID iid{};
  QORCreateFunction create = nullptr;
  QORInterfaceCreator creator = nullptr;
  QORFunctionCreation function = nullptr;
};

struct QORDictionaryRow : QORDictionaryTargets {
  QORDictionaryKind kind;
  std::string name;                            // class, builder or creator name; interface name for ids
  std::string module;                          // the module whose table made the row
};

class QORFillDictionary {
 public:
  // A class or meta-class builder created by name. A name registered twice keeps its first row.
  static HRESULT Register(const char* className, QORCreateFunction create);
  // An interface served for objects of implementation (or, when implementation is an
  // extension, for objects of the class it extends). reserved and flag are kept as given.
  static HRESULT Register(const QORMetaObject* implementation, const QORMetaObject* interfaceMeta,
                          QORInterfaceCreator creator, void* reserved, int flag);
  // The identifier of an interface.
  static HRESULT Register(const IID& iid, const QORMetaObject* interfaceMeta);
  // A creator entered under a name.
  static HRESULT RegisterFunctionCreation(const char* name, QORFunctionCreation creator);

 private:
  static void Add(const struct QORDictionaryEntry& entry);
};

// Lookups of the dictionary, for the platform and for tests.
class QORObjectDictionary {
 public:
  // A new object of the named class with one reference, or null when unknown or when its
  // creation function returns null.
  static QORBaseUnknown* CreateObject(const char* className);
  static bool IsRegistered(const char* className);
  static QORFunctionCreation FindFunctionCreation(const char* name);
  static const QORMetaObject* FindInterface(const IID& iid);

  // Finds an interface implementation for object and calls its creator. Rows on the
  // object's class come first, then its bases, each before extensions of that class.
  static HRESULT QueryInterface(QORBaseUnknown* object, const IID& iid, void** out);

  static std::vector<QORDictionaryRow> Rows(const char* module = nullptr);
  static int Count(QORDictionaryKind kind, const char* module = nullptr);

  // Grows with every row made: what was looked up under one generation may be answered
  // otherwise under a later one (QORBaseUnknown::GetMemo).
  static unsigned GetGeneration() { return s_generation_.load(std::memory_order_acquire); }

 private:
  friend class QORFillDictionary;
  static std::atomic<unsigned> s_generation_;
};

// What an object-served (BOA) creator returns: the object, or its extension when the
// interface is registered on an extension, with one reference added; null when it is not of
// meta (create is kept as given: the object model never creates through it).
QORBaseUnknown* ToCreateBOA(QORBaseUnknown* object, QORBaseUnknown* extension, const QORMetaObject* meta,
                            const IID& iid, QORBaseUnknown* (*create)());
// The tie bound to object (or extension) for iid, with one reference added, or null.
QORBaseUnknown* Tie_Link(QORBaseUnknown* object, QORBaseUnknown* extension, const IID& iid);
// Binds a newly built tie to object for the interface; the object owns it from then on.
void Tie_Construct(QORBaseUnknown* tie, QORBaseUnknown* object, const QORMetaObject* meta,
                   const QORMetaObject* interfaceMeta);

// Base of tie objects: a tie serves one interface for one implementation object, forwarding
// each call; its references are the object's.
template <class Itf, class Impl>
class QORTie : public Itf {
 public:
  explicit QORTie(Impl* impl) : _impl(impl) {}
  unsigned long AddRef() override { return _impl->AddRef(); }
  unsigned long Release() override { return _impl->Release(); }
  HRESULT QueryInterface(const IID& iid, void** out) override { return _impl->QueryInterface(iid, out); }
  QORBaseUnknown* GetImpl() override { return _impl->GetImpl(); }

 protected:
  Impl* _impl;
};

// The creator bodies that registrations of interface implementations use, written once.
template <class Itf, class Cls>
QORBaseUnknown* QORCreateBOA(QORBaseUnknown* object, QORBaseUnknown* extension) {
  QORBaseUnknown* serving = extension ? extension : object;
  Cls* c = QORSysDynamicCast<Cls>(serving);
  if (!c) return nullptr;
  return ToCreateBOA(static_cast<Itf*>(c), extension, Cls::MetaObject(), Itf::GetIID(), Cls::CreateItself);
}

template <class Tie, class Itf, class Cls>
QORBaseUnknown* QORCreateTIE(QORBaseUnknown* object, QORBaseUnknown* extension) {
  if (QORBaseUnknown* bound = Tie_Link(object, extension, Itf::GetIID())) return bound;
  QORBaseUnknown* serving = extension ? extension : object;
  Cls* c = QORSysDynamicCast<Cls>(serving);
  if (!c) return nullptr;
  Tie* tie = new (std::nothrow) Tie(c);
  if (!tie) return nullptr;
  Tie_Construct(static_cast<Itf*>(tie), serving, Cls::MetaObject(), Itf::MetaObject());
  tie->AddRef();
  return static_cast<Itf*>(tie);
}
