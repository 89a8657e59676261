// Text extents in the toolkit's font: additive advances, lines, density, hostile sizes, and the fallback when the face is missing.
#include "QORCheck.h"
#include "QORVidFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Measures short strings with QORVidFont::GetTextExtent and compares the extents with one another,
// with pixel heights worked out from the point size, or with the fallback constants. Extent passes
// the default size and density 1, so a test names only what it varies. The font file and the check
// log are static state shared between tests, which is why the fixture sets both up and puts them
// back around each test.
QORMathVector2Df Extent(const char* text, float points = QORVidFont::DefaultPointSize, float density = 1.0f) {
  return QORVidFont::GetTextExtent(QORUnicodeString(text), points, density);
}

class QORVidFontTest : public ::testing::Test {
 protected:
  // SetQuiet hands back the former setting, which TearDown restores, so a nested or earlier choice
  // survives the test.
  void SetUp() override {
    _quiet = QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
  }
  void TearDown() override {
    // Runs even when an ASSERT ends a test early; otherwise the missing face chosen in the last
    // test would stay in force for the next.
    QORVidFont::SetFontFile("");
    QORCheckLog::Clear();
    QORCheckLog::SetQuiet(_quiet);
  }
  bool _quiet = false;
};

TEST_F(QORVidFontTest, ExtentsComeFromTheFaceMetrics) {
  ASSERT_TRUE(QORVidFont::IsFontOpen());
  // Points are 72 to the inch and pixels 96 at density 1, so 12 points would make 16 pixels.
  const float pixels = QORVidFont::DefaultPointSize * 96.0f / 72.0f;
  const QORMathVector2Df i = Extent("i"), w = Extent("W");
  // A proportional face: a fixed advance would give both the same width.
  EXPECT_GT(w.GetX(), 2.0f * i.GetX());
  EXPECT_GT(i.GetX(), 0.0f);
  EXPECT_FLOAT_EQ(Extent("iiii").GetX(), 4.0f * i.GetX());
  EXPECT_FLOAT_EQ(Extent("Wi").GetX(), w.GetX() + i.GetX());
  // One line is about one em and a fifth high, and every line adds one.
  EXPECT_GT(i.GetY(), pixels);
  EXPECT_LT(i.GetY(), 1.5f * pixels);
  EXPECT_FLOAT_EQ(Extent("W\niiiiiiiiiiii\ni").GetY(), 3.0f * i.GetY());
  // The width of several lines is that of the widest, here the middle one with twelve letters, and
  // not their sum.
  EXPECT_FLOAT_EQ(Extent("W\niiiiiiiiiiii\ni").GetX(), Extent("iiiiiiiiiiii").GetX());
  EXPECT_EQ(Extent(""), QORMathVector2Df(0.0f, 0.0f));
  // Accented letters are characters of their own, not two bytes.
  EXPECT_NEAR(Extent("\xC3\xA9").GetX(), Extent("e").GetX(), 1.0f);
}

TEST_F(QORVidFontTest, DensityAndPointSizeScaleTheExtent) {
  const QORMathVector2Df one = Extent("Hello, world");
  const QORMathVector2Df twice = Extent("Hello, world", QORVidFont::DefaultPointSize, 2.0f);
  const QORMathVector2Df bigger = Extent("Hello, world", 2.0f * QORVidFont::DefaultPointSize);
  // Hinting rounds each advance, so a doubled size is doubled to within a pixel per character.
  EXPECT_NEAR(twice.GetX(), 2.0f * one.GetX(), 12.0f);
  EXPECT_NEAR(twice.GetY(), 2.0f * one.GetY(), 2.0f);
  // Exact equality holds only if density and point size are multiplied before the advances are
  // rounded; scaling a finished extent by the density would differ.
  EXPECT_EQ(twice, bigger);
}

TEST_F(QORVidFontTest, SizesThatAreNotUsableAreReadAsTheDefaults) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const QORMathVector2Df expected = Extent("Label");
  struct Row {
    const char* name;
    float points, density;
  };
  const Row rows[] = {{"NaN size", nan, 1.0f},       {"negative size", -4.0f, 1.0f}, {"zero size", 0.0f, 1.0f},
                      {"infinite size", inf, 1.0f},  {"NaN density", QORVidFont::DefaultPointSize, nan},
                      {"zero density", QORVidFont::DefaultPointSize, 0.0f},
                      {"negative density", QORVidFont::DefaultPointSize, -2.0f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Extent("Label", row.points, row.density), expected);
  }
  // A huge size is finite and positive, so it is clamped to the maximum and not replaced by the
  // default as the rows above are.
  EXPECT_EQ(Extent("Label", 1e9f), Extent("Label", QORVidFont::MaximumPointSize)) << "sizes are limited";
  // 0xFF occurs nowhere in UTF-8, and 0xC3 opens a two-byte character that the end of the string
  // cuts off.
  const QORMathVector2Df broken = Extent("a\xFF\xC3");
  EXPECT_TRUE(std::isfinite(broken.GetX()) && broken.GetX() > Extent("a").GetX()) << "malformed bytes still measure";
}

TEST_F(QORVidFontTest, AFaceThatCannotBeOpenedIsReportedOnceAndTextsKeepAFixedAdvance) {
  QORVidFont::SetFontFile("/nonexistent/QORNoSuchFace.ttf");
  const float pixels = QORVidFont::DefaultPointSize * 96.0f / 72.0f;
  const QORMathVector2Df abc = Extent("abc");
  EXPECT_NEAR(abc.GetX(), 3.0f * QORVidFont::FallbackAdvance * pixels, 0.05f);
  EXPECT_NEAR(abc.GetY(), QORVidFont::FallbackLineHeight * pixels, 0.05f);
  EXPECT_FLOAT_EQ(Extent("abcabc").GetX(), 2.0f * abc.GetX());
  EXPECT_FALSE(QORVidFont::IsFontOpen());
  // Two texts have been measured with the missing face by now, so a report for each attempt would
  // count at least two.
  int reports = 0;
  for (const QORCheckReport& r : QORCheckLog::Reports())
    reports += r.kind == QORCheckKind::Abend && r.message.find("QORNoSuchFace.ttf") != std::string::npos;
  EXPECT_EQ(reports, 1);
  QORVidFont::SetFontFile("");
  EXPECT_TRUE(QORVidFont::IsFontOpen());
  EXPECT_LT(Extent("i").GetX(), QORVidFont::FallbackAdvance * pixels) << "back to the real face";
}

}  // namespace
