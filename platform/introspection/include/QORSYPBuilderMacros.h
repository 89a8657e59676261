// Meta-class builders written as data: the adapters between property rows and a class's
// Get/Set members, the row macros, and the skeleton of a builder's creation function.
#pragma once

#include "QORBoxingOf.h"
#include "QORCheck.h"
#include "QORSYPMetaClassBuilder.h"
#include "QORSYPWRefMethEventHandler.h"

#include <iterator>
#include <new>
#include <type_traits>
#include <typeinfo>

// A builder is one table per list, one row per line:
//
//   QOR_SYP_META_CLASS_BUILDER_BEGIN(QORFoo)
//   QOR_SYP_PROPERTIES_BEGIN
//     QOR_SYP_PROPERTY(QORFoo, Speed, double)             // QORFoo::GetSpeed / SetSpeed, boxed
//     QOR_SYP_PROPERTY_RO(QORFoo, Colour, QORVidColor)
//   QOR_SYP_PROPERTIES_END
//   QOR_SYP_INT_PROPERTIES_BEGIN
//     QOR_SYP_PROPERTY_INT(QORFoo, Count)
//     QOR_SYP_PROPERTY_BOOL(QORFoo, VisibleFlag)          // sub-type "bool"
//   QOR_SYP_INT_PROPERTIES_END
//   QOR_SYP_STRING_PROPERTIES_BEGIN
//     QOR_SYP_PROPERTY_STRING(QORFoo, Label)
//   QOR_SYP_STRING_PROPERTIES_END
//   QOR_SYP_EVENTS_BEGIN
//     QOR_SYP_EVENT(QORFoo, Changed)                      // static QORSYPEvent* QORFoo::Changed()
//   QOR_SYP_EVENTS_END
//   QOR_SYP_EVENT_HANDLERS_BEGIN
//     QOR_SYP_HANDLER(QORFoo, OnPress, QORSYPEventArgs)   // void QORFoo::OnPress(QORBaseUnknown*, QORSYPEventArgs*)
//   QOR_SYP_EVENT_HANDLERS_END
//   QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORFoo), "QORFooBase")
//
// This defines QORBaseUnknown* fctCreateQORFooSYPMetaClassBuilder(), the creation function
// that QOR_REGISTER_BUILDER registers; sections may be left out, never left empty. The _WITH
// row forms name the members when they are not Get/Set followed by the property name, and
// QOR_SYP_ROW takes any adapter functions (a row whose setter passes further arguments).

// The object an adapter works on, as its class; "pObj" reported (with the caller's file) when
// it is not one.
// A property set by name reaches its object through here on every set, so an object of
// exactly Class is taken as it is: its type alone tells, without a search through the type
// hierarchy (Class holds one QORBaseUnknown, so the pointer can only be that one). Any other
// object is cast.
template <class Class>
inline Class* QORSYPCastTarget(QORBaseUnknown* object, const char* file, int line) {
  if constexpr (requires { static_cast<Class*>(object); }) {
    if (object && typeid(*object) == typeid(Class)) return static_cast<Class*>(object);
  }
  Class* target = QORSysDynamicCast<Class>(object);
  if (!target) Check_Pointer_Failed__("pObj", "", file, line);
  return target;
}

// The value type a setter member takes (by value or by reference).
template <class Member>
struct QORSYPSetterArg;
template <class C, class R, class A, class... Rest>
struct QORSYPSetterArg<R (C::*)(A, Rest...)> {
  typedef std::remove_cvref_t<A> type;
};
template <class C, class R, class A, class... Rest>
struct QORSYPSetterArg<R (C::*)(A, Rest...) noexcept> {
  typedef std::remove_cvref_t<A> type;
};

// int rows: the getter's byte, bool or int widened; the setter given the value as its own
// type (a byte setter gets the low byte).
template <class Class, auto Getter>
int QORSYPGetInt(QORBaseUnknown* object) {
  Class* c = QORSYPCastTarget<Class>(object, __FILE__, __LINE__);
  return c ? static_cast<int>((c->*Getter)()) : 0;
}
template <class Class, auto Setter>
void QORSYPSetInt(QORBaseUnknown* object, int value) {
  typedef typename QORSYPSetterArg<decltype(Setter)>::type Arg;
  if (Class* c = QORSYPCastTarget<Class>(object, __FILE__, __LINE__)) (c->*Setter)(static_cast<Arg>(value));
}

