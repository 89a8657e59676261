// QORICAfrElementBehaviors: what an element's object tells the framework about how to show it.
#pragma once

#include "QORBaseUnknown.h"
#include "QORFillDictionary.h"
#include "QORList.h"
#include "QORObjectMacros.h"
#include "QORVar.h"

// The object behind a form item names the properties that hold what the framework displays
// (a widget each); the framework reads them when it builds the form item's view.
class QORICAfrElementBehaviors : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORICAfrElementBehaviors)

 public:
  // Fills names (emptied first) with the names of the displayed properties.
  virtual HRESULT GetDisplayedProperties(QORListValQORString& names) = 0;
};
QOR_DECLARE_INTERFACE_IID(QORICAfrElementBehaviors)
QOR_DECLARE_VAR(QORICAfrElementBehaviors)

template <class Impl>
class TIEQORICAfrElementBehaviors : public QORTie<QORICAfrElementBehaviors, Impl> {
 public:
  using QORTie<QORICAfrElementBehaviors, Impl>::QORTie;
  HRESULT GetDisplayedProperties(QORListValQORString& names) override {
    return this->_impl->GetDisplayedProperties(names);
  }
};
