// QORICAfrWindow: a window of the frame, which is shown and to which components are attached.
#pragma once

#include "QORBaseUnknown.h"
#include "QORFillDictionary.h"
#include "QORObjectMacros.h"
#include "QORVar.h"

class QORICAfrComponent;

// A window of the frame: an element that is shown on its own and to which components are
// attached (docked).
class QORICAfrWindow : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORICAfrWindow)

 public:
  virtual HRESULT Show() = 0;
  // Docks component in the window with a placement code (6: as a tab). E_INVALIDARG for null.
  virtual HRESULT AttachComponent(QORICAfrComponent* component, int placement) = 0;
  // The presentation used when the display-modes tab stands for the pallet.
  virtual HRESULT PresentAsDisplayModesTab() = 0;
};
QOR_DECLARE_INTERFACE_IID(QORICAfrWindow)
QOR_DECLARE_VAR(QORICAfrWindow)

template <class Impl>
class TIEQORICAfrWindow : public QORTie<QORICAfrWindow, Impl> {
 public:
  using QORTie<QORICAfrWindow, Impl>::QORTie;
  HRESULT Show() override { return this->_impl->Show(); }
  HRESULT AttachComponent(QORICAfrComponent* component, int placement) override {
    return this->_impl->AttachComponent(component, placement);
  }
  HRESULT PresentAsDisplayModesTab() override { return this->_impl->PresentAsDisplayModesTab(); }
};
