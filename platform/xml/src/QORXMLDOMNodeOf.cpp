// Making the view that fits a node, node lists, and the element lookup shared by documents and elements.
#include "QORXMLDOMNodeOf.h"

#include "QORXMLDOMDocumentImpl.h"
#include "QORXMLDOMElementImpl.h"
#include "QORXMLDOMNodeImpl.h"
#include "QORXMLDOMNodeListImpl.h"

#include <new>

QORIXMLDOMNode* QORXMLDOMMakeNode(const std::shared_ptr<pugi::xml_document>& document, pugi::xml_node node) {
  switch (node.type()) {
    case pugi::node_document: return new (std::nothrow) QORXMLDOMDocumentImpl(document);
    case pugi::node_element: return new (std::nothrow) QORXMLDOMElementImpl(QORXMLDOMPlace{document, node});
    default: return new (std::nothrow) QORXMLDOMNodeImpl(QORXMLDOMPlace{document, node});
  }
}

QORIXMLDOMNodeList* QORXMLDOMMakeNodeList(const std::shared_ptr<pugi::xml_document>& document,
                                          std::vector<pugi::xml_node> nodes) {
  return new (std::nothrow) QORXMLDOMNodeListImpl(document, std::move(nodes));
}

std::vector<pugi::xml_node> QORXMLDOMCollectElements(pugi::xml_node from, const std::string& name) {
  std::vector<pugi::xml_node> found;
  const bool all = name == "*";
  auto take = [&](pugi::xml_node n) {
    if (n.type() == pugi::node_element && (all || name == n.name())) found.push_back(n);
  };
  // Pre-order walk without recursion, so that nesting depth cannot exhaust the stack.
  pugi::xml_node n = from.first_child();
  while (n) {
    take(n);
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n != from && !n.next_sibling()) n = n.parent();
    if (n == from) break;
    n = n.next_sibling();
  }
  return found;
}
