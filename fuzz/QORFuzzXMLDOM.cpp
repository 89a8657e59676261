// Fuzz target: the XML DOM reader on any file: a refusal is told once, a document reads the same
// whichever way it is walked, and nothing in it expands beyond the file.
#include "QORFuzzSupport.h"

#include "QORIXMLDOMDocumentBuilder.h"

#include <string>
#include <utility>
#include <vector>

namespace {
struct ErrorCounter : QORIXMLErrorHandler {
  void Error(const QORUnicodeString&, const QORUnicodeString& message, int line, int column) override {
    ++calls;
    lastMessage = message.str();
    lastLine = line;
    lastColumn = column;
  }
  int calls = 0;
  std::string lastMessage;
  int lastLine = 0, lastColumn = 0;
};

std::string NameOf(QORIXMLDOMNode* node) {
  QORUnicodeString name;
  node->GetNodeName(name);
  return name.str();
}

// The list's nodes; checks on the way that it refuses indexes outside itself.
std::vector<QORIXMLDOMNode_var> Items(QORIXMLDOMNodeList* list) {
  std::vector<QORIXMLDOMNode_var> nodes;
  QOR_FUZZ_EXPECT(list != nullptr, "a lookup gave no list");
  const int length = list->GetLength();
  QOR_FUZZ_EXPECT(length >= 0, std::to_string(length));
  for (int i = 0; i < length; ++i) {
    QORIXMLDOMNode_var node;
    QOR_FUZZ_EXPECT(list->Item(i, node) == S_OK && node, "item " + std::to_string(i) + " of " + std::to_string(length));
    nodes.push_back(std::move(node));
  }
  for (int outside : {-1, length}) {
    QORIXMLDOMNode_var node;
    QOR_FUZZ_EXPECT(list->Item(outside, node) == E_INVALIDARG && !node, "item " + std::to_string(outside));
  }
  return nodes;
}

// No declared entity is expanded, and the predefined ones and character references are never longer
// than what they stand for: nothing read from a file can be longer than the file.
size_t g_fileSize = 0;

void CheckElement(QORIXMLDOMElement* element) {
  QORUnicodeString tag;
  QOR_FUZZ_EXPECT(SUCCEEDED(element->GetTagName(tag)) && !tag.IsEmpty(), "an element without tag");
  QOR_FUZZ_EXPECT(tag.str() == NameOf(element), tag.str());
  QORListValQORUnicodeString names;
  QOR_FUZZ_EXPECT(SUCCEEDED(element->GetAttributeNames(names)), tag.str());
  for (int i = 1; i <= names.Size(); ++i) {
    const QORUnicodeString& name = names[i];
    QORUnicodeString value;
    QOR_FUZZ_EXPECT(element->HasAttribute(name) && element->GetAttribute(name, value) == S_OK,
                    tag.str() + " lists " + name.str() + " but does not give it");
    QOR_FUZZ_EXPECT(value.str().size() <= g_fileSize, "the attribute " + name.str() + " is longer than the file");
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QORFuzz::BeginInput();
  const std::filesystem::path path = QORFuzz::UserFolder() / "input.xml";
  QORFuzz::WriteFile(path, data, size);
  g_fileSize = size;

  QORIXMLDOMDocumentBuilder_var builder;
  QOR_FUZZ_EXPECT(SUCCEEDED(CreateQORIXMLDOMDocumentBuilder(CLSID_XML4C_DOM, builder)) && builder, "no builder");
  ErrorCounter errors;
  QORIXMLDOMDocument_var document;
  const HRESULT hr = builder->Parse(QORUnicodeString(path.string()), document,
                                    QORListValQORUnicodeString{QORUnicodeString("QORDoValidation")},
                                    QORListValQORUnicodeString{QORUnicodeString("false")}, &errors);
  if (hr != S_OK) {
    QOR_FUZZ_EXPECT(hr == E_FAIL && !document, "a refusal other than E_FAIL, or with a document");
    QOR_FUZZ_EXPECT(errors.calls == 1, "a refused file told " + std::to_string(errors.calls) + " times");
    // The file was read, so the place where reading stopped is in it.
    QOR_FUZZ_EXPECT(errors.lastLine >= 1 && errors.lastColumn >= 1,
                    errors.lastMessage + " at " + std::to_string(errors.lastLine) + ":" +
                        std::to_string(errors.lastColumn));
    return 0;
  }
  QOR_FUZZ_EXPECT(document && errors.calls == 0, "a document with an error, or none");
  QOR_FUZZ_EXPECT(document->GetNodeType() == QORXMLDOMDocumentNode, NameOf(document));
  QORIXMLDOMElement_var root;
  QOR_FUZZ_EXPECT(SUCCEEDED(document->GetDocumentElement(root)) && root, "a document without root");

  // Down the tree by children, without recursion: a deep document must not need a deep stack
  // here. Every child names its parent, elements give what they list, and the texts gathered in
  // document order are the document's text content.
  int elementCount = 0;
  std::string text;
  std::vector<QORIXMLDOMNode_var> pending{QORIXMLDOMNode_var(document.Get())};
  while (!pending.empty()) {
    QORIXMLDOMNode_var node = std::move(pending.back());
    pending.pop_back();
    const int type = node->GetNodeType();
    if (type == QORXMLDOMElementNode) {
      ++elementCount;
      QORIXMLDOMElement_var element(node.Get());
      QOR_FUZZ_EXPECT(element, "an element node that is no element");
      CheckElement(element);
    }
    if (type == QORXMLDOMTextNode || type == QORXMLDOMCDataSectionNode) {
      QORUnicodeString value;
      node->GetNodeValue(value);
      text += value.str();
    }
    QORIXMLDOMNodeList_var children;
    QOR_FUZZ_EXPECT(SUCCEEDED(node->GetChildNodes(children)), NameOf(node));
    std::vector<QORIXMLDOMNode_var> items = Items(children);
    for (const QORIXMLDOMNode_var& child : items) {
      QORIXMLDOMNode_var parent;
      QOR_FUZZ_EXPECT(child->GetParentNode(parent) == S_OK && parent && parent->GetNodeType() == type &&
                          NameOf(parent) == NameOf(node),
                      NameOf(child) + " does not name " + NameOf(node) + " as its parent");
    }
    for (auto it = items.rbegin(); it != items.rend(); ++it) pending.push_back(std::move(*it));
  }
  QORIXMLDOMNode_var none;
  QOR_FUZZ_EXPECT(document->GetParentNode(none) == S_FALSE && !none, "the document has a parent");

  QORIXMLDOMNodeList_var all;
  QOR_FUZZ_EXPECT(SUCCEEDED(document->GetElementsByTagName("*", all)), "no lookup of every element");
  const std::vector<QORIXMLDOMNode_var> everyElement = Items(all);
  QOR_FUZZ_EXPECT(static_cast<int>(everyElement.size()) == elementCount,
                  std::to_string(everyElement.size()) + " elements by name, " + std::to_string(elementCount) +
                      " by walking");
  QOR_FUZZ_EXPECT(!everyElement.empty() && NameOf(everyElement.front()) == NameOf(root), "the root is not first");
  QORIXMLDOMNodeList_var below;
  QOR_FUZZ_EXPECT(SUCCEEDED(root->GetElementsByTagName("*", below)) && below &&
                      below->GetLength() == elementCount - 1,
                  "the root's descendants are not every element but itself");

  QOR_FUZZ_EXPECT(text.size() <= size, "the texts are longer than the file");
  QORUnicodeString content;
  QOR_FUZZ_EXPECT(SUCCEEDED(document->GetTextContent(content)) && content.str() == text,
                  "text content \"" + content.str() + "\" against \"" + text + "\"");
  return 0;
}
