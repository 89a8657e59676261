// QORVidKeyboardFocus: the one 2D field of a viewer that takes what the user types, and the keys that end its editing.
#pragma once

#include "QOREventSubscriber.h"
#include "QORMathVector2Df.h"
#include "QORString.h"
#include "QORVidWidget.h"
#include "QORWeakRef.h"

#include <string>

class QORViewer;

// Each viewer's 2D pointer editor keeps one focus (QORVidPointerEditor::GetKeyboardFocus); the
// field holding it is followed weakly, so a field that dies simply leaves the viewer without one.
//
// The fields are the editable controls: a line editor, an integer or decimal spin box (a decimal
// box is focused as a whole, its text being its line editor's), a parameter field and a combo
// (whose typed text leaves no line selected). A press of
// the left button on an enabled field gives it the focus and selects its whole text, ready to
// be typed over (the headless field has no caret: keys add at the end of the text); a press
// anywhere else ends the editing and leaves the viewer without focus.
//
// Typed characters (TypeText) reach the field one at a time through its own text entry, so
// that its judge of key strokes (a line editor's validator, an integer box's digits) keeps or
// drops each one as it is typed. On the viewer's keyboard:
// - Return confirms the text (a line editor's return-pressed; a spin box takes the text as its
//   value; a parameter field stores it) and keeps the focus;
// - Tab ends the editing (a line editor's editing-finished, the others confirming as on Return)
//   and gives the focus to the next enabled, shown field of the same widget tree, in tree
//   order, coming round to the first;
// - Escape gives up what was typed since the last confirmation (the field shows its value, a
//   line editor the text it had) and leaves the field without focus;
// - Backspace removes the last character, or the whole text while it is selected.
// Losing the focus any other way (a press elsewhere, SetFocus on another field) ends the
// editing as Tab does.
class QORVidKeyboardFocus : public QOREventSubscriber {
 public:
  explicit QORVidKeyboardFocus(QORViewer* viewer);
  ~QORVidKeyboardFocus() override;

  // The field that widget stands for when the user presses it (the decimal box of its line
  // editor), or null when widget is no enabled field.
  static QORVidWidget* FieldOf(QORVidWidget* widget);
  // The size of a field showing text at density: room for ten digits at least, or the text.
  static QORMathVector2Df FieldSize(const QORUnicodeString& text, float density);

  // The focused field, null when none.
  QORVidWidget* GetFocused() const { return _focused.Peek(); }
  // Ends the editing of the field that has the focus (unless it is field) and gives field the
  // focus with its whole text selected (the field that has it keeps what was typed in it, all
  // selected); null leaves the viewer without focus.
  void SetFocus(QORVidWidget* field);
  // What the focused field shows while it is edited; empty without focus.
  const std::string& GetEditedText() const { return _text; }
  bool IsAllSelected() const { return _allSelected; }

  // Types utf8, one character at a time, into the focused field. Returns how many characters
  // the field took, -1 without focus.
  int TypeText(const std::string& utf8);
  // What the viewer's keyboard gives (QORKeyboardDevice key codes); true when the key was the
  // focused field's.
  bool PressKey(int keyCode);

 private:
  void OnKeyboardEvent(QORCallbackEvent, QORCallbackManager*, QORNotification* notification, void*, QORCallback);
  // The text the field shows now.
  std::string Shown(QORVidWidget* field) const;
  // Offers text to the field as the user's entry; true when the field took it.
  bool Offer(QORVidWidget* field, const std::string& text);
  // The user's confirmation: return pressed, or the editing ended (leaving the field).
  void Confirm(QORVidWidget* field, bool returnPressed);
  void GiveUp(QORVidWidget* field);
  QORVidWidget* NextField(QORVidWidget* field) const;

  QORBaseUnknown_WR _viewer;
  QORBaseUnknown_WR _keyboard;
  QORCallback _keyboardCookie = 0;
  QORSysWeakRef<QORVidWidget> _focused;
  std::string _text;
  std::string _textAtFocus;
  bool _allSelected = false;
  int _selectedAtFocus = -1;
};
