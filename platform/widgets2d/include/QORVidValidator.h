// QORVidValidator: the base of the validators that line editors consult on every text the user types.
#pragma once

#include "QORObjectMacros.h"
#include "QORString.h"

// What a validator thinks of a text: refused, could still become acceptable, accepted.
enum QORVidTextValidationState : int {
  QORVidTextInvalid = 0,
  QORVidTextIntermediate = 1,
  QORVidTextAcceptable = 2
};

// What the numeric conversions of a validator fall back on: the value to give when a text does
// not convert.
struct NumericalValidatorInput {
  double doubleValue = 0.0;
  int integerValue = 0;
};

// A line editor asks Validate on every text, ValidateKeyStroke on every key the user types and
// FixUp on a text that was not accepted when the editing ends. The base accepts everything and
// fixes nothing. The fix-up mode (0 at first) is kept for derived validators: 1 asks FixUp to
// leave a refused text as it is rather than clear it.
class QORVidValidator : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORVidValidator)

 public:
  QORVidValidator() = default;

  virtual QORVidTextValidationState Validate(const QORUnicodeString& text);
  // The state of the text the key stroke would make; the base asks Validate.
  virtual QORVidTextValidationState ValidateKeyStroke(const QORUnicodeString& text);
  // Changes a text that was not accepted into one that may be; the base clears it unless the
  // fix-up mode is 1.
  virtual void FixUp(QORUnicodeString& text);

  int GetFixUpMode() const { return _fixUpMode; }
  void SetFixUpMode(int mode) { _fixUpMode = mode; }

 protected:
  ~QORVidValidator() override;
  int _fixUpMode = 0;
};
