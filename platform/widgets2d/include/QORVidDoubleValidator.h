// QORVidDoubleValidator: accepts decimal numbers within a range with at most a number of decimals.
#pragma once

#include "QORVidValidator.h"

// Acceptable: a number in plain decimal notation (optional sign, digits, optional point and
// decimals) with at most the given decimals and within [bottom, top]. Intermediate: the empty
// text, a lone sign or point, or a number outside the range. Invalid: anything else, a number
// with too many decimals included.
class QORVidDoubleValidator : public QORVidValidator {
  QOR_DECLARE_CLASS(QORVidDoubleValidator)

 public:
  QORVidDoubleValidator() = default;

  void SetRange(double bottom, double top, int decimals) {
    _bottom = bottom;
    _top = top;
    _decimals = decimals < 0 ? 0 : decimals;
  }
  double GetBottom() const { return _bottom; }
  double GetTop() const { return _top; }
  int GetDecimals() const { return _decimals; }

  QORVidTextValidationState Validate(const QORUnicodeString& text) override;
  // The value written with the validator's decimals.
  QORUnicodeString GetTextFromDouble(double value, const NumericalValidatorInput& input = {});
  // The value of a text in decimal notation, else the input's double value.
  double GetDoubleFromText(const QORUnicodeString& text, const NumericalValidatorInput& input = {});

 protected:
  ~QORVidDoubleValidator() override;

 private:
  double _bottom = -1.0e300, _top = 1.0e300;
  int _decimals = 1000;
};
