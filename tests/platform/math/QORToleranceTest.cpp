// Tolerances: default values, rejected values and their report, the relative comparison.
#include "QORCheck.h"
#include "QORTolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Checks a tolerance object through its getters, its error flag and IsEqual. The default object is
// compared with the shared default; rows of sound and bad values then go through the constructor
// and on to QORToleranceError, whose report is read back from the static QORCheckLog. That log is
// shared state, so it is cleared for each row.
TEST(QORTolerance, DefaultObjectAndDefaultToleranceAgree) {
  QORTolerance t;
  const QORTolerance& d = QORGetDefaultTolerance();
  EXPECT_EQ(t.GetLengthTolerance(), d.GetLengthTolerance());
  EXPECT_EQ(t.GetAngularTolerance(), d.GetAngularTolerance());
  EXPECT_EQ(t.GetRelativeTolerance(), d.GetRelativeTolerance());
  EXPECT_DOUBLE_EQ(t.GetSquareLengthTolerance(), t.GetLengthTolerance() * t.GetLengthTolerance());
  EXPECT_GT(t.GetLengthTolerance(), 0.0);
  EXPECT_LT(t.GetLengthTolerance(), 1e-3);  // a small length
  EXPECT_FALSE(t.HasError());
  EXPECT_EQ(&QORGetDefaultTolerance(), &d);
}

TEST(QORTolerance, RejectedValuesKeepTheDefaultAndAreReported) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Row { double length, angular, relative; bool error; };
  const Row rows[] = {
      {1e-3, 1e-4, 1e-6, false},
      {0.0, 1e-4, 1e-6, true},
      {1e-3, -1.0, 1e-6, true},
      {1e-3, 1e-4, nan, true},
      {inf, 1e-4, 1e-6, true},
  };
  // SetQuiet returns the previous setting, which the last line of the test puts back.
  bool quiet = QORCheckLog::SetQuiet(true);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.length);
    QORCheckLog::Clear();
    QORTolerance t(r.length, r.angular, r.relative);
    EXPECT_EQ(t.HasError(), r.error);
    EXPECT_TRUE(std::isfinite(t.GetLengthTolerance()) && t.GetLengthTolerance() > 0.0);
    EXPECT_TRUE(std::isfinite(t.GetAngularTolerance()) && t.GetAngularTolerance() > 0.0);
    EXPECT_TRUE(std::isfinite(t.GetRelativeTolerance()) && t.GetRelativeTolerance() > 0.0);
    // A sound row must return its own length. In a bad row the angular value is compared only if
    // it was valid itself: with a length of 0 or infinity it must still be 1e-4, while -1.0 has
    // been replaced.
    if (!r.error) {
      EXPECT_EQ(t.GetLengthTolerance(), r.length);
    } else if (r.angular > 0) {
      EXPECT_EQ(t.GetAngularTolerance(), r.angular);  // the sound values are kept
    }
    QORToleranceError(t);
    ASSERT_EQ(QORCheckLog::Count(), r.error ? 1 : 0);
    if (r.error) {
      EXPECT_EQ(QORCheckLog::Reports()[0].kind, QORCheckKind::Abend);
    }
  }
  QORCheckLog::SetQuiet(quiet);
}

TEST(QORTolerance, EqualityIsRelativeForLargeValuesAndAbsoluteNearZero) {
  QORTolerance t(1e-6, 1e-6, 1e-6);
  // At magnitude 1000 the limit is 1e-6 * 1000 = 0.001, so a difference of 0.0005 passes and 0.002
  // does not.
  EXPECT_TRUE(t.IsEqual(1000.0, 1000.0005));  // within 1e-6 of the magnitude
  EXPECT_FALSE(t.IsEqual(1000.0, 1000.002));
  EXPECT_TRUE(t.IsEqual(0.0, 5e-7));          // near zero the scale is 1
  EXPECT_FALSE(t.IsEqual(0.0, 2e-6));
  EXPECT_TRUE(t.IsEqual(-3.0, -3.0));
  // Equal magnitudes are not enough: the difference here is 2.
  EXPECT_FALSE(t.IsEqual(1.0, -1.0));
}
