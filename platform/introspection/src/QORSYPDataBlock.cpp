// Data blocks: run-time properties read, checked, stored and announced through the introspection interface.
#include "QORSYPDataBlock.h"

// Serves a list of declared properties by name, each lookup a linear scan through Find. Reading
// and writing a name that was not declared both give E_INVALIDARG. A write passes Fits before it
// is stored, so a refused value leaves the old one in place and announces nothing.
QOR_IMPLEMENT_CLASS(QORSYPDataBlock, QORSYPIntrospectableAdapter, "QORIntrospection")

QORSYPDataBlock::QORSYPDataBlock(std::vector<QORSYPDataBlockProperty> properties)
    : _properties(std::move(properties)) {}

QORSYPDataBlock::~QORSYPDataBlock() = default;

QORSYPMetaClass* QORSYPDataBlock::GetSYPMetaClass() { return nullptr; }

QORSYPDataBlockProperty* QORSYPDataBlock::Find(const QORUnicodeString& name) {
  for (QORSYPDataBlockProperty& p : _properties)
    if (p.name == name.str()) return &p;
  return nullptr;
}

const QORSYPDataBlockProperty* QORSYPDataBlock::FindProperty(const QORUnicodeString& name) const {
  return const_cast<QORSYPDataBlock*>(this)->Find(name);
}

bool QORSYPDataBlock::Fits(const QORSYPDataBlockProperty& declaration, QORBaseUnknown* value) {
  if (!value) return true;
  // A boxed value must be of exactly the box class: type name "int" accepts only "QORBoxingOfint".
  // Unboxed values may also be of a derived class.
  if (declaration.boxed) return std::string("QORBoxingOf") + declaration.typeName == value->IsA();
  return value->IsAKindOf(declaration.typeName.c_str()) != 0;
}

HRESULT QORSYPDataBlock::GetProperty(const QORUnicodeString& name, QORBaseUnknown*& value) {
  value = nullptr;
  const QORSYPDataBlockProperty* p = Find(name);
  if (!p) return E_INVALIDARG;
  value = p->value.Get();
  // This reference is the caller's to release; a null value is still a success.
  if (value) value->AddRef();
  return S_OK;
}

HRESULT QORSYPDataBlock::SetProperty(const QORUnicodeString& name, QORBaseUnknown* value) {
  QORSYPDataBlockProperty* p = Find(name);
  if (!p) return E_INVALIDARG;
  if (!Fits(*p, value)) return E_FAIL;
  p->value = value;
  // Comes after the store, so that a listener reading the property back gets the new value. The
  // old value is not compared, so writing the same one announces again.
  DispatchModifyProperty(name, 1);
  return S_OK;
}

bool QORSYPDataBlock::ContainsProperty(const QORUnicodeString& name) { return Find(name) != nullptr; }

HRESULT QORSYPDataBlock::GetPropertyNames(QORListValQORUnicodeString& names) {
  names.RemoveAll();
  for (const QORSYPDataBlockProperty& p : _properties) names.Append(QORUnicodeString(p.name));
  return S_OK;
}
