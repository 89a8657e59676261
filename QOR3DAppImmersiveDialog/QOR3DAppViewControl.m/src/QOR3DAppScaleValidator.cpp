// The zoom-to-scale validator: plain numbers and a:b ratios.
#include "QOR3DAppScaleValidator.h"

#include "QOR3DAppImmersiveDialogModule.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <new>
#include <string_view>

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True when text is an optional sign, digits and an optional point with decimals, and nothing
// else; digits tells whether it holds at least one.
bool IsDecimalForm(std::string_view text, bool& digits) {
  size_t i = 0;
  digits = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  for (; i < text.size() && IsDigit(text[i]); ++i) digits = true;
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && IsDigit(text[i]); ++i) digits = true;
  return i == text.size();
}

// The whole of text as a plain decimal number; false for any other text and for a value that
// does not fit a finite double. Read without the locale, whose decimal point may not be ".".
bool ReadDecimal(std::string_view text, double& value) {
  bool digits = false;
  if (!IsDecimalForm(text, digits) || !digits) return false;
  if (text.front() == '+') text.remove_prefix(1);
  double read = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(read)) return false;
  value = read;
  return true;
}

// A text that more keys could still turn into a ratio: at most one colon, and on each side the
// start of an unsigned decimal number (a sign would only ever give a ratio of zero or below,
// but for a leading "+") whose digits so far still fit a finite double: more digits only make
// a side that overflowed larger.
bool CouldBecomeRatio(std::string_view text) {
  const size_t colon = text.find(':');
  const std::string_view left = text.substr(0, colon);
  const std::string_view right = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
  bool digits = false;
  double value = 0.0;
  for (std::string_view side : {left, right})
    if (side.find('-') != std::string_view::npos || side.find(':') != std::string_view::npos ||
        !IsDecimalForm(side, digits) || (digits && !ReadDecimal(side, value)))
      return false;
  return true;
}
}  // namespace

QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppScaleValidator, QORVidValidator)

QOR3DAppScaleValidator::QOR3DAppScaleValidator() {
  _fixUpMode = 1;
  if (QORVidIntValidator* integer = new (std::nothrow) QORVidIntValidator()) {
    integer->SetRange(0, 9999);
    _integer = integer;
    integer->Release();
  }
  if (QORVidDoubleValidator* number = new (std::nothrow) QORVidDoubleValidator()) {
    number->SetRange(-9999.0, 9999.0, 3);
    _number = number;
    number->Release();
  }
}

QOR3DAppScaleValidator::~QOR3DAppScaleValidator() = default;

HRESULT QOR3DAppScaleValidator::ParseRatio(const QORUnicodeString& text, double& ratio, unsigned char& colonForm) {
  colonForm = 0;
  const std::string& whole = text.str();
  const size_t colon = whole.find(':');
  if (colon == std::string::npos) {
    double value = 0.0;
    if (!ReadDecimal(whole, value) || !(value > 0.0)) return E_FAIL;
    ratio = value;
    return S_OK;
  }
  colonForm = 1;
  double a = 0.0, b = 0.0;
  const std::string_view view(whole);
  if (!ReadDecimal(view.substr(0, colon), a) || !ReadDecimal(view.substr(colon + 1), b)) return E_FAIL;
  if (!(b > 1e-15)) return E_FAIL;
  const double quotient = a / b;
  if (!std::isfinite(quotient) || !(quotient > 0.0)) return E_FAIL;
  ratio = quotient;
  return S_OK;
}

QORVidTextValidationState QOR3DAppScaleValidator::ValidateKeyStroke(const QORUnicodeString& text) {
  const QORVidTextValidationState state = Validate(text);
  if (state != QORVidTextInvalid) return state;
  return CouldBecomeRatio(text.str()) ? QORVidTextIntermediate : QORVidTextInvalid;
}

QORVidTextValidationState QOR3DAppScaleValidator::Validate(const QORUnicodeString& text) {
  double ratio = 0.0;
  unsigned char colonForm = 0;
  if (FAILED(ParseRatio(text, ratio, colonForm))) return QORVidTextInvalid;
  QORVidTextValidationState state = QORVidTextAcceptable;
  const int colon = text.SearchSubString(QORUnicodeString(":"));
  if (colon < 0) {
    if (_number) state = _number->Validate(text);
    return state;
  }
  if (!_integer) return state;
  const QORUnicodeString left(text.str().substr(0, static_cast<size_t>(colon)));
  const QORUnicodeString right(text.str().substr(static_cast<size_t>(colon) + 1));
  const int accepted = (_integer->Validate(left) == QORVidTextAcceptable ? 1 : 0) +
                       (_integer->Validate(right) == QORVidTextAcceptable ? 1 : 0);
  return accepted == 2 ? QORVidTextAcceptable : (accepted == 1 ? QORVidTextIntermediate : QORVidTextInvalid);
}

QORUnicodeString QOR3DAppScaleValidator::GetTextFromDouble(double value, const NumericalValidatorInput& input) {
  return _number ? _number->GetTextFromDouble(value, input) : QORUnicodeString("");
}

double QOR3DAppScaleValidator::GetDoubleFromText(const QORUnicodeString& text, const NumericalValidatorInput& input) {
  double result = input.doubleValue;
  const int colon = text.SearchSubString(QORUnicodeString(":"));
  if (colon < 0) {
    if (_number) result = _number->GetDoubleFromText(text, input);
  } else if (_integer) {
    const int a = _integer->GetIntegerFromText(QORUnicodeString(text.str().substr(0, static_cast<size_t>(colon))), input);
    const int b = _integer->GetIntegerFromText(QORUnicodeString(text.str().substr(static_cast<size_t>(colon) + 1)), input);
    if (b != 0) result = static_cast<double>(a) / static_cast<double>(b);
  }
  Validate(text);
  // A colon form keeps its quotient: the whole text read as one number would give only its
  // numerator.
  double whole = 0.0;
  if (colon < 0 && std::sscanf(text.ConvertToChar(), "%le", &whole) == 1) result = whole;
  return result;
}
