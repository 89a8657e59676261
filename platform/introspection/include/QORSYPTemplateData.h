// QORSYPTemplateData: the objects a style template instantiated, as a tree of named elements.
#pragma once

#include "QORObjectMacros.h"
#include "QORString.h"
#include "QORVar.h"

#include <string>
#include <vector>

// Made by QORSYPStyle::Instantiate. The elements are kept in document order (a parent before
// its children), each with its class name, its element name ("" when unnamed) and the index of
// its parent element (-1 for an element at the top of the template). The data holds one
// reference on each element; whoever keeps the data keeps the template alive. Indices are
// 0-based; accessors give null or "" outside 0..GetElementCount()-1.
class QORSYPTemplateData : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORSYPTemplateData)

 public:
  QORSYPTemplateData(const QORUnicodeString& styleName, const QORUnicodeString& templateName,
                     const QORUnicodeString& variationName);

  const QORUnicodeString& GetStyleName() const { return _styleName; }
  const QORUnicodeString& GetTemplateName() const { return _templateName; }
  // "" when the template was instantiated without variation.
  const QORUnicodeString& GetVariationName() const { return _variationName; }

  int GetElementCount() const { return static_cast<int>(_elements.size()); }
  // Borrowed: the data keeps it.
  QORBaseUnknown* GetElement(int index) const;
  const char* GetElementName(int index) const;
  const char* GetElementClassName(int index) const;
  int GetParentIndex(int index) const;
  // The index of object among the elements (compared through GetImpl), -1 when absent.
  int IndexOf(QORBaseUnknown* object) const;

  // The first element in document order named name, borrowed; null for an empty name or when
  // no element has it.
  QORBaseUnknown* FindFromName(const QORUnicodeString& name) const;

  // Appends an element (one reference taken); returns its index. The style calls it while it
  // instantiates, parents first.
  int AddElement(QORBaseUnknown* object, const std::string& className, const std::string& name, int parent);

 protected:
  ~QORSYPTemplateData() override;

 private:
  struct Element {
    QORBaseUnknown_var object;
    std::string className;
    std::string name;
    int parent;
  };
  QORUnicodeString _styleName, _templateName, _variationName;
  std::vector<Element> _elements;
};
