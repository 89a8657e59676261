// Elements: tag, attributes and the elements below them.
#include "QORXMLDOMElementImpl.h"

// Answers from the pugixml node in the inherited place, reading names and values afresh on each
// call and caching nothing. Element lookups return a list that shares the tree.
QOR_IMPLEMENT_CLASS(QORXMLDOMElementImpl, QORBaseUnknown, "QORXml")

HRESULT QORXMLDOMElementImpl::GetTagName(QORUnicodeString& name) {
  name = QORUnicodeString(_place.node.name());
  return S_OK;
}

bool QORXMLDOMElementImpl::HasAttribute(const QORUnicodeString& name) {
  // Tests the attribute handle, not its value, so an attribute written with an empty value still
  // counts as present.
  return static_cast<bool>(_place.node.attribute(name.ConvertToChar()));
}

HRESULT QORXMLDOMElementImpl::GetAttribute(const QORUnicodeString& name, QORUnicodeString& value) {
  pugi::xml_attribute a = _place.node.attribute(name.ConvertToChar());
  // Absent and empty attributes both leave value empty; only the result tells them apart.
  value = QORUnicodeString(a ? a.value() : "");
  return a ? S_OK : E_FAIL;
}

HRESULT QORXMLDOMElementImpl::GetAttributeNames(QORListValQORUnicodeString& names) {
  names.RemoveAll();
  for (pugi::xml_attribute a : _place.node.attributes()) names.Append(QORUnicodeString(a.name()));
  return S_OK;
}

HRESULT QORXMLDOMElementImpl::GetElementsByTagName(const QORUnicodeString& name, QORIXMLDOMNodeList_var& elements) {
  // The walk begins at the children: when a holds b and b holds another a, asking the outer a for
  // "a" gives just the inner one.
  return QORXMLDOMAdopt(elements, QORXMLDOMMakeNodeList(_place.document,
                                                        QORXMLDOMCollectElements(_place.node, name.str())));
}
