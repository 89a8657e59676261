// The instantiated element tree of a style template.
#include "QORSYPTemplateData.h"

// Keeps the elements of an instantiated template as a flat list, where each entry holds its
// object, class name, name and the index of its parent. AddElement appends an entry and returns
// its index, which can then serve as the parent of elements added later. The getters read entries
// back by that index.
QOR_IMPLEMENT_CLASS(QORSYPTemplateData, QORBaseUnknown, "QORIntrospection")

QORSYPTemplateData::QORSYPTemplateData(const QORUnicodeString& styleName, const QORUnicodeString& templateName,
                                       const QORUnicodeString& variationName)
    : _styleName(styleName), _templateName(templateName), _variationName(variationName) {}

QORSYPTemplateData::~QORSYPTemplateData() = default;

QORBaseUnknown* QORSYPTemplateData::GetElement(int index) const {
  return index >= 0 && index < GetElementCount() ? _elements[index].object.Get() : nullptr;
}
const char* QORSYPTemplateData::GetElementName(int index) const {
  return index >= 0 && index < GetElementCount() ? _elements[index].name.c_str() : "";
}
const char* QORSYPTemplateData::GetElementClassName(int index) const {
  return index >= 0 && index < GetElementCount() ? _elements[index].className.c_str() : "";
}
int QORSYPTemplateData::GetParentIndex(int index) const {
  return index >= 0 && index < GetElementCount() ? _elements[index].parent : -1;
}

int QORSYPTemplateData::IndexOf(QORBaseUnknown* object) const {
  if (!object) return -1;
  // One component may be reached through different interface pointers, so both sides are reduced
  // to their implementation object before they are compared.
  QORBaseUnknown* impl = object->GetImpl();
  for (int i = 0; i < GetElementCount(); ++i)
    if (_elements[i].object && _elements[i].object->GetImpl() == impl) return i;
  return -1;
}

QORBaseUnknown* QORSYPTemplateData::FindFromName(const QORUnicodeString& name) const {
  // An element stored without a name would otherwise match an empty search. Among duplicates the
  // first one added wins.
  if (name.IsEmpty()) return nullptr;
  for (const Element& e : _elements)
    if (e.name == name.str()) return e.object.Get();
  return nullptr;
}

int QORSYPTemplateData::AddElement(QORBaseUnknown* object, const std::string& className, const std::string& name,
                                   int parent) {
  _elements.push_back(Element{QORBaseUnknown_var(object), className, name, parent});
  return GetElementCount() - 1;
}
