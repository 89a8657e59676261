// Fuzz target: the numeric text of the fields: the integer and decimal validators, the decimal spin
// box, and the navigation bar's zoom-to-scale validator in its field. Whatever a validator accepts
// reads as a finite number within its range, a number read from a text is finite, and a spin box
// holds a finite value within its bounds, shown by its text.
#include "QORFuzzNavBar.h"

#include "QORVidCtlDoubleSpinBox.h"
#include "QORVidDoubleValidator.h"
#include "QORVidIntValidator.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

void CheckIntegers(const QORUnicodeString& text) {
  struct Range {
    int bottom, top;
  };
  for (const Range range : {Range{INT_MIN, INT_MAX}, Range{0, 9999}, Range{-5, 5}}) {
    QORSmartPtr<QORVidIntValidator> validator = QORSmartPtr<QORVidIntValidator>::Adopt(new QORVidIntValidator());
    validator->SetRange(range.bottom, range.top);
    NumericalValidatorInput fallback;
    fallback.integerValue = 424242;
    const int value = validator->GetIntegerFromText(text, fallback);
    if (validator->Validate(text) == QORVidTextAcceptable) {
      errno = 0;
      const long long whole = std::strtoll(text.ConvertToChar(), nullptr, 10);
      QOR_FUZZ_EXPECT(errno == 0 && whole == value && value >= range.bottom && value <= range.top,
                      Quoted(text.str()) + " accepted as " + std::to_string(value));
    } else {
      QOR_FUZZ_EXPECT(value == fallback.integerValue, Quoted(text.str()) + " refused but read as " + std::to_string(value));
    }
  }
}

void CheckDecimals(const QORUnicodeString& text) {
  struct Range {
    double bottom, top;
    int decimals;
  };
  for (const Range range : {Range{-1.0e300, 1.0e300, 1000}, Range{-9999.0, 9999.0, 3}, Range{0.0, 1.0, 0}}) {
    QORSmartPtr<QORVidDoubleValidator> validator =
        QORSmartPtr<QORVidDoubleValidator>::Adopt(new QORVidDoubleValidator());
    validator->SetRange(range.bottom, range.top, range.decimals);
    NumericalValidatorInput fallback;
    fallback.doubleValue = 4242.25;
    const double value = validator->GetDoubleFromText(text, fallback);
    QOR_FUZZ_EXPECT(std::isfinite(value), Quoted(text.str()) + " reads as " + QORFuzz::Number(value));
    if (validator->Validate(text) == QORVidTextAcceptable)
      QOR_FUZZ_EXPECT(value >= range.bottom && value <= range.top,
                      Quoted(text.str()) + " accepted as " + QORFuzz::Number(value) + " outside its range");
  }
}

void CheckSpinBox(const QORUnicodeString& text) {
  static QORSmartPtr<QORVidCtlDoubleSpinBox> box = [] {
    QORSmartPtr<QORVidCtlDoubleSpinBox> made = QORSmartPtr<QORVidCtlDoubleSpinBox>::Adopt(new QORVidCtlDoubleSpinBox());
    made->SetMinimum(-1000.0);
    made->SetMaximum(1000.0);
    made->SetDecimals(3);
    return made;
  }();
  box->EnterValue(0.0);
  box->EnterText(text);
  const double value = box->GetValue();
  QOR_FUZZ_EXPECT(std::isfinite(value) && value >= box->GetMinimum() && value <= box->GetMaximum(),
                  Quoted(text.str()) + " leaves the box at " + QORFuzz::Number(value));
  const std::string shown = box->GetLineEditor()->GetText().str();
  char* end = nullptr;
  const double read = std::strtod(shown.c_str(), &end);
  QOR_FUZZ_EXPECT(end != shown.c_str() && *end == '\0' && std::fabs(read - value) <= 0.0005,
                  "the box holds " + QORFuzz::Number(value) + " but shows " + Quoted(shown));
}

// The zoom-to-scale field's own validator: a plain number between -9999 and 9999, or two integers
// from 0 to 9999 around a colon.
void CheckScaleField(const QORUnicodeString& text) {
  QORFuzz::NavBar& nav = QORFuzz::TheNavBar();
  QORVidValidator* validator = nav.editor->GetValidator();
  const QORVidTextValidationState state = validator->Validate(text);
  const std::string& s = text.str();
  const size_t colon = s.find(':');
  if (state == QORVidTextAcceptable && colon == std::string::npos) {
    double value = 0.0;
    QOR_FUZZ_EXPECT(std::sscanf(s.c_str(), "%le", &value) == 1 && std::isfinite(value) && std::fabs(value) <= 9999.0,
                    Quoted(s) + " accepted as " + QORFuzz::Number(value));
  } else if (state == QORVidTextAcceptable) {
    for (const std::string& side : {s.substr(0, colon), s.substr(colon + 1)}) {
      errno = 0;
      char* end = nullptr;
      const long long value = std::strtoll(side.c_str(), &end, 10);
      QOR_FUZZ_EXPECT(errno == 0 && !side.empty() && *end == '\0' && value >= 0 && value <= 9999,
                      Quoted(s) + " accepted with the side " + Quoted(side));
    }
  }
  // The field takes, as it is typed, what its validator does not refuse as a key stroke, and
  // nothing else; a key stroke never refuses what the whole text would accept.
  const QORVidTextValidationState typed = validator->ValidateKeyStroke(text);
  QOR_FUZZ_EXPECT(state == QORVidTextInvalid || typed != QORVidTextInvalid,
                  Quoted(s) + " refused as a key stroke but of state " + std::to_string(state));
  nav.editor->SetText(QORUnicodeString("1:1"));
  const int taken = nav.editor->PerformTextEntry(text);
  QOR_FUZZ_EXPECT(taken == (typed != QORVidTextInvalid ? 1 : 0) &&
                      nav.editor->GetText().str() == (taken ? s : std::string("1:1")),
                  Quoted(s) + " of key-stroke state " + std::to_string(typed) + " taken " + std::to_string(taken));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QORFuzz::TheNavBar();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QORFuzz::BeginInput();
  const QORUnicodeString text{std::string(QORFuzz::Text(data, size))};
  CheckIntegers(text);
  CheckDecimals(text);
  CheckSpinBox(text);
  CheckScaleField(text);
  QORFuzz::Session().EndTransaction();
  return 0;
}
