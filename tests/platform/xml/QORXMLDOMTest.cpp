// The DOM reader: documents as the settings-metadata loader walks them, options, refused files,
// and documents that try to make the reader load something else.
#include "QORIXMLDOMDocumentBuilder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
struct RecordedError {
  std::string path, message;
  int line, column;
};
// Collects errors instead of failing on them, so a test can check how many came and where they
// point. The strings are copied into the record, so they can be read after the parse has returned.
class QORRecordingErrorHandler : public QORIXMLErrorHandler {
 public:
  void Error(const QORUnicodeString& path, const QORUnicodeString& message, int line, int column) override {
    errors.push_back({path.str(), message.str(), line, column});
  }
  std::vector<RecordedError> errors;
};

// Gives each test an empty directory of its own and a new builder. The assertions in SetUp stop
// the test body from running when either is not to be had, so the tests use root and builder
// without checking them again.
class QORXMLFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "QORXMLTest-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so it needs the string's own writable buffer,
    // and pattern holds the real directory name only after the call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    ASSERT_EQ(CreateQORIXMLDOMDocumentBuilder(CLSID_XML4C_DOM, builder), S_OK);
    ASSERT_TRUE(builder);
  }
  void TearDown() override {
    std::error_code ec;
    // The overload with an error code reports a failed removal in ec instead of throwing out of
    // TearDown.
    fs::remove_all(root, ec);
  }
  // Puts text into the test directory byte for byte and returns the full path. Binary mode matters
  // to tests that count lines and columns or write bytes that are not UTF-8. A second call with
  // the same name replaces the file.
  QORUnicodeString Write(const std::string& name, const std::string& text) {
    fs::path file = root / name;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a parser opens it.
    std::ofstream(file, std::ios::binary) << text;
    return QORUnicodeString(file.string());
  }
  // Parses with the option the metadata loader gives.
  HRESULT Parse(const QORUnicodeString& path, QORIXMLDOMDocument_var& doc, QORIXMLErrorHandler* handler = nullptr) {
    // Options travel as two parallel lists: the value at a position belongs to the name at the
    // same position.
    return builder->Parse(path, doc, QORListValQORUnicodeString{"QORDoValidation"},
                          QORListValQORUnicodeString{"false"}, handler);
  }
  // Parses text and returns its root element, while the document variable is released on return;
  // the element must keep the tree alive by itself. A gtest ASSERT cannot be used in a function
  // that returns a value, so a failed parse is recorded and a null element comes back. Callers
  // assert on it before use.
  QORIXMLDOMElement_var Root(const std::string& text) {
    QORIXMLDOMDocument_var doc;
    EXPECT_EQ(Parse(Write("doc.xml", text), doc), S_OK);
    QORIXMLDOMElement_var element;
    if (doc) {
      EXPECT_EQ(doc->GetDocumentElement(element), S_OK);
    }
    return element;
  }
  // Reads one attribute of the list item at a zero-based index. Each failing step returns a marker
  // text of its own, so a failed comparison shows which step went wrong, and a test can also
  // expect a marker, as the metadata walk does for a missing size.
  static std::string Attribute(QORIXMLDOMNodeList* list, int index, const char* name) {
    QORIXMLDOMNode_var node;
    if (list->Item(index, node) != S_OK) return "<no item>";
    // Making an element variable from a node asks for the element interface; the variable stays
    // null for nodes of another kind.
    QORIXMLDOMElement_var element(node.Get());
    if (!element) return "<not an element>";
    QORUnicodeString value;
    if (element->GetAttribute(name, value) != S_OK) return "<no attribute>";
    return value.str();
  }

  fs::path root;
  QORIXMLDOMDocumentBuilder_var builder;
};

// A settings-metadata file as an installation ships it: colour attributes are those with an
// st:uint of size 3, possibly nested deeper.
const char* const kMetadata = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- settings of the colour service -->
<st:settings xmlns:st="urn:settings" Name="QOR3DAppColors">
  <st:attribute Name="ConditionOk"><st:value><st:uint size="3">0 255 0</st:uint></st:value></st:attribute>
  <st:attribute Name="Count"><st:uint size="1">4</st:uint></st:attribute>
  <st:group>
    <st:attribute Name="ViewAligned"><st:uint size="3"/><st:uint size="4"/></st:attribute>
  </st:group>
  <st:attribute Name="Fran&#231;ais &amp; co"><st:uint/></st:attribute>
</st:settings>
)";
}  // namespace

