// The keyboard focus of a viewer's 2D fields: typed characters through each field's own entry, and Return, Tab, Escape and Backspace.
#include "QORVidKeyboardFocus.h"

#include "QORKeybdEvent.h"
#include "QORKeyboardDevice.h"
#include "QORVidContainer.h"
#include "QORVidCtlDoubleSpinBox.h"
#include "QORVidCtlLineEditor.h"
#include "QORVidCtlParmEditor.h"
#include "QORVidCtlSimpleCombo.h"
#include "QORVidCtlSpinBox.h"
#include "QORVidFont.h"
#include "QORViewer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {
// Room kept around a field's text, in pixels at density 1.
constexpr float kFieldPadding = 3.0f;
// An integer box takes no more digits than an int can hold.
constexpr size_t kMaxIntegerLength = 11;

// The length of the last UTF-8 character of text (a lone continuation byte counts as one).
size_t LastCharacterLength(const std::string& text) {
  size_t n = 1;
  while (n < text.size() && (static_cast<unsigned char>(text[text.size() - n]) & 0xC0) == 0x80) ++n;
  return std::min(n, text.size());
}

// The UTF-8 characters of text, each whole; a malformed byte stands alone.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> characters;
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (i + length > text.size()) length = 1;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) length = 1;
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

// A whole-number entry on its way: an optional minus sign, then digits.
bool IsIntegerInProgress(const std::string& text) {
  if (text.size() > kMaxIntegerLength) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] >= '0' && text[i] <= '9') && !(i == 0 && text[i] == '-')) return false;
  return true;
}

// The text read whole as an int; false for anything else (empty, a sign alone, out of int range).
bool ReadInteger(const std::string& text, int& value) {
  if (text.empty() || !IsIntegerInProgress(text)) return false;
  errno = 0;
  char* end = nullptr;
  const long long read = std::strtoll(text.c_str(), &end, 10);
  if (errno == ERANGE || end == text.c_str() || *end != '\0' || read < INT_MIN || read > INT_MAX) return false;
  value = static_cast<int>(read);
  return true;
}

void CollectFields(QORVidWidget* widget, std::vector<QORVidWidget*>& fields) {
  if (!widget || !widget->GetVisibleFlag()) return;
  if (QORVidWidget* field = QORVidKeyboardFocus::FieldOf(widget); field == widget) {
    fields.push_back(field);
    return;
  }
  if (auto* container = QORSysDynamicCast<QORVidContainer>(widget))
    for (int i = 0; i < container->GetChildWidgetCount(); ++i) CollectFields(container->GetChildWidget(i), fields);
}
}  // namespace

QORVidKeyboardFocus::QORVidKeyboardFocus(QORViewer* viewer) {
  _viewer.Set(viewer);
  if (QORKeyboardDevice* keyboard = viewer ? viewer->GetKeyboardDevice() : nullptr) {
    _keyboard.Set(keyboard);
    _keyboardCookie = AddCallback(keyboard, QORKeyboardDevice::KEYBOARD_EVENT(), &QORVidKeyboardFocus::OnKeyboardEvent);
  }
}

QORVidKeyboardFocus::~QORVidKeyboardFocus() {
  if (auto* keyboard = QORSysDynamicCast<QORKeyboardDevice>(_keyboard.Peek()))
    RemoveCallback(keyboard, _keyboardCookie);
}

QORVidWidget* QORVidKeyboardFocus::FieldOf(QORVidWidget* widget) {
  if (!widget) return nullptr;
  if (auto* editor = QORSysDynamicCast<QORVidCtlLineEditor>(widget))
    if (auto* box = QORSysDynamicCast<QORVidCtlDoubleSpinBox>(editor->GetFatherWidget()))
      if (box->GetLineEditor() == editor) widget = box;
  const bool field = QORSysDynamicCast<QORVidCtlLineEditor>(widget) || QORSysDynamicCast<QORVidCtlDoubleSpinBox>(widget) ||
                     QORSysDynamicCast<QORVidCtlSpinBox>(widget) || QORSysDynamicCast<QORVidCtlParmEditor>(widget) ||
                     QORSysDynamicCast<QORVidCtlSimpleCombo>(widget);
  return field && widget->GetEnableFlag() ? widget : nullptr;
}

