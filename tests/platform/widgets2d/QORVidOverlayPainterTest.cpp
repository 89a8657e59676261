// Painting a viewer's 2D overlay: texts where the layout put them, hidden widgets left out, opacity, icons from their files, lines, stacking.
#include "QOR3DViewer.h"
#include "QORPng.h"
#include "QORTransaction.h"
#include "QORVidCtlButton.h"
#include "QORVidCtlLineEditor.h"
#include "QORVidFraMessageBox.h"
#include "QORFrmWindow.h"
#include "QORVidGPSquare.h"
#include "QORVidLayLayer.h"
#include "QORVidLayStack.h"
#include "QORVidLayoutTestSupport.h"
#include "QORVidLine.h"
#include "QORVidOverlayPainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

// Paints a viewer's widgets into an image filled with one known opaque colour and judges the
// result by reading pixels back. A test builds widgets, ties them to the 200 x 120 viewer directly
// or through a window, calls Paint and compares pixels with the painter's own colours or with this
// background. Since the picture starts out uniform, a pixel that differs from the background was
// painted. Positions come from the laid-out widgets where text or a dialog decides the size, and
// from plain sums elsewhere.
constexpr QORRgba kBackground{30, 60, 90, 255};

class QORVidOverlayPainterTest : public ::testing::Test {
 protected:
  // Runs after the test body, when its local smart pointers are gone and its requests for delayed
  // destruction are made, while the viewer member is still alive.
  void TearDown() override { QORTransaction::End(); }

  // Starts from a new background picture at each call, so two calls in one test can be compared:
  // nothing painted by the first is left in the second.
  QORImage Paint() {
    QORImage picture(200, 120, kBackground);
    QORVidOverlayPainter::Paint(viewer.Get(), picture);
    return picture;
  }
  static bool Untouched(const QORImage& picture) {
    const QORImage blank(picture.GetWidth(), picture.GetHeight(), kBackground);
    // Compares whole rows by their stride, so one changed channel in one pixel is enough to make
    // this false. It needs both images to have the same size and row layout, hence the blank is
    // made from the picture's own width and height.
    return std::memcmp(picture.GetData(), blank.GetData(), picture.GetStride() * static_cast<size_t>(picture.GetHeight())) == 0;
  }
  // Gives the widget's rectangle in whole pixels, with right and bottom just outside it. The far
  // edges are summed before they are cut: x 10.6 and width 5.6 give right 16, where cutting first
  // would give 15.
  static void RectOf(QORVidWidget* widget, int& left, int& top, int& right, int& bottom) {
    float x = 0, y = 0;
    widget->GetPositionInViewer(x, y);
    left = static_cast<int>(x);
    top = static_cast<int>(y);
    right = static_cast<int>(x + widget->GetDimension().GetX());
    bottom = static_cast<int>(y + widget->GetDimension().GetY());
  }

  QORSmartPtr<QOR3DViewer> viewer = QORVidMake<QOR3DViewer>(200.0f, 120.0f);
};

}  // namespace

TEST_F(QORVidOverlayPainterTest, AButtonsLabelLiesInsideItsLayoutRectangleInTheTextColour) {
  QORSmartPtr<QORVidCtlButton> button = QORVidMake<QORVidCtlButton>();
  button->SetLabel(QORUnicodeString("Apply"));
  button->SetPosition(30, 40);
  button->SetViewer(viewer);
  const QORImage picture = Paint();
  int left, top, right, bottom;
  RectOf(button, left, top, right, bottom);
  ASSERT_GT(right - left, 20) << "laid out from its label";
  const int pad = static_cast<int>(QORVidCtlButton::Padding);
  // Ink: what is neither the face nor its frame; hinting may take a glyph a pixel past its box.
  int inked = 0, solid = 0;
  for (int y = 0; y < picture.GetHeight(); ++y)
    for (int x = 0; x < picture.GetWidth(); ++x) {
      const QORRgba p = picture.GetPixel(x, y);
      const bool inside = x >= left && x < right && y >= top && y < bottom;
      if (!inside) {
        // An assertion that ends the test at the first stray pixel, instead of reporting thousands
        // of them when the label lands in the wrong place.
        ASSERT_EQ(p, kBackground) << x << ", " << y;
      } else if (!(p == QORVidOverlayPainter::ButtonFace) && !(p == QORVidOverlayPainter::ButtonBorder)) {
        ++inked;
        // Edge pixels of a glyph are blends of text and face, so they count as ink but not as
        // solid; the comparison adds 1 for an exact match.
        solid += p == QORVidOverlayPainter::TextColour;
        EXPECT_TRUE(x >= left + pad - 1 && x <= right - pad && y >= top + pad - 1 && y <= bottom - pad) << x << ", " << y;
      }
    }
  EXPECT_GT(inked, 40) << "the label's strokes";
  EXPECT_GT(solid, 0) << "in the text colour where a stroke covers a whole pixel";
  // One pixel in from the corner is already face while the corner itself is border, which holds
  // the frame to a width of one pixel there.
  EXPECT_EQ(picture.GetPixel(left + 1, top + 1), QORVidOverlayPainter::ButtonFace);
  EXPECT_EQ(picture.GetPixel(left, top), QORVidOverlayPainter::ButtonBorder);
  button->SetViewer(nullptr);
}