// QORUnicodeString rows: copies.
template <class Class, auto Getter>
QORUnicodeString QORSYPGetString(QORBaseUnknown* object) {
  Class* c = QORSYPCastTarget<Class>(object, __FILE__, __LINE__);
  return c ? QORUnicodeString((c->*Getter)()) : QORUnicodeString("");
}
template <class Class, auto Setter>
void QORSYPSetString(QORBaseUnknown* object, const QORUnicodeString& value) {
  if (Class* c = QORSYPCastTarget<Class>(object, __FILE__, __LINE__)) (c->*Setter)(value);
}

// General rows of a value type T: boxed with QORBoxingOf<T>; the setter is called only when
// the value unboxes as a T. A setter that returns an HRESULT refuses the value with a failure
// code, which the row passes on as E_FAIL.
template <class Class, class T, auto Getter>
QORBaseUnknown* QORSYPGetBoxed(QORBaseUnknown* object) {
  Class* c = QORSYPCastTarget<Class>(object, __FILE__, __LINE__);
  return c ? QORBoxingOf<T>::Box((c->*Getter)()) : nullptr;
}
template <class Class, class T, auto Setter>
HRESULT QORSYPSetBoxed(QORBaseUnknown* object, QORBaseUnknown* value) {
  Class* c = QORSYPCastTarget<Class>(object, __FILE__, __LINE__);
  if (!c) return E_FAIL;
  T v{};
  if (QORBoxingOf<T>::Unbox(value, v) != S_OK) return E_FAIL;
  if constexpr (std::is_same_v<decltype((c->*Setter)(v)), HRESULT>) {
    return FAILED((c->*Setter)(v)) ? E_FAIL : S_OK;
  } else {
    (c->*Setter)(v);
    return S_OK;
  }
}

// General rows of an object type: the value is the object. The getter member returns a
// borrowed pointer, to which the adapter adds the caller's reference; the setter takes null,
// or an object of ObjType (another object is refused); a setter that returns an HRESULT refuses
// with a failure code, passed on as E_FAIL.
template <class Class, auto Getter>
QORBaseUnknown* QORSYPGetObject(QORBaseUnknown* object) {
  Class* c = QORSYPCastTarget<Class>(object, __FILE__, __LINE__);
  if (!c) return nullptr;
  QORBaseUnknown* value = (c->*Getter)();
  if (value) value->AddRef();
  return value;
}
template <class Class, class ObjType, auto Setter>
HRESULT QORSYPSetObject(QORBaseUnknown* object, QORBaseUnknown* value) {
  Class* c = QORSYPCastTarget<Class>(object, __FILE__, __LINE__);
  if (!c) return E_FAIL;
  ObjType* v = QORSysDynamicCast<ObjType>(value);
  if (value && !v) return E_FAIL;
  if constexpr (std::is_same_v<decltype((c->*Setter)(v)), HRESULT>) {
    return FAILED((c->*Setter)(v)) ? E_FAIL : S_OK;
  } else {
    (c->*Setter)(v);
    return S_OK;
  }
}

// A default instance, as an instance creator.
template <class Class>
QORBaseUnknown* QORSYPCreateInstance() {
  return new (std::nothrow) Class();
}
#define QOR_SYP_DEFAULT_INSTANCE(Class) (&QORSYPCreateInstance<Class>)

