// QORVidCtlLineEditor: a one-line text field whose entries a validator may check.
#pragma once

#include "QORSYPEventArgs.h"
#include "QORVar.h"
#include "QORVidColor.h"
#include "QORVidCtl.h"
#include "QORVidValidator.h"

// The user types a text (PerformTextEntry, which the host calls for the user), then leaves the
// field (PerformEditingFinished) or presses return (PerformReturnPressed). With a validator, a
// typed text the validator finds invalid is refused (the text stays as it was); when the editing
// ends on a text that is not acceptable, the validator's FixUp runs on it first. Both endings
// raise their bubbling event with QORSYPEventArgs. Text and BackgroundColor are properties
// announced when they change.
class QORVidCtlLineEditor : public QORVidCtl {
  QOR_DECLARE_CLASS(QORVidCtlLineEditor)

 public:
  explicit QORVidCtlLineEditor(QORCommand* father = nullptr, const QORString& name = QORString(""));

  static QORSYPEvent* EditingFinished();
  static QORSYPEvent* ReturnPressed();

  const QORUnicodeString& GetText() const { return _text; }
  void SetText(const QORUnicodeString& text);
  QORVidColor GetBackgroundColor() const { return _background; }
  void SetBackgroundColor(const QORVidColor& colour);

  // Held; null removes it.
  void SetValidator(QORVidValidator* validator) { _validator = validator; }
  QORVidValidator* GetValidator() const { return _validator.Get(); }

  // What the user does. PerformTextEntry: 1 when the text was taken, 0 when refused or disabled.
  int PerformTextEntry(const QORUnicodeString& text);
  // 1 when the event was raised, 0 when disabled.
  int PerformEditingFinished();
  int PerformReturnPressed();

 protected:
  ~QORVidCtlLineEditor() override;
  // A field: room for its text, or for ten digits at least.
  QORMathVector2Df ComputeContentSize() override;

 private:
  void FixUpText();

  QORUnicodeString _text{""};
  QORVidColor _background;
  QORSmartPtr<QORVidValidator> _validator;
};
