// The validators: integers and decimal numbers within ranges, the accepting base and its fix-up.
#include "QORVidDoubleValidator.h"
#include "QORVidIntValidator.h"
#include "QORVar.h"
#include "QORVidValidator.h"

#include <gtest/gtest.h>

namespace {
// The smart pointer takes a reference besides the one the new object starts with. Releasing that
// first one leaves the pointer as sole owner.
template <class T>
QORSmartPtr<T> Make() {
  QORSmartPtr<T> v(new T());
  v->Release();
  return v;
}
}  // namespace

TEST(QORVidValidatorTest, IntegerValidatorStates) {
  auto v = Make<QORVidIntValidator>();
  v->SetRange(0, 9999);
  struct Row {
    const char* text;
    QORVidTextValidationState state;
  };
  // A whole number out of range is intermediate, as are an empty text and a lone sign; only a text
  // that is no integer is invalid. The twenty nines exceed what 64 bits can hold and must still
  // count as out of range.
  const Row rows[] = {{"12", QORVidTextAcceptable}, {"0", QORVidTextAcceptable},   {"9999", QORVidTextAcceptable},
                      {"10000", QORVidTextIntermediate}, {"-1", QORVidTextIntermediate}, {"", QORVidTextIntermediate},
                      {"-", QORVidTextIntermediate},     {"x", QORVidTextInvalid},       {"1.5", QORVidTextInvalid},
                      {"99999999999999999999", QORVidTextIntermediate}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(v->Validate(row.text), row.state);
  }
  NumericalValidatorInput fallback;
  fallback.integerValue = -3;
  // The fallback is returned only when the text does not convert: "42" gives 42 and "abc" gives
  // -3.
  EXPECT_EQ(v->GetIntegerFromText("42", fallback), 42);
  EXPECT_EQ(v->GetIntegerFromText("abc", fallback), -3);
}

TEST(QORVidValidatorTest, DoubleValidatorStatesAndConversions) {
  auto v = Make<QORVidDoubleValidator>();
  // The third argument is the number of decimals allowed: "-12.125" has three and passes, "1.2345"
  // has four and is invalid.
  v->SetRange(-9999.0, 9999.0, 3);
  struct Row {
    const char* text;
    QORVidTextValidationState state;
  };
  // "1e3" would be 1000, within the range, but the exponent form is refused whatever its value.
  const Row rows[] = {{"2.5", QORVidTextAcceptable},       {"-12.125", QORVidTextAcceptable},
                      {"1.2345", QORVidTextInvalid},        {"10000", QORVidTextIntermediate},
                      {".", QORVidTextIntermediate},        {"", QORVidTextIntermediate},
                      {"1e3", QORVidTextInvalid},           {"12:5", QORVidTextInvalid}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(v->Validate(row.text), row.state);
  }
  // Text made from a number is padded to the full three decimals.
  EXPECT_EQ(v->GetTextFromDouble(0.25), "0.250");
  NumericalValidatorInput fallback;
  fallback.doubleValue = 7.0;
  EXPECT_DOUBLE_EQ(v->GetDoubleFromText("-1.5", fallback), -1.5);
  EXPECT_DOUBLE_EQ(v->GetDoubleFromText("x", fallback), 7.0);
  // 321 nines come to about 1e321, past the largest double of about 1.8e308. Validation treats the
  // text as out of range, while the conversion gives the fallback and no infinity.
  const std::string huge(321, '9');
  EXPECT_EQ(v->Validate(huge.c_str()), QORVidTextIntermediate);
  EXPECT_DOUBLE_EQ(v->GetDoubleFromText(huge.c_str(), fallback), 7.0) << "an overflowed text is no number";
}

TEST(QORVidValidatorTest, BaseAcceptsAndFixUpClearsRefusedTextsUnlessAskedToKeepThem) {
  auto base = Make<QORVidValidator>();
  EXPECT_EQ(base->Validate("anything"), QORVidTextAcceptable);
  auto integer = Make<QORVidIntValidator>();
  QORUnicodeString text("abc");
  integer->FixUp(text);
  EXPECT_EQ(text, "");
  // Under mode 1 a refused text is kept; by default, as just shown, it is cleared.
  integer->SetFixUpMode(1);
  text = "abc";
  integer->FixUp(text);
  EXPECT_EQ(text, "abc");
}
