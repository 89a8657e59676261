// Documents: the root element and lookups over the whole tree.
#include "QORXMLDOMDocumentImpl.h"

#include "QORXMLDOMElementImpl.h"

#include <new>

// Lookups run on the shared pugixml tree and wrap what they find in new views or lists holding the
// same shared pointer, so results stay usable after this object is released.
QOR_IMPLEMENT_CLASS(QORXMLDOMDocumentImpl, QORBaseUnknown, "QORXml")

HRESULT QORXMLDOMDocumentImpl::GetDocumentElement(QORIXMLDOMElement_var& root) {
  root = nullptr;
  pugi::xml_node element = _place.document->document_element();
  if (!element) return E_FAIL;
  QORIXMLDOMElement* made = new (std::nothrow) QORXMLDOMElementImpl(QORXMLDOMPlace{_place.document, element});
  return QORXMLDOMAdopt(root, made);
}

HRESULT QORXMLDOMDocumentImpl::GetElementsByTagName(const QORUnicodeString& name, QORIXMLDOMNodeList_var& elements) {
  // The walk starts below the document node, so the root can match: with root a holding b, "*"
  // gives a, then b.
  return QORXMLDOMAdopt(elements, QORXMLDOMMakeNodeList(_place.document,
                                                        QORXMLDOMCollectElements(_place.node, name.str())));
}
