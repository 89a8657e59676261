// QORSYPDataBlock: an introspectable object whose properties are values declared at run time.
#pragma once

#include "QORSYPIntrospectableAdapter.h"

#include <string>
#include <vector>

// One declared property of a data block (QORSYPDataBlockFactory::AddProperty).
struct QORSYPDataBlockProperty {
  std::string name;
  std::string typeName;
  int access = 0;
  std::string category;
  int boxed = 1;     // 1: values are boxes of typeName (QORBoxingOf<type>); 0: objects of that class
  int reserved = 0;  // kept as given
  std::string subTypeName;
  QORBaseUnknown_var value;
};

// Made by a QORSYPDataBlockFactory, with one reference, the caller's. It is its own introspection
// adapter: GetProperty hands out the stored value (boxes never change, so the same box is shared;
// one reference added for the caller); SetProperty stores a value of the property's type and
// always announces the property (DispatchModifyProperty), changed or not, so that everything
// bound to it takes the value. A block has no meta-class, no events and no handler methods.
// Nothing it announces or is bound to holds a reference on it: its holders alone keep it.
class QORSYPDataBlock : public QORSYPIntrospectableAdapter {
  QOR_DECLARE_CLASS(QORSYPDataBlock)

 public:
  explicit QORSYPDataBlock(std::vector<QORSYPDataBlockProperty> properties);

  QORSYPMetaClass* GetSYPMetaClass() override;
  // S_OK and the value (null for "no value"); E_INVALIDARG for a name the block does not have.
  HRESULT GetProperty(const QORUnicodeString& name, QORBaseUnknown*& value) override;
  // S_OK, stored and announced; E_INVALIDARG for an unknown name; E_FAIL, nothing changed, for
  // a value of another type (a box of another type, an object of another class). Null clears.
  HRESULT SetProperty(const QORUnicodeString& name, QORBaseUnknown* value) override;
  bool ContainsProperty(const QORUnicodeString& name) override;
  // The names in declaration order.
  HRESULT GetPropertyNames(QORListValQORUnicodeString& names) override;

  // The declaration of name, null when the block has none.
  const QORSYPDataBlockProperty* FindProperty(const QORUnicodeString& name) const;

  // True when value may be stored in a property declared so: null, a box of the type (boxed), an
  // object of the class or a class derived from it (not boxed).
  static bool Fits(const QORSYPDataBlockProperty& declaration, QORBaseUnknown* value);

 protected:
  ~QORSYPDataBlock() override;

 private:
  QORSYPDataBlockProperty* Find(const QORUnicodeString& name);
  std::vector<QORSYPDataBlockProperty> _properties;
};
