// Style sheets: reading the XML format into templates, and instantiating templates by class name.
#include "QORSYPStyle.h"

#include "QORBoxingOf.h"
#include "QORCheck.h"
#include "QORGetEnv.h"
#include "QORIXMLDOMDocumentBuilder.h"
#include "QORISYPIntrospectable.h"
#include "QORPath.h"
#include "QORSYP.h"
#include "QORSYPLookHost.h"
#include "QORSYPMetaClass.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>

// Reads a style sheet into plain nested structs and later turns a named template into live
// objects. Load finds the file under resources/styles, parses it to a DOM and has a Reader copy
// it, refusing the whole sheet once an item is malformed. Instantiate runs a Builder in fixed
// passes: create elements and set their values, apply the variation, apply looks, then connect
// bindings and handlers. Where Load is strict, these passes carry on after a failure and give
// S_FALSE with the data made so far. The text converters form one table shared by the sheets and
// guarded by a mutex.
QOR_IMPLEMENT_CLASS(QORSYPStyle, QORBaseUnknown, "QORIntrospection")

namespace {

// The file and line passed on are those of this helper, whoever calls it, so the detail has to
// name the sheet, template and element.
void Report(const char* message, const std::string& detail) {
  CheckFailure__(message, detail.c_str(), __FILE__, __LINE__);
}

// The whole text must be the number: "12" and "-3" pass, while "", " 5", "+5", "12px" and a number
// too large for int fail. After a false return value may still have changed, as with "12px", so
// callers use it only on true.
bool ParseInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}
bool ParseBool(const std::string& text, bool& value) {
  // The comma stores the value first and then returns true for "parsed". The match is exact, so
  // "True" is refused.
  if (text == "true" || text == "1") return value = true, true;
  if (text == "false" || text == "0") return value = false, true;
  return false;
}
bool ParseDouble(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // Trailing text such as "1.5em" leaves end short of the last character. The finite test turns
  // away "inf" and "nan", which strtod accepts, and also "1e999", which overflows to infinity.
  return end == text.c_str() + text.size() && std::isfinite(value);
}

QORBaseUnknown* ConvertInt(const QORUnicodeString& t) {
  int v = 0;
  return ParseInt(t.str(), v) ? QORBoxingOfint::Box(v) : nullptr;
}
QORBaseUnknown* ConvertDouble(const QORUnicodeString& t) {
  double v = 0;
  return ParseDouble(t.str(), v) ? QORBoxingOfdouble::Box(v) : nullptr;
}
QORBaseUnknown* ConvertFloat(const QORUnicodeString& t) {
  double v = 0;
  return ParseDouble(t.str(), v) ? QORBoxingOffloat::Box(static_cast<float>(v)) : nullptr;
}
QORBaseUnknown* ConvertBool(const QORUnicodeString& t) {
  bool v = false;
  return ParseBool(t.str(), v) ? QORBoxingOfbool::Box(v) : nullptr;
}
QORBaseUnknown* ConvertString(const QORUnicodeString& t) { return QORBoxingOfQORString::Box(QORString(t.str())); }
QORBaseUnknown* ConvertUnicodeString(const QORUnicodeString& t) { return QORBoxingOfQORUnicodeString::Box(t); }

// The table starts with the built-in types, and RegisterValueConverter may replace or remove those
// too. BoxFor consults it only for properties of BoxedKind, so a new "int" entry does not affect a
// property of IntKind.
struct Converters {
  std::mutex mutex;
  std::map<std::string, QORSYPStyle::ValueConverter> byType{
      {"int", &ConvertInt},       {"double", &ConvertDouble},        {"float", &ConvertFloat},
      {"bool", &ConvertBool},     {"QORString", &ConvertString}, {"QORUnicodeString", &ConvertUnicodeString}};
};
Converters& TheConverters() {
  // Built on first use, so a registration made from another file's static initialiser finds the
  // table ready.
  static Converters converters;
  return converters;
}
// Copies the function pointer out under the lock and lets the caller run it unlocked, so a
// converter may itself register converters without a deadlock.
QORSYPStyle::ValueConverter FindConverter(const std::string& type) {
  Converters& c = TheConverters();
  std::lock_guard<std::mutex> lock(c.mutex);
  auto it = c.byType.find(type);
  return it == c.byType.end() ? nullptr : it->second;
}

