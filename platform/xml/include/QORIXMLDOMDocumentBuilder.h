// QORIXMLDOMDocumentBuilder: reads XML files into read-only documents.
#pragma once

#include "QORIXMLDOMDocument.h"
#include "QORIXMLErrorHandler.h"

// The builder reads a local file and nothing else. A document type declaration is skipped:
// no DTD is loaded and no entity it declares, internal or external, is expanded (a reference to
// one stays in the text as written); only the five predefined entities and character references
// are. A path is a file path, never fetched as a URL.
class QORIXMLDOMDocumentBuilder : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORIXMLDOMDocumentBuilder)

 public:
  // Parses the file at path. Options come as two lists of equal length, names and values; the
  // one option known is "QORDoValidation", whose only supported value is "false" ("true" gives
  // E_NOTIMPL: the builder checks well-formedness, never a DTD or schema).
  // S_OK and the document; E_INVALIDARG for an empty path, lists of unequal length, an unknown
  // option or value; E_FAIL when the file cannot be read or is not well-formed XML with one root
  // element, after telling errorHandler (when given) why. document is null unless S_OK.
  virtual HRESULT Parse(const QORUnicodeString& path, QORIXMLDOMDocument_var& document,
                        const QORListValQORUnicodeString& optionNames,
                        const QORListValQORUnicodeString& optionValues,
                        QORIXMLErrorHandler* errorHandler = nullptr) = 0;
};
QOR_DECLARE_INTERFACE_IID(QORIXMLDOMDocumentBuilder)
QOR_DECLARE_VAR(QORIXMLDOMDocumentBuilder)

// The class of the platform's DOM document builder.
extern const IID CLSID_XML4C_DOM;

// S_OK and a new builder of class clsid; E_FAIL and null for a class the platform does not have.
HRESULT CreateQORIXMLDOMDocumentBuilder(const IID& clsid, QORIXMLDOMDocumentBuilder_var& builder);
