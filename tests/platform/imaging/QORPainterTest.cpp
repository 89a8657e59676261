// Drawing on a picture: straight-alpha blending, antialiased rectangles and lines, scaled images, and texts where the toolkit's font measures them.
#include "QORFontFace.h"
#include "QORPainter.h"
#include "QORVidFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr QORRgba kRed{255, 0, 0, 255};
constexpr QORRgba kBlue{0, 0, 255, 255};

// Compares channel by channel with some slack, because blending rounds: half of 255 is 127.5 and
// may come out as 127 or 128.
bool Near(QORRgba a, QORRgba b, int tolerance = 1) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
         std::abs(a.a - b.a) <= tolerance;
}

// The bounding box of the pixels that differ from fill; false when none does.
bool InkBox(const QORImage& image, QORRgba fill, int& left, int& top, int& right, int& bottom) {
  // These start values let the first differing pixel set all four sides. Right and bottom are
  // exclusive: a single pixel at (3, 5) gives 3, 5, 4, 6. With no such pixel right stays -1, which
  // is what the return value tests, and the sides hold no usable box.
  left = top = std::numeric_limits<int>::max();
  right = bottom = -1;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (!(image.GetPixel(x, y) == fill)) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
      }
  return right >= 0;
}

}  // namespace

TEST(QORPainterTest, OverBlendsInStraightAlpha) {
  struct Row {
    const char* name;
    QORRgba destination, source;
    float opacity;
    QORRgba expected;
  };
  // In "half over half" both alphas are 128/255, about 0.502. The result's alpha is 0.502 + 0.502
  // * 0.498 = 0.752, or 192. Red is 0.502 / 0.752 of 255, or 170, and blue gets the remaining 85:
  // the colours are divided by the result's alpha again, as straight alpha needs.
  const Row rows[] = {
      {"opaque over anything", {1, 2, 3, 200}, kRed, 1.0f, kRed},
      {"half over opaque", kBlue, kRed, 0.5f, {128, 0, 128, 255}},
      {"half alpha over opaque", kBlue, {255, 0, 0, 128}, 1.0f, {128, 0, 127, 255}},
      {"over transparent keeps the source colour", {0, 0, 0, 0}, {255, 0, 0, 128}, 1.0f, {255, 0, 0, 128}},
      {"half over half", {0, 0, 255, 128}, {255, 0, 0, 128}, 1.0f, {170, 0, 85, 192}},
      {"nothing over anything", {5, 6, 7, 8}, kRed, 0.0f, {5, 6, 7, 8}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(Near(QORPainter::Over(row.destination, row.source, row.opacity), row.expected));
  }
}

TEST(QORPainterTest, RectanglesCoverTheirPixelsInProportionAndStayInTheClip) {
  QORImage image(10, 10, {0, 0, 0, 255});
  QORPainter painter(image);
  // The rectangle spans x from 2 to 5.5 and y from 2 to 4. Columns 2 to 4 are covered whole,
  // column 5 by half (255 * 0.5 = 127.5), and rows 2 and 3 are the ones touched.
  painter.FillRect(2.0f, 2.0f, 3.5f, 2.0f, {255, 255, 255, 255});
  EXPECT_EQ(image.GetPixel(2, 2), (QORRgba{255, 255, 255, 255}));
  EXPECT_EQ(image.GetPixel(4, 3), (QORRgba{255, 255, 255, 255}));
  EXPECT_TRUE(Near(image.GetPixel(5, 2), {128, 128, 128, 255})) << "half covered";
  EXPECT_EQ(image.GetPixel(6, 2), (QORRgba{0, 0, 0, 255}));
  EXPECT_EQ(image.GetPixel(2, 4), (QORRgba{0, 0, 0, 255})) << "the bottom edge excluded";

  QORImage clipped(10, 10, {0, 0, 0, 255});
  QORPainter clipping(clipped);
  clipping.SetClip(0, 0, 5, 10);
  // Both edges, -1e30 and 1e30, are finite but far beyond the range of int, so they have to be
  // limited to the clip before they become pixel indices.
  clipping.FillRect(-1e30f, 3.0f, 2e30f, 1.0f, kRed);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN compares false with everything, so limiting by comparison may let it through. This
  // rectangle would reach rows 0 to 4 and turn row 3 blue, which the checks on row 3 and on the
  // ink box would both notice.
  clipping.FillRect(nan, 0.0f, 5.0f, 5.0f, kBlue);
  clipping.DrawLine(0.0f, 0.0f, std::numeric_limits<float>::infinity(), 9.0f, 2.0f, kBlue);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(clipped.GetPixel(x, 3), (x < 5 ? kRed : QORRgba{0, 0, 0, 255})) << x;
  int l, t, r, b;
  ASSERT_TRUE(InkBox(clipped, {0, 0, 0, 255}, l, t, r, b));
  EXPECT_EQ(t, 3);
  EXPECT_EQ(b, 4) << "what is not finite draws nothing";
}

TEST(QORPainterTest, ALineCoversItsWidthAlongItsLength) {
  QORImage image(40, 40, {0, 0, 0, 0});
  QORPainter painter(image);
  // Half the width lies on each side of y = 20, giving rows 18 to 21. The ends are cut flat at x =
  // 5 and x = 35, with no cap beyond them.
  painter.DrawLine(5.0f, 20.0f, 35.0f, 20.0f, 4.0f, kRed);
  int l, t, r, b;
  ASSERT_TRUE(InkBox(image, {0, 0, 0, 0}, l, t, r, b));
  EXPECT_EQ(l, 5);
  EXPECT_EQ(r, 35);
  EXPECT_EQ(t, 18);
  EXPECT_EQ(b, 22);
  EXPECT_EQ(image.GetPixel(20, 19), kRed);
  // A diagonal passes through the pixels on its way, and not far beside them.
  QORImage diagonal(40, 40, {0, 0, 0, 0});
  QORPainter(diagonal).DrawLine(0.0f, 0.0f, 40.0f, 40.0f, 1.0f, kBlue);
  for (int i = 2; i < 38; ++i) {
    EXPECT_GT(diagonal.GetPixel(i, i).a, 200) << i;
    EXPECT_EQ(diagonal.GetPixel(i + 2, i).a, 0) << i;
  }
}

TEST(QORPainterTest, ImagesAreCopiedAtTheirSizeAndScaledWithoutBleedingTransparency) {
  QORImage icon(2, 2);
  icon.SetPixel(0, 0, kRed);
  icon.SetPixel(1, 0, kBlue);
  icon.SetPixel(0, 1, {0, 255, 0, 255});
  icon.SetPixel(1, 1, {0, 0, 0, 0});  // transparent black

  QORImage exact(6, 6, {10, 10, 10, 255});
  QORPainter(exact).DrawImage(icon, 3.0f, 1.0f, 2.0f, 2.0f);
  EXPECT_EQ(exact.GetPixel(3, 1), kRed);
  EXPECT_EQ(exact.GetPixel(4, 1), kBlue);
  EXPECT_EQ(exact.GetPixel(3, 2), (QORRgba{0, 255, 0, 255}));
  EXPECT_EQ(exact.GetPixel(4, 2), (QORRgba{10, 10, 10, 255})) << "a transparent texel leaves the picture";
  EXPECT_EQ(exact.GetPixel(2, 1), (QORRgba{10, 10, 10, 255}));

  QORImage scaled(20, 20, {0, 0, 0, 0});
  // Each texel spreads over 10 pixels, with texel centres at 5 and 15. The pixel centres 2.5 and
  // 17.5 lie outside these, where interpolation held at the image's edge still gives one texel's
  // pure colour.
  QORPainter(scaled).DrawImage(icon, 0.0f, 0.0f, 20.0f, 20.0f);
  EXPECT_EQ(scaled.GetPixel(2, 2), kRed) << "each quarter takes its texel";
  EXPECT_EQ(scaled.GetPixel(17, 2), kBlue);
  EXPECT_EQ(scaled.GetPixel(2, 17), (QORRgba{0, 255, 0, 255}));
  EXPECT_EQ(scaled.GetPixel(17, 17).a, 0);
  // Towards the transparent quarter colours fade out; they never darken towards its black.
  for (int x = 10; x < 20; ++x) {
    // Each opaque texel's channels add up to 255, so a mix weighted by alpha keeps that sum, less
    // some rounding. Averaging straight channels would let the transparent black in: half blue and
    // half black gives only 128.
    const QORRgba p = scaled.GetPixel(x, 9);
    if (p.a > 0) {
      EXPECT_GE(p.r + p.g + p.b, 250) << x;
    }
  }
}

TEST(QORPainterTest, TextIsDrawnWithinTheExtentTheToolkitMeasures) {
  ASSERT_TRUE(QORVidFont::IsFontOpen()) << "the DejaVu face is installed (fonts-dejavu-core)";
  const QORUnicodeString text("Hello, widgets");
  const float pixels = QORVidFont::GetPixelSize(QORVidFont::DefaultPointSize, 2.0f);
  const long size26 = QORVidFont::GetPixelSize26(pixels);
  const QORMathVector2Df extent = QORVidFont::GetTextExtentInPixels(text, pixels);
  const float x = 10.0f, top = 20.0f;
  const QORRgba fill{255, 255, 255, 255};
  QORImage image(300, 80, fill);
  QORPainter painter(image);
  // DrawText takes a baseline, not a top edge, so the top is converted first. The checks below can
  // then compare the ink with a box that starts at top and has the measured extent.
  ASSERT_TRUE(painter.DrawText(text.str(), x, QORPainter::GetBaselineBelow(top, size26), size26, {0, 0, 0, 255}));
  int l, t, r, b;
  ASSERT_TRUE(InkBox(image, fill, l, t, r, b));
  // Bearings let the ink start and end a pixel or two inside the advances.
  EXPECT_GE(l, x - 1);
  EXPECT_LE(l, x + 3);
  EXPECT_LE(r, x + extent.GetX() + 1);
  EXPECT_GE(r, x + extent.GetX() - 3);
  EXPECT_GE(t, top);
  EXPECT_LE(b, top + extent.GetY());
  EXPECT_GT(b - t, extent.GetY() / 2) << "capitals and a comma's tail span most of the line";

  // A second line one line height below, as the measure counts it.
  QORImage two(300, 120, fill);
  QORPainter(two).DrawText("Hello\nHello", x, QORPainter::GetBaselineBelow(top, size26), size26, {0, 0, 0, 255});
  ASSERT_TRUE(InkBox(two, fill, l, t, r, b));
  // The two-line extent bounds the ink from below, and the one-line extent shows that the second
  // line really went under the first instead of over it.
  EXPECT_LE(b, top + QORVidFont::GetTextExtentInPixels(QORUnicodeString("Hello\nHello"), pixels).GetY());
  EXPECT_GT(b, top + extent.GetY());
}

TEST(QORPainterTest, WithoutItsFaceTextIsNotDrawnAndSaysSo) {
  QORFontFace::Get().SetFile("/nonexistent/QORNoSuchFace.ttf");
  QORImage image(40, 20, {255, 255, 255, 255});
  // The size counts 64ths of a pixel, so this asks for 12 pixels. The result is kept so that the
  // shared face gets its second SetFile call before anything is checked.
  const bool drawn = QORPainter(image).DrawText("Hi", 2.0f, 15.0f, 12 * 64, {0, 0, 0, 255});
  QORFontFace::Get().SetFile("");
  EXPECT_FALSE(drawn);
  int l, t, r, b;
  EXPECT_FALSE(InkBox(image, {255, 255, 255, 255}, l, t, r, b));
}