// The box a property takes from a text, by the property's list and type; null when the text
// is no value of it.
QORBaseUnknown* BoxFor(const QORSYPProperty& property, const std::string& text) {
  switch (property.GetKind()) {
    case QORSYPProperty::IntKind: {
      int v = 0;
      bool b = false;
      if (ParseInt(text, v)) return QORBoxingOfint::Box(v);
      // Numbers are tried first, then the words, and only for the sub-type bool: "true" is boxed
      // as int 1 and "false" as int 0, while "yes" gives null. For a plain int property "true"
      // gives null as well.
      if (std::string(property.GetSubTypeName()) == "bool" && ParseBool(text, b)) return QORBoxingOfint::Box(b ? 1 : 0);
      return nullptr;
    }
    case QORSYPProperty::UnicodeStringKind:
      return QORBoxingOfQORUnicodeString::Box(QORUnicodeString(text));
    case QORSYPProperty::BoxedKind:
      break;
  }
  // A boxed type without a converter gives null, which the Builder reports as a bad value.
  QORSYPStyle::ValueConverter convert = FindConverter(property.GetTypeName());
  return convert ? convert(QORUnicodeString(text)) : nullptr;
}

// Error handler of the DOM reader: keeps the reason for the report.
class ParseErrors : public QORIXMLErrorHandler {
 public:
  void Error(const QORUnicodeString&, const QORUnicodeString& message, int line, int column) override {
    // Each call replaces the text, so the last error is the one that Load reports.
    text = message.str() + " at line " + std::to_string(line) + ", column " + std::to_string(column);
  }
  std::string text;
};

std::vector<QORIXMLDOMElement_var> ChildElements(QORIXMLDOMNode* node) {
  std::vector<QORIXMLDOMElement_var> out;
  QORIXMLDOMNodeList_var children;
  if (!node || FAILED(node->GetChildNodes(children)) || !children) return out;
  for (int i = 0; i < children->GetLength(); ++i) {
    QORIXMLDOMNode_var child;
    // Text, white space and comments between the tags are also child nodes; only elements go on,
    // in document order.
    if (children->Item(i, child) != S_OK || !child || child->GetNodeType() != QORXMLDOMElementNode) continue;
    QORIXMLDOMElement_var element(child.Get());
    if (element) out.push_back(element);
  }
  return out;
}
std::string Tag(QORIXMLDOMElement* e) {
  QORUnicodeString t;
  e->GetTagName(t);
  return t.str();
}
// An absent attribute and an empty one both give "". Where the difference matters, as for Value,
// the caller asks HasAttribute as well.
std::string Attr(QORIXMLDOMElement* e, const char* name) {
  QORUnicodeString v;
  return e->GetAttribute(name, v) == S_OK ? v.str() : std::string();
}

}  // namespace

// A null converter removes the entry, after which texts for boxed properties of that type are
// refused. A null or empty type name is ignored.
void QORSYPStyle::RegisterValueConverter(const char* typeName, ValueConverter converter) {
  if (!typeName || !*typeName) return;
  Converters& c = TheConverters();
  std::lock_guard<std::mutex> lock(c.mutex);
  if (converter)
    c.byType[typeName] = converter;
  else
    c.byType.erase(typeName);
}

// Reads the DOM of one file into templates, reporting the items it leaves out.
class QORSYPStyle::Reader {
 public:
  explicit Reader(const std::string& file) : _file(file) {}

