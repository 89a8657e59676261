// The validators of the toolkit: the accepting base, integers in a range, decimal numbers in a range.
#include "QORVidValidator.h"

#include "QORVidDoubleValidator.h"
#include "QORVidIntValidator.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

// Judges typed text as acceptable, intermediate or invalid, and converts between text and numbers.
// The integer and decimal validators first check the form of the text with the shared
// ParseDecimal, then convert it and compare it with their bounds. Text that further typing may
// complete is intermediate; text of the wrong form is invalid. The conversions to a number fall
// back on the value in the caller's input when the text gives none.
QOR_IMPLEMENT_CLASS(QORVidValidator, QORBaseUnknown, "QORWidgets2D")
QOR_IMPLEMENT_CLASS(QORVidIntValidator, QORVidValidator, "QORWidgets2D")
QOR_IMPLEMENT_CLASS(QORVidDoubleValidator, QORVidValidator, "QORWidgets2D")

QORVidValidator::~QORVidValidator() = default;
QORVidIntValidator::~QORVidIntValidator() = default;
QORVidDoubleValidator::~QORVidDoubleValidator() = default;

QORVidTextValidationState QORVidValidator::Validate(const QORUnicodeString&) { return QORVidTextAcceptable; }

QORVidTextValidationState QORVidValidator::ValidateKeyStroke(const QORUnicodeString& text) { return Validate(text); }

// Text that is not acceptable is emptied, not corrected; mode 1 leaves it as typed.
void QORVidValidator::FixUp(QORUnicodeString& text) {
  if (_fixUpMode != 1 && Validate(text) != QORVidTextAcceptable) text = QORUnicodeString("");
}

namespace {
// Compares directly because std::isdigit is undefined for negative char values, which bytes
// outside ASCII can have.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Parses sign, digits, optional point and decimals; false when the text is anything else.
bool ParseDecimal(const std::string& s, bool allowPoint, int& decimals, bool& hasDigit) {
  size_t i = 0;
  decimals = 0;
  hasDigit = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  while (i < s.size() && IsDigit(s[i])) {
    hasDigit = true;
    ++i;
  }
  if (i < s.size() && s[i] == '.' && allowPoint) {
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      hasDigit = true;
      ++decimals;
      ++i;
    }
  }
  // Reaching the end is enough, so "", "-" and, where a point is allowed, "." pass with hasDigit
  // false. Callers need that to tell unfinished text from wrong characters. "-12.50" gives two
  // decimals.
  return i == s.size();
}
}  // namespace

QORVidTextValidationState QORVidIntValidator::Validate(const QORUnicodeString& text) {
  const std::string& s = text.str();
  int decimals = 0;
  bool hasDigit = false;
  if (!ParseDecimal(s, false, decimals, hasDigit)) return QORVidTextInvalid;
  if (!hasDigit) return QORVidTextIntermediate;
  // strtoll never clears errno, so an older ERANGE would be taken for an overflow of this text.
  errno = 0;
  long long value = std::strtoll(s.c_str(), nullptr, 10);
  if (errno == ERANGE) return QORVidTextIntermediate;
  // Out of range is only intermediate: with bounds 10 to 99, the "1" typed on the way to "15" must
  // not be refused.
  return value >= _bottom && value <= _top ? QORVidTextAcceptable : QORVidTextIntermediate;
}

int QORVidIntValidator::GetIntegerFromText(const QORUnicodeString& text, const NumericalValidatorInput& input) {
  if (Validate(text) != QORVidTextAcceptable) return input.integerValue;
  return static_cast<int>(std::strtoll(text.str().c_str(), nullptr, 10));
}

QORVidTextValidationState QORVidDoubleValidator::Validate(const QORUnicodeString& text) {
  const std::string& s = text.str();
  int decimals = 0;
  bool hasDigit = false;
  if (!ParseDecimal(s, true, decimals, hasDigit)) return QORVidTextInvalid;
  if (!hasDigit) return QORVidTextIntermediate;
  // Further typing cannot remove surplus decimals, so with _decimals at 2, "1.234" is invalid
  // rather than intermediate.
  if (decimals > _decimals) return QORVidTextInvalid;
  double value = std::strtod(s.c_str(), nullptr);
  if (!std::isfinite(value)) return QORVidTextIntermediate;
  return value >= _bottom && value <= _top ? QORVidTextAcceptable : QORVidTextIntermediate;
}

QORUnicodeString QORVidDoubleValidator::GetTextFromDouble(double value, const NumericalValidatorInput&) {
  char buffer[64];
  const int decimals = _decimals > 17 ? 17 : _decimals;
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return QORUnicodeString(buffer);
}

// Checks only the form, unlike GetIntegerFromText: with _top at 10, "250" still returns 250.
double QORVidDoubleValidator::GetDoubleFromText(const QORUnicodeString& text, const NumericalValidatorInput& input) {
  int decimals = 0;
  bool hasDigit = false;
  if (!ParseDecimal(text.str(), true, decimals, hasDigit) || !hasDigit) return input.doubleValue;
  // Enough digits overflow to infinity, which no caller can use as a number.
  const double value = std::strtod(text.str().c_str(), nullptr);
  return std::isfinite(value) ? value : input.doubleValue;
}
