// QORXMLDOMNodeImpl: the view of a node that is neither an element nor the document (text, comment, ...).
#pragma once

#include "QORXMLDOMNodeOf.h"

class QORXMLDOMNodeImpl : public QORXMLDOMNodeOf<QORIXMLDOMNode> {
  QOR_DECLARE_CLASS(QORXMLDOMNodeImpl)

 public:
  explicit QORXMLDOMNodeImpl(QORXMLDOMPlace place) : QORXMLDOMNodeOf(std::move(place)) {}

 protected:
  ~QORXMLDOMNodeImpl() override = default;
};
