// The session's pictures: a viewer's size and background with its dialogs where they are laid out, written as PNG and read back.
#include "QOR3DCustomRep.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORHeadlessSession.h"
#include "QORPng.h"
#include "QORRenderer.h"
#include "QORTransaction.h"
#include "QORVidLayoutTestSupport.h"
#include "QORVidOverlayPainter.h"
#include "QORVizViewer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

// Compares every pixel of the picture with what the dialog's reported rectangle calls for: a
// border one pixel wide, the dialog's own background inside it, and the viewer's background
// elsewhere.
TEST(QORHeadlessPicture, AWrittenPictureReadsBackAtTheViewersSizeWithItsDialogWhereItIsLaidOut) {
  QORHeadlessSession session;
  QORViewer* viewer = session.CreateViewer(320.0f, 200.0f);
  ASSERT_EQ(viewer->GetVizViewer()->SetBackgroundColor(0.2f, 0.4f, 0.6f), S_OK);

  QORSmartPtr<QORVidWidget> content = QORVidMake<QORVidWidget>();
  content->SetMinimumDimension(QORMathVector2Df(90, 50));
  QORVidFraDialogBox* dialog = QORVidShowInDialog(content, viewer, 1, 40, 30);
  ASSERT_TRUE(dialog);

  // The file goes into the session's own settings folder and is removed with it, so the test has
  // nothing to clean up.
  const std::string path = session.GetUserSettingPath() + "/viewer.png";
  std::string error;
  ASSERT_TRUE(session.WritePicture(viewer, path, &error)) << error;
  QORImage picture;
  ASSERT_TRUE(QORPng::Read(path, picture, error)) << error;
  EXPECT_EQ(picture.GetWidth(), 320);
  EXPECT_EQ(picture.GetHeight(), 200);

  float x = 0, y = 0;
  // The rectangle is read back from the dialog, not assumed from the requested 40 and 30, so the
  // check follows the dialog's actual place and size.
  dialog->GetPositionInViewer(x, y);
  const int left = static_cast<int>(x), top = static_cast<int>(y);
  // Right and bottom lie one past the last pixel. A dialog at 40 that is 90 wide has right = 130
  // and its last column at 129.
  const int right = left + static_cast<int>(dialog->GetDimension().GetX());
  const int bottom = top + static_cast<int>(dialog->GetDimension().GetY());
  // The dialog must be at least as large as its content's minimum of 90 by 50; its frame may make
  // it larger.
  ASSERT_GE(right - left, 90);
  ASSERT_GE(bottom - top, 50);
  // The colour set above in bytes: 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153.
  const QORRgba background{51, 102, 153, 255};
  for (int j = 0; j < picture.GetHeight(); ++j)
    for (int i = 0; i < picture.GetWidth(); ++i) {
      const bool edge = (i == left || i == right - 1) && j >= top && j < bottom;
      const bool side = (j == top || j == bottom - 1) && i >= left && i < right;
      const bool inside = i > left && i < right - 1 && j > top && j < bottom - 1;
      const QORRgba expected = edge || side ? QORVidOverlayPainter::WindowBorder
                               : inside     ? QORVidOverlayPainter::WindowBackground
                                            : background;
      // Stops at the first wrong pixel; an expectation could report up to 64000 of them.
      ASSERT_EQ(picture.GetPixel(i, j), expected) << i << ", " << j;
    }

  // Hidden, the dialog leaves the background alone.
  dialog->SetVisibleFlag(0);
  // Five pixels in from the corner is inside the dialog, where the written picture had the
  // dialog's background.
  EXPECT_EQ(session.TakePicture(viewer).GetPixel(left + 5, top + 5), background);
  // No smart pointer here holds the dialog, so it is asked to go and not deleted directly.
  dialog->RequestDelayedDestruction();
}

// A null viewer gives an empty image. Writing it must fail with a message that names the path, and
// must leave no file behind.
TEST(QORHeadlessPicture, NoPictureOfNoViewerAndNoFileForIt) {
  QORHeadlessSession session;
  EXPECT_TRUE(session.TakePicture(nullptr).IsEmpty());
  const std::string path = session.GetUserSettingPath() + "/none.png";
  std::string error;
  EXPECT_FALSE(session.WritePicture(nullptr, path, &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path));
}

// A picture is what the user sees: the 3D scene drawn, with the overlay painted over it.
TEST(QORHeadlessPicture, TheSceneIsDrawnUnderTheOverlay) {
  // Drawing the scene needs a device, which a machine may lack; the test is then skipped with the
  // reason and does not fail.
  if (!QORRenderer::IsAvailable()) GTEST_SKIP() << "no OpenGL device: " << QORRenderer::GetUnavailableReason();
  QORHeadlessSession session;
  QOR3DViewer* viewer = session.CreateViewer(320.0f, 200.0f);
  ASSERT_EQ(viewer->GetVizViewer()->SetBackgroundColor(0.0f, 0.0f, 0.0f), S_OK);
  QOR3DViewpoint* vp = viewer->GetMain3DViewpoint();
  // The eye stands at z = 100 and looks along -z with y up, so the square around the origin is in
  // view.
  vp->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  QORShape square(QORShape::Square, QORShape::Model);
  square.SetLength(40);
  // Opaque red, read back below as 255, 0, 0, 255.
  square.SetColor(0xFF0000FFu);
  QORSmartPtr<QOR3DCustomRep> rep = QORSmartPtr<QOR3DCustomRep>::Adopt(QOR3DCustomRep::CreateRep());
  rep->AddShape(square);
  vp->AddRep(rep.Get());
  double cx = 0, cy = 0;
  ASSERT_EQ(vp->ComputePixelFromModel(QORMathPoint(0, 0, 0), cx, cy, 320.0f, 200.0f, viewer->GetMMInSupportUnit(),
                                      vp->GetRatioWH()),
            S_OK);
  // The projected centre is fractional; rounding down gives the pixel that contains it.
  const int x = static_cast<int>(std::floor(cx)), y = static_cast<int>(std::floor(cy));

  QORSmartPtr<QORVidWidget> content = QORVidMake<QORVidWidget>();
  content->SetMinimumDimension(QORMathVector2Df(60, 30));
  // The dialog is asked to start 5 right of the centre and 10 above it, with content at least 60
  // by 30. So x + 20 falls 15 inside its left edge and x - 10 stays 15 outside, on the bare
  // square.
  QORVidFraDialogBox* dialog = QORVidShowInDialog(content, viewer, 1, static_cast<float>(x + 5), static_cast<float>(y - 10));
  ASSERT_TRUE(dialog);
  const QORImage picture = session.TakePicture(viewer);
  EXPECT_EQ(picture.GetPixel(x - 10, y), (QORRgba{255, 0, 0, 255}));  // the square, left of the dialog
  EXPECT_EQ(picture.GetPixel(x + 20, y), QORVidOverlayPainter::WindowBackground);  // the dialog over it
  EXPECT_EQ(picture.GetPixel(5, 5), (QORRgba{0, 0, 0, 255}));  // the background beside both
  dialog->RequestDelayedDestruction();
}
