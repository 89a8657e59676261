// Weak references: they never keep their target alive and empty themselves when it dies.
#pragma once

#include "QORBaseUnknown.h"

#include <memory>

struct QORWeakBlock {
  QORBaseUnknown* object = nullptr;
};

// Weak reference to an implementation object (never to an extension: its life is its
// implementation's, and the platform refuses to make one; see Set).
class QORBaseUnknown_WR {
 public:
  QORBaseUnknown_WR() = default;
  explicit QORBaseUnknown_WR(QORBaseUnknown* object) { Set(object); }

  // Refers to object, or to nothing when object is null. Returns false, and refers to
  // nothing, when object is not its own implementation.
  bool Set(QORBaseUnknown* object);
  void Reset() { _block.reset(); }

  // The target with one reference added, or null when it is gone or was never set.
  QORBaseUnknown* Get() const;
  // The target without a reference added; valid only while the caller otherwise keeps it.
  QORBaseUnknown* Peek() const { return _block ? _block->object : nullptr; }
  bool IsNull() const { return Peek() == nullptr; }

  bool operator==(const QORBaseUnknown_WR& other) const { return Peek() == other.Peek(); }

 private:
  std::shared_ptr<QORWeakBlock> _block;
};

// Typed weak reference for holders that know their target's class.
template <class T>
class QORSysWeakRef {
 public:
  QORSysWeakRef() = default;
  explicit QORSysWeakRef(T* object) { Set(object); }
  bool Set(T* object) { return _ref.Set(object); }
  void Reset() { _ref.Reset(); }
  // The target with one reference added, or null.
  T* Get() const {
    QORBaseUnknown* p = _ref.Get();
    T* t = QORSysDynamicCast<T>(p);
    if (p && !t) p->Release();
    return t;
  }
  T* Peek() const { return QORSysDynamicCast<T>(_ref.Peek()); }
  bool IsNull() const { return _ref.IsNull(); }

 private:
  QORBaseUnknown_WR _ref;
};
