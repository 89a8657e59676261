// Registration tables: how a library lays out the entries that the platform runs when it
// loads the library, and the kinds of entry, each written once.
//
// Each class defines its own entries where the class is defined, one registration function
// per entry; the module's table lists them, once, in one source, in the order they must run.
// The order is the table's, never the linker's: an entry placed in a section of its own from
// every object file would come in link order, and reversed within a file in an optimised
// build. The table is a const array of function pointers in a section named after it below
// .data.rel.ro, so the loader makes it read-only once it has relocated the pointers: nothing can
// overwrite an entry between loading and running it.
//
//   QOR_REGISTER_CLASS(Module, Class)            created by name through fctCreate<Class>
//   QOR_REGISTER_BUILDER(Module, Class)          <Class>SYPMetaClassBuilder by name
//   QOR_REGISTER_BOA(Module, Itf, Class)         Itf served by the object itself
//   QOR_REGISTER_TIE(Module, Itf, Class)         Itf served by a TIE<Itf><Class> tie object
//   QOR_REGISTER_INTERFACE_ID(Module, Itf)       Itf's identifier
//   QOR_REGISTER_FUNCTION_CREATION(Module, Name, Creator)  a named creator
//
//   #define MY_ROWS(ROW) ROW(CLASS, QORFoo) ROW(TIE, QORIBar, QORFoo) ROW(INTERFACE_ID, QORIBar)
//   QOR_MODULE_TABLE(Module, Table, MY_ROWS)     the module object and its table, in one source
//
// A row names an entry by its kind (CLASS, BUILDER, BOA, TIE, INTERFACE_ID, FUNCTION_CREATION)
// and the arguments of its QOR_REGISTER_ macro after the module. A row whose entry no source
// defines fails the link.
//
// A tie needs the interface's tie template TIE<Itf> (QORTie<Itf, Impl> with one forwarding
// member per interface operation), declared beside the interface.
#pragma once

#include "QORFillDictionary.h"
#include "QOROMModule.h"

#include <iterator>
#include <new>

#define QOR_CAT_(a, b) a##b
#define QOR_CAT(a, b) QOR_CAT_(a, b)

// The registration function of each kind of entry, by the arguments of its QOR_REGISTER_ macro.
#define QOR_ENTRY_CLASS(Class) QORRegister_##Class
#define QOR_ENTRY_BUILDER(Class) QORRegister_##Class##SYPMetaClassBuilder
#define QOR_ENTRY_BOA(Itf, Class) QORRegister_BOA##Itf##Class
#define QOR_ENTRY_TIE(Itf, Class) QORRegister_TIE##Itf##Class
#define QOR_ENTRY_INTERFACE_ID(Itf) QORRegister_IID##Itf
#define QOR_ENTRY_FUNCTION_CREATION(Name) QORRegister_Function##Name

// Hidden, so that a row without its entry fails the link instead of the load.
#define QOR_TABLE_DECLARE_(Kind, ...) __attribute__((visibility("hidden"))) QOROMModule* QOR_ENTRY_##Kind(__VA_ARGS__)();
#define QOR_TABLE_ADDRESS_(Kind, ...) &QOR_ENTRY_##Kind(__VA_ARGS__),

// The table: a null entry, the rows in their order, a null entry; and the module object over
// it, the first of the library's own static initialisers.
#define QOR_MODULE_TABLE(Module, Table, Rows)                                                          \
  Rows(QOR_TABLE_DECLARE_)                                                                             \
  __attribute__((section(".data.rel.ro." #Table), used)) const QORRegistrationFunction Table[] = {     \
      nullptr, Rows(QOR_TABLE_ADDRESS_) nullptr};                                                      \
  __attribute__((init_priority(101))) QOROMModule Module(QOROMModuleInfo{&Table[0], &Table[std::size(Table) - 1]});

#define QOR_MODULE_DECLARE(Module) extern QOROMModule Module;

// One entry: a function that makes one dictionary call and returns the module object.
#define QOR_MODULE_ENTRY_(Module, Name, Call) \
  QOROMModule* Name() {                        \
    (void)(Call);                              \
    return &Module;                            \
  }

// Creation function of a class created by name: a default-constructed object, null when the
// allocation yields nothing.
#define QOR_DEFINE_CREATE_FUNCTION(Class) \
  QORBaseUnknown* fctCreate##Class() { return new (std::nothrow) Class(); }

#define QOR_REGISTER_CLASS(Module, Class) \
  QOR_DEFINE_CREATE_FUNCTION(Class)       \
  QOR_MODULE_ENTRY_(Module, QOR_ENTRY_CLASS(Class), QORFillDictionary::Register(#Class, &fctCreate##Class))

// The builder's creation function is defined with the class's introspection rows.
#define QOR_REGISTER_BUILDER(Module, Class)                \
  QORBaseUnknown* fctCreate##Class##SYPMetaClassBuilder(); \
  QOR_MODULE_ENTRY_(Module, QOR_ENTRY_BUILDER(Class),      \
                    QORFillDictionary::Register(#Class "SYPMetaClassBuilder", &fctCreate##Class##SYPMetaClassBuilder))

#define QOR_REGISTER_BOA(Module, Itf, Class)                                                             \
  QORBaseUnknown* CreateBOA##Itf##Class(QORBaseUnknown* o, QORBaseUnknown* e) {                          \
    return QORCreateBOA<Itf, Class>(o, e);                                                               \
  }                                                                                                      \
  QOR_MODULE_ENTRY_(Module, QOR_ENTRY_BOA(Itf, Class),                                                   \
                    QORFillDictionary::Register(Class::MetaObject(), Itf::MetaObject(), &CreateBOA##Itf##Class, nullptr, 1))

#define QOR_REGISTER_TIE(Module, Itf, Class)                                                             \
  typedef TIE##Itf<Class> TIE##Itf##Class;                                                               \
  QORBaseUnknown* CreateTIE##Itf##Class(QORBaseUnknown* o, QORBaseUnknown* e) {                          \
    return QORCreateTIE<TIE##Itf##Class, Itf, Class>(o, e);                                              \
  }                                                                                                      \
  QOR_MODULE_ENTRY_(Module, QOR_ENTRY_TIE(Itf, Class),                                                   \
                    QORFillDictionary::Register(Class::MetaObject(), Itf::MetaObject(), &CreateTIE##Itf##Class, nullptr, 1))

#define QOR_REGISTER_INTERFACE_ID(Module, Itf) \
  QOR_MODULE_ENTRY_(Module, QOR_ENTRY_INTERFACE_ID(Itf), QORFillDictionary::Register(Itf::GetIID(), Itf::MetaObject()))

#define QOR_REGISTER_FUNCTION_CREATION(Module, Name, Creator) \
  QOR_MODULE_ENTRY_(Module, QOR_ENTRY_FUNCTION_CREATION(Name),  \
                    QORFillDictionary::RegisterFunctionCreation(#Name, reinterpret_cast<QORFunctionCreation>(Creator)))
