// QORSYPDataBlockFactory: declares the properties of data blocks, then makes blocks that have them.
#pragma once

#include "QORSYPDataBlock.h"

//   QORSYPDataBlockFactory factory;
//   QORBaseUnknown* box = QORBoxingOfQORVidColor::Box(colour);
//   factory.AddProperty("prop", "QORVidColor", 0, "", box, 1, 0, "");
//   box->Release();                                    // the factory holds its own reference
//   QORSYPDataBlock* block = factory.CreateDataBlock(); // one reference, the caller's
// Every block made gets the properties declared so far, each starting with the declared value.
class QORSYPDataBlockFactory {
 public:
  QORSYPDataBlockFactory() = default;
  QORSYPDataBlockFactory(const QORSYPDataBlockFactory&) = delete;
  QORSYPDataBlockFactory& operator=(const QORSYPDataBlockFactory&) = delete;

  // Declares a property: its name, its type name, the access (0, read and write, the one access
  // of data blocks), a category text kept as given, the starting value (the factory takes its own
  // reference; null for none), whether values are boxed (1: boxes of the type; 0: objects of the
  // class named by the type), a reserved integer kept as given and a sub-type text kept as given.
  // S_OK; E_INVALIDARG, nothing declared, for an empty name or type, a name declared already, an
  // access other than 0, boxed other than 0 or 1, or a starting value that does not fit the type.
  HRESULT AddProperty(const QORUnicodeString& name, const QORUnicodeString& typeName, int access,
                      const QORUnicodeString& category, QORBaseUnknown* value, int boxed, int reserved,
                      const QORUnicodeString& subTypeName);

  int GetPropertyCount() const { return static_cast<int>(_properties.size()); }

  // A new block with one reference, the caller's; null when memory runs out.
  QORSYPDataBlock* CreateDataBlock() const;

 private:
  std::vector<QORSYPDataBlockProperty> _properties;
};
