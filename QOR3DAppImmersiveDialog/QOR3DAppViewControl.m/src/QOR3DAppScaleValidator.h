// QOR3DAppScaleValidator: the validator of the navigation bar's zoom-to-scale field: a number, or two integers a:b.
#pragma once

#include "QORVar.h"
#include "QORVidDoubleValidator.h"
#include "QORVidIntValidator.h"
#include "QORVidValidator.h"

// A text without ":" is judged by a number validator (-9999 to 9999, 3 decimals); a text a:b by
// an integer validator (0 to 9999) on each side: both accepted is acceptable, one is
// intermediate, neither is invalid.
class QOR3DAppScaleValidator : public QORVidValidator {
  QOR_DECLARE_CLASS(QOR3DAppScaleValidator)

 public:
  QOR3DAppScaleValidator();

  QORVidTextValidationState Validate(const QORUnicodeString& text) override;
  QORUnicodeString GetTextFromDouble(double value, const NumericalValidatorInput& input);
  double GetDoubleFromText(const QORUnicodeString& text, const NumericalValidatorInput& input);

 protected:
  ~QOR3DAppScaleValidator() override;

 private:
  QORSmartPtr<QORVidIntValidator> _integer;
  QORSmartPtr<QORVidDoubleValidator> _number;
};
