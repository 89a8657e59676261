// QORSYPProperty: one property of an introspection meta-class, read and written by name.
#pragma once

#include "QORSYPMetaClassRows.h"

#include <string>
#include <string_view>

// Refusal to write a read-only property.
#ifndef E_ACCESSDENIED
#define E_ACCESSDENIED ((HRESULT)0x80070005L)
#endif

class QORSYPProperty {
 public:
  // The list the row came from.
  enum Kind { IntKind, UnicodeStringKind, BoxedKind };

  explicit QORSYPProperty(const QORSYPPropertyRow_int& row);
  explicit QORSYPProperty(const QORSYPPropertyRow_QORUnicodeString& row);
  explicit QORSYPProperty(const QORSYPPropertyRow& row);

  const char* GetName() const { return _name.c_str(); }
  std::string_view GetNameView() const { return _name; }
  const char* GetCategory() const { return _category.c_str(); }
  const char* GetTypeName() const { return _typeName.c_str(); }
  int GetReserved() const { return _reserved; }
  const char* GetSubTypeName() const { return _subTypeName.c_str(); }
  int GetAccess() const { return _access; }
  Kind GetKind() const { return _kind; }
  // Asked on every set by name, so written here.
  bool IsReadOnly() const {
    switch (_kind) {
      case IntKind: return !_intSet;
      case UnicodeStringKind: return !_strSet;
      case BoxedKind: return !_boxSet;
    }
    return true;
  }

  // The value of the property of object, boxed (int rows as QORBoxingOfint, string rows as
  // QORBoxingOfQORUnicodeString, general rows as their getter gives it), one reference the
  // caller's. E_FAIL without getter or object; S_OK otherwise, also for a null value.
  HRESULT GetValue(QORBaseUnknown* object, QORBaseUnknown*& value) const;
  // Sets it from a boxed value: E_ACCESSDENIED on a read-only property, E_FAIL without object
  // or when the value is not of the property's kind (an int row takes a QORBoxingOfint, a
  // string row a QORBoxingOfQORUnicodeString, a general row what its setter unboxes).
  HRESULT SetValue(QORBaseUnknown* object, QORBaseUnknown* value) const;

  // The adapters, for callers that know the kind.
  QORSYPIntGetter GetIntGetter() const { return _intGet; }
  QORSYPIntSetter GetIntSetter() const { return _intSet; }
  QORSYPUnicodeStringGetter GetUnicodeStringGetter() const { return _strGet; }
  QORSYPUnicodeStringSetter GetUnicodeStringSetter() const { return _strSet; }
  QORSYPBoxedGetter GetBoxedGetter() const { return _boxGet; }
  QORSYPBoxedSetter GetBoxedSetter() const { return _boxSet; }

 private:
  template <class Row>
  void CopyFields(const Row& row);

  Kind _kind;
  std::string _name, _category, _typeName, _subTypeName;
  int _reserved = 0, _access = 0, _reserved2 = 0;
  QORSYPIntGetter _intGet = nullptr;
  QORSYPIntSetter _intSet = nullptr;
  QORSYPUnicodeStringGetter _strGet = nullptr;
  QORSYPUnicodeStringSetter _strSet = nullptr;
  QORSYPBoxedGetter _boxGet = nullptr;
  QORSYPBoxedSetter _boxSet = nullptr;
};
