// QORSYPStyle: a style sheet loaded by name, whose templates instantiate introspectable objects by class name.
#pragma once

#include "QORObjectMacros.h"
#include "QORSYPTemplateData.h"
#include "QORString.h"

#include <string>
#include <vector>

// A style sheet is a file "<QORInstallPath>/resources/styles/<name>" (the first folder of the
// list that has it); ".QORSYPStyle" and ".sypstyle" files share one XML format:
//
//   <Style>
//     <Template Name="Default">
//       <Element Class="QORVidCtl" Name="Spinner">          Class: an introspection class
//                                                           Template="T" (Style="S.QORSYPStyle",
//                                                           Variation="V" optional): the element
//                                                           takes template T of sheet S (this
//                                                           sheet without Style) as a look of
//                                                           its own (QORSYPLookHost)
//         <Property Name="VisibleFlag" Value="1"/>          text, converted through the property's type
//         <Handler Event="Pressed" Method="OnPress"/>       this element's routed event calls the
//                                                           templated object's handler method
//         <Bind Property="Label" Source="Title"/>           this element's property follows a property
//                                                           of the templated object; SourceElement="X"
//                                                           follows element X instead; Mode="TwoWay"
//                                                           binds back too (default "OneWay");
//                                                           SourceScope="Outer" follows the outer
//                                                           templated object: inside a look, the
//                                                           templated object of the template
//                                                           that named the look
//         <Element Class="..."/>                            child elements, any depth
//       </Element>
//       <Variation Name="DynamicAxesOn">                    a variation: the template, then these values
//         <Property Element="Spinner" Name="VisibleFlag" Value="0"/>
//       </Variation>
//     </Template>
//   </Style>
//
// Instantiation runs in four passes: every element is created by class name
// (QORSYPMetaClass::InstantiateByName) and given its property values, in document order; then
// the variation's values; then each element's own look; then the bindings (the target takes the
// source's value at once) and the handlers. Whatever cannot be done is reported once through
// CheckFailure__ with one of the messages below and the sheet, template and element in the
// detail, and skipped: an element whose class is unknown is skipped with its children, a value,
// look, binding or handler that fails is left out; the rest of the template is built. Looks
// nest (a look's elements may name looks) up to kMaxLookDepth deep; a deeper one, which a look
// naming itself would make, is refused.
//
// Property text: int properties take a decimal integer ("bool" ones also "true"/"false"),
// string properties the text itself, boxed properties of type int, double, float, bool,
// QORString and QORUnicodeString their value; other boxed types need a converter registered
// for their type name (RegisterValueConverter), which the type's own area provides.
class QORSYPStyle : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORSYPStyle)

 public:
  static constexpr const char* kFileNotFound = "Style file not found";
  static constexpr const char* kMalformedFile = "Malformed style file";
  static constexpr const char* kUnknownTemplate = "Unknown style template";
  static constexpr const char* kUnknownVariation = "Unknown style variation";
  static constexpr const char* kUnknownClass = "Unknown style element class";
  static constexpr const char* kUnknownProperty = "Unknown style property";
  static constexpr const char* kBadValue = "Style property value refused";
  static constexpr const char* kUnknownElement = "Unknown style element";
  static constexpr const char* kUnknownEvent = "Unknown style event";
  static constexpr const char* kUnknownHandler = "Unknown style handler";
  static constexpr const char* kBindingRefused = "Style binding refused";
  static constexpr const char* kLookRefused = "Style look refused";

  // How deep Elements may nest in a template. Reading and instantiating walk the tree
  // recursively, so the depth bounds the stack they take; shipped sheets nest a few levels.
  static constexpr int kMaxElementDepth = 256;
  // How deep looks may nest within one instantiation.
  static constexpr int kMaxLookDepth = 16;

  // Turns a text into a boxed value of one type (one reference, the caller's); null when the
  // text is no value of the type.
  typedef QORBaseUnknown* (*ValueConverter)(const QORUnicodeString& text);
  // Registers (or replaces) the converter of typeName; a null converter removes it.
  static void RegisterValueConverter(const char* typeName, ValueConverter converter);

  // Loads the style sheet fileName (a name below resources/styles, e.g.
  // "QOR3DAppV3DHandles.QORSYPStyle"). S_OK and a new style (one reference, the caller's);
  // E_INVALIDARG for an empty name or one that leaves the styles folder; E_FAIL, reported, when
  // no folder of QORInstallPath has it or it is malformed: not well-formed XML, its root not
  // "Style", Elements nested deeper than kMaxElementDepth, or an item the format does not know or
  // that lacks what it requires (each such fault is reported, then nothing of the sheet loads).
  static HRESULT Load(const QORUnicodeString& fileName, QORSYPStyle*& style);

  const QORUnicodeString& GetName() const { return _name; }
  // The file the style was read from.
  const QORUnicodeString& GetPath() const { return _path; }
  int GetTemplateCount() const { return static_cast<int>(_templates.size()); }
  // The template's name, "" outside 0..GetTemplateCount()-1.
  const char* GetTemplateName(int index) const;
  bool HasTemplate(const QORUnicodeString& templateName) const;
  bool HasVariation(const QORUnicodeString& templateName, const QORUnicodeString& variationName) const;

  // Instantiates templateName, with variationName when it is not empty, for templatedObject
  // (whose handler methods and properties the template's handlers and bindings use; may be null
  // for a template without them). S_OK and new data (one reference, the caller's) when all of
  // it was built; S_FALSE and the data when something was reported and left out (an unknown
  // variation: the template without it); E_FAIL and null, reported, for an unknown template;
  // E_INVALIDARG and null for an empty template name.
  HRESULT Instantiate(const QORUnicodeString& templateName, const QORUnicodeString& variationName,
                      QORBaseUnknown* templatedObject, QORSYPTemplateData*& data) const;
  // The same for a look: outerObject is the source of the bindings marked SourceScope="Outer"
  // (null: they are reported and left out).
  HRESULT Instantiate(const QORUnicodeString& templateName, const QORUnicodeString& variationName,
                      QORBaseUnknown* templatedObject, QORBaseUnknown* outerObject,
                      QORSYPTemplateData*& data) const;

 protected:
  QORSYPStyle() = default;
  ~QORSYPStyle() override;

 private:
  struct Value {
    std::string element;  // variations only
    std::string property;
    std::string text;
  };
  struct HandlerBinding {
    std::string event;
    std::string method;
  };
  struct PropertyBinding {
    std::string property;
    std::string source;
    std::string sourceElement;
    bool twoWay;
    bool outer;
  };
  struct Element {
    std::string className;
    std::string name;
    std::string lookStyle, lookTemplate, lookVariation;  // lookTemplate "": no look of its own
    std::vector<Value> values;
    std::vector<HandlerBinding> handlers;
    std::vector<PropertyBinding> bindings;
    std::vector<Element> children;
  };
  struct Variation {
    std::string name;
    std::vector<Value> values;
  };
  struct Template {
    std::string name;
    std::vector<Element> elements;
    std::vector<Variation> variations;
  };
  class Reader;
  class Builder;
  const Template* FindTemplate(const QORUnicodeString& name) const;

  QORUnicodeString _name, _path;
  std::vector<Template> _templates;
};