TEST_F(QORVidOverlayPainterTest, AHiddenWidgetLeavesThePictureUntouched) {
  enum Hidden { TheButton, ItsStack };
  for (Hidden hidden : {TheButton, ItsStack}) {
    SCOPED_TRACE(hidden == TheButton ? "the button hidden in a shown stack" : "the stack of a shown button hidden");
    QORSmartPtr<QORVidLayStack> stack = QORVidMake<QORVidLayStack>();
    QORSmartPtr<QORVidCtlButton> button = QORVidMake<QORVidCtlButton>();
    button->SetLabel(QORUnicodeString("Hidden"));
    stack->AddChild(button);
    stack->SetPosition(10, 10);
    stack->SetViewer(viewer);
    // Without this check a painter that draws nothing at all would pass the test for hidden
    // widgets.
    EXPECT_FALSE(Untouched(Paint())) << "shown, the button is painted";
    (hidden == TheButton ? static_cast<QORVidWidget*>(button.Get()) : stack.Get())->SetVisibleFlag(0);
    // In the second case the button's own flag is still set, so the painter has to honour the
    // hidden father as well as the widget's own flag.
    EXPECT_TRUE(Untouched(Paint()));
    stack->SetViewer(nullptr);
  }
}

TEST_F(QORVidOverlayPainterTest, AWidgetsOpacityMixesItWithWhatLiesBelow) {
  // Expected mixes over the background (30, 60, 90). At 128 the field weighs 128/255, about 0.502:
  // red is 255 x 0.502 + 30 x 0.498 = 143, green 60 x 0.498 = 30, blue 90 x 0.498 = 45.
  const struct {
    int opacity;
    QORRgba centre;
  } rows[] = {{255, {255, 0, 0, 255}}, {128, {143, 30, 45, 255}}, {0, kBackground}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.opacity);
    QORSmartPtr<QORVidCtlLineEditor> field = QORVidMake<QORVidCtlLineEditor>();
    field->SetBackgroundColor(QORVidColor(QORVidRGB(255, 0, 0)));
    field->SetDimension(QORMathVector2Df(60, 30));
    field->SetPosition(50, 50);
    ASSERT_EQ(field->SetOpacity(row.opacity), S_OK);
    field->SetViewer(viewer);
    // The middle of the field: 50 + 60/2 across and 50 + 30/2 down, well away from its edges.
    const QORRgba centre = Paint().GetPixel(80, 65);
    EXPECT_NEAR(centre.r, row.centre.r, 1);
    EXPECT_NEAR(centre.g, row.centre.g, 1);
    EXPECT_NEAR(centre.b, row.centre.b, 1);
    // The result stays opaque at each opacity, since the field is mixed onto an opaque picture and
    // does not replace its alpha.
    EXPECT_EQ(centre.a, 255);
    field->SetViewer(nullptr);
  }
}

