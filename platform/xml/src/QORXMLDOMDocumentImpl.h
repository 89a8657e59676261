// QORXMLDOMDocumentImpl: the view of a whole parsed document.
#pragma once

#include "QORIXMLDOMDocument.h"
#include "QORXMLDOMNodeOf.h"

// Serves the document interface by pairing the shared tree with its own document node, on which
// the inherited node operations then work.
class QORXMLDOMDocumentImpl : public QORXMLDOMNodeOf<QORIXMLDOMDocument> {
  QOR_DECLARE_CLASS(QORXMLDOMDocumentImpl)

 public:
  // document is copied into the place, not moved, because the next initializer still dereferences
  // it; it must not be null.
  explicit QORXMLDOMDocumentImpl(std::shared_ptr<pugi::xml_document> document)
      : QORXMLDOMNodeOf(QORXMLDOMPlace{document, *document}) {}

  HRESULT GetDocumentElement(QORIXMLDOMElement_var& root) override;
  HRESULT GetElementsByTagName(const QORUnicodeString& name, QORIXMLDOMNodeList_var& elements) override;

 protected:
  ~QORXMLDOMDocumentImpl() override = default;
};
