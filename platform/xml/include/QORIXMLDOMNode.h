// QORIXMLDOMNode: one node of a parsed XML document (element, text, comment, the document).
#pragma once

#include "QORObjectMacros.h"
#include "QORString.h"
#include "QORVar.h"

class QORIXMLDOMNode;
class QORIXMLDOMNodeList;
QOR_DECLARE_VAR(QORIXMLDOMNode)
QOR_DECLARE_VAR(QORIXMLDOMNodeList)

// The kinds of node, numbered as the DOM numbers them.
enum QORXMLDOMNodeType : int {
  QORXMLDOMElementNode = 1,
  QORXMLDOMTextNode = 3,
  QORXMLDOMCDataSectionNode = 4,
  QORXMLDOMProcessingInstructionNode = 7,
  QORXMLDOMCommentNode = 8,
  QORXMLDOMDocumentNode = 9
};

// Nodes are read-only views of the document they belong to, which each of them keeps alive:
// an element taken out of a document stays usable after the document object is released.
// Each call that hands out a node or a list makes a new object (one reference, held by the _var);
// two objects may stand for the same node. Other views of a node are asked by interface query:
//   QORIXMLDOMElement_var element(node.Get());   // null when the node is not an element
class QORIXMLDOMNode : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORIXMLDOMNode)

 public:
  virtual int GetNodeType() = 0;
  // The tag of an element, the target of a processing instruction, "#text", "#cdata-section",
  // "#comment" or "#document".
  virtual HRESULT GetNodeName(QORUnicodeString& name) = 0;
  // The text of a text, CDATA, comment or processing-instruction node; empty for elements and
  // the document.
  virtual HRESULT GetNodeValue(QORUnicodeString& value) = 0;
  // The text and CDATA of the node and all its descendants, in document order.
  virtual HRESULT GetTextContent(QORUnicodeString& text) = 0;
  // S_OK and the parent; S_FALSE and null for the document.
  virtual HRESULT GetParentNode(QORIXMLDOMNode_var& parent) = 0;
  // The node's children in document order (an empty list for nodes without children).
  virtual HRESULT GetChildNodes(QORIXMLDOMNodeList_var& children) = 0;
};
QOR_DECLARE_INTERFACE_IID(QORIXMLDOMNode)
