/*
 * Checks the picture type at its edges: which sizes give an empty picture, what reads and writes
 * beyond the bounds do, and how a vertical flip moves rows.
 */
#include "QORImage.h"

#include <gtest/gtest.h>

TEST(QORImageTest, SizesOutsideTheRangeGiveAnEmptyPicture) {
  struct Row { const char* name; int w, h; bool empty; };
  for (const Row& row : {Row{"zero width", 0, 4, true}, Row{"negative", -3, 4, true},
                         Row{"too wide", 1 << 16, 1, true}, Row{"one pixel", 1, 1, false}}) {
    SCOPED_TRACE(row.name);
    QORImage image(row.w, row.h, {1, 2, 3, 4});
    EXPECT_EQ(image.IsEmpty(), row.empty);
    EXPECT_EQ(image.GetPixel(0, 0), (row.empty ? QORRgba{} : QORRgba{1, 2, 3, 4}));
  }
}

TEST(QORImageTest, PixelsOutsideReadTransparentAndAreNotWritten) {
  QORImage image(3, 2, {9, 9, 9, 255});
  image.SetPixel(3, 0, {1, 1, 1, 1});
  // In a store laid out row by row, x = -1 in row 1 would land on the last pixel of row 0, so each
  // coordinate needs its own check.
  image.SetPixel(-1, 1, {1, 1, 1, 1});
  EXPECT_EQ(image.GetPixel(3, 0), QORRgba{});
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(image.GetPixel(x, y), (QORRgba{9, 9, 9, 255}));
}

TEST(QORImageTest, FlippingSwapsRowsAndKeepsColumns) {
  for (int height : {1, 2, 3}) {
    SCOPED_TRACE(height);
    QORImage image(2, height);
    for (int y = 0; y < height; ++y) {
      // Red numbers the rows of column 0 and green those of column 1, so from height 2 on swapped
      // columns would show.
      image.SetPixel(0, y, {static_cast<std::uint8_t>(y), 0, 0, 255});
      image.SetPixel(1, y, {0, static_cast<std::uint8_t>(y), 0, 255});
    }
    image.FlipVertically();
    for (int y = 0; y < height; ++y) {
      EXPECT_EQ(image.GetPixel(0, y).r, height - 1 - y);
      EXPECT_EQ(image.GetPixel(1, y).g, height - 1 - y);
    }
  }
}