  // Reading goes on after a malformed item, so that one Load reports as many of them as it can;
  // the caller must check TooDeep and Malformed before using the templates.
  void ReadStyle(QORIXMLDOMElement* root, std::vector<Template>& templates) {
    for (QORIXMLDOMElement_var& t : ChildElements(root)) {
      if (Tag(t.Get()) != "Template") {
        Unexpected(t.Get(), "Style");
        continue;
      }
      Template tpl;
      tpl.name = Attr(t.Get(), "Name");
      if (tpl.name.empty()) {
        Malformed(_file + ": a Template without Name");
        continue;
      }
      // Set before the children are read, since the messages of ReadElement and ReadVariation
      // start with it.
      _where = _file + ", template " + tpl.name;
      for (QORIXMLDOMElement_var& c : ChildElements(t.Get())) {
        // A template cut off here is not added, and Load refuses the sheet in any case.
        if (_tooDeep) return;
        const std::string tag = Tag(c.Get());
        if (tag == "Element") {
          Element e;
          if (ReadElement(c.Get(), e, 1)) tpl.elements.push_back(std::move(e));
        } else if (tag == "Variation") {
          ReadVariation(c.Get(), tpl);
        } else {
          Unexpected(c.Get(), "Template");
        }
      }
      templates.push_back(std::move(tpl));
    }
  }

  // Set once an Element lies deeper than kMaxElementDepth; reading stops there, and the
  // sheet is refused as a whole rather than loaded with a part of a template.
  bool TooDeep() const { return _tooDeep; }
  // Set once an item was reported as malformed; the sheet is then refused as a whole, for a
  // part of a sheet would build a look nobody wrote.
  bool Malformed() const { return _malformed; }

 private:
  // Returns false when the element itself must be dropped. A bad Property, Handler or Bind is left
  // out alone and the element is still returned, though the sheet is by then marked malformed.
  bool ReadElement(QORIXMLDOMElement* x, Element& e, int depth) {
    // Bounds the recursion. Top elements come in with depth 1 and each child with one more, so
    // exactly kMaxElementDepth levels are accepted.
    if (depth > kMaxElementDepth) {
      _tooDeep = true;
      return false;
    }
    e.className = Attr(x, "Class");
    e.name = Attr(x, "Name");
    if (e.className.empty()) {
      Malformed(_where + ": an Element without Class");
      return false;
    }
    e.lookStyle = Attr(x, "Style");
    e.lookTemplate = Attr(x, "Template");
    e.lookVariation = Attr(x, "Variation");
    // A Template alone is allowed and means a template of this same sheet; Style and Variation
    // only refine it.
    if (e.lookTemplate.empty() && (!e.lookStyle.empty() || !e.lookVariation.empty()))
      Malformed(_where + ", element " + (e.name.empty() ? "(" + e.className + ")" : e.name) +
                ": a Style or Variation without Template");
    for (QORIXMLDOMElement_var& c : ChildElements(x)) {
      if (_tooDeep) return false;
      const std::string tag = Tag(c.Get());
      if (tag == "Property") {
        // The element part stays empty because the value belongs to the element being read; only
        // values in a Variation name their target.
        Value v{"", Attr(c.Get(), "Name"), Attr(c.Get(), "Value")};
        // Value="" is a legal way to set an empty text, so the presence of the attribute is tested
        // and not its content.
        if (v.property.empty() || !c->HasAttribute("Value"))
          Malformed(_where + ": a Property without Name or Value");
        else
          e.values.push_back(std::move(v));
      } else if (tag == "Handler") {
        HandlerBinding h{Attr(c.Get(), "Event"), Attr(c.Get(), "Method")};
        if (h.event.empty() || h.method.empty())
          Malformed(_where + ": a Handler without Event or Method");
        else
          e.handlers.push_back(std::move(h));
      } else if (tag == "Bind") {
        const std::string mode = Attr(c.Get(), "Mode");
        const std::string scope = Attr(c.Get(), "SourceScope");
        // A missing Mode and "OneWay" both leave twoWay false, and a missing SourceScope and
        // "Templated" both leave outer false. Other spellings are caught by the tests below.
        PropertyBinding b{Attr(c.Get(), "Property"), Attr(c.Get(), "Source"), Attr(c.Get(), "SourceElement"),
                          mode == "TwoWay", scope == "Outer"};
        if (b.property.empty() || b.source.empty() || (!mode.empty() && mode != "OneWay" && mode != "TwoWay"))
          Malformed(_where + ": a Bind without Property or Source, or of an unknown Mode");
        else if ((!scope.empty() && scope != "Templated" && scope != "Outer") || (b.outer && !b.sourceElement.empty()))
          Malformed(_where + ": a Bind of an unknown SourceScope, or of the outer object and a SourceElement");
        else
          e.bindings.push_back(std::move(b));
      } else if (tag == "Element") {
        Element child;
        if (ReadElement(c.Get(), child, depth + 1)) e.children.push_back(std::move(child));
      } else {
        Unexpected(c.Get(), "Element");
      }
    }
    return true;
  }

