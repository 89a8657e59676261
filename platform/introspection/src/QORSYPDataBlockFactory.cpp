// Declaring data-block properties and making blocks from the declarations.
#include "QORSYPDataBlockFactory.h"

#include <new>

// Collects property declarations and makes data blocks that start from them. A declaration is
// added only when its names are filled, its access is 0, its name is new and its initial value
// passes the same Fits check that later writes meet; otherwise the list stays unchanged.
HRESULT QORSYPDataBlockFactory::AddProperty(const QORUnicodeString& name, const QORUnicodeString& typeName, int access,
                                            const QORUnicodeString& category, QORBaseUnknown* value, int boxed,
                                            int reserved, const QORUnicodeString& subTypeName) {
  if (name.IsEmpty() || typeName.IsEmpty() || access != 0 || (boxed != 0 && boxed != 1)) return E_INVALIDARG;
  for (const QORSYPDataBlockProperty& p : _properties)
    if (p.name == name.str()) return E_INVALIDARG;
  QORSYPDataBlockProperty declaration;
  declaration.name = name.str();
  declaration.typeName = typeName.str();
  declaration.access = access;
  declaration.category = category.str();
  declaration.boxed = boxed;
  declaration.reserved = reserved;
  declaration.subTypeName = subTypeName.str();
  if (!QORSYPDataBlock::Fits(declaration, value)) return E_INVALIDARG;
  declaration.value = value;
  _properties.push_back(std::move(declaration));
  return S_OK;
}

QORSYPDataBlock* QORSYPDataBlockFactory::CreateDataBlock() const {
  // The block gets its own copy of the list, so properties added later reach only blocks made
  // afterwards. Null when memory runs out.
  return new (std::nothrow) QORSYPDataBlock(_properties);
}
