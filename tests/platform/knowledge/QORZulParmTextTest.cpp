// A parameter's value shown in its unit, and typed texts read whole, finite, in the parameter's unit and within its manipulator's bounds.
#include "QORZulGlobalFunctions.h"
#include "QORZulParmText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Checks both directions between a parameter and its text: Format and GetShownValue give the value
// in the display unit, and Parse turns typed text into a storage value. The helpers take
// millimetres or degrees and convert them to the stored metres or radians before calling the
// factory. Parse writes its result to an output argument and leaves the parameter alone, so one
// parameter can serve many rows. The refusal test also sets ranges on the manipulators, which
// Parse consults.
constexpr double kPi = 3.14159265358979323846;

// Takes millimetres and stores metres: Length(0.05) holds 0.00005.
QORIZulParm_var Length(double mm) {
  return QORIZulParm_var::Adopt(QORZulGlobalFunctions::GetVolatileFactory()->CreateLength("L", mm * 0.001));
}
// Takes degrees and stores radians, so Angle(45.0) holds about 0.7854.
QORIZulParm_var Angle(double degrees) {
  return QORIZulParm_var::Adopt(QORZulGlobalFunctions::GetVolatileFactory()->CreateAngle("A", degrees * kPi / 180.0));
}
QORIZulParm_var Real(double value) {
  return QORIZulParm_var::Adopt(QORZulGlobalFunctions::GetVolatileFactory()->CreateReal("R", value));
}
}  // namespace

TEST(QORZulParmText, ValuesAreShownInTheirUnitWithoutConversionNoise) {
  QORIZulParm_var flag = QORIZulParm_var::Adopt(QORZulGlobalFunctions::GetVolatileFactory()->CreateBoolean("B", true));
  const struct {
    const char* name;
    QORIZulParm_var parm;
    const char* shown;
    double value;  // in the display unit
  } rows[] = {
      {"length in millimetres", Length(0.05), "0.05mm", 0.05},
      {"angle in degrees", Angle(45.0), "45deg", 45.0},
      {"negative angle", Angle(-30.0), "-30deg", -30.0},
      {"real alone", Real(2.0), "2", 2.0},
      {"large real, every digit", Real(1234567.0), "1234567", 1234567.0},
      {"boolean", flag, "true", 1.0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Converting radians back to degrees can leave an error in the last digits, which must not
    // reach the text. Rounding to six significant digits would hide it but would turn 1234567 into
    // 1.23457e+06.
    EXPECT_EQ(QORZulParmText::Format(row.parm.Get()), row.shown);
    EXPECT_NEAR(QORZulParmText::GetShownValue(row.parm.Get()), row.value, 1e-12);
  }
  // A null parameter gives an empty text instead of a failure.
  EXPECT_EQ(QORZulParmText::Format(nullptr), "");
}

TEST(QORZulParmText, TypedTextsAreReadInTheParametersUnit) {
  QORIZulParm_var angle = Angle(45.0);
  QORIZulParm_var length = Length(1.0);
  const struct {
    const char* name;
    QORIZulParm* parm;
    const char* typed;
    double stored;
  } rows[] = {
      {"plain number, degrees", angle.Get(), "30", 30.0 * kPi / 180.0},
      {"with its unit and spaces", angle.Get(), "  30 deg ", 30.0 * kPi / 180.0},
      {"leading plus", angle.Get(), "+30deg", 30.0 * kPi / 180.0},
      {"exponent", length.Get(), "2.5e1", 0.025},
      {"millimetres", length.Get(), "0.05mm", 0.00005},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    double stored = -1.0;
    EXPECT_EQ(QORZulParmText::Parse(row.parm, QORUnicodeString(row.typed), stored), S_OK);
    // The expected values are in storage units: "2.5e1" is 25 mm, or 0.025 m. The tolerance is
    // tight because the smallest expected value is just 0.00005.
    EXPECT_NEAR(stored, row.stored, 1e-15);
  }
}

TEST(QORZulParmText, MalformedOrOutOfRangeTextsAreRefused) {
  QORIZulParm_var angle = Angle(45.0);
  // The range is in degrees, not in the stored radians: 360.5 degrees is about 6.29 radians, which
  // would lie well inside a limit of 360.
  angle->GetManipulator()->SetRange(0.0, 1, 360.0, 1);
  QORIZulParm_var length = Length(1.0);
  length->GetManipulator()->SetRange(0.001, 1, 10.0, 0);
  QORIZulParm_var real = Real(3.0);
  QORIZulParm_var flag = QORIZulParm_var::Adopt(QORZulGlobalFunctions::GetVolatileFactory()->CreateBoolean("B", false));
  // Two kinds of refusal are told apart. E_INVALIDARG means the text is no finite number in the
  // parameter's unit, as with 1e400, which exceeds the range of a double. E_FAIL means it was read
  // but lies outside an enforced bound.
  const struct {
    const char* name;
    QORIZulParm* parm;
    const char* typed;
    HRESULT expected;
  } rows[] = {
      {"empty", angle.Get(), "", E_INVALIDARG},
      {"blank", angle.Get(), "   ", E_INVALIDARG},
      {"words", angle.Get(), "abc", E_INVALIDARG},
      {"trailing garbage", angle.Get(), "12abc", E_INVALIDARG},
      {"decimal comma", angle.Get(), "1,5", E_INVALIDARG},
      {"two numbers", angle.Get(), "1 2", E_INVALIDARG},
      {"double sign", angle.Get(), "+-3", E_INVALIDARG},
      {"hexadecimal", angle.Get(), "0x10", E_INVALIDARG},
      {"not a number", angle.Get(), "nan", E_INVALIDARG},
      {"infinite", angle.Get(), "inf", E_INVALIDARG},
      {"overflowing", angle.Get(), "1e400", E_INVALIDARG},
      {"another unit", angle.Get(), "30mm", E_INVALIDARG},
      {"unit twice", angle.Get(), "30deg deg", E_INVALIDARG},
      {"unit on a real", real.Get(), "3mm", E_INVALIDARG},
      {"above an enforced bound", angle.Get(), "360.5", E_FAIL},
      {"below an enforced bound", angle.Get(), "-1", E_FAIL},
      {"below the lower length bound", length.Get(), "0.0005", E_FAIL},
      {"boolean as a word", flag.Get(), "yes", E_INVALIDARG},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    double stored = -7.0;
    EXPECT_EQ(QORZulParmText::Parse(row.parm, QORUnicodeString(row.typed), stored), row.expected);
    // A refusal leaves the output as it was; exact comparison works because nothing is computed.
    EXPECT_EQ(stored, -7.0);
  }
  double stored = -7.0;
  EXPECT_EQ(QORZulParmText::Parse(nullptr, QORUnicodeString("1"), stored), E_INVALIDARG);
  // The bounds are the enforced ones: an upper bound with flag 0 lets larger values through,
  // and an enforced bound is itself allowed.
  EXPECT_EQ(QORZulParmText::Parse(length.Get(), QORUnicodeString("50"), stored), S_OK);
  EXPECT_EQ(QORZulParmText::Parse(angle.Get(), QORUnicodeString("360"), stored), S_OK);
  // Blanks around the word are ignored, and true is handed out as 1.0.
  EXPECT_EQ(QORZulParmText::Parse(flag.Get(), QORUnicodeString(" true "), stored), S_OK);
  EXPECT_EQ(stored, 1.0);
}
