// QORIXMLDOMDocument: a parsed XML document.
#pragma once

#include "QORIXMLDOMElement.h"

class QORIXMLDOMDocument : public QORIXMLDOMNode {
  QOR_DECLARE_INTERFACE(QORIXMLDOMDocument)

 public:
  // The root element (a parsed document always has one).
  virtual HRESULT GetDocumentElement(QORIXMLDOMElement_var& root) = 0;
  // Every element of the document named name, the root included, in document order; "*"
  // matches every element.
  virtual HRESULT GetElementsByTagName(const QORUnicodeString& name, QORIXMLDOMNodeList_var& elements) = 0;
};
QOR_DECLARE_INTERFACE_IID(QORIXMLDOMDocument)
QOR_DECLARE_VAR(QORIXMLDOMDocument)
