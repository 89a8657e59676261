// QORXMLDOMNodeOf: the node operations every view of a pugixml node shares, written once.
#pragma once

#include "QORIXMLDOMNode.h"
#include "QORIXMLDOMNodeList.h"

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

// What every view holds: the document, shared so that any view keeps it alive, and the node.
struct QORXMLDOMPlace {
  std::shared_ptr<pugi::xml_document> document;
  pugi::xml_node node;
};

// Builds the view of a node that fits its kind (document, element, any other node).
QORIXMLDOMNode* QORXMLDOMMakeNode(const std::shared_ptr<pugi::xml_document>& document, pugi::xml_node node);
// Builds a list view of nodes of document.
QORIXMLDOMNodeList* QORXMLDOMMakeNodeList(const std::shared_ptr<pugi::xml_document>& document,
                                          std::vector<pugi::xml_node> nodes);
// The elements below from (not from itself) named name, "*" for all, in document order.
std::vector<pugi::xml_node> QORXMLDOMCollectElements(pugi::xml_node from, const std::string& name);

// Stores a new view (one reference, the maker's) in a _var, which then holds that reference.
template <class Itf>
HRESULT QORXMLDOMAdopt(QORInterfaceVar<Itf>& var, Itf* made) {
  var = made;
  if (!made) return E_OUTOFMEMORY;
  made->Release();
  return S_OK;
}

// Itf is the interface the concrete view serves (QORIXMLDOMNode or one derived from it).
template <class Itf>
class QORXMLDOMNodeOf : public Itf {
 public:
  explicit QORXMLDOMNodeOf(QORXMLDOMPlace place) : _place(std::move(place)) {}

  int GetNodeType() override {
    switch (_place.node.type()) {
      case pugi::node_document: return QORXMLDOMDocumentNode;
      case pugi::node_element: return QORXMLDOMElementNode;
      case pugi::node_cdata: return QORXMLDOMCDataSectionNode;
      case pugi::node_comment: return QORXMLDOMCommentNode;
      case pugi::node_pi: return QORXMLDOMProcessingInstructionNode;
      default: return QORXMLDOMTextNode;
    }
  }

  HRESULT GetNodeName(QORUnicodeString& name) override {
    switch (_place.node.type()) {
      case pugi::node_document: name = "#document"; break;
      case pugi::node_pcdata: name = "#text"; break;
      case pugi::node_cdata: name = "#cdata-section"; break;
      case pugi::node_comment: name = "#comment"; break;
      default: name = QORUnicodeString(_place.node.name()); break;
    }
    return S_OK;
  }

  HRESULT GetNodeValue(QORUnicodeString& value) override {
    const pugi::xml_node_type t = _place.node.type();
    value = (t == pugi::node_element || t == pugi::node_document) ? QORUnicodeString("")
                                                                   : QORUnicodeString(_place.node.value());
    return S_OK;
  }

  HRESULT GetTextContent(QORUnicodeString& text) override {
    const pugi::xml_node_type t = _place.node.type();
    if (t != pugi::node_element && t != pugi::node_document) return GetNodeValue(text);
    std::string all;
    // Iterative walk: a deeply nested document must not exhaust the stack.
    pugi::xml_node n = _place.node.first_child();
    while (n) {
      if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) all += n.value();
      if (n.first_child()) {
        n = n.first_child();
        continue;
      }
      while (n != _place.node && !n.next_sibling()) n = n.parent();
      if (n == _place.node) break;
      n = n.next_sibling();
    }
    text = QORUnicodeString(all);
    return S_OK;
  }

  HRESULT GetParentNode(QORIXMLDOMNode_var& parent) override {
    parent = nullptr;
    pugi::xml_node p = _place.node.parent();
    if (!p) return S_FALSE;
    return QORXMLDOMAdopt(parent, QORXMLDOMMakeNode(_place.document, p));
  }

  HRESULT GetChildNodes(QORIXMLDOMNodeList_var& children) override {
    std::vector<pugi::xml_node> nodes;
    for (pugi::xml_node c : _place.node.children()) nodes.push_back(c);
    return QORXMLDOMAdopt(children, QORXMLDOMMakeNodeList(_place.document, std::move(nodes)));
  }

 protected:
  QORXMLDOMPlace _place;
};
