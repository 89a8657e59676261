// The identity boilerplate of every class: one declare macro in the class body, one implement
// macro in its source.
//
//   class QORFoo : public QORBaseUnknown {
//     QOR_DECLARE_CLASS(QORFoo)
//    public:
//     ...
//   };
//   QOR_IMPLEMENT_CLASS(QORFoo, QORBaseUnknown, "MyModule")               // implementation
//   QOR_IMPLEMENT_EXTENSION(QORFooExt, QORBaseExtension, QORFoo, "MyModule") // extension of QORFoo
//
// The declare macro gives the static MetaObject, ClassId and ClassName, the virtual GetMetaObject and the
// static CreateItself; IsA and IsAKindOf come from QORBaseUnknown through GetMetaObject. The
// meta-class is created lazily, under om_guard, with a second null test inside the lock
// (QORLazyMetaObject: an atomic slot, so the test outside the lock is no data race), and
// lives for the life of the process. CreateItself always returns null: objects are created by
// their creation functions, never through the meta-class. An extension class has a constructor
// taking the implementation object; the platform uses it to build the extension on demand.
//
// Interfaces declare themselves with QOR_DECLARE_INTERFACE and QOR_IMPLEMENT_INTERFACE, which
// give GetIID, MetaObject and the global IID_<name>.
#pragma once

#include "QORBaseUnknown.h"
#include "QORMetaObject.h"

#include <atomic>

// The meta-class slot is read only by MetaObject, in the class's own library, so it is not
// exported: the loader has nothing to look up for it.
#define QOR_DECLARE_CLASS(Class)                                                          \
 private:                                                                                 \
  __attribute__((visibility("hidden"))) static std::atomic<QORMetaObject*> s_metaObject_; \
                                                                                          \
 public:                                                                                  \
  static QORMetaObject* MetaObject();                                                     \
  QORMetaObject* GetMetaObject() const override;                                          \
  static QORClassId ClassId();                                                            \
  static const char* ClassName() { return #Class; }                                       \
  static QORBaseUnknown* CreateItself() { return nullptr; }

// The getters are hot: every announcement, set by name and interface query reads them, and the
// registrations of a library read them while it is loaded. Placed together (.text.hot), they
// take a page or two of a library instead of one in each class's source; the meta-class is made
// once, on the cold path (QORLazyMetaObjectMake).
#define QOR_META_GETTER_ __attribute__((hot))

#define QOR_IMPLEMENT_META_(Class, Kind, BaseMeta, Extended, Module, Extra)                       \
  std::atomic<QORMetaObject*> Class::s_metaObject_{nullptr};                                      \
  QOR_META_GETTER_ QORMetaObject* Class::MetaObject() {                                           \
    return QORLazyMetaObject(s_metaObject_, [] {                                                  \
      QORMetaObject* meta_ = fct_RetrieveMetaObject(#Class, Kind, BaseMeta, Extended, Module, sizeof(Class)); \
      Extra;                                                                                      \
      return meta_;                                                                               \
    });                                                                                           \
  }                                                                                               \
  QOR_META_GETTER_ QORMetaObject* Class::GetMetaObject() const { return MetaObject(); }           \
  QORClassId Class::ClassId() { return MetaObject()->GetClassId(); }

#define QOR_IMPLEMENT_CLASS(Class, Base, Module) \
  QOR_IMPLEMENT_META_(Class, QORMetaImplementation, Base::MetaObject(), QORNull, Module, (void)0)

#define QOR_EXTENSION_FACTORY_(Class) \
  meta_->SetExtensionFactory([](QORBaseUnknown* impl_) -> QORBaseUnknown* { return new Class(impl_); })

#define QOR_IMPLEMENT_EXTENSION(Class, Base, Extended, Module)                                 \
  QOR_IMPLEMENT_META_(Class, QORMetaExtension, Base::MetaObject(), #Extended, Module, \
                      QOR_EXTENSION_FACTORY_(Class))

// An extension with no base meta-class of its own.
#define QOR_IMPLEMENT_EXTENSION_NOBASE(Class, Extended, Module) \
  QOR_IMPLEMENT_META_(Class, QORMetaExtension, nullptr, #Extended, Module, QOR_EXTENSION_FACTORY_(Class))

#define QOR_DECLARE_INTERFACE(Itf) \
 public:                           \
  static const IID& GetIID();      \
  static QORMetaObject* MetaObject();

#define QOR_DECLARE_INTERFACE_IID(Itf) extern const IID IID_##Itf;

// IidText is "{8-4-4-4-12}", turned into the identifier when the program is built (the
// identifier is constant data, with no start-up code to run); a malformed text stops the build.
#define QOR_IMPLEMENT_INTERFACE(Itf, IidText, Module)                                              \
  const IID IID_##Itf = QORIIDLiteral(IidText);                                                    \
  QOR_META_GETTER_ const IID& Itf::GetIID() { return IID_##Itf; }                                  \
  QOR_META_GETTER_ QORMetaObject* Itf::MetaObject() {                                              \
    static std::atomic<QORMetaObject*> meta_{nullptr};                                             \
    return QORLazyMetaObject(meta_, [] {                                                           \
      QORMetaObject* m_ = fct_InitMetaObjectItf(IID_##Itf, QORBaseUnknown::MetaObject(), #Itf, Module); \
      fct_InitMetaObjectItfEpilog(m_, Module, IID_##Itf);                                          \
      return m_;                                                                                   \
    });                                                                                            \
  }

// The identifier of a text read while the program runs; aborts on a malformed text, which only
// a programming error gives.
IID QORIIDFromText(const char* text);
