// QORIXMLDOMNodeList: an ordered list of nodes of a parsed document, as lookups return it.
#pragma once

#include "QORIXMLDOMNode.h"

// A snapshot: the document is read-only, so the list never changes once made.
class QORIXMLDOMNodeList : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORIXMLDOMNodeList)

 public:
  virtual int GetLength() = 0;
  // S_OK and the node at index (0-based); E_INVALIDARG and null outside 0..GetLength()-1.
  virtual HRESULT Item(int index, QORIXMLDOMNode_var& node) = 0;
};
QOR_DECLARE_INTERFACE_IID(QORIXMLDOMNodeList)