TEST_F(QORVidOverlayPainterTest, AnIconByNameIsPaintedFromItsResourceFile) {
  std::string folder = (std::filesystem::temp_directory_path() / "QORVidOverlayPainterTest.XXXXXX").string();
  // mkdtemp writes the unique name over the X characters in place, so it needs the string's own
  // writable buffer, and folder holds the real path afterwards.
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  std::filesystem::create_directories(std::filesystem::path(folder) / "resources" / "icons");
  QORImage icon(5, 3);
  // Red grows with the column and green with the row, so no two pixels are alike and a flipped,
  // shifted or swapped icon shows up. The largest values, 40 x 4 and 80 x 2, are both 160 and fit
  // a byte.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      icon.SetPixel(x, y, {static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(80 * y), 200, 255});
  icon.SetPixel(0, 0, {0, 0, 0, 255});  // what a colour given to the black pixels takes
  std::string error;
  ASSERT_TRUE(QORPng::Write(icon, folder + "/resources/icons/QORTestIcon.png", error)) << error;
  // The widgets below name just the file; it is found because this folder now stands as the
  // install path, with the icon under resources/icons.
  QORVidTestInstallPath install(folder);

  enum Kind { Texture, ColouredTexture, Icon, Missing };
  for (Kind kind : {Texture, ColouredTexture, Icon, Missing}) {
    SCOPED_TRACE(kind == Texture           ? "a square's texture"
                 : kind == ColouredTexture ? "a square's texture with its black in red"
                 : kind == Icon            ? "a widget's icon"
                                           : "a name with no file");
    QORSmartPtr<QORVidWidget> widget;
    if (kind == Texture || kind == ColouredTexture) {
      QORSmartPtr<QORVidGPSquare> square = QORVidMake<QORVidGPSquare>();
      square->SetTexture(QORUnicodeString("QORTestIcon.png"));
      if (kind == ColouredTexture) square->SetColorizeBlackPixelTo(QORVidColor(QORVidRGB(255, 0, 0)));
      widget = square;
    } else {
      widget = QORVidMake<QORVidWidget>();
      // The same size as the icon, so its pixels can be compared one to one. The square above is
      // given no size and has to take it from its texture.
      widget->SetMinimumDimension(QORMathVector2Df(5, 3));
      widget->SetIcon(QORUnicodeString(kind == Icon ? "QORTestIcon.png" : "QORNoSuchIcon.png"));
    }
    widget->SetPosition(7, 9);
    widget->SetViewer(viewer);
    const QORImage picture = Paint();
    if (kind == Missing) {
      EXPECT_TRUE(Untouched(picture));
    } else {
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
          const bool coloured = kind == ColouredTexture && x == 0 && y == 0;
          EXPECT_EQ(picture.GetPixel(7 + x, 9 + y), (coloured ? QORRgba{255, 0, 0, 255} : icon.GetPixel(x, y)))
              << x << ", " << y;
        }
      // The first pixels past the icon, 7 + 5 to the right and 9 + 3 below, show that it is
      // neither stretched nor repeated.
      EXPECT_EQ(picture.GetPixel(12, 9), kBackground);
      EXPECT_EQ(picture.GetPixel(7, 12), kBackground);
    }
    widget->SetViewer(nullptr);
  }
  std::filesystem::remove_all(folder);
}

TEST_F(QORVidOverlayPainterTest, ALineRunsBetweenItsEndsInItsFathersCoordinates) {
  QORSmartPtr<QORVidLayLayer> layer = QORVidMake<QORVidLayLayer>();
  QORSmartPtr<QORVidLine> line = QORVidMake<QORVidLine>();
  layer->AddChild(line);
  ASSERT_EQ(line->SetStartPoint(QORMathPoint2Df(0, 10)), S_OK);
  ASSERT_EQ(line->SetEndPoint(QORMathPoint2Df(100, 10)), S_OK);
  ASSERT_EQ(line->SetThickness(3.0), S_OK);
  line->SetLineColor(QORVidColor(QORVidRGB(0, 255, 0)));
  layer->SetPosition(20, 30);
  layer->SetViewer(viewer);
  const QORImage picture = Paint();
  // The layer at (20, 30) moves the line to y = 30 + 10 = 40, from x = 20 to 120. The loop stays a
  // pixel inside both ends, and row 43 lies clear of a 3 pixel thick line centred on row 40.
  for (int x = 21; x < 119; ++x) {
    EXPECT_EQ(picture.GetPixel(x, 40), (QORRgba{0, 255, 0, 255})) << x;
    EXPECT_EQ(picture.GetPixel(x, 43), kBackground) << x;
  }
  EXPECT_EQ(picture.GetPixel(125, 40), kBackground);
  layer->SetViewer(nullptr);
}

