// QORXMLDOMNodeListImpl: a fixed list of nodes of one parsed document.
#pragma once

#include "QORXMLDOMNodeOf.h"

// Keeps light pugixml handles instead of view objects, so a long list costs no view until Item
// asks for one.
class QORXMLDOMNodeListImpl : public QORIXMLDOMNodeList {
  QOR_DECLARE_CLASS(QORXMLDOMNodeListImpl)

 public:
  QORXMLDOMNodeListImpl(std::shared_ptr<pugi::xml_document> document, std::vector<pugi::xml_node> nodes)
      : _document(std::move(document)), _nodes(std::move(nodes)) {}

  int GetLength() override;
  HRESULT Item(int index, QORIXMLDOMNode_var& node) override;

 protected:
  ~QORXMLDOMNodeListImpl() override = default;

 private:
  // Keeps the tree alive: the handles in _nodes point into it and own nothing.
  std::shared_ptr<pugi::xml_document> _document;
  std::vector<pugi::xml_node> _nodes;
};
