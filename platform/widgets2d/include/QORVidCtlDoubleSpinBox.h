// QORVidCtlDoubleSpinBox: a decimal number field with up and down buttons, its text shown in a line editor.
#pragma once

#include "QORVar.h"
#include "QORVidCtlAbstractSpinBox.h"
#include "QORVidCtlLineEditor.h"

// The value always lies in [minimum, maximum] (0 to 99.99 until set) and is kept rounded to the
// box's decimals (2 until set, 0 to 10): a value set outside is brought to the nearer bound, and
// a new bound brings the value (and the other bound, when they would cross) along. A value that
// is not a number is refused. Setting announces Value, Minimum, Maximum, SingleStep and Decimals
// as they change, and nothing more, so a binding can feed the field without it reporting a user
// edit.
//
// The text is shown in the box's own line editor (GetLineEditor, a child widget whose Text
// follows the value), whose events (ReturnPressed, EditingFinished) others may handle. The
// user's edits (EnterValue, EnterText, the buttons' steps of SingleStep, 1.0 until set) set the
// value the same way and, when it changed, raise the bubbling routed event ValueChanged from the
// box.
//
// Focus: one box at a time has the keyboard focus (SetFocus takes it from the box that had it);
// SelectAll selects the whole text of the line editor, ready to be typed over, until the text
// changes.
//
// Seen by styles through the meta-class "QORVidCtlDoubleSpinBox" (base
// "QORVidCtlAbstractSpinBox"): double properties Value, Minimum, Maximum, SingleStep; int
// property Decimals; event ValueChanged.
class QORVidCtlDoubleSpinBox : public QORVidCtlAbstractSpinBox {
  QOR_DECLARE_CLASS(QORVidCtlDoubleSpinBox)

 public:
  explicit QORVidCtlDoubleSpinBox(QORCommand* father = nullptr, const QORString& name = QORString(""));

  static QORSYPEvent* ValueChanged();

  double GetValue() const { return _value; }
  void SetValue(double value);
  double GetMinimum() const { return _minimum; }
  void SetMinimum(double minimum);
  double GetMaximum() const { return _maximum; }
  void SetMaximum(double maximum);
  double GetSingleStep() const { return _singleStep; }
  // A step that is not a finite number is refused.
  void SetSingleStep(double step);
  int GetDecimals() const { return _decimals; }
  void SetDecimals(int decimals);

  // The line editor, borrowed (the box holds it as its child).
  QORVidCtlLineEditor* GetLineEditor() const { return _lineEditor.Get(); }

  // The user types a value, or a text read as a number (a text that is not a number changes
  // nothing); true when the value changed (and ValueChanged was raised).
  bool EnterValue(double value);
  bool EnterText(const QORUnicodeString& text);
  // The user confirms the text of the line editor: it is entered (EnterText), and the line
  // editor shows the box's value again, so a text that was no number, or a value brought into
  // the range, is not left shown as if it had been taken. true when the value changed.
  bool CommitText();
  // The line editor shows the value again, giving up what was typed there.
  void ShowValue() { ShowText(); }
  bool StepBy(int steps) override;

  void SetFocus();
  bool HasFocus() const;
  // How many times the box took the focus.
  int GetFocusCount() const { return _focusCount; }
  void SelectAll();
  bool IsAllSelected() const { return _allSelected && _selectedText == _lineEditor->GetText(); }

 protected:
  ~QORVidCtlDoubleSpinBox() override;

 private:
  void ChangeValue(double value);
  double Rounded(double value) const;
  void ShowText();

  double _value = 0.0;
  double _minimum = 0.0;
  double _maximum = 99.99;
  double _singleStep = 1.0;
  int _decimals = 2;
  QORSmartPtr<QORVidCtlLineEditor> _lineEditor;
  int _focusCount = 0;
  bool _allSelected = false;
  QORUnicodeString _selectedText{""};
};