  // Whether the named elements exist is not checked here; ApplyVariation finds that out when a
  // template is built.
  void ReadVariation(QORIXMLDOMElement* x, Template& tpl) {
    Variation v;
    v.name = Attr(x, "Name");
    if (v.name.empty()) {
      Malformed(_where + ": a Variation without Name");
      return;
    }
    for (QORIXMLDOMElement_var& c : ChildElements(x)) {
      Value value{Attr(c.Get(), "Element"), Attr(c.Get(), "Name"), Attr(c.Get(), "Value")};
      if (Tag(c.Get()) != "Property") {
        Unexpected(c.Get(), "Variation");
      } else if (value.element.empty() || value.property.empty() || !c->HasAttribute("Value")) {
        Malformed(_where + ", variation " + v.name + ": a Property without Element, Name or Value");
      } else {
        v.values.push_back(std::move(value));
      }
    }
    tpl.variations.push_back(std::move(v));
  }

  void Unexpected(QORIXMLDOMElement* x, const char* in) {
    // Until the first named template is reached _where is empty, and the file name stands in for
    // it.
    Malformed((_where.empty() ? _file : _where) + ": unexpected <" + Tag(x) + "> in <" + in + ">");
  }
  // Sets the flag and reports but does not stop the reading; the overload without arguments reads
  // the flag back.
  void Malformed(const std::string& what) {
    _malformed = true;
    Report(kMalformedFile, what);
  }

  std::string _file;
  // File and template being read, as the opening of messages.
  std::string _where;
  bool _tooDeep = false;
  bool _malformed = false;
};

// style stays null unless the result is S_OK. E_INVALIDARG is for an empty name or one that
// QORFindPath rejects, and is not reported; a missing, unreadable or malformed file is reported
// and gives E_FAIL.
HRESULT QORSYPStyle::Load(const QORUnicodeString& fileName, QORSYPStyle*& style) {
  style = nullptr;
  if (fileName.IsEmpty()) return E_INVALIDARG;
  QORUnicodeString path;
  const char* install = QORGetEnvValue("QORInstallPath");
  const HRESULT found = QORFindPath(QORMakePath("resources/styles", fileName), install ? install : "", path);
  if (found == E_INVALIDARG) return E_INVALIDARG;
  if (found != S_OK) {
    Report(kFileNotFound, fileName.str() + " (resources/styles along QORInstallPath)");
    return E_FAIL;
  }

  QORIXMLDOMDocumentBuilder_var builder;
  QORIXMLDOMDocument_var document;
  QORIXMLDOMElement_var root;
  ParseErrors errors;
  // The order of the tests matters: each step uses what the one before it produced, and the chain
  // stops at the first that fails. errors.text is empty if the parser never called the handler,
  // hence the fallback text below.
  if (FAILED(CreateQORIXMLDOMDocumentBuilder(CLSID_XML4C_DOM, builder)) || !builder ||
      builder->Parse(path, document, QORListValQORUnicodeString(), QORListValQORUnicodeString(), &errors) != S_OK ||
      !document || document->GetDocumentElement(root) != S_OK || !root) {
    Report(kMalformedFile, path.str() + ": " + (errors.text.empty() ? "cannot be read" : errors.text));
    return E_FAIL;
  }
  if (Tag(root.Get()) != "Style") {
    Report(kMalformedFile, path.str() + ": the root element is <" + Tag(root.Get()) + ">, not <Style>");
    return E_FAIL;
  }

  std::vector<Template> templates;
  Reader reader(path.str());
  reader.ReadStyle(root.Get(), templates);
  // The Reader only flags excessive depth, so it is reported here, whereas malformed items were
  // reported as they were met.
  if (reader.TooDeep()) {
    Report(kMalformedFile, path.str() + ": Elements nested deeper than " + std::to_string(kMaxElementDepth));
    return E_FAIL;
  }
  if (reader.Malformed()) return E_FAIL;
  QORSYPStyle* made = new (std::nothrow) QORSYPStyle();
  if (!made) return E_FAIL;
  made->_name = fileName;
  made->_path = path;
  made->_templates = std::move(templates);
  // The caller takes over the reference, as ApplyLook does with Adopt.
  style = made;
  return S_OK;
}

