// The zoom-to-scale validator: plain numbers and a:b ratios.
#include "QOR3DAppScaleValidator.h"

#include "QOR3DAppImmersiveDialogModule.h"

#include <cstdio>
#include <new>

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

QORVidTextValidationState QOR3DAppScaleValidator::Validate(const QORUnicodeString& text) {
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
