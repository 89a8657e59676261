// QORICAfrComponent: a component of the frame: an element with child elements, a type, a controller and a view.
#pragma once

#include "QORBaseUnknown.h"
#include "QORFillDictionary.h"
#include "QORObjectMacros.h"
#include "QORVar.h"
#include "QORICAfrComponentController.h"
#include "QORICAfrComponentElement.h"
#include "QORList.h"
#include "QORString.h"
#include "QORICAfrWindow.h"

// A component: an element that has child elements, a type name (the kind of frame part it is:
// "AfrFraPanel", "AfrWindowGroup", "QORCAfrFormItem", ...), possibly a controller and a view.
// Each child element is itself a component. Out pointers come with a reference for the caller.
class QORICAfrComponent : public QORICAfrComponentElement {
  QOR_DECLARE_INTERFACE(QORICAfrComponent)

 public:
  virtual HRESULT GetTypeName(QORString& typeName) = 0;

  // Borrowed pointers, valid while the component holds its children.
  virtual HRESULT GetChildren(QORListPtrQORICAfrComponentElement& children) = 0;
  // S_OK and the child; E_FAIL and null when there is no child of that name.
  virtual HRESULT FindChild(const QORString& name, QORICAfrComponent*& child) = 0;
  // Creates a child element of the kind className (a component class the dictionary creates by
  // name, else a plain element of that type) named name, appended last. reserved, flag and
  // data are kept for the frame's own use. E_INVALIDARG for an empty name; E_FAIL when a child
  // of that name exists.
  virtual HRESULT CreateChildElement(const QORString& className, const QORString& name, const QORString& reserved,
                                     bool flag, void* data, QORICAfrComponent*& child) = 0;
  // S_OK when a child of that name was removed; E_FAIL when there is none.
  virtual HRESULT RemoveChildElement(const QORString& name) = 0;

  // Form items only (E_FAIL otherwise): the object the item hosts becomes the element's object.
  virtual HRESULT SetFormItemContent(QORBaseUnknown* content) = 0;

  // S_OK and the controller of the component (or of the nearest component above that has one);
  // S_FALSE and null when none.
  virtual HRESULT GetController(QORICAfrComponentController*& controller) = 0;

  // The view query: builds the component's view, reading the displayed properties of every
  // form item below it (QORICAfrElementBehaviors), and answers the objects displayed, as a
  // QORISYPCollection.
  virtual HRESULT QueryView(QORBaseUnknown*& view) = 0;
  // Throws the view away; the next query builds it again.
  virtual HRESULT RefreshView() = 0;
  // Lays the component out again after a change of its content.
  virtual HRESULT Update() = 0;
};
QOR_DECLARE_INTERFACE_IID(QORICAfrComponent)
QOR_DECLARE_VAR(QORICAfrComponent)