QORMathVector2Df QORVidKeyboardFocus::FieldSize(const QORUnicodeString& text, float density) {
  const QORMathVector2Df shown = QORVidFont::GetTextExtent(text, QORVidFont::DefaultPointSize, density);
  const QORMathVector2Df digits =
      QORVidFont::GetTextExtent(QORUnicodeString("0000000000"), QORVidFont::DefaultPointSize, density);
  return QORMathVector2Df(std::max(shown.GetX(), digits.GetX()) + 2.0f * kFieldPadding * density,
                          std::max(shown.GetY(), digits.GetY()) + 2.0f * kFieldPadding * density);
}

std::string QORVidKeyboardFocus::Shown(QORVidWidget* field) const {
  if (auto* editor = QORSysDynamicCast<QORVidCtlLineEditor>(field)) return editor->GetText().str();
  if (auto* box = QORSysDynamicCast<QORVidCtlDoubleSpinBox>(field)) return box->GetLineEditor()->GetText().str();
  if (auto* box = QORSysDynamicCast<QORVidCtlSpinBox>(field)) return std::to_string(box->GetValue());
  if (auto* parm = QORSysDynamicCast<QORVidCtlParmEditor>(field)) return parm->GetText().str();
  if (auto* combo = QORSysDynamicCast<QORVidCtlSimpleCombo>(field)) return combo->GetText().str();
  return std::string();
}

bool QORVidKeyboardFocus::Offer(QORVidWidget* field, const std::string& text) {
  if (!field->GetEnableFlag()) return false;
  if (auto* editor = QORSysDynamicCast<QORVidCtlLineEditor>(field))
    return editor->PerformTextEntry(QORUnicodeString(text.c_str())) == 1;
  if (auto* box = QORSysDynamicCast<QORVidCtlDoubleSpinBox>(field))
    return box->GetLineEditor()->PerformTextEntry(QORUnicodeString(text.c_str())) == 1;
  if (QORSysDynamicCast<QORVidCtlSpinBox>(field)) return IsIntegerInProgress(text);
  if (auto* combo = QORSysDynamicCast<QORVidCtlSimpleCombo>(field)) {
    QORSmartPtr<QORVidCtlSimpleCombo> keep(combo);
    combo->SetText(QORUnicodeString(text.c_str()));
    return true;
  }
  // A parameter field reads its text whole once confirmed.
  return QORSysDynamicCast<QORVidCtlParmEditor>(field) != nullptr;
}

void QORVidKeyboardFocus::Confirm(QORVidWidget* field, bool returnPressed) {
  // The field's handlers run the components' code, which may end the field.
  QORSmartPtr<QORVidWidget> keep(field);
  if (auto* editor = QORSysDynamicCast<QORVidCtlLineEditor>(field)) {
    if (returnPressed) editor->PerformReturnPressed();
    else editor->PerformEditingFinished();
  } else if (auto* box = QORSysDynamicCast<QORVidCtlDoubleSpinBox>(field)) {
    QORSmartPtr<QORVidCtlLineEditor> editor(box->GetLineEditor());
    if (returnPressed) editor->PerformReturnPressed();
    else editor->PerformEditingFinished();
    box->CommitText();
  } else if (auto* box = QORSysDynamicCast<QORVidCtlSpinBox>(field)) {
    int value = 0;
    // A number the box cannot hold is refused, not brought to a bound behind the user's back.
    if (field->GetEnableFlag() && ReadInteger(_text, value) && value >= box->GetMinimum() && value <= box->GetMaximum())
      box->EnterValue(value);
  } else if (auto* parm = QORSysDynamicCast<QORVidCtlParmEditor>(field)) {
    parm->PerformTextEntry(QORUnicodeString(_text.c_str()));
  }
  if (_focused.Peek() == field) {
    _text = Shown(field);
    _textAtFocus = _text;
    auto* combo = QORSysDynamicCast<QORVidCtlSimpleCombo>(field);
    _selectedAtFocus = combo ? combo->GetSelectedIndex() : -1;
    _allSelected = false;
  }
}

