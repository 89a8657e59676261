// QORISYPCollection: the interface's identifier and its dictionary rows, with the plain collection's.
#include "QORFillDictionary.h"
#include "QORISYPCollection.h"
#include "QORSYPCollection.h"

QOR_IMPLEMENT_INTERFACE(QORISYPCollection, "{4C1F7E2A-8B3D-4E59-A6C1-D2E3F4A5B6C7}", "QORIntrospection")

namespace {
// After the identifier above, which this file initialises first.
const bool g_registered = [] {
  QORFillDictionary::Register(QORISYPCollection::GetIID(), QORISYPCollection::MetaObject());
  QORFillDictionary::Register(QORSYPCollection::MetaObject(), QORISYPCollection::MetaObject(),
                              &QORCreateBOA<QORISYPCollection, QORSYPCollection>, nullptr, 1);
  return true;
}();
}  // namespace