TEST_F(QORXMLFixture, MetadataWalkFindsAttributesAndTheirSizesInDocumentOrder) {
  QORIXMLDOMElement_var settings = Root(kMetadata);
  ASSERT_TRUE(settings);
  QORUnicodeString tag;
  EXPECT_EQ(settings->GetTagName(tag), S_OK);
  EXPECT_EQ(tag.str(), "st:settings");
  EXPECT_EQ(settings->GetNodeType(), QORXMLDOMElementNode);

  QORIXMLDOMNodeList_var attributes;
  // The lookup goes by the name as written, prefix included, and reaches all depths: ViewAligned
  // is found although it sits inside st:group.
  ASSERT_EQ(settings->GetElementsByTagName("st:attribute", attributes), S_OK);
  ASSERT_EQ(attributes->GetLength(), 4);
  const char* names[] = {"ConditionOk", "Count", "ViewAligned", "Français & co"};
  // One inner list for each attribute, in the order of names. ViewAligned holds two st:uint
  // elements, hence 3 and 4; the last attribute has one without a size, hence the marker.
  const std::vector<std::vector<std::string>> sizes = {{"3"}, {"1"}, {"3", "4"}, {"<no attribute>"}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Attribute(attributes, i, "Name"), names[i]);
    QORIXMLDOMNode_var node;
    ASSERT_EQ(attributes->Item(i, node), S_OK);
    QORIXMLDOMElement_var attribute(node.Get());
    ASSERT_TRUE(attribute);
    QORIXMLDOMNodeList_var uints;
    ASSERT_EQ(attribute->GetElementsByTagName("st:uint", uints), S_OK);
    ASSERT_EQ(uints->GetLength(), static_cast<int>(sizes[i].size()));
    for (int j = 0; j < uints->GetLength(); ++j) EXPECT_EQ(Attribute(uints, j, "size"), sizes[i][j]);
  }
  QORIXMLDOMNode_var none;
  // Valid indexes run from 0 to 3, so 4 is the first one past the end.
  EXPECT_EQ(attributes->Item(4, none), E_INVALIDARG);
  EXPECT_FALSE(none);
  EXPECT_EQ(attributes->Item(-1, none), E_INVALIDARG);

  // A missing attribute is told apart from an empty one.
  QORUnicodeString value("stale");
  // The variable starts with a text so that the next check proves a failed read clears it. The
  // caller must look at the result code, since the value is empty either way.
  EXPECT_EQ(settings->GetAttribute("size", value), E_FAIL);
  EXPECT_TRUE(value.IsEmpty());
  EXPECT_FALSE(settings->HasAttribute("size"));
  EXPECT_TRUE(settings->HasAttribute("xmlns:st"));
  QORListValQORUnicodeString attributeNames;
  EXPECT_EQ(settings->GetAttributeNames(attributeNames), S_OK);
  // Names come in document order, and a namespace declaration counts as an ordinary attribute.
  EXPECT_EQ(attributeNames, (QORListValQORUnicodeString{"xmlns:st", "Name"}));

  // An element's lookup does not include the element itself; the document's includes the root.
  QORIXMLDOMNodeList_var self;
  EXPECT_EQ(settings->GetElementsByTagName("st:settings", self), S_OK);
  EXPECT_EQ(self->GetLength(), 0);
  QORIXMLDOMNodeList_var all;
  EXPECT_EQ(settings->GetElementsByTagName("*", all), S_OK);
  // Four st:attribute, one st:group, one st:value and five st:uint make 11; the root is left out.
  EXPECT_EQ(all->GetLength(), 11);
  EXPECT_EQ(Attribute(all, 0, "Name"), "ConditionOk");
}

