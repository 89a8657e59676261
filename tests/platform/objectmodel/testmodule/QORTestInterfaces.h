// Interfaces that the object-model tests query on the objects of their test module.
#pragma once

#include "QORFillDictionary.h"
#include "QORObjectMacros.h"
#include "QORString.h"
#include "QORVar.h"

#define QORTEST_MODULE_NAME "QORTestModule"

// Served by a tie in the test module.
class QORITestGreeter : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORITestGreeter)
 public:
  virtual HRESULT Greet(const QORString& who, QORString& out) = 0;
  virtual int GetGreetCount() = 0;
};
QOR_DECLARE_INTERFACE_IID(QORITestGreeter)
QOR_DECLARE_VAR(QORITestGreeter)

// The tie template of QORITestGreeter: each operation forwards to the implementation's
// operation of the same name.
template <class Impl>
class TIEQORITestGreeter : public QORTie<QORITestGreeter, Impl> {
 public:
  using QORTie<QORITestGreeter, Impl>::QORTie;
  HRESULT Greet(const QORString& who, QORString& out) override { return this->_impl->Greet(who, out); }
  int GetGreetCount() override { return this->_impl->GetGreetCount(); }
};

// Served by the object itself, or by an extension of an object.
class QORITestEditor : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORITestEditor)
 public:
  virtual int GetPriority() = 0;
};
QOR_DECLARE_INTERFACE_IID(QORITestEditor)
QOR_DECLARE_VAR(QORITestEditor)

// Only registered by identifier.
class QORITestMarker : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORITestMarker)
};
QOR_DECLARE_INTERFACE_IID(QORITestMarker)

// The named creator's signature, agreed between the test module and its caller.
typedef QORBaseUnknown* (*QORTestControllerCreator)(int flavour);