QORSYPStyle::~QORSYPStyle() = default;

// An index out of range gives "" and not null. The pointer leads into the style's own storage, so
// it must not be used after the style is gone.
const char* QORSYPStyle::GetTemplateName(int index) const {
  return index >= 0 && index < GetTemplateCount() ? _templates[index].name.c_str() : "";
}

// Names are compared exactly, and of two templates with the same name the first in the sheet is
// found. The pointer leads into _templates.
const QORSYPStyle::Template* QORSYPStyle::FindTemplate(const QORUnicodeString& name) const {
  for (const Template& t : _templates)
    if (t.name == name.str()) return &t;
  return nullptr;
}

bool QORSYPStyle::HasTemplate(const QORUnicodeString& templateName) const { return FindTemplate(templateName); }

bool QORSYPStyle::HasVariation(const QORUnicodeString& templateName, const QORUnicodeString& variationName) const {
  const Template* t = FindTemplate(templateName);
  if (!t) return false;
  for (const Variation& v : t->variations)
    if (v.name == variationName.str()) return true;
  return false;
}

// One instantiation: the data being filled, the descriptions of the elements made, what failed.
class QORSYPStyle::Builder {
 public:
  // Keeps a reference to the style and plain pointers to the objects and the data, so a Builder
  // must not outlive the Instantiate call that made it.
  Builder(const QORSYPStyle& style, const std::string& where, QORBaseUnknown* templated, QORBaseUnknown* outer,
          QORSYPTemplateData* data)
      : _style(style), _where(where), _templated(templated), _outer(outer), _data(data) {}

  // Works from parent to child: the element is added first because its index is the parent of its
  // children. If the class cannot be made, the whole subtree is left out but its siblings are
  // still built.
  void Create(const Element& e, int parent) {
    QORBaseUnknown_var object = QORBaseUnknown_var::Adopt(QORSYPMetaClass::InstantiateByName(e.className.c_str()));
    if (!object) {
      Fail(kUnknownClass, &e, e.className + " cannot be instantiated by name; the element and its children are left out");
      return;
    }
    const int index = _data->AddElement(object.Get(), e.className, e.name, parent);
    // Later passes find the object again in _data by this index, and its description through the
    // pointer into the style's templates.
    _made.push_back({&e, index});
    for (const Value& v : e.values) SetValue(object.Get(), e, v);
    for (const Element& child : e.children) Create(child, index);
  }

  // Must follow Create, so that its values overwrite the plain ones: with "A" on the element and
  // "B" in the variation, the property ends as "B". A value for an element that was left out is
  // reported and the rest still apply.
  void ApplyVariation(const Variation& variation) {
    for (const Value& v : variation.values) {
      const Made* target = FindMade(v.element);
      if (!target) {
        Fail(kUnknownElement, nullptr, "variation " + variation.name + " names no element " + v.element);
        continue;
      }
      SetValue(_data->GetElement(target->index), *target->element, v);
    }
  }

