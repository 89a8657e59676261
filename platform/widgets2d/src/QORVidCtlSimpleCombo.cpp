// The simple combo box: its lines, the selected line and the typed text, and its meta-class builder.
#include "QORVidCtlSimpleCombo.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"

#include "QORSYPEventHandler.h"
#include "QORVidCtlButton.h"
#include "QORVidKeyboardFocus.h"
#include "QORVidLayStack.h"
#include "QORViewer.h"

#include <algorithm>
#include <string>

// Keeps a list of lines, the index of the selected one and a text that may be typed freely.
// Choosing a line copies its text, while setting a text drops the selection. PerformDropDown
// builds a window with one button per line below the combo, and a click on a button selects its
// line and closes the window. A weak reference shared by the combos names the one whose list is
// open, so that opening another can close it.
QOR_IMPLEMENT_CLASS(QORVidCtlSimpleCombo, QORVidCtl, "QORWidgets2D")

QORVidCtlSimpleCombo::QORVidCtlSimpleCombo(QORCommand* father, const QORString& name) : QORVidCtl(father, name) {}

// The window lives on its own creation reference, so without this it would outlast the combo in
// the viewer.
QORVidCtlSimpleCombo::~QORVidCtlSimpleCombo() { CloseList(); }

namespace {
// The combo whose list is dropped: one at a time, as the pointer is one.
QORSysWeakRef<QORVidCtlSimpleCombo>& Dropped() {
  static QORSysWeakRef<QORVidCtlSimpleCombo> dropped;
  return dropped;
}

// A line of the dropped list clicked: the combo, followed weakly, selects it and closes.
class QORVidComboLineHandler : public QORSYPEventHandler {
 public:
  QORVidComboLineHandler(QORVidCtlSimpleCombo* combo, int line) : _combo(combo), _line(line) {}
  void HandleEvent(QORBaseUnknown*, QORSYPEventArgs*) override {
    // The strong pointer keeps the combo alive through both calls, even if a listener to the
    // selection lets go of it.
    QORSmartPtr<QORVidCtlSimpleCombo> combo(_combo.Peek());
    if (!combo) return;
    combo->SetSelectedIndex(_line);
    combo->CloseList();
  }

 private:
  QORSysWeakRef<QORVidCtlSimpleCombo> _combo;
  int _line;
};
}  // namespace

QORMathVector2Df QORVidCtlSimpleCombo::ComputeContentSize() {
  if (GetChildWidgetCount() > 0) return QORVidCtl::ComputeContentSize();
  const float density = GetDensity();
  // Starts from the current text, which may be typed and wider than any line.
  QORMathVector2Df room = QORVidKeyboardFocus::FieldSize(_text, density);
  for (const Line& line : _lines) {
    const QORMathVector2Df size = QORVidKeyboardFocus::FieldSize(line.text, density);
    room = QORMathVector2Df(std::max(room.GetX(), size.GetX()), std::max(room.GetY(), size.GetY()));
  }
  return QORMathVector2Df(room.GetX() + ButtonWidth * density, room.GetY());
}

bool QORVidCtlSimpleCombo::IsButtonAt(float x, float y) const {
  float left = 0.0f, top = 0.0f;
  GetPositionInViewer(left, top);
  const QORMathVector2Df size = GetDimension();
  // The left and top edges count as inside, the right and bottom ones do not. With left 100, width
  // 80 and a scaled button width of 20, the button covers x from 160 up to but not including 180.
  return x >= left + size.GetX() - ButtonWidth * GetDensity() && x < left + size.GetX() && y >= top &&
         y < top + size.GetY();
}

int QORVidCtlSimpleCombo::PerformDropDown() {
  QORViewer* viewer = GetViewer();
  if (_list || !viewer || !GetEnableFlag()) return 0;
  // Closes the list open elsewhere, unless this combo sits inside that list.
  CloseListsBeside(this);
  // The window lives on its creation reference until it is destroyed; the combo holds one more.
  QORSmartPtr<QORVidFraWindow> list(new QORVidFraWindow(nullptr, QORString("ComboList")));
  QORSmartPtr<QORVidLayStack> lines = QORSmartPtr<QORVidLayStack>::Adopt(new QORVidLayStack(nullptr, QORString("Lines")));
  for (int i = 0; i < GetLineCount(); ++i) {
    QORSmartPtr<QORVidCtlButton> line = QORSmartPtr<QORVidCtlButton>::Adopt(new QORVidCtlButton(nullptr, QORString("Line")));
    line->SetLabel(_lines[i].text);
    QORSmartPtr<QORSYPEventHandler> handler =
        QORSmartPtr<QORSYPEventHandler>::Adopt(new QORVidComboLineHandler(this, i));
    line->AddHandler(QORVidCtlButton::Click(), handler.Get(), 0);
    lines->AddChild(line.Get());
  }
  list->SetApplicativeWidget(lines.Get());
  float x = 0.0f, y = 0.0f;
  GetPositionInViewer(x, y);
  // Puts the window's top at the combo's bottom edge.
  list->SetPosition(x, y + GetDimension().GetY());
  list->SetViewer(viewer);
  list->SetVisibleFlag(1);
  _list = list;
  Dropped().Set(this);
  return 1;
}

int QORVidCtlSimpleCombo::CloseList() {
  if (!_list) return 0;
  // The member is emptied before the window is taken down, so a nested call to CloseList finds
  // nothing to close and returns 0.
  QORSmartPtr<QORVidFraWindow> list = std::move(_list);
  _list = nullptr;
  if (Dropped().Peek() == this) Dropped().Reset();
  list->SetViewer(nullptr);
  // Destruction is delayed because a click handler closes the list while a button in that very
  // window is still dispatching its event.
  list->RequestDelayedDestruction();
  return 1;
}

void QORVidCtlSimpleCombo::CloseListsBeside(QORVidWidget* control) {
  QORSmartPtr<QORVidCtlSimpleCombo> combo(Dropped().Peek());
  if (!combo || control == combo.Get()) return;
  // Walks up from the control through its fathers; if the dropped window is among them, the action
  // took place inside the list and it stays open. A null control closes the list.
  for (QORVidWidget* w = control; w; w = w->GetFatherWidget())
    if (w == combo->GetList()) return;
  combo->CloseList();
}

HRESULT QORVidCtlSimpleCombo::GetLine(int index, QORUnicodeString& text, QORUnicodeString& image) const {
  // A bad index leaves both output texts untouched.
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
  // -1 is allowed and means no selection; the text is then left as it was.
  if (index < -1 || index >= GetLineCount()) return E_INVALIDARG;
  ChangeSelection(index);
  if (index >= 0) ChangeText(_lines[index].text);
  return S_OK;
}

void QORVidCtlSimpleCombo::SetText(const QORUnicodeString& text) {
  // The selection goes even if the text equals one of the lines, because no lookup is made.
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
  // An empty string means no lines; without this test the loop would add one empty line.
  if (all.empty()) return;
  size_t start = 0;
  for (;;) {
    const size_t bar = all.find('|', start);
    // Empty pieces are kept: "a||b" gives three lines with an empty one in the middle, and "a|"
    // gives two. A bar inside a line's text therefore splits it when the result of GetLines is set
    // again.
    AddLine(QORUnicodeString(all.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
}

void QORVidCtlSimpleCombo::ChangeSelection(int index) {
  QOR_SYP_CHANGE_PROPERTY(this, _selected, index, "SelectedIndex");
}

void QORVidCtlSimpleCombo::ChangeText(const QORUnicodeString& text) {
  QOR_SYP_CHANGE_PROPERTY(this, _text, text, "Text");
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