void QORVidKeyboardFocus::GiveUp(QORVidWidget* field) {
  QORSmartPtr<QORVidWidget> keep(field);
  if (auto* editor = QORSysDynamicCast<QORVidCtlLineEditor>(field)) editor->SetText(QORUnicodeString(_textAtFocus.c_str()));
  else if (auto* box = QORSysDynamicCast<QORVidCtlDoubleSpinBox>(field)) box->ShowValue();
  else if (auto* combo = QORSysDynamicCast<QORVidCtlSimpleCombo>(field)) {
    // The line it showed, when it showed one, else the text it had.
    if (_selectedAtFocus >= 0 && combo->SetSelectedIndex(_selectedAtFocus) == S_OK) return;
    combo->SetText(QORUnicodeString(_textAtFocus.c_str()));
  }
}

void QORVidKeyboardFocus::SetFocus(QORVidWidget* field) {
  QORSmartPtr<QORVidWidget> previous(GetFocused());
  if (field && previous.Get() == field) {
    // Pressed again: what was typed stays, selected whole.
    _allSelected = true;
    return;
  }
  if (previous && previous.Get() != field) {
    // The editing ends before the focus moves on; what it runs may take the focus elsewhere.
    _focused.Reset();
    Confirm(previous.Get(), false);
  }
  _focused = QORSysWeakRef<QORVidWidget>(field);
  auto* combo = QORSysDynamicCast<QORVidCtlSimpleCombo>(field);
  _selectedAtFocus = combo ? combo->GetSelectedIndex() : -1;
  _text = field ? Shown(field) : std::string();
  _textAtFocus = _text;
  _allSelected = field != nullptr;
}

int QORVidKeyboardFocus::TypeText(const std::string& utf8) {
  QORSmartPtr<QORVidWidget> field(GetFocused());
  if (!field) return -1;
  int taken = 0;
  for (const std::string& character : Characters(utf8)) {
    // A field's handler may have moved the focus or ended the field.
    if (GetFocused() != field.Get()) break;
    const std::string candidate = (_allSelected ? std::string() : _text) + character;
    if (!Offer(field.Get(), candidate)) continue;
    _text = candidate;
    _allSelected = false;
    ++taken;
  }
  return taken;
}

bool QORVidKeyboardFocus::PressKey(int keyCode) {
  QORSmartPtr<QORVidWidget> field(GetFocused());
  if (!field) return false;
  switch (keyCode) {
    case QORKeyboardDevice::KeyReturn:
      Confirm(field.Get(), true);
      return true;
    case QORKeyboardDevice::KeyTab: {
      _focused.Reset();
      Confirm(field.Get(), false);
      // Unless the editing's end moved the focus itself.
      if (!GetFocused()) SetFocus(NextField(field.Get()));
      return true;
    }
    case QORKeyboardDevice::KeyEscape:
      _focused.Reset();
      GiveUp(field.Get());
      _text.clear();
      _textAtFocus.clear();
      _allSelected = false;
      return true;
    case QORKeyboardDevice::KeyBackspace: {
      std::string candidate = _allSelected ? std::string() : _text;
      candidate.resize(candidate.size() - (candidate.empty() ? 0 : LastCharacterLength(candidate)));
      if (Offer(field.Get(), candidate)) {
        _text = candidate;
        _allSelected = false;
      }
      return true;
    }
    default:
      return false;
  }
}

QORVidWidget* QORVidKeyboardFocus::NextField(QORVidWidget* field) const {
  std::vector<QORVidWidget*> fields;
  CollectFields(field->GetTopWidget(), fields);
  const auto at = std::find(fields.begin(), fields.end(), field);
  if (at == fields.end()) return fields.empty() ? nullptr : fields.front();
  return std::next(at) == fields.end() ? fields.front() : *std::next(at);
}

void QORVidKeyboardFocus::OnKeyboardEvent(QORCallbackEvent, QORCallbackManager*, QORNotification* notification, void*,
                                          QORCallback) {
  auto* key = QORSysDynamicCast<QORKeybdEvent>(notification);
  if (key && key->GetEventType() == QORKeybdEvent::KeyPress) PressKey(key->GetKeyCode());
}