TEST_F(QORXMLFixture, DocumentLookupIncludesTheRootAndNodesKnowTheirKind) {
  QORIXMLDOMDocument_var doc;
  // The markup has no blanks between nodes, because these would become text nodes and change the
  // child count checked below.
  ASSERT_EQ(Parse(Write("doc.xml", "<a k='1'>one<b>two<![CDATA[<three>]]></b><!--note--><?pi data?><b/></a>"), doc), S_OK);
  EXPECT_EQ(doc->GetNodeType(), QORXMLDOMDocumentNode);
  QORIXMLDOMNodeList_var as, bs;
  EXPECT_EQ(doc->GetElementsByTagName("a", as), S_OK);
  EXPECT_EQ(as->GetLength(), 1);
  EXPECT_EQ(doc->GetElementsByTagName("b", bs), S_OK);
  EXPECT_EQ(bs->GetLength(), 2);

  QORIXMLDOMElement_var a;
  ASSERT_EQ(doc->GetDocumentElement(a), S_OK);
  QORUnicodeString text;
  EXPECT_EQ(a->GetTextContent(text), S_OK);
  // Text is gathered from all depths in document order. CDATA counts as plain text, while the
  // comment and the processing instruction add nothing.
  EXPECT_EQ(text.str(), "onetwo<three>");
  QORIXMLDOMNodeList_var children;
  ASSERT_EQ(a->GetChildNodes(children), S_OK);
  struct Row {
    int type;
    const char* name;
    const char* value;
    bool element;
  };
  // An element's node value is empty even when it holds text: "two" belongs to a text node below
  // the first b, not to b.
  const Row rows[] = {{QORXMLDOMTextNode, "#text", "one", false},
                      {QORXMLDOMElementNode, "b", "", true},
                      {QORXMLDOMCommentNode, "#comment", "note", false},
                      {QORXMLDOMProcessingInstructionNode, "pi", "data", false},
                      {QORXMLDOMElementNode, "b", "", true}};
  ASSERT_EQ(children->GetLength(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    QORIXMLDOMNode_var child;
    ASSERT_EQ(children->Item(i, child), S_OK);
    EXPECT_EQ(child->GetNodeType(), rows[i].type);
    QORUnicodeString name, value;
    child->GetNodeName(name);
    child->GetNodeValue(value);
    EXPECT_EQ(name.str(), rows[i].name);
    EXPECT_EQ(value.str(), rows[i].value);
    // Which interface a node offers must agree with its kind, since callers tell elements from
    // other nodes by this conversion.
    EXPECT_EQ(static_cast<bool>(QORIXMLDOMElement_var(child.Get())), rows[i].element);
    EXPECT_FALSE(QORIXMLDOMDocument_var(child.Get()));
    QORIXMLDOMNode_var parent;
    ASSERT_EQ(child->GetParentNode(parent), S_OK);
    EXPECT_TRUE(QORIXMLDOMElement_var(parent.Get()));
  }
  QORIXMLDOMNode_var top;
  ASSERT_EQ(a->GetParentNode(top), S_OK);
  EXPECT_EQ(top->GetNodeType(), QORXMLDOMDocumentNode);
  EXPECT_TRUE(QORIXMLDOMDocument_var(top.Get()));
  QORIXMLDOMNode_var beyond;
  // S_FALSE is a success code, so the SUCCEEDED macro accepts it. Code that climbs to the top has
  // to compare with S_OK or test the node for null.
  EXPECT_EQ(top->GetParentNode(beyond), S_FALSE);
  EXPECT_FALSE(beyond);
}

// Ownership runs from any handle to the whole tree: an element or a list must keep its document
// alive after the handles it came from are released. Here they are dropped one by one until a
// single list is left.
TEST_F(QORXMLFixture, ElementOutlivesItsDocumentAndBuilder) {
  QORIXMLDOMElement_var element = Root("<root><leaf v='kept'/></root>");
  builder = nullptr;  // the fixture's builder and the document are gone
  ASSERT_TRUE(element);
  QORIXMLDOMNodeList_var leaves;
  ASSERT_EQ(element->GetElementsByTagName("leaf", leaves), S_OK);
  element = nullptr;  // the list alone keeps the document
  EXPECT_EQ(Attribute(leaves, 0, "v"), "kept");
}

TEST_F(QORXMLFixture, OptionsAreCheckedBeforeTheFileIsRead) {
  const QORUnicodeString path = Write("doc.xml", "<a/>");
  struct Row {
    QORListValQORUnicodeString names, values;
    HRESULT expected;
  };
  // The file itself is well formed, so each failure comes from the options. Values are
  // case-sensitive: "false" passes and "FALSE" is an invalid argument. "true" is understood but
  // not supported, hence its own code. A name without a value and an unknown name are both invalid
  // arguments.
  const Row rows[] = {
      {{}, {}, S_OK},
      {{"QORDoValidation"}, {"false"}, S_OK},
      {{"QORDoValidation"}, {"true"}, E_NOTIMPL},
      {{"QORDoValidation"}, {"FALSE"}, E_INVALIDARG},
      {{"QORDoValidation"}, {}, E_INVALIDARG},
      {{"QORLoadExternalDTD"}, {"true"}, E_INVALIDARG},
  };
  for (const Row& r : rows) {
    // These lists count from 1, so [1] is the first entry; the Size tests keep empty lists from
    // being indexed.
    SCOPED_TRACE(r.names.Size() ? r.names[1].str() + "=" + (r.values.Size() ? r.values[1].str() : "") : "none");
    QORIXMLDOMDocument_var doc;
    EXPECT_EQ(builder->Parse(path, doc, r.names, r.values), r.expected);
    EXPECT_EQ(static_cast<bool>(doc), r.expected == S_OK);
  }
  QORIXMLDOMDocument_var doc;
  // An empty path is an invalid argument, unlike the path of a missing file, which gives E_FAIL.
  EXPECT_EQ(Parse(QORUnicodeString(""), doc), E_INVALIDARG);
}

TEST_F(QORXMLFixture, RefusedFilesAreReportedWithWhereReadingStopped) {
  // A directory with a file-like name covers a path that exists but cannot be read as a document.
  fs::create_directories(root / "folder.xml");
  struct Row {
    const char* name;
    const char* text;  // null: not written
    int line;          // 0: no position
    int column;
  };
  const Row rows[] = {
      {"unclosed.xml", "<a>\n  <b>\n</a>", 3, 3},
      {"two-roots.xml", "<a/>\n<b/>", 2, 1},
      {"text-after.xml", "<a/>\ntrailing", 2, 1},
      {"duplicate.xml", "<a>\n <b x='1' x='2'/></a>", 2, 2},
      {"empty.xml", "", 1, 1},
      {"blank.xml", " \n ", 1, 1},
      {"missing.xml", nullptr, 0, 0},
      {"folder.xml", nullptr, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const QORUnicodeString path = r.text ? Write(r.name, r.text) : QORUnicodeString((root / r.name).string());
    QORRecordingErrorHandler handler;
    QORIXMLDOMDocument_var doc;
    EXPECT_EQ(Parse(path, doc, &handler), E_FAIL);
    EXPECT_FALSE(doc);
    // One refusal gives exactly one error. The assertion also guards the errors[0] reads below,
    // and ends the whole test rather than just this row.
    ASSERT_EQ(handler.errors.size(), 1u);
    EXPECT_EQ(handler.errors[0].path, path.str());
    EXPECT_FALSE(handler.errors[0].message.empty());
    EXPECT_EQ(handler.errors[0].line, r.line);
    EXPECT_EQ(handler.errors[0].column, r.column);
    // Without a handler the refusal is the same.
    EXPECT_EQ(Parse(path, doc), E_FAIL);
  }
}

TEST_F(QORXMLFixture, OnlyThePlatformsBuilderClassIsMade) {
  QORIXMLDOMDocumentBuilder_var other;
  // A well-formed id that differs from the builder's, so the refusal is about the class asked for
  // and not about the text of the id.
  const IID unknown = QORIIDFromText("{00000000-0000-0000-0000-000000000001}");
  EXPECT_EQ(CreateQORIXMLDOMDocumentBuilder(unknown, other), E_FAIL);
  EXPECT_FALSE(other);
}

TEST_F(QORXMLFixture, DeepNestingIsWalkedWithoutRecursion) {
  // Deep enough that a walk taking one stack frame or more for each level would risk running out
  // of stack.
  const int depth = 20000;
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<n>";
  text += "x";
  for (int i = 0; i < depth; ++i) text += "</n>";
  QORIXMLDOMElement_var top = Root(text);
  ASSERT_TRUE(top);
  QORIXMLDOMNodeList_var all;
  ASSERT_EQ(top->GetElementsByTagName("n", all), S_OK);
  // top is one of the 20000 elements and its own lookup leaves it out, so 19999 remain.
  EXPECT_EQ(all->GetLength(), depth - 1);
  QORUnicodeString content;
  EXPECT_EQ(top->GetTextContent(content), S_OK);
  EXPECT_EQ(content.str(), "x");
}

TEST_F(QORXMLFixture, DeclaredEncodingIsReadAsUtf8Text) {
  // The byte E9 is é in ISO-8859-1 but is not valid UTF-8 before a "t", so ignoring the
  // declaration could not give the right text. Each é becomes the two bytes C3 A9.
  QORIXMLDOMElement_var a = Root(std::string("<?xml version='1.0' encoding='ISO-8859-1'?><a v='\xe9t\xe9'/>"));
  ASSERT_TRUE(a);
  QORUnicodeString v;
  EXPECT_EQ(a->GetAttribute("v", v), S_OK);
  EXPECT_EQ(v.str(), "\xc3\xa9t\xc3\xa9");
}

namespace {
// A local listener that records whether anything connected to it.
class QORLocalListener {
 public:
  // Binds to the loopback address with port 0, which lets the system pick a free port, then asks
  // which one it was. If a step fails the constructor returns early and the port stays 0, so tests
  // assert that it is greater than 0 before relying on the listener.
  QORLocalListener() {
    _fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (_fd < 0 || ::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(_fd, 4) != 0) return;
    // getsockname reads len as the size of the buffer and then overwrites it, so it has to be set
    // first.
    socklen_t len = sizeof addr;
    ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
    _port = ntohs(addr.sin_port);
    ::fcntl(_fd, F_SETFL, O_NONBLOCK);
  }
  ~QORLocalListener() {
    if (_fd >= 0) ::close(_fd);
  }
  int Port() const { return _port; }
  // Answers at once because the socket does not block: with nobody waiting, accept fails. The
  // system queues connections made earlier, so asking after the parse is enough. Each true answer
  // takes one connection off the queue.
  bool SomeoneConnected() {
    int c = ::accept(_fd, nullptr, nullptr);
    if (c < 0) return false;
    ::close(c);
    return true;
  }

 private:
  int _fd = -1;
  int _port = 0;
};
}  // namespace

// The files and the listener are real, so a reader that followed a reference would get content or
// leave a connection behind, instead of failing unnoticed.
TEST_F(QORXMLFixture, DeclaredEntitiesAreNeverLoadedNorExpanded) {
  QORLocalListener listener;
  ASSERT_GT(listener.Port(), 0);
  const std::string secret = "SECRET-CONTENT-OF-ANOTHER-FILE";
  std::ofstream(root / "secret.txt") << secret;
  std::ofstream(root / "external.dtd") << "<!ENTITY fromDtd \"" << secret << "\">";
  const std::string url = "http://127.0.0.1:" + std::to_string(listener.Port());
  // Covers each route to other content: the document type's own address, a file by full address, a
  // file by relative name, a remote address, a parameter entity that pulls in more declarations,
  // and an entity with its text inline.
  const std::string text =
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE st:settings SYSTEM \"" + url + "/settings.dtd\" [\n"
      "  <!ENTITY file SYSTEM \"file://" + (root / "secret.txt").string() + "\">\n"
      "  <!ENTITY relative SYSTEM \"secret.txt\">\n"
      "  <!ENTITY remote SYSTEM \"" + url + "/remote.xml\">\n"
      "  <!ENTITY % dtd SYSTEM \"external.dtd\"> %dtd;\n"
      "  <!ENTITY inner \"expanded\">\n"
      "]>\n"
      "<st:settings>\n"
      "  <st:attribute Name=\"&file;\">&relative;&remote;&fromDtd;&inner;&amp;&#65;</st:attribute>\n"
      "</st:settings>\n";
  // The document is accepted, not refused, in spite of these declarations.
  QORIXMLDOMElement_var settings = Root(text);
  ASSERT_TRUE(settings);
  QORIXMLDOMNodeList_var attributes;
  ASSERT_EQ(settings->GetElementsByTagName("st:attribute", attributes), S_OK);
  ASSERT_EQ(attributes->GetLength(), 1);
  // References stay as written; the predefined entity and the character reference are expanded.
  EXPECT_EQ(Attribute(attributes, 0, "Name"), "&file;");
  QORUnicodeString content;
  EXPECT_EQ(settings->GetTextContent(content), S_OK);
  // "&amp;" becomes "&" and "&#65;" becomes "A", hence the ending "&A" after four untouched
  // references. A search is used because the text also holds the line breaks and indents around
  // the element.
  EXPECT_NE(content.str().find("&relative;&remote;&fromDtd;&inner;&A"), std::string::npos) << content.str();
  EXPECT_EQ(content.str().find(secret), std::string::npos);
  EXPECT_EQ(content.str().find("expanded"), std::string::npos);
  // Asked after the attribute and the text were read, so a load put off until then would show as
  // well.
  EXPECT_FALSE(listener.SomeoneConnected());
}

TEST_F(QORXMLFixture, PathIsAFileNameNeverAnAddressToFetch) {
  QORLocalListener listener;
  ASSERT_GT(listener.Port(), 0);
  QORRecordingErrorHandler handler;
  QORIXMLDOMDocument_var doc;
  const std::string url = "http://127.0.0.1:" + std::to_string(listener.Port()) + "/doc.xml";
  // Something does listen at this address, so a fetch would leave a connection to find. The text
  // is taken as the name of a file that does not exist and gives one error, like any missing file.
  EXPECT_EQ(Parse(QORUnicodeString(url), doc, &handler), E_FAIL);
  EXPECT_FALSE(doc);
  EXPECT_EQ(handler.errors.size(), 1u);
  EXPECT_FALSE(listener.SomeoneConnected());
}
