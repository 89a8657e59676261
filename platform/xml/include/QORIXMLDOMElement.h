// QORIXMLDOMElement: an element of a parsed XML document, with its attributes.
#pragma once

#include "QORIXMLDOMNodeList.h"
#include "QORList.h"

// Names are compared exactly as written, prefixes included ("st:attribute" is one name): the
// reader does not process namespaces.
class QORIXMLDOMElement : public QORIXMLDOMNode {
  QOR_DECLARE_INTERFACE(QORIXMLDOMElement)

 public:
  virtual HRESULT GetTagName(QORUnicodeString& name) = 0;
  virtual bool HasAttribute(const QORUnicodeString& name) = 0;
  // S_OK and the attribute's value (entity and character references expanded, white space
  // characters turned into spaces as XML requires); E_FAIL and an empty value when the element
  // has no attribute of that name.
  virtual HRESULT GetAttribute(const QORUnicodeString& name, QORUnicodeString& value) = 0;
  // The attributes' names in document order.
  virtual HRESULT GetAttributeNames(QORListValQORUnicodeString& names) = 0;
  // Every element below this one (not itself) named name, in document order; "*" matches every
  // element.
  virtual HRESULT GetElementsByTagName(const QORUnicodeString& name, QORIXMLDOMNodeList_var& elements) = 0;
};
QOR_DECLARE_INTERFACE_IID(QORIXMLDOMElement)
QOR_DECLARE_VAR(QORIXMLDOMElement)
