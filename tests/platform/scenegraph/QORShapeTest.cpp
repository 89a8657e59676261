// Shapes: kind names, the main size of each kind, and the values a shape refuses.
#include "QORShape.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

// These tests use QORShape as a plain value, without viewer or scene. Each one runs a loop or a
// table of rows over shapes made afresh, so no row depends on the one before. Setters answer S_OK
// or E_FAIL, and the getters then show whether the value was taken or the shape left alone.
TEST(QORShapeTest, KindNamesRoundTripAndUnknownNamesAreRefused) {
  // The loop counts through the enumerators, so it relies on their values being contiguous from
  // Segment to EmbeddedWidget. A kind placed outside that range would not be tested.
  for (int k = QORShape::Segment; k <= QORShape::EmbeddedWidget; ++k) {
    const auto kind = static_cast<QORShape::Kind>(k);
    SCOPED_TRACE(QORShape::GetKindName(kind));
    // Starting from None shows up a call that reports success without writing the kind.
    QORShape::Kind read = QORShape::None;
    ASSERT_TRUE(QORShape::KindFromName(QORShape::GetKindName(kind), read));
    EXPECT_EQ(read, kind);
  }
  // Matching is exact: wrong case and a trailing space are refused, and so is None, although it is
  // an enumerator.
  for (const char* name : {"", "None", "segment", "Cube", "Arrow "}) {
    SCOPED_TRACE(name);
    // Disc is a real kind, so a refused name that reset the output to None would be noticed.
    QORShape::Kind read = QORShape::Disc;
    EXPECT_FALSE(QORShape::KindFromName(name, read));
    EXPECT_EQ(read, QORShape::Disc);
  }
  QORShape::Kind read = QORShape::Disc;
  EXPECT_FALSE(QORShape::KindFromName(nullptr, read));
}

TEST(QORShapeTest, TheMainSizeIsTheSizeThatMattersForEachKind) {
  const struct {
    QORShape::Kind kind;
    // The getter that SetMainSize is expected to have written to for this kind.
    std::function<double(const QORShape&)> read;
  } rows[] = {{QORShape::Arrow, [](const QORShape& s) { return s.GetLength(); }},
              {QORShape::Square, [](const QORShape& s) { return s.GetLength(); }},
              {QORShape::Disc, [](const QORShape& s) { return s.GetRadius(); }},
              {QORShape::ArcRibbon, [](const QORShape& s) { return s.GetRadius(); }},
              {QORShape::TextLabel, [](const QORShape& s) { return s.GetHeight(); }},
              {QORShape::EmbeddedWidget, [](const QORShape& s) { return s.GetHeight(); }}};
  for (const auto& row : rows) {
    SCOPED_TRACE(QORShape::GetKindName(row.kind));
    QORShape shape(row.kind);
    ASSERT_EQ(shape.SetMainSize(7.5), S_OK);
    // 7.5 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(row.read(shape), 7.5);
    EXPECT_EQ(shape.GetMainSize(), 7.5);
  }
}

TEST(QORShapeTest, ValuesOutOfRangeOrNotFiniteLeaveTheShapeAsItWas) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    std::function<HRESULT(QORShape&)> set;
  } rows[] = {
      {"negative length", [](QORShape& s) { return s.SetLength(-1); }},
      {"length not a number", [nan](QORShape& s) { return s.SetLength(nan); }},
      {"infinite radius", [inf](QORShape& s) { return s.SetRadius(inf); }},
      {"negative head radius", [](QORShape& s) { return s.SetHeadRadius(-0.5); }},
      {"angle not a number", [nan](QORShape& s) { return s.SetAngle(nan); }},
      {"opacity above 1", [](QORShape& s) { return s.SetOpacity(1.5); }},
      {"opacity not a number", [nan](QORShape& s) { return s.SetOpacity(nan); }},
      {"zero axis", [](QORShape& s) { return s.SetAxis({0, 0, 0}); }},
      {"axis not finite", [inf](QORShape& s) { return s.SetAxis({inf, 0, 0}); }},
      {"zero reference", [](QORShape& s) { return s.SetReference({0, 0, 0}); }},
      {"origin not a number", [nan](QORShape& s) { return s.SetOrigin({0, nan, 0}); }},
      {"unknown unit", [](QORShape& s) { return s.SetUnit(2); }},
      {"triangles of four corners", [](QORShape& s) { return s.SetTriangles({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}); }},
      {"a corner not a number", [nan](QORShape& s) { return s.SetTriangles({{0, 0, 0}, {1, nan, 0}, {1, 1, 0}}); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The sizes set below are valid and differ from the values the rows try, so a refused value
    // that got through would show.
    QORShape shape(QORShape::Arrow, QORShape::ScreenMM);
    shape.SetLength(4);
    shape.SetRadius(2);
    shape.SetHeadRadius(1);
    shape.SetOpacity(0.5);
    // Three corners make one triangle. The row with four corners is refused because a list must
    // come in threes.
    shape.SetTriangles({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_EQ(row.set(shape), E_FAIL);
    // Every property is read back, not only the one the row touched: a refused call must not
    // disturb its neighbours either.
    EXPECT_EQ(shape.GetLength(), 4);
    EXPECT_EQ(shape.GetRadius(), 2);
    EXPECT_EQ(shape.GetHeadRadius(), 1);
    EXPECT_EQ(shape.GetAngle(), 0);
    EXPECT_EQ(shape.GetOpacity(), 0.5);
    EXPECT_EQ(shape.GetUnit(), QORShape::ScreenMM);
    // Axis, reference and origin were not set above, so these are the values a new shape starts
    // with.
    EXPECT_EQ(shape.GetAxis(), QORMathVector(0, 0, 1));
    EXPECT_EQ(shape.GetReference(), QORMathVector(1, 0, 0));
    EXPECT_EQ(shape.GetOrigin(), QORMathPoint(0, 0, 0));
    EXPECT_EQ(shape.GetTriangles().size(), 3u);
  }
}

TEST(QORShapeTest, AnAxisIsKeptAsAUnitVectorAndASegmentSpansItsTwoPoints) {
  // The points differ by (0, 0, 4), which becomes the unit axis (0, 0, 1) and the length 4.
  QORShape segment = QORShape::MakeSegment({1, 2, 3}, {1, 2, 7});
  EXPECT_EQ(segment.GetKind(), QORShape::Segment);
  EXPECT_EQ(segment.GetUnit(), QORShape::Model);
  EXPECT_EQ(segment.GetOrigin(), QORMathPoint(1, 2, 3));
  EXPECT_EQ(segment.GetAxis(), QORMathVector(0, 0, 1));
  EXPECT_DOUBLE_EQ(segment.GetLength(), 4.0);
  QORShape colour;
  // Red is in the highest byte and alpha in the lowest, so 0x11223344 splits into 0x11, 0x22, 0x33
  // and 0x44.
  colour.SetColor(0x11223344u);
  unsigned int r = 0, g = 0, b = 0, a = 0;
  colour.GetColorRGBA(r, g, b, a);
  EXPECT_EQ(r, 0x11u);
  EXPECT_EQ(g, 0x22u);
  EXPECT_EQ(b, 0x33u);
  EXPECT_EQ(a, 0x44u);
}
