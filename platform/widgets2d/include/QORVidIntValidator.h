// QORVidIntValidator: accepts decimal integers within a range.
#pragma once

#include "QORVidValidator.h"

// Acceptable: an optional sign and digits whose value lies within [bottom, top]. Intermediate:
// the empty text, a lone sign, or an integer outside the range. Anything else is invalid.
class QORVidIntValidator : public QORVidValidator {
  QOR_DECLARE_CLASS(QORVidIntValidator)

 public:
  QORVidIntValidator() = default;

  void SetRange(int bottom, int top) {
    _bottom = bottom;
    _top = top;
  }
  int GetBottom() const { return _bottom; }
  int GetTop() const { return _top; }

  QORVidTextValidationState Validate(const QORUnicodeString& text) override;
  // The integer of an acceptable text, else the input's integer value.
  int GetIntegerFromText(const QORUnicodeString& text, const NumericalValidatorInput& input = {});

 protected:
  ~QORVidIntValidator() override;

 private:
  int _bottom = -2147483647 - 1, _top = 2147483647;
};
