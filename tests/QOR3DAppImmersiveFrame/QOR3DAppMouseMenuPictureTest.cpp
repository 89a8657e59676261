// The crown menu as its pictures show it: drawn about the pixel it pops at, its slot under the pointer drawn where the pointer went.
#include "QOR3DAppMouseMenuUserFrame.h"
#include "QORImage.h"
#include "QORRenderer.h"
#include "QORTestPictureBox.h"
#include "QORVidPickWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Box = QORTestPictureBox;

bool Differs(const QORRgba& a, const QORRgba& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
}

// The pixels where the picture differs from the one taken before.
Box Changed(const QORImage& before, const QORImage& after) {
  Box box;
  for (int y = 0; y < after.GetHeight(); ++y)
    for (int x = 0; x < after.GetWidth(); ++x)
      if (Differs(before.GetPixel(x, y), after.GetPixel(x, y))) box.Add(x, y);
  return box;
}

class QOR3DAppMouseMenuPictureTest : public QOR3DAppMouseMenuUserFrame {
 protected:
  void SetUp() override {
    QOR3DAppMouseMenuUserFrame::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    if (!QORRenderer::IsAvailable()) GTEST_SKIP() << "no OpenGL device: " << QORRenderer::GetUnavailableReason();
    viewer = session->GetCurrentViewer();
    before = session->TakePicture(viewer);
    ASSERT_EQ(before.GetWidth(), 800);
  }
  QORViewer* viewer = nullptr;
  QORImage before;
};

}  // namespace

TEST_F(QOR3DAppMouseMenuPictureTest, ThePoppedMenuIsDrawnAboutThePixelItPopsAtAndLeavesThePictureWhenReleased) {
  const struct {
    const char* name;
    float x, y;
  } rows[] = {{"middle", 400.0f, 300.0f}, {"left and low", 250.0f, 380.0f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    PopAt(row.x, row.y);
    const Box drawn = Changed(before, session->TakePicture(viewer));
    ASSERT_FALSE(drawn.IsEmpty()) << "the popped menu is not drawn";
    EXPECT_NEAR(drawn.CentreX(), row.x, 12.0f) << drawn.left << " to " << drawn.right;
    EXPECT_NEAR(drawn.CentreY(), row.y, 12.0f) << drawn.top << " to " << drawn.bottom;
    EXPECT_LT(drawn.right - drawn.left, 300) << "drawn far from the pop point";
    EXPECT_LT(drawn.bottom - drawn.top, 300) << "drawn far from the pop point";
    ReleaseHere();
    EXPECT_TRUE(Changed(before, session->TakePicture(viewer)).IsEmpty()) << "the closed menu is still drawn";
    session->EndTransaction();
  }
}

TEST_F(QOR3DAppMouseMenuPictureTest, TheSlotUnderThePointerIsTheOneDrawnWhereThePointerWent) {
  const struct {
    const char* name;
    float dx, dy;
  } rows[] = {{"right", 62.0f, 0.0f}, {"left", -62.0f, 0.0f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    PopAt(400.0f, 300.0f);
    session->MoveMouseBy(row.dx, row.dy, 3);
    QORVidWidget* selected = crown->GetItemAt(crown->GetSelectedIndex());
    ASSERT_NE(selected, nullptr);
    const QORMathPoint2Df at = Pointer();
    const QORImage picture = session->TakePicture(viewer);
    const int px = static_cast<int>(at.GetX()), py = static_cast<int>(at.GetY());
    EXPECT_TRUE(Differs(before.GetPixel(px, py), picture.GetPixel(px, py))) << "nothing drawn under the pointer";
    QORVidWidget* picked = QORVidPickWidget(viewer, at);
    while (picked && picked != selected) picked = picked->GetFatherWidget();
    EXPECT_EQ(picked, selected) << "the slot picked under the pointer is not the selected one";
    ReleaseHere();
    session->EndTransaction();
  }
}
