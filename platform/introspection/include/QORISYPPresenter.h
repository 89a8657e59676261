// QORISYPPresenter: an object that presents one child object, as templates set the content of a control.
#pragma once

#include "QORBaseUnknown.h"
#include "QORFillDictionary.h"
#include "QORObjectMacros.h"
#include "QORVar.h"

class QORISYPPresenter : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORISYPPresenter)

 public:
  // The presenter keeps its own reference on the child (null: no child).
  virtual void SetChild(const QORBaseUnknown_var& child) = 0;
  // The child, with a reference for the caller; null when none.
  virtual QORBaseUnknown_var GetChild() = 0;
};
QOR_DECLARE_INTERFACE_IID(QORISYPPresenter)
QOR_DECLARE_VAR(QORISYPPresenter)

// Tie of the interface: forwards both operations to the same-named members of Impl.
template <class Impl>
class TIEQORISYPPresenter : public QORTie<QORISYPPresenter, Impl> {
 public:
  using QORTie<QORISYPPresenter, Impl>::QORTie;
  void SetChild(const QORBaseUnknown_var& child) override { this->_impl->SetChild(child); }
  QORBaseUnknown_var GetChild() override { return this->_impl->GetChild(); }
};
