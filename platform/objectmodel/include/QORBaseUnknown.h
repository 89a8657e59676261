// QORBaseUnknown: the reference-counted root of every platform and library object.
#pragma once

#include "QOREventSubscriber.h"
#include "QORMetaObject.h"
#include "QORTypes.h"

#include <atomic>
#include <memory>
#include <vector>

struct QORWeakBlock;

extern const IID IID_QORBaseUnknown;

class QORBaseUnknown : public QOREventSubscriber {
 public:
  QORBaseUnknown();
  QORBaseUnknown(const QORBaseUnknown&) = delete;
  QORBaseUnknown& operator=(const QORBaseUnknown&) = delete;

  virtual unsigned long AddRef();
  virtual unsigned long Release();
  unsigned long GetRefCount() const { return _refCount.load(); }
  // Whether this object is held by the given number of references and by nothing else: no other
  // reference and no weak reference follows it. A maker that keeps what it made for the next
  // event (the arguments of a drag's steps) makes it over in place only then, as nobody else
  // can still be looking at it.
  bool IsHeldOnlyBy(unsigned long references) const {
    return _refCount.load() == references && (!_weak || _weak.use_count() == 1);
  }

  // Answers IID_QORBaseUnknown with the implementation itself; every other interface is looked
  // up in the class dictionary for this object's class, its bases and their extensions.
  // On success *out holds an interface pointer with one reference added.
  virtual HRESULT QueryInterface(const IID& iid, void** out);

  // The implementation object; an extension returns the object it extends.
  virtual QORBaseUnknown* GetImpl();

  static QORMetaObject* MetaObject();
  virtual QORMetaObject* GetMetaObject() const;
  static QORClassId ClassId();
  static QORBaseUnknown* CreateItself() { return nullptr; }
  const char* IsA() const;
  int IsAKindOf(const char* className) const;

  // Objects that the platform binds to this one (extensions and ties); they die with it.
  QORBaseUnknown* FindBound(const QORMetaObject* meta, const IID* iid) const;
  void AttachBound(const QORMetaObject* meta, const IID* iid, QORBaseUnknown* bound);

  // Shared block that weak references hold; created on first use.
  std::shared_ptr<QORWeakBlock> GetWeakBlock();

  // A memo of one lookup that the platform repeats on a hot path, such as the introspection
  // adapter a setter announces through, so that it is not asked of the class dictionary again.
  // key tells whose memo it is; what it remembers must live as long as the object (the object
  // itself or one bound to it). A memo answers only for the same key, the same meta-class of the
  // object (an object asked during its construction is seen as its base) and the same generation
  // of the class dictionary (a library loaded later may serve the interface otherwise); binding
  // an object forgets it. Null when it does not answer. Read and written on one thread, as the
  // object's announcements are.
  QORBaseUnknown* GetMemo(const void* key, const QORMetaObject* meta, unsigned generation) const {
    return _memo.key == key && _memo.meta == meta && _memo.generation == generation ? _memo.served : nullptr;
  }
  void SetMemo(const void* key, const QORMetaObject* meta, unsigned generation, QORBaseUnknown* served) {
    _memo = Memo{key, meta, generation, served};
  }

 protected:
  virtual ~QORBaseUnknown();

 private:
  struct Bound {
    const QORMetaObject* meta;
    IID iid;
    bool hasIid;
    QORBaseUnknown* object;
  };
  struct Memo {
    const void* key;
    const QORMetaObject* meta;
    unsigned generation;
    QORBaseUnknown* served;
  };
  std::atomic<unsigned long> _refCount{1};
  std::shared_ptr<QORWeakBlock> _weak;
  std::vector<Bound> _bound;
  Memo _memo{nullptr, nullptr, 0, nullptr};
  static std::atomic<QORMetaObject*> s_metaObject_;
};

// Base of extensions: reference counting, interface queries and identity go to the
// implementation, which owns the extension. Base is QORBaseUnknown or an interface that the
// extension serves itself (an extension registered as serving that interface).
template <class Base = QORBaseUnknown>
class QORBaseExtensionOf : public Base {
 public:
  explicit QORBaseExtensionOf(QORBaseUnknown* impl) : _impl(impl) {}
  unsigned long AddRef() override { return _impl->AddRef(); }
  unsigned long Release() override { return _impl->Release(); }
  HRESULT QueryInterface(const IID& iid, void** out) override { return _impl->QueryInterface(iid, out); }
  QORBaseUnknown* GetImpl() override { return _impl; }

 protected:
  QORBaseUnknown* _impl;
};
typedef QORBaseExtensionOf<QORBaseUnknown> QORBaseExtension;

// Down-cast that callers test for null.
template <class T>
inline T* QORSysDynamicCast(QORBaseUnknown* object) {
  return object ? dynamic_cast<T*>(object) : nullptr;
}
template <class T>
inline const T* QORSysDynamicCast(const QORBaseUnknown* object) {
  return object ? dynamic_cast<const T*>(object) : nullptr;
}

// The object as a T when the object model says it is one (of T's meta-class or of one derived
// from it), else null. Per-event paths ask this of the same few objects again and again: the
// kind query compares meta-classes by address, where a dynamic cast across libraries compares
// type names. Only for classes that declare their meta-class over the base they derive from,
// each deriving from QORBaseUnknown along one line, as every widget, event and representation
// does.
template <class T>
inline T* QORSysKindCast(QORBaseUnknown* object) {
  return object && object->GetMetaObject()->IsAKindOf(T::MetaObject()) ? static_cast<T*>(object) : nullptr;
}
template <class T>
inline const T* QORSysKindCast(const QORBaseUnknown* object) {
  return object && object->GetMetaObject()->IsAKindOf(T::MetaObject()) ? static_cast<const T*>(object) : nullptr;
}
