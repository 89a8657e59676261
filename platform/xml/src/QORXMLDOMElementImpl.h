// QORXMLDOMElementImpl: the view of an element of a parsed document.
#pragma once

#include "QORIXMLDOMElement.h"
#include "QORXMLDOMNodeOf.h"

// Combines the node operations inherited from QORXMLDOMNodeOf with the tag, attribute and
// descendant lookups of an element. The place passed in must hold an element node and the document
// owning it; the constructor checks neither.
class QORXMLDOMElementImpl : public QORXMLDOMNodeOf<QORIXMLDOMElement> {
  QOR_DECLARE_CLASS(QORXMLDOMElementImpl)

 public:
  explicit QORXMLDOMElementImpl(QORXMLDOMPlace place) : QORXMLDOMNodeOf(std::move(place)) {}

  HRESULT GetTagName(QORUnicodeString& name) override;
  bool HasAttribute(const QORUnicodeString& name) override;
  HRESULT GetAttribute(const QORUnicodeString& name, QORUnicodeString& value) override;
  HRESULT GetAttributeNames(QORListValQORUnicodeString& names) override;
  HRESULT GetElementsByTagName(const QORUnicodeString& name, QORIXMLDOMNodeList_var& elements) override;

 protected:
  ~QORXMLDOMElementImpl() override = default;
};
