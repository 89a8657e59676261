// QORSYPIntrospectableExtension: the base of introspection extensions, the adapters that serve
// QORISYPIntrospectable for the objects they extend (the library's generated SYPIntro classes).
#pragma once

#include "QORSYPIntrospectableAdapter.h"

// Everything an extension needs comes from the adapter, working on the extended object;
// references, queries and identity go to that object, which owns the extension.
class QORSYPIntrospectableExtension : public QORBaseExtensionOf<QORSYPIntrospectableAdapter> {
 public:
  explicit QORSYPIntrospectableExtension(QORBaseUnknown* impl) : QORBaseExtensionOf<QORSYPIntrospectableAdapter>(impl) {}

 protected:
  ~QORSYPIntrospectableExtension() override = default;
};

// The generated introspection class of Class, Class##SYPIntro: an extension of Class whose
// meta-class has the base QORSYPIntrospectableAdapter. Declare it, implement it, and register
// it as serving the interface in the module's table:
//   QOR_DECLARE_SYP_INTRO(QORFoo)                        in a header or the source
//   QOR_IMPLEMENT_SYP_INTRO(QORFoo, "MyModule")          in the source
//   QOR_REGISTER_BOA(Table, Module, QORISYPIntrospectable, QORFooSYPIntro)
#define QOR_DECLARE_SYP_INTRO(Class)                                                     \
  class Class##SYPIntro : public QORSYPIntrospectableExtension {                         \
    QOR_DECLARE_CLASS(Class##SYPIntro)                                                   \
   public:                                                                               \
    explicit Class##SYPIntro(QORBaseUnknown* impl) : QORSYPIntrospectableExtension(impl) {} \
  };

#define QOR_IMPLEMENT_SYP_INTRO(Class, Module) \
  QOR_IMPLEMENT_EXTENSION(Class##SYPIntro, QORSYPIntrospectableAdapter, Class, Module)