// The routed-event entry points of a class with members AddHandler(event, handler, flags),
// RemoveHandler(event, handler) and Dispatch(args); "pObj" reported for another object.
template <class Class>
struct QORSYPRoutedEventEntriesOf {
  static int AddHandler(QORBaseUnknown* o, QORSYPEvent* event, QORSYPEventHandler* handler, int flags) {
    Class* c = QORSYPCastTarget<Class>(o, __FILE__, __LINE__);
    return c ? c->AddHandler(event, handler, flags) : 0;
  }
  static int RemoveHandler(QORBaseUnknown* o, QORSYPEvent* event, QORSYPEventHandler* handler) {
    Class* c = QORSYPCastTarget<Class>(o, __FILE__, __LINE__);
    return c ? c->RemoveHandler(event, handler) : 0;
  }
  static int Dispatch(QORBaseUnknown* o, QORSYPEventArgs* args) {
    Class* c = QORSYPCastTarget<Class>(o, __FILE__, __LINE__);
    return c ? c->Dispatch(args) : 0;
  }
  static const QORSYPRoutedEventEntries* Get() {
    static const QORSYPRoutedEventEntries entries{&AddHandler, &RemoveHandler, &Dispatch};
    return &entries;
  }
};

// One row of any list: name, "", type name, 0, sub-type, access (1 with a setter, 0 for a
// read-only property), getter, setter (nullptr when read-only), 0.
#define QOR_SYP_ROW(Name, TypeName, SubType, Access, Getter, Setter) {Name, "", TypeName, 0, SubType, Access, Getter, Setter, 0},

