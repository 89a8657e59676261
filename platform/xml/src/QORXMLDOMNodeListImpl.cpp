// Node lists: length and items by index.
#include "QORXMLDOMNodeListImpl.h"

// Turns stored node handles into views on demand, so each successful Item call makes a new object.
QOR_IMPLEMENT_CLASS(QORXMLDOMNodeListImpl, QORBaseUnknown, "QORXml")

int QORXMLDOMNodeListImpl::GetLength() { return static_cast<int>(_nodes.size()); }

HRESULT QORXMLDOMNodeListImpl::Item(int index, QORIXMLDOMNode_var& node) {
  node = nullptr;
  // An empty list refuses every index, 0 included.
  if (index < 0 || index >= GetLength()) return E_INVALIDARG;
  return QORXMLDOMAdopt(node, QORXMLDOMMakeNode(_document, _nodes[static_cast<size_t>(index)]));
}
