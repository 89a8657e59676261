// QORXMLDOMDocumentBuilderImpl: the platform's document builder, over pugixml.
#pragma once

#include "QORIXMLDOMDocumentBuilder.h"

// Holds no state between calls: a successful Parse hands out a document view that shares ownership
// of its own tree, so results outlive the builder and one builder can parse several files in turn.
class QORXMLDOMDocumentBuilderImpl : public QORIXMLDOMDocumentBuilder {
  QOR_DECLARE_CLASS(QORXMLDOMDocumentBuilderImpl)

 public:
  QORXMLDOMDocumentBuilderImpl() = default;

  HRESULT Parse(const QORUnicodeString& path, QORIXMLDOMDocument_var& document,
                const QORListValQORUnicodeString& optionNames, const QORListValQORUnicodeString& optionValues,
                QORIXMLErrorHandler* errorHandler) override;

 protected:
  ~QORXMLDOMDocumentBuilderImpl() override = default;
};
