// QOR3DAppScaleValidator: the validator of the navigation bar's zoom-to-scale field: a number, or two integers a:b.
#pragma once

#include "QORVar.h"
#include "QORVidDoubleValidator.h"
#include "QORVidIntValidator.h"
#include "QORVidValidator.h"

// A text that ParseRatio refuses is invalid: the field never accepts what the navigation bar
// would not send. Another text without ":" is judged by a number validator (-9999 to 9999,
// 3 decimals); a text a:b by an integer validator (0 to 9999) on each side: both accepted is
// acceptable, one is intermediate, neither is invalid. While the user types, a text that more
// keys could still make a ratio is intermediate rather than invalid.
class QOR3DAppScaleValidator : public QORVidValidator {
  QOR_DECLARE_CLASS(QOR3DAppScaleValidator)

 public:
  QOR3DAppScaleValidator();

  // A zoom-to-scale entry: a number, or a:b (colonForm 1). Each side is read whole as a plain
  // decimal number (an optional sign, digits, an optional point and decimals: no exponent, no
  // hexadecimal, no inf or nan, no blanks) and must be finite; b must be above 1e-15 and the
  // ratio finite and above zero. S_OK with ratio set, else E_FAIL with ratio untouched.
  static HRESULT ParseRatio(const QORUnicodeString& text, double& ratio, unsigned char& colonForm);

  QORVidTextValidationState Validate(const QORUnicodeString& text) override;
  QORVidTextValidationState ValidateKeyStroke(const QORUnicodeString& text) override;
  QORUnicodeString GetTextFromDouble(double value, const NumericalValidatorInput& input);
  double GetDoubleFromText(const QORUnicodeString& text, const NumericalValidatorInput& input);

 protected:
  ~QOR3DAppScaleValidator() override;

 private:
  QORSmartPtr<QORVidIntValidator> _integer;
  QORSmartPtr<QORVidDoubleValidator> _number;
};
