// Properties read and written through boxed values.
#include "QORSYPProperty.h"

#include "QORBoxingOf.h"

// Wraps one property-table row and moves its value in and out of objects as a boxed value. The row
// type picks the constructor, which fixes _kind and fills only the matching getter and setter
// pair, while CopyFields takes over the descriptive fields the rows have in common. GetValue and
// SetValue then switch on _kind and box or unbox around that pair.
template <class Row>
void QORSYPProperty::CopyFields(const Row& row) {
  _name = row.name ? row.name : "";
  _category = row.category ? row.category : "";
  _typeName = row.typeName ? row.typeName : "";
  _reserved = row.reserved;
  _subTypeName = row.subTypeName ? row.subTypeName : "";
  _access = row.access;
  _reserved2 = row.reserved2;
}

QORSYPProperty::QORSYPProperty(const QORSYPPropertyRow_int& row)
    : _kind(IntKind), _intGet(row.getter), _intSet(row.setter) {
  CopyFields(row);
}

QORSYPProperty::QORSYPProperty(const QORSYPPropertyRow_QORUnicodeString& row)
    : _kind(UnicodeStringKind), _strGet(row.getter), _strSet(row.setter) {
  CopyFields(row);
}

QORSYPProperty::QORSYPProperty(const QORSYPPropertyRow& row) : _kind(BoxedKind), _boxGet(row.getter), _boxSet(row.setter) {
  CopyFields(row);
}

HRESULT QORSYPProperty::GetValue(QORBaseUnknown* object, QORBaseUnknown*& value) const {
  value = nullptr;
  if (!object) return E_FAIL;
  switch (_kind) {
    case IntKind:
      if (!_intGet) return E_FAIL;
      value = QORBoxingOfint::Box(_intGet(object));
      return value ? S_OK : E_OUTOFMEMORY;
    case UnicodeStringKind:
      if (!_strGet) return E_FAIL;
      value = QORBoxingOfQORUnicodeString::Box(_strGet(object));
      return value ? S_OK : E_OUTOFMEMORY;
    case BoxedKind:
      if (!_boxGet) return E_FAIL;
      // A null from a boxed getter passes as S_OK with a null value; for the int and string kinds
      // a null box means E_OUTOFMEMORY.
      value = _boxGet(object);
      return S_OK;
  }
  return E_FAIL;
}

HRESULT QORSYPProperty::SetValue(QORBaseUnknown* object, QORBaseUnknown* value) const {
  if (IsReadOnly()) return E_ACCESSDENIED;
  if (!object) return E_FAIL;
  switch (_kind) {
    case IntKind: {
      int v = 0;
      // Unless Unbox answers S_OK the result is E_FAIL and the setter does not run, so the object
      // keeps its value.
      if (QORBoxingOfint::Unbox(value, v) != S_OK) return E_FAIL;
      _intSet(object, v);
      return S_OK;
    }
    case UnicodeStringKind: {
      QORUnicodeString v;
      if (QORBoxingOfQORUnicodeString::Unbox(value, v) != S_OK) return E_FAIL;
      _strSet(object, v);
      return S_OK;
    }
    case BoxedKind:
      return _boxSet(object, value);
  }
  return E_FAIL;
}
