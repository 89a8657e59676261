// QORSYPDefaultIntrospectableExtension: the platform's introspection adapter for objects whose
// class has an introspection meta-class but no SYPIntro extension of its own.
#pragma once

#include "QORSYPIntrospectableExtension.h"

// An extension of QORBaseUnknown, registered as serving QORISYPIntrospectable, so the class
// dictionary reaches it for any object after the object's own classes. The platform builds it
// only for an object that has an introspection meta-class (QORSYPMetaClass::ForObject), or when
// an adapter is attached explicitly (QORSYPIntrospectableAdapter::Attach).
class QORSYPDefaultIntrospectableExtension : public QORSYPIntrospectableExtension {
  QOR_DECLARE_CLASS(QORSYPDefaultIntrospectableExtension)

 public:
  explicit QORSYPDefaultIntrospectableExtension(QORBaseUnknown* impl) : QORSYPIntrospectableExtension(impl) {}

 protected:
  ~QORSYPDefaultIntrospectableExtension() override = default;
};
