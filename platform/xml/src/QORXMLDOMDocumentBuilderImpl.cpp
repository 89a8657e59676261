// Parsing local XML files into documents: options, well-formedness checks, error reports.
#include "QORXMLDOMDocumentBuilderImpl.h"

#include "QORXMLDOMDocumentImpl.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <set>
#include <sys/stat.h>

QOR_IMPLEMENT_CLASS(QORXMLDOMDocumentBuilderImpl, QORBaseUnknown, "QORXml")

// {49587765-2E7D-47F2-B760-7A1E32E434AA}
const IID CLSID_XML4C_DOM = QORIIDFromText("{49587765-2E7D-47F2-B760-7A1E32E434AA}");

HRESULT CreateQORIXMLDOMDocumentBuilder(const IID& clsid, QORIXMLDOMDocumentBuilder_var& builder) {
  builder = nullptr;
  if (clsid != CLSID_XML4C_DOM) return E_FAIL;
  return QORXMLDOMAdopt<QORIXMLDOMDocumentBuilder>(builder, new (std::nothrow) QORXMLDOMDocumentBuilderImpl());
}

namespace {
// Comments and processing instructions are kept as nodes. The document type declaration is
// skipped (no parse_doctype): nothing it declares is loaded or expanded. parse_fragment keeps
// text outside the root so that it can be refused below rather than silently dropped.
constexpr unsigned int kParseFlags =
    pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_fragment;

bool IsBlank(const char* s) { return s[std::strspn(s, " \t\r\n")] == '\0'; }

// Where a report points: the '<' of an element (pugixml gives the offset of its name), the
// first character of a text that is not blank.
ptrdiff_t Where(pugi::xml_node n) {
  const ptrdiff_t at = n.offset_debug();
  if (at < 0) return 0;
  if (n.type() == pugi::node_element) return at > 0 ? at - 1 : 0;
  return at + static_cast<ptrdiff_t>(std::strspn(n.value(), " \t\r\n"));
}

// The rules pugixml leaves to its caller: one root element, no text beside it, attribute
// names unique within their element. offset is where the fault lies, for the report.
bool CheckStructure(const pugi::xml_document& doc, std::string& error, ptrdiff_t& offset) {
  int elements = 0;
  pugi::xml_node second;
  for (pugi::xml_node c : doc.children()) {
    if (c.type() == pugi::node_element && ++elements == 2) second = c;
    if ((c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) && !IsBlank(c.value())) {
      error = "text outside the root element";
      offset = Where(c);
      return false;
    }
  }
  if (elements != 1) {
    error = elements ? "more than one root element" : "no root element";
    offset = elements ? Where(second) : 0;
    return false;
  }
  for (pugi::xml_node n : QORXMLDOMCollectElements(doc, "*")) {
    std::set<std::string> seen;
    for (pugi::xml_attribute a : n.attributes()) {
      if (!seen.insert(a.name()).second) {
        error = std::string("attribute ") + a.name() + " appears twice in element " + n.name();
        offset = Where(n);
        return false;
      }
    }
  }
  return true;
}

void LineAndColumn(const std::string& text, ptrdiff_t offset, int& line, int& column) {
  line = 1;
  column = 1;
  const size_t end = offset < 0 ? 0 : std::min(static_cast<size_t>(offset), text.size());
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

HRESULT Refuse(QORIXMLErrorHandler* handler, const QORUnicodeString& path, const std::string& message, int line,
               int column) {
  if (handler) handler->Error(path, QORUnicodeString(message), line, column);
  return E_FAIL;
}
}  // namespace

HRESULT QORXMLDOMDocumentBuilderImpl::Parse(const QORUnicodeString& path, QORIXMLDOMDocument_var& document,
                                            const QORListValQORUnicodeString& optionNames,
                                            const QORListValQORUnicodeString& optionValues,
                                            QORIXMLErrorHandler* errorHandler) {
  document = nullptr;
  if (path.IsEmpty() || optionNames.Size() != optionValues.Size()) return E_INVALIDARG;
  for (int i = 1; i <= optionNames.Size(); ++i) {
    if (optionNames[i] != "QORDoValidation") return E_INVALIDARG;
    if (optionValues[i] == "true") return E_NOTIMPL;
    if (optionValues[i] != "false") return E_INVALIDARG;
  }

  struct stat st;
  if (::stat(path.ConvertToChar(), &st) != 0) return Refuse(errorHandler, path, "the file cannot be found", 0, 0);
  if (!S_ISREG(st.st_mode)) return Refuse(errorHandler, path, "not a file", 0, 0);
  std::ifstream in(path.ConvertToChar(), std::ios::binary);
  if (!in) return Refuse(errorHandler, path, "the file cannot be read", 0, 0);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

  auto doc = std::make_shared<pugi::xml_document>();
  pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size(), kParseFlags);
  std::string error;
  ptrdiff_t offset = 0;
  if (!result) {
    error = result.description();
    offset = result.offset;
  } else if (!CheckStructure(*doc, error, offset)) {
    doc.reset();
  }
  if (!result || !doc) {
    int line = 0, column = 0;
    LineAndColumn(text, offset, line, column);
    return Refuse(errorHandler, path, error, line, column);
  }
  return QORXMLDOMAdopt<QORIXMLDOMDocument>(document, new (std::nothrow) QORXMLDOMDocumentImpl(doc));
}