  void ApplyLooks() {
    for (const Made& m : _made)
      if (!m.element->lookTemplate.empty()) ApplyLook(_data->GetElement(m.index), *m.element);
  }

  // Runs after all elements exist, since a Bind may name a source element that stands later in the
  // sheet. By then the values and the variation are set too.
  void Connect() {
    for (const Made& m : _made) {
      QORBaseUnknown* object = _data->GetElement(m.index);
      for (const PropertyBinding& b : m.element->bindings) Bind(object, *m.element, b);
      for (const HandlerBinding& h : m.element->handlers) AddHandler(object, *m.element, h);
    }
  }

  bool Failed() const { return _failed; }

 private:
  struct Made {
    const Element* element;
    int index;
  };

  // The first element made with this name wins, and an empty name matches nothing, so nameless
  // elements cannot be the target of a variation or the source of a binding. The pointer holds
  // only while _made does not grow, which is the case once Create is done.
  const Made* FindMade(const std::string& name) const {
    for (const Made& m : _made)
      if (!name.empty() && m.element->name == name) return &m;
    return nullptr;
  }

  // Records the failure and returns, so the build goes on with the next item and Instantiate ends
  // with S_FALSE. An element without a name is shown as its class in brackets.
  void Fail(const char* message, const Element* e, const std::string& what) {
    _failed = true;
    std::string detail = _where;
    if (e) detail += ", element " + (e->name.empty() ? "(" + e->className + ")" : e->name);
    Report(message, detail + ": " + what);
  }

  void SetValue(QORBaseUnknown* object, const Element& e, const Value& v) {
    QORISYPIntrospectable_var intro(object);
    QORSYPMetaClass* meta = intro ? intro->GetSYPMetaClass() : nullptr;
    const QORSYPProperty* property = meta ? meta->FindProperty(v.property.c_str()) : nullptr;
    if (!property) {
      Fail(kUnknownProperty, &e, e.className + " has no property " + v.property);
      return;
    }
    QORBaseUnknown_var box = QORBaseUnknown_var::Adopt(BoxFor(*property, v.text));
    // A text that does not convert, such as "12px" for an int, gives no box and counts as E_FAIL
    // without a call to SetProperty. Any result but S_OK is then reported as a bad value.
    const HRESULT hr = box ? intro->SetProperty(v.property.c_str(), box.Get()) : E_FAIL;
    if (hr != S_OK)
      Fail(kBadValue, &e,
           v.property + " (" + property->GetTypeName() + ") refuses \"" + v.text + "\"" +
               (hr == E_ACCESSDENIED ? ": read-only" : ""));
  }

