// QORBoxingOf: a value of any type held in a reference-counted object, so that it can travel
// where properties and event arguments pass values as QORBaseUnknown pointers.
#pragma once

#include "QORBaseUnknown.h"
#include "QORMetaObject.h"
#include "QORString.h"

#include <new>
#include <type_traits>

// The class name of the box of T; QOR_DECLARE_BOXING gives it ("QORBoxingOf" and the type).
template <class T>
struct QORBoxingTraits;

// What every box shares, whatever its type: the reuse of a box that nobody looks at any more.
//
// A box that only its holder holds, with no weak reference on it, can be made over in place of a
// new one: nobody else can tell. A holder that boxes the same kind of value over and over
// (a binding carrying a value at each announcement) lends its box to the next Box of the box's
// type on this thread while a Reuse lives:
//   { QORBoxing::Reuse lend(kept); value = getter(); }   // kept itself, given the new value,
//                                                       // when getter boxed a value of its type
// The box is taken by the first Box of its type only, and only when it is still held by its
// holder alone at that moment; otherwise Box makes a new one, as always, and a box given to
// someone keeps its value. Reuses nest: an inner one lends its own box until it ends.
class __attribute__((visibility("default"))) QORBoxing : public QORBaseUnknown {
 public:
  class Reuse {
   public:
    // box may be null (nothing lent) or an object that is no box (nothing lent either).
    explicit Reuse(QORBaseUnknown* box);
    ~Reuse();
    Reuse(const Reuse&) = delete;
    Reuse& operator=(const Reuse&) = delete;

   private:
    QORBoxing* _lent;  // held while lent
    QORBoxing* _previous;
  };
  // Whether object is a box, of any type.
  static bool IsBox(const QORBaseUnknown* object) { return dynamic_cast<const QORBoxing*>(object) != nullptr; }

 protected:
  // The box lent on this thread when it is a box of meta held by its holder alone (and the
  // lending), no longer lent from then on; null otherwise.
  static QORBoxing* TakeLent(const QORMetaObject* meta);
};

// One box holds one value, fixed at boxing (unless, lent, nobody but its holder can see it
// change: QORBoxing). Box and Unbox are the whole protocol:
//   QORBaseUnknown* b = QORBoxingOfdouble::Box(2.5);    // one reference, the caller's
//   double d; if (QORBoxingOfdouble::Unbox(b, d) == S_OK) ...
//   b->Release();
// Unbox succeeds only for a box of exactly T: no conversion between types.
// The class is visible from every library, so a box made in one unboxes in another.
template <class T>
class __attribute__((visibility("default"))) QORBoxingOf : public QORBoxing {
 public:
  // A box holding value, with one reference; null when the allocation fails. The box lent to
  // this thread's reuse (QORBoxing::Reuse) when there is one of T that nobody else holds.
  static QORBaseUnknown* Box(const T& value) {
    if constexpr (std::is_copy_assignable_v<T>) {
      if (auto* lent = static_cast<QORBoxingOf*>(TakeLent(MetaObject()))) {
        lent->_value = value;
        lent->AddRef();
        return lent;
      }
    }
    return new (std::nothrow) QORBoxingOf(value);
  }

  // S_OK and value set when object is a box of T; E_FAIL, value untouched, otherwise
  // (null included).
  static HRESULT Unbox(const QORBaseUnknown* object, T& value) {
    // A box of T is exactly of this meta-class (nothing derives from a box), which the object
    // model tells without a cast through the type hierarchy on each set by name.
    if (!object || object->GetMetaObject() != MetaObject()) return E_FAIL;
    value = static_cast<const QORBoxingOf*>(object)->_value;
    return S_OK;
  }

  static QORMetaObject* MetaObject() {
    static QORMetaObject* meta = fct_RetrieveMetaObject(QORBoxingTraits<T>::Name(), QORMetaImplementation,
                                                        QORBaseUnknown::MetaObject(), QORNull, "QORIntrospection",
                                                        sizeof(QORBoxingOf));
    return meta;
  }
  QORMetaObject* GetMetaObject() const override { return MetaObject(); }
  static QORClassId ClassId() { return MetaObject()->GetClassId(); }
  static QORBaseUnknown* CreateItself() { return nullptr; }

  const T& GetValue() const { return _value; }

 protected:
  ~QORBoxingOf() override = default;

 private:
  explicit QORBoxingOf(const T& value) : _value(value) {}
  T _value;
};

// Declares the box of a type: its class name and the typedef QORBoxingOf<Type>, in one line
// per type, written beside the type's own area when it is not a basic type.
#define QOR_DECLARE_BOXING(Type)                                         \
  template <>                                                            \
  struct QORBoxingTraits<Type> {                                         \
    static const char* Name() { return "QORBoxingOf" #Type; }            \
  };                                                                     \
  typedef QORBoxingOf<Type> QORBoxingOf##Type;

QOR_DECLARE_BOXING(int)
QOR_DECLARE_BOXING(double)
QOR_DECLARE_BOXING(float)
QOR_DECLARE_BOXING(bool)
QOR_DECLARE_BOXING(QORString)
QOR_DECLARE_BOXING(QORUnicodeString)