// int list.
#define QOR_SYP_PROPERTY_INT_WITH(Class, Name, SubType, GetMember, SetMember) \
  QOR_SYP_ROW(#Name, "int", SubType, 1, (&QORSYPGetInt<Class, &Class::GetMember>), (&QORSYPSetInt<Class, &Class::SetMember>))
#define QOR_SYP_PROPERTY_INT_RO_WITH(Class, Name, SubType, GetMember) \
  QOR_SYP_ROW(#Name, "int", SubType, 0, (&QORSYPGetInt<Class, &Class::GetMember>), nullptr)
#define QOR_SYP_PROPERTY_INT(Class, Name) QOR_SYP_PROPERTY_INT_WITH(Class, Name, "", Get##Name, Set##Name)
#define QOR_SYP_PROPERTY_INT_RO(Class, Name) QOR_SYP_PROPERTY_INT_RO_WITH(Class, Name, "", Get##Name)
#define QOR_SYP_PROPERTY_BOOL(Class, Name) QOR_SYP_PROPERTY_INT_WITH(Class, Name, "bool", Get##Name, Set##Name)
#define QOR_SYP_PROPERTY_BOOL_RO(Class, Name) QOR_SYP_PROPERTY_INT_RO_WITH(Class, Name, "bool", Get##Name)

// QORUnicodeString list.
#define QOR_SYP_PROPERTY_STRING_WITH(Class, Name, GetMember, SetMember)                              \
  QOR_SYP_ROW(#Name, "QORUnicodeString", "", 1, (&QORSYPGetString<Class, &Class::GetMember>), \
              (&QORSYPSetString<Class, &Class::SetMember>))
#define QOR_SYP_PROPERTY_STRING_RO_WITH(Class, Name, GetMember) \
  QOR_SYP_ROW(#Name, "QORUnicodeString", "", 0, (&QORSYPGetString<Class, &Class::GetMember>), nullptr)
#define QOR_SYP_PROPERTY_STRING(Class, Name) QOR_SYP_PROPERTY_STRING_WITH(Class, Name, Get##Name, Set##Name)
#define QOR_SYP_PROPERTY_STRING_RO(Class, Name) QOR_SYP_PROPERTY_STRING_RO_WITH(Class, Name, Get##Name)

// General list, value types (boxed with QORBoxingOf<Type>).
#define QOR_SYP_PROPERTY_WITH(Class, Name, Type, GetMember, SetMember)                          \
  QOR_SYP_ROW(#Name, #Type, "", 1, (&QORSYPGetBoxed<Class, Type, &Class::GetMember>), \
              (&QORSYPSetBoxed<Class, Type, &Class::SetMember>))
#define QOR_SYP_PROPERTY_RO_WITH(Class, Name, Type, GetMember) \
  QOR_SYP_ROW(#Name, #Type, "", 0, (&QORSYPGetBoxed<Class, Type, &Class::GetMember>), nullptr)
#define QOR_SYP_PROPERTY(Class, Name, Type) QOR_SYP_PROPERTY_WITH(Class, Name, Type, Get##Name, Set##Name)
#define QOR_SYP_PROPERTY_RO(Class, Name, Type) QOR_SYP_PROPERTY_RO_WITH(Class, Name, Type, Get##Name)

// General list, object types.
#define QOR_SYP_PROPERTY_OBJECT(Class, Name, Type)                                 \
  QOR_SYP_ROW(#Name, #Type, "", 1, (&QORSYPGetObject<Class, &Class::Get##Name>), \
              (&QORSYPSetObject<Class, Type, &Class::Set##Name>))
#define QOR_SYP_PROPERTY_OBJECT_RO(Class, Name, Type) \
  QOR_SYP_ROW(#Name, #Type, "", 0, (&QORSYPGetObject<Class, &Class::Get##Name>), nullptr)

// Events and handler methods. A handler's factory reports with the generated source's name,
// Class followed by "SYPIntro".
#define QOR_SYP_EVENT(Class, Name) {#Name, &Class::Name},
#define QOR_SYP_HANDLER_METHOD(Class, Name, Args, Member)                                              \
  {#Name, Args::MetaObject(), [](QORBaseUnknown* i_pObj) -> QORSYPEventHandler* {                      \
     return QORSYPWRefMethEventHandler<Class, Args>::CreateHandler(i_pObj, &Class::Member, #Class "SYPIntro", \
                                                                   __LINE__);                          \
   }},
#define QOR_SYP_HANDLER(Class, Name, Args) QOR_SYP_HANDLER_METHOD(Class, Name, Args, Name)

// The creation function and its sections.
#define QOR_SYP_META_CLASS_BUILDER_BEGIN(Class) QOR_SYP_META_CLASS_BUILDER_BEGIN_NAMED(Class, #Class)
#define QOR_SYP_META_CLASS_BUILDER_BEGIN_NAMED(Class, ClassName)                                 \
  QORBaseUnknown* fctCreate##Class##SYPMetaClassBuilder() {                                      \
    QORSYPMetaClassBuilder* builder_ = new (std::nothrow) QORSYPMetaClassBuilder(ClassName, "", ""); \
    if (!builder_) return nullptr;

#define QOR_SYP_ROWS_BEGIN_(RowType) { const RowType rows_[] = {
#define QOR_SYP_ROWS_END_(Call) }; builder_->Call(static_cast<int>(std::size(rows_)), rows_); }

#define QOR_SYP_PROPERTIES_BEGIN QOR_SYP_ROWS_BEGIN_(QORSYPPropertyRow)
#define QOR_SYP_PROPERTIES_END QOR_SYP_ROWS_END_(SetProperties)
#define QOR_SYP_INT_PROPERTIES_BEGIN QOR_SYP_ROWS_BEGIN_(QORSYPPropertyRow_int)
#define QOR_SYP_INT_PROPERTIES_END QOR_SYP_ROWS_END_(SetProperties_int)
#define QOR_SYP_STRING_PROPERTIES_BEGIN QOR_SYP_ROWS_BEGIN_(QORSYPPropertyRow_QORUnicodeString)
#define QOR_SYP_STRING_PROPERTIES_END QOR_SYP_ROWS_END_(SetProperties_QORUnicodeString)
#define QOR_SYP_EVENTS_BEGIN QOR_SYP_ROWS_BEGIN_(QORSYPEventRow)
#define QOR_SYP_EVENTS_END QOR_SYP_ROWS_END_(SetEvents)
#define QOR_SYP_EVENT_HANDLERS_BEGIN QOR_SYP_ROWS_BEGIN_(QORSYPEventHandlerRow)
#define QOR_SYP_EVENT_HANDLERS_END QOR_SYP_ROWS_END_(SetEventHandlers)

// Creator: an instance creator or nullptr; BaseName: the base introspection class or nullptr.
#define QOR_SYP_META_CLASS_BUILDER_END(Creator, BaseName) \
  builder_->CreateMetaClass(Creator, BaseName);           \
  return builder_;                                        \
  }
#define QOR_SYP_META_CLASS_BUILDER_END_WITH_ENTRIES(Creator, BaseName, Entries) \
  builder_->CreateMetaClass(Creator, BaseName, Entries);                        \
  return builder_;                                                              \
  }