  // The look's sheet is checked here, so that an unknown name is reported once, with the element
  // that named it; the host then builds what is known to exist.
  void ApplyLook(QORBaseUnknown* object, const Element& e) {
    QORSYPLookHost* host = dynamic_cast<QORSYPLookHost*>(object->GetImpl());
    if (!host) {
      Fail(kLookRefused, &e, e.className + " takes no look of its own (template " + e.lookTemplate + ")");
      return;
    }
    // Declared out here so that a sheet loaded below stays alive until the host has used it.
    QORSmartPtr<QORSYPStyle> other;
    const QORSYPStyle* sheet = &_style;
    // An empty Style, or the name of this very sheet, uses the sheet at hand and saves a second
    // load of the file.
    if (!e.lookStyle.empty() && e.lookStyle != _style.GetName().str()) {
      const char* install = QORGetEnvValue("QORInstallPath");
      QORUnicodeString path;
      // Load would report a missing file too, but without the element that asked for it, so the
      // search is made here first.
      if (QORFindPath(QORMakePath("resources/styles", e.lookStyle), install ? install : "", path) != S_OK) {
        Fail(kFileNotFound, &e, "its look's sheet " + e.lookStyle + " is not in resources/styles along QORInstallPath");
        return;
      }
      QORSYPStyle* loaded = nullptr;
      if (Load(e.lookStyle, loaded) != S_OK) {  // reported by Load
        _failed = true;
        return;
      }
      other = QORSmartPtr<QORSYPStyle>::Adopt(loaded);
      sheet = other.Get();
    }
    if (!sheet->HasTemplate(e.lookTemplate)) {
      Fail(kUnknownTemplate, &e, "its look's sheet " + sheet->GetName().str() + " has no template " + e.lookTemplate);
      return;
    }
    if (!e.lookVariation.empty() && !sheet->HasVariation(e.lookTemplate, e.lookVariation)) {
      Fail(kUnknownVariation, &e,
           "its look's template " + e.lookTemplate + " of " + sheet->GetName().str() + " has no variation " +
               e.lookVariation);
      return;
    }
    // The host takes a non-const pointer, hence the cast.
    const HRESULT hr = host->ApplyLook(const_cast<QORSYPStyle*>(sheet), e.lookTemplate, e.lookVariation, _templated);
    if (hr != S_OK) _failed = true;  // what went wrong inside the look was reported there
  }

  void Bind(QORBaseUnknown* object, const Element& e, const PropertyBinding& b) {
    if (b.outer) {
      if (!_outer) {
        Fail(kBindingRefused, &e, b.property + " has no source (no outer templated object)");
        return;
      }
      const HRESULT hr = Connect(_outer, object, b);
      if (hr != S_OK)
        Fail(kBindingRefused, &e,
             b.property + " from the outer " + b.source + (FAILED(hr) ? ": not bound" : ": bound, but the value did not fit"));
      return;
    }
    // The templated object is the default source; a SourceElement replaces it, and then an unknown
    // name leaves source null.
    QORBaseUnknown* source = _templated;
    if (!b.sourceElement.empty()) {
      const Made* m = FindMade(b.sourceElement);
      source = m ? _data->GetElement(m->index) : nullptr;
    }
    if (!source) {
      Fail(kBindingRefused, &e,
           b.property + " has no source" + (b.sourceElement.empty() ? " (no templated object)" : " element " + b.sourceElement));
      return;
    }
    const HRESULT hr = Connect(source, object, b);
    // S_FALSE is reported as well, although the binding stays in place; only a failure code means
    // that nothing is bound.
    if (hr != S_OK)
      Fail(kBindingRefused, &e,
           b.property + " from " + b.source + (FAILED(hr) ? ": not bound" : ": bound, but the value did not fit"));
  }

  static HRESULT Connect(QORBaseUnknown* source, QORBaseUnknown* object, const PropertyBinding& b) {
    HRESULT hr = QORSYP::Connect(source, b.source.c_str(), object, b.property.c_str(), 1);
    // S_FALSE from the first direction still counts as bound, so the way back is made too.
    if (SUCCEEDED(hr) && b.twoWay) {
      const HRESULT back = QORSYP::Connect(object, b.property.c_str(), source, b.source.c_str(), 0);
      if (FAILED(back)) {
        // A two-way binding is made whole or not at all: if the way back fails, the forward one is
        // undone and the failure is returned. Otherwise the result stays that of the forward
        // direction.
        QORSYP::Disconnect(source, b.source.c_str(), object, b.property.c_str());
        hr = back;
      }
    }
    return hr;
  }

  void AddHandler(QORBaseUnknown* object, const Element& e, const HandlerBinding& h) {
    QORISYPIntrospectable_var intro(object);
    QORSYPEvent* event = intro ? intro->FindEvent(h.event.c_str()) : nullptr;
    if (!event) {
      Fail(kUnknownEvent, &e, e.className + " has no routed event " + h.event);
      return;
    }
    // The event belongs to the element but the method to the templated object. Without a templated
    // object target is null and the handler is reported as unknown.
    QORISYPIntrospectable_var target(_templated);
    QORSYPEventHandler* handler = target ? target->CreateEventHandler(h.method.c_str()) : nullptr;
    if (!handler) {
      Fail(kUnknownHandler, &e, "the templated object has no handler method " + h.method);
      return;
    }
    if (!intro->AddHandler(event, handler, 0)) Fail(kUnknownEvent, &e, e.className + " takes no handler of " + h.event);
    // Gives up the reference from CreateEventHandler, whether or not AddHandler accepted the
    // handler.
    handler->Release();
  }

