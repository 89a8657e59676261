// The introspection interface, and the dictionary rows through which the platform serves it.
#include "QORISYPIntrospectable.h"

#include "QORFillDictionary.h"
#include "QORSYPDefaultIntrospectableExtension.h"

QOR_IMPLEMENT_INTERFACE(QORISYPIntrospectable, "{BFCB3549-42A3-41C8-82C4-20E286BE67D4}", "QORIntrospection")

namespace {
// Objects whose class derives from the adapter serve the interface themselves.
QORBaseUnknown* CreateBOAQORISYPIntrospectableQORSYPIntrospectableAdapter(QORBaseUnknown* o, QORBaseUnknown* e) {
  return QORCreateBOA<QORISYPIntrospectable, QORSYPIntrospectableAdapter>(o, e);
}
QORBaseUnknown* CreateBOAQORISYPIntrospectableQORSYPDefaultIntrospectableExtension(QORBaseUnknown* o,
                                                                                  QORBaseUnknown* e) {
  return QORCreateBOA<QORISYPIntrospectable, QORSYPDefaultIntrospectableExtension>(o, e);
}

// After the identifier above, which is initialised earlier in this same file.
const bool g_registered = [] {
  QORFillDictionary::Register(QORISYPIntrospectable::GetIID(), QORISYPIntrospectable::MetaObject());
  QORFillDictionary::Register(QORSYPIntrospectableAdapter::MetaObject(), QORISYPIntrospectable::MetaObject(),
                              &CreateBOAQORISYPIntrospectableQORSYPIntrospectableAdapter, nullptr, 1);
  QORFillDictionary::Register(QORSYPDefaultIntrospectableExtension::MetaObject(), QORISYPIntrospectable::MetaObject(),
                              &CreateBOAQORISYPIntrospectableQORSYPDefaultIntrospectableExtension, nullptr, 1);
  return true;
}();
}  // namespace
