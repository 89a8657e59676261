// The simple combo box: its lines, the selected line and the typed text, and its meta-class builder.
#include "QORVidCtlSimpleCombo.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"

#include <string>

QOR_IMPLEMENT_CLASS(QORVidCtlSimpleCombo, QORVidCtl, "QORWidgets2D")

QORVidCtlSimpleCombo::QORVidCtlSimpleCombo(QORCommand* father, const QORString& name) : QORVidCtl(father, name) {}

QORVidCtlSimpleCombo::~QORVidCtlSimpleCombo() = default;

HRESULT QORVidCtlSimpleCombo::GetLine(int index, QORUnicodeString& text, QORUnicodeString& image) const {
  if (index < 0 || index >= GetLineCount()) return E_INVALIDARG;
  text = _lines[index].text;
  image = _lines[index].image;
  return S_OK;
}

void QORVidCtlSimpleCombo::AddLine(const QORUnicodeString& text, const QORUnicodeString& image) {
  _lines.push_back({text, image});
}

void QORVidCtlSimpleCombo::AddItems(const QORListValQORUnicodeString& texts) {
  for (const QORUnicodeString& t : texts) AddLine(t);
}

HRESULT QORVidCtlSimpleCombo::RemoveLine(int index) {
  if (index < 0 || index >= GetLineCount()) return E_INVALIDARG;
  _lines.erase(_lines.begin() + index);
  if (index == _selected) {
    ChangeSelection(-1);
  } else if (index < _selected) {
    ChangeSelection(_selected - 1);
  }
  return S_OK;
}

void QORVidCtlSimpleCombo::RemoveAllLines() {
  _lines.clear();
  ChangeSelection(-1);
}

HRESULT QORVidCtlSimpleCombo::SetSelectedIndex(int index) {
  if (index < -1 || index >= GetLineCount()) return E_INVALIDARG;
  ChangeSelection(index);
  if (index >= 0) ChangeText(_lines[index].text);
  return S_OK;
}

void QORVidCtlSimpleCombo::SetText(const QORUnicodeString& text) {
  ChangeSelection(-1);
  ChangeText(text);
}

QORUnicodeString QORVidCtlSimpleCombo::GetLines() const {
  std::string joined;
  for (size_t i = 0; i < _lines.size(); ++i) {
    if (i) joined += '|';
    joined += _lines[i].text.str();
  }
  return QORUnicodeString(joined);
}

void QORVidCtlSimpleCombo::SetLines(const QORUnicodeString& lines) {
  _lines.clear();
  ChangeSelection(-1);
  const std::string& all = lines.str();
  if (all.empty()) return;
  size_t start = 0;
  for (;;) {
    const size_t bar = all.find('|', start);
    AddLine(QORUnicodeString(all.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
}

void QORVidCtlSimpleCombo::ChangeSelection(int index) {
  if (index == _selected) return;
  _selected = index;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "SelectedIndex");
}

void QORVidCtlSimpleCombo::ChangeText(const QORUnicodeString& text) {
  if (text == _text) return;
  _text = text;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Text");
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidCtlSimpleCombo)
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT(QORVidCtlSimpleCombo, SelectedIndex)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QORVidCtlSimpleCombo, Text)
  QOR_SYP_PROPERTY_STRING(QORVidCtlSimpleCombo, Lines)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidCtlSimpleCombo), "QORVidCtl")

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidCtlSimpleComboSYPMetaClassBuilder",
                              &fctCreateQORVidCtlSimpleComboSYPMetaClassBuilder);
  return true;
}();
}  // namespace
