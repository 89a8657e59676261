// The platform's introspection adapter, built only for objects that have a meta-class to show.
#include "QORSYPDefaultIntrospectableExtension.h"

#include <new>

namespace {
QORBaseUnknown* MakeDefaultAdapter(QORBaseUnknown* impl) {
  if (!impl) return nullptr;
  if (QORSysDynamicCast<QORSYPIntrospectableAdapter>(impl)) return nullptr;
  if (!QORSYPMetaClass::ForObject(impl)) return nullptr;
  return new (std::nothrow) QORSYPDefaultIntrospectableExtension(impl);
}
}  // namespace

QOR_IMPLEMENT_META_(QORSYPDefaultIntrospectableExtension, QORMetaExtension, QORSYPIntrospectableAdapter::MetaObject(),
                    "QORBaseUnknown", "QORIntrospection", meta_->SetExtensionFactory(&MakeDefaultAdapter))