  const QORSYPStyle& _style;
  std::string _where;
  QORBaseUnknown* _templated;
  QORBaseUnknown* _outer;
  QORSYPTemplateData* _data;
  // The elements that could be created, parents before children; the passes after Create walk this
  // list and not the template.
  std::vector<Made> _made;
  bool _failed = false;
};

HRESULT QORSYPStyle::Instantiate(const QORUnicodeString& templateName, const QORUnicodeString& variationName,
                                 QORBaseUnknown* templatedObject, QORSYPTemplateData*& data) const {
  // Without an outer object, a Bind with SourceScope "Outer" is reported as refused.
  return Instantiate(templateName, variationName, templatedObject, nullptr, data);
}

namespace {
// Looks nest through the hosts, which instantiate again on the same thread.
thread_local int t_lookDepth = 0;
}  // namespace

// On E_INVALIDARG and E_FAIL data is null. S_FALSE still hands over a template, built without the
// parts that were reported, so callers must take data on any success code.
HRESULT QORSYPStyle::Instantiate(const QORUnicodeString& templateName, const QORUnicodeString& variationName,
                                 QORBaseUnknown* templatedObject, QORBaseUnknown* outerObject,
                                 QORSYPTemplateData*& data) const {
  data = nullptr;
  if (templateName.IsEmpty()) return E_INVALIDARG;
  // Tested before the count goes up, so kMaxLookDepth calls may be active on a thread and the next
  // is refused. This ends a look that leads back to itself.
  if (t_lookDepth >= kMaxLookDepth) {
    Report(kLookRefused, _name.str() + ", template " + templateName.str() + ": looks nested deeper than " +
                             std::to_string(kMaxLookDepth) + " (a look that names itself?)");
    return E_FAIL;
  }
  // Counts this call until it returns by whichever path; a missed decrement would use up the
  // thread's allowed depth for good.
  struct Nesting {
    Nesting() { ++t_lookDepth; }
    ~Nesting() { --t_lookDepth; }
  } nesting;
  const Template* tpl = FindTemplate(templateName);
  if (!tpl) {
    Report(kUnknownTemplate, _name.str() + " has no template " + templateName.str());
    return E_FAIL;
  }
  const Variation* variation = nullptr;
  bool failed = false;
  if (!variationName.IsEmpty()) {
    // The loop does not stop at a match, so of two variations with the same name the last one
    // applies.
    for (const Variation& v : tpl->variations)
      if (v.name == variationName.str()) variation = &v;
    if (!variation) {
      Report(kUnknownVariation, _name.str() + ", template " + tpl->name + " has no variation " + variationName.str());
      // An unknown variation does not stop the build: the template is made in its plain form,
      // records an empty variation name, and the result is S_FALSE.
      failed = true;
    }
  }
  QORSYPTemplateData* made = new (std::nothrow)
      QORSYPTemplateData(_name, templateName, variation ? variationName : QORUnicodeString(""));
  if (!made) return E_FAIL;
  Builder builder(*this, _name.str() + ", template " + tpl->name, templatedObject, outerObject, made);
  // The parent -1 marks the top elements. The order of the passes is fixed: variation values need
  // the created elements, and connections need the whole tree.
  for (const Element& e : tpl->elements) builder.Create(e, -1);
  if (variation) builder.ApplyVariation(*variation);
  builder.ApplyLooks();
  builder.Connect();
  data = made;
  return failed || builder.Failed() ? S_FALSE : S_OK;
}
