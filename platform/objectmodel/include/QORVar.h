// Smart pointers that hold one reference: QORSmartPtr for classes, QORInterfaceVar for
// interfaces (built from any object, they query the interface). Using a null one throws.
#pragma once

#include "QORBaseUnknown.h"

#include <stdexcept>
#include <utility>

// Thrown when a null smart pointer is dereferenced.
class QORNullPointerException : public std::logic_error {
 public:
  QORNullPointerException() : std::logic_error("null smart interface pointer used") {}
};

template <class T>
class QORSmartPtr {
 public:
  QORSmartPtr() = default;
  // Adds a reference to p.
  QORSmartPtr(T* p) : _p(p) {
    if (_p) _p->AddRef();
  }
  QORSmartPtr(const QORSmartPtr& o) : QORSmartPtr(o._p) {}
  QORSmartPtr(QORSmartPtr&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
  ~QORSmartPtr() { Reset(); }
  QORSmartPtr& operator=(const QORSmartPtr& o) {
    QORSmartPtr(o).Swap(*this);
    return *this;
  }
  QORSmartPtr& operator=(QORSmartPtr&& o) noexcept {
    QORSmartPtr(std::move(o)).Swap(*this);
    return *this;
  }
  QORSmartPtr& operator=(T* p) {
    QORSmartPtr(p).Swap(*this);
    return *this;
  }
  // Takes over a reference the caller already holds (creation functions, queries).
  static QORSmartPtr Adopt(T* p) {
    QORSmartPtr s;
    s._p = p;
    return s;
  }
  void Reset() {
    if (T* p = std::exchange(_p, nullptr)) p->Release();
  }
  // Hands the held reference to the caller.
  T* Detach() { return std::exchange(_p, nullptr); }
  void Swap(QORSmartPtr& o) noexcept { std::swap(_p, o._p); }

  T* operator->() const {
    if (!_p) throw QORNullPointerException();
    return _p;
  }
  T& operator*() const { return *operator->(); }
  T* Get() const { return _p; }
  operator T*() const { return _p; }
  explicit operator bool() const { return _p != nullptr; }
  bool operator!() const { return _p == nullptr; }

 private:
  T* _p = nullptr;
};

typedef QORSmartPtr<QORBaseUnknown> QORBaseUnknown_var;

template <class Itf>
class QORInterfaceVar : public QORSmartPtr<Itf> {
 public:
  QORInterfaceVar() = default;
  QORInterfaceVar(Itf* p) : QORSmartPtr<Itf>(p) {}
  // Queries Itf on object; null when object is null or does not serve Itf.
  template <class U, class = std::enable_if_t<!std::is_convertible_v<U*, Itf*>>>
  QORInterfaceVar(U* object) {
    Query(object);
  }
  QORInterfaceVar(const QORBaseUnknown_var& object) { Query(object.Get()); }
  QORInterfaceVar& operator=(Itf* p) {
    QORSmartPtr<Itf>::operator=(p);
    return *this;
  }
  template <class U, class = std::enable_if_t<!std::is_convertible_v<U*, Itf*>>>
  QORInterfaceVar& operator=(U* object) {
    QORInterfaceVar(object).Swap(*this);
    return *this;
  }

 private:
  void Query(QORBaseUnknown* object) {
    void* out = nullptr;
    if (object && SUCCEEDED(object->QueryInterface(Itf::GetIID(), &out)) && out)
      *this = QORInterfaceVar::Adopt(static_cast<Itf*>(static_cast<QORBaseUnknown*>(out)));
  }
  static QORInterfaceVar Adopt(Itf* p) {
    QORInterfaceVar v;
    static_cast<QORSmartPtr<Itf>&>(v) = QORSmartPtr<Itf>::Adopt(p);
    return v;
  }
};

// Declares Itf_var for an interface.
#define QOR_DECLARE_VAR(Itf) typedef QORInterfaceVar<Itf> Itf##_var;

// Queries Itf on object; the result holds its own reference.
template <class Itf>
inline QORInterfaceVar<Itf> QORQueryInterface(QORBaseUnknown* object) {
  QORInterfaceVar<Itf> v;
  void* out = nullptr;
  if (object && SUCCEEDED(object->QueryInterface(Itf::GetIID(), &out)) && out) {
    v = static_cast<Itf*>(static_cast<QORBaseUnknown*>(out));
    static_cast<QORBaseUnknown*>(out)->Release();
  }
  return v;
}