TEST_F(QORVidOverlayPainterTest, ADialogIsPaintedOverTheOverlayShownAfterIt) {
  QORSmartPtr<QORVidWidget> content = QORVidMake<QORVidWidget>();
  content->SetMinimumDimension(QORMathVector2Df(60, 40));
  QORVidFraDialogBox* dialog = QORVidShowInDialog(content, viewer, 1, 10, 10);
  ASSERT_TRUE(dialog);
  QORSmartPtr<QORVidCtlLineEditor> field = QORVidMake<QORVidCtlLineEditor>();
  field->SetBackgroundColor(QORVidColor(QORVidRGB(255, 0, 0)));
  // Covers the dialog's whole area and is given the viewer after it, so by order of showing alone
  // the field would hide the dialog.
  field->SetDimension(QORMathVector2Df(180, 100));
  field->SetViewer(viewer);
  const QORImage picture = Paint();
  int left, top, right, bottom;
  RectOf(dialog, left, top, right, bottom);
  ASSERT_GT(right - left, 10);
  EXPECT_EQ(picture.GetPixel((left + right) / 2, (top + bottom) / 2), QORVidOverlayPainter::WindowBackground);
  EXPECT_EQ(picture.GetPixel(left, top), QORVidOverlayPainter::WindowBorder);
  EXPECT_EQ(picture.GetPixel(right + 5, (top + bottom) / 2), (QORRgba{255, 0, 0, 255})) << "the field beside it";
  // The dialog is held by a plain pointer, so its end is asked for here and not left to a smart
  // pointer.
  dialog->RequestDelayedDestruction();
  field->SetViewer(nullptr);
}

TEST_F(QORVidOverlayPainterTest, AMessageBoxStandsCentredOverItsWindowsViewerWithItsTextAndButtons) {
  QORSmartPtr<QORFrmWindow> window = QORVidMake<QORFrmWindow>(viewer.Get(), QORString("Window"));
  QORSmartPtr<QOR3DViewer> other = QORVidMake<QOR3DViewer>(200.0f, 120.0f);
  QORVidFraMessageBox* box = new QORVidFraMessageBox(window, QORString("Box"));
  box->SetText(QORUnicodeString("Saved"));
  box->SetStandardButtons(2);
  box->SetVisibleFlag(1);
  const QORImage picture = Paint();
  const float bw = box->GetDimension().GetX(), bh = box->GetDimension().GetY();
  ASSERT_GT(bw, QORVidFraMessageBox::ButtonWidth);
  ASSERT_EQ(bw, std::round(bw)) << "the row of its button, whole pixels, sets its width";
  const int w = static_cast<int>(bw), h = static_cast<int>(bh);
  // Rounds the centred corner to a pixel, halves away from zero: a width of 101 gives 49.5 and so
  // 50. The width is checked to be whole first, so that the left edge is sharp enough to test.
  const int left = static_cast<int>(std::lround((200 - bw) / 2)), top = static_cast<int>(std::lround((120 - bh) / 2));
  EXPECT_EQ(picture.GetPixel(left, top + h / 2), QORVidOverlayPainter::WindowBorder);
  EXPECT_EQ(picture.GetPixel(left - 1, top + h / 2), kBackground);
  EXPECT_EQ(picture.GetPixel(left + 2, top + 2), QORVidOverlayPainter::WindowBackground);
  // The button on the last row inside the padding; ink of the text on the first.
  const int pad = static_cast<int>(QORVidFraMessageBox::Padding);
  EXPECT_EQ(picture.GetPixel(left + pad + 2, top + h - pad - 2), QORVidOverlayPainter::ButtonFace);
  int ink = 0;
  // Counts dark pixels in the first 14 rows inside the padding; the threshold takes in blended
  // glyph edges too, and each match adds 1.
  for (int y = top + pad; y < top + pad + 14; ++y)
    for (int x = left + pad; x < left + w - pad; ++x) ink += picture.GetPixel(x, y).r < 128;
  EXPECT_GT(ink, 10);
  // Over a window of another viewer, it is not in this one's picture.
  QORImage elsewhere(200, 120, kBackground);
  QORVidOverlayPainter::Paint(other.Get(), elsewhere);
  EXPECT_TRUE(Untouched(elsewhere));
  box->RequestDelayedDestruction();
}
