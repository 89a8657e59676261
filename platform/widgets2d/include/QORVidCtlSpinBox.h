// QORVidCtlSpinBox: an integer field with up and down arrows, kept within its range.
#pragma once

#include "QORSYPEvent.h"
#include "QORVidCtl.h"

// The value always lies in [minimum, maximum] (0 to 99 until set): a value set outside is brought
// to the nearer bound, and a new bound brings the value (and the other bound, when they would
// cross) along. Setting announces Value, Minimum and Maximum as they change, and nothing more, so
// a binding can feed the field without it reporting a user edit.
//
// The user's edits (EnterValue, StepBy) set the value the same way and, when it changed, raise
// the bubbling routed event ValueChanged from the field, which templates bind to a handler.
//
// Seen by styles through the meta-class "QORVidCtlSpinBox" (base "QORVidCtl"): int properties
// Value, Minimum, Maximum; event ValueChanged.
class QORVidCtlSpinBox : public QORVidCtl {
  QOR_DECLARE_CLASS(QORVidCtlSpinBox)

 public:
  explicit QORVidCtlSpinBox(QORCommand* father = nullptr, const QORString& name = QORString(""));

  static QORSYPEvent* ValueChanged();

  int GetValue() const { return _value; }
  void SetValue(int value);
  int GetMinimum() const { return _minimum; }
  void SetMinimum(int minimum);
  int GetMaximum() const { return _maximum; }
  void SetMaximum(int maximum);

  // The user types value, or presses an arrow steps times (negative: down). Returns whether the
  // value changed (and ValueChanged was raised).
  bool EnterValue(int value);
  bool StepBy(int steps);

 protected:
  ~QORVidCtlSpinBox() override;
  // A field: room for its text, or for ten digits at least.
  QORMathVector2Df ComputeContentSize() override;

 private:
  void ChangeValue(int value);

  int _value = 0;
  int _minimum = 0;
  int _maximum = 99;
};
