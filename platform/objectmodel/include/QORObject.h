// QORObject: the base of the application's named model objects, each in an optional container.
#pragma once

#include "QORBaseUnknown.h"
#include "QORObjectMacros.h"
#include "QORString.h"
#include "QORWeakRef.h"

// The container is followed weakly: an object outlives nothing it does not own.
class QORObject : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORObject)

 public:
  explicit QORObject(const QORString& name = QORString(""), QORBaseUnknown* container = nullptr);

  const QORString& GetObjectName() const { return _name; }
  QORBaseUnknown* GetContainer() const { return _container.Peek(); }

 protected:
  ~QORObject() override;

 private:
  QORString _name;
  QORBaseUnknown_WR _container;
};
