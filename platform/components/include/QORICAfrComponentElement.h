// QORICAfrComponentElement: an element of the component tree: its name, visibility and the object behind it.
#pragma once

#include "QORBaseUnknown.h"
#include "QORFillDictionary.h"
#include "QORObjectMacros.h"
#include "QORVar.h"
#include "QORList.h"
#include "QORString.h"

class QORICAfrComponentElement;
typedef QORListPtr<QORICAfrComponentElement> QORListPtrQORICAfrComponentElement;

// An element: a named node of a component tree, visible or not, with an object behind it
// (the object a template names for the element, or the content of a form item; may be null).
class QORICAfrComponentElement : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORICAfrComponentElement)

 public:
  virtual HRESULT GetName(QORString& name) = 0;
  virtual HRESULT GetVisibility(bool& visible) = 0;
  virtual HRESULT SetVisibility(const bool& visible) = 0;
  // The object behind the element, with a reference for the caller; S_FALSE and null when none.
  virtual HRESULT GetElementObject(QORBaseUnknown*& object) = 0;
};
QOR_DECLARE_INTERFACE_IID(QORICAfrComponentElement)
QOR_DECLARE_VAR(QORICAfrComponentElement)
