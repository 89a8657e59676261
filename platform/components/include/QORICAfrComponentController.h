// QORICAfrComponentController: the controller of a component, which the framework calls for the events of the component and its elements.
#pragma once

#include "QORBaseUnknown.h"
#include "QORFillDictionary.h"
#include "QORObjectMacros.h"
#include "QORVar.h"

class QORCAfrComponentControllerArg;

// The framework creates a component's controller through the named creator the component's
// template names (QORObjectDictionary::FindFunctionCreation, a QORCAfrControllerCreator) and
// sends it "ComponentRegistered" for the component and for each of its elements as they are
// instantiated; other senders call the entry with events of their own.
class QORICAfrComponentController : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORICAfrComponentController)

 public:
  // The event entry: a result code of the controller's choosing.
  virtual HRESULT ProcessEvent(QORCAfrComponentControllerArg* arg) = 0;
};
QOR_DECLARE_INTERFACE_IID(QORICAfrComponentController)
QOR_DECLARE_VAR(QORICAfrComponentController)

// A named controller creator: a new controller object, one reference the caller's, or null.
typedef QORBaseUnknown* (*QORCAfrControllerCreator)();

template <class Impl>
class TIEQORICAfrComponentController : public QORTie<QORICAfrComponentController, Impl> {
 public:
  using QORTie<QORICAfrComponentController, Impl>::QORTie;
  HRESULT ProcessEvent(QORCAfrComponentControllerArg* arg) override { return this->_impl->ProcessEvent(arg); }
};
