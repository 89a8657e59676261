// Registration tables: how a library lays out the entries that the platform runs when it
// loads the library, and the kinds of entry, each written once.
//
// A module's table lies in a linker section of its own (named after the table). The build
// puts the leading null entry in the module's first object file and the trailing one in its
// last (cmake: qor_add_module_library), so the linker lays every entry between them. The
// module object, built by the module's first static initialiser, points at both ends; the
// platform runs each non-null entry between them once (QOROMModule).
//
//   QOR_MODULE_TABLE_BEGIN(Table)                 in the first source of the module
//   QOR_MODULE_TABLE_END(Table)                   in the last source
//   QOR_MODULE_OBJECT(Module, Table)              the module object, in any source
//   QOR_REGISTER_CLASS(Table, Module, Class)      created by name through fctCreate<Class>
//   QOR_REGISTER_BUILDER(Table, Module, Class)    <Class>SYPMetaClassBuilder by name
//   QOR_REGISTER_BOA(Table, Module, Itf, Class)   Itf served by the object itself
//   QOR_REGISTER_TIE(Table, Module, Itf, Class)   Itf served by a TIE<Itf><Class> tie object
//   QOR_REGISTER_INTERFACE_ID(Table, Module, Itf) Itf's identifier
//   QOR_REGISTER_FUNCTION_CREATION(Table, Module, Name, Creator)  a named creator
//
// A tie needs the interface's tie template TIE<Itf> (QORTie<Itf, Impl> with one forwarding
// member per interface operation), declared beside the interface.
#pragma once

#include "QORFillDictionary.h"
#include "QOROMModule.h"

#include <new>

#define QOR_TABLE_SECTION_(Table) __attribute__((section(#Table), used))
#define QOR_CAT_(a, b) a##b
#define QOR_CAT(a, b) QOR_CAT_(a, b)

#define QOR_MODULE_TABLE_BEGIN(Table) \
  extern const QORRegistrationFunction Table##_first;  \
  const QORRegistrationFunction Table##_first QOR_TABLE_SECTION_(Table) = nullptr;

#define QOR_MODULE_TABLE_END(Table) \
  extern const QORRegistrationFunction Table##_end;  \
  const QORRegistrationFunction Table##_end QOR_TABLE_SECTION_(Table) = nullptr;

// The module object is the first of the library's own static initialisers.
#define QOR_MODULE_OBJECT(Module, Table)                                       \
  extern const QORRegistrationFunction Table##_first;                          \
  extern const QORRegistrationFunction Table##_end;                            \
  __attribute__((init_priority(101))) QOROMModule Module(QOROMModuleInfo{&Table##_first, &Table##_end});

#define QOR_MODULE_DECLARE(Module) extern QOROMModule Module;

// One entry: a function that makes one dictionary call and returns the module object.
#define QOR_MODULE_ENTRY_(Table, Module, Name, Call)                                      \
  static QOROMModule* Name() {                                                            \
    (void)(Call);                                                                         \
    return &Module;                                                                       \
  }                                                                                       \
  static const QORRegistrationFunction QOR_CAT(Name, _entry) QOR_TABLE_SECTION_(Table) = &Name;

// Creation function of a class created by name: a default-constructed object, null when the
// allocation yields nothing.
#define QOR_DEFINE_CREATE_FUNCTION(Class) \
  QORBaseUnknown* fctCreate##Class() { return new (std::nothrow) Class(); }

#define QOR_REGISTER_CLASS(Table, Module, Class) \
  QOR_DEFINE_CREATE_FUNCTION(Class)              \
  QOR_MODULE_ENTRY_(Table, Module, QORRegister_##Class, QORFillDictionary::Register(#Class, &fctCreate##Class))

// The builder's creation function is defined with the class's introspection rows.
#define QOR_REGISTER_BUILDER(Table, Module, Class)                                 \
  QORBaseUnknown* fctCreate##Class##SYPMetaClassBuilder();                         \
  QOR_MODULE_ENTRY_(Table, Module, QORRegister_##Class##SYPMetaClassBuilder,       \
                    QORFillDictionary::Register(#Class "SYPMetaClassBuilder", &fctCreate##Class##SYPMetaClassBuilder))

#define QOR_REGISTER_BOA(Table, Module, Itf, Class)                                                      \
  QORBaseUnknown* CreateBOA##Itf##Class(QORBaseUnknown* o, QORBaseUnknown* e) {                          \
    return QORCreateBOA<Itf, Class>(o, e);                                                               \
  }                                                                                                      \
  QOR_MODULE_ENTRY_(Table, Module, QORRegister_BOA##Itf##Class,                                          \
                    QORFillDictionary::Register(Class::MetaObject(), Itf::MetaObject(), &CreateBOA##Itf##Class, nullptr, 1))

#define QOR_REGISTER_TIE(Table, Module, Itf, Class)                                                      \
  typedef TIE##Itf<Class> TIE##Itf##Class;                                                               \
  QORBaseUnknown* CreateTIE##Itf##Class(QORBaseUnknown* o, QORBaseUnknown* e) {                          \
    return QORCreateTIE<TIE##Itf##Class, Itf, Class>(o, e);                                              \
  }                                                                                                      \
  QOR_MODULE_ENTRY_(Table, Module, QORRegister_TIE##Itf##Class,                                          \
                    QORFillDictionary::Register(Class::MetaObject(), Itf::MetaObject(), &CreateTIE##Itf##Class, nullptr, 1))

#define QOR_REGISTER_INTERFACE_ID(Table, Module, Itf) \
  QOR_MODULE_ENTRY_(Table, Module, QORRegister_IID##Itf, QORFillDictionary::Register(Itf::GetIID(), Itf::MetaObject()))

#define QOR_REGISTER_FUNCTION_CREATION(Table, Module, Name, Creator)  \
  QOR_MODULE_ENTRY_(Table, Module, QORRegister_Function##Name,        \
                    QORFillDictionary::RegisterFunctionCreation(#Name, reinterpret_cast<QORFunctionCreation>(Creator)))
