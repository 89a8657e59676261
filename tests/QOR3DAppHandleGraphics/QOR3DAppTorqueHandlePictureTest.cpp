// The torque handle as its pictures show it: the translation arrow keeps its length in pixels whatever the zoom.
#include "QOR3DAppTorqueHandleManipulator.h"

#include "QOR3DAppSessionTest.h"
#include "QOR3DAppTorqueHandleTestSupport.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORImage.h"
#include "QORRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class QOR3DAppTorqueHandlePictureTest : public QOR3DAppTorqueHandleSessionTest {
 protected:
  void SetUp() override {
    QOR3DAppTorqueHandleSessionTest::SetUp();
    if (HasFatalFailure()) return;
    if (!QORRenderer::IsAvailable()) GTEST_SKIP() << "no OpenGL device: " << QORRenderer::GetUnavailableReason();
  }
  // The pixels drawn to the right of the second point along the lever, the way the translation
  // arrow points: from the point's pixel to the last pixel drawn over the background on the
  // lever's row or a row beside it.
  int DrawnBeyond(const QORImage& picture, const QORMathPoint2Df& from) const {
    const int x0 = static_cast<int>(std::floor(from.GetX())), y0 = static_cast<int>(std::floor(from.GetY()));
    const QORRgba background = picture.GetPixel(2, 597);
    int last = x0;
    for (int x = x0; x < picture.GetWidth(); ++x) {
      bool drawn = false;
      for (int dy = -1; dy <= 1; ++dy) drawn = drawn || !(picture.GetPixel(x, y0 + dy) == background);
      if (drawn) last = x;
      else if (x - last > 3) break;  // a gap: the arrow has ended
    }
    return last - x0;
  }
};

TEST_F(QOR3DAppTorqueHandlePictureTest, TheTranslationArrowHasTheSameLengthInPixelsAtTwoZooms) {
  handle = new QOR3DAppTorqueHandleManipulator(father.Get(), QORString("Handle"), true);
  handle->SetRadius(10.0, true);
  int lengths[2] = {0, 0};
  float seconds[2] = {0, 0};
  const double zooms[2] = {1.0, 2.0};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(zooms[i]);
    Zoom(zooms[i]);
    // The pointer over the second point shows the arrows.
    const QORMathPoint2Df second = PixelOf(QORMathPoint(10, 0, 0));
    session->MoveMouse(second.GetX(), second.GetY() + 40.0f);
    session->MoveMouse(second.GetX(), second.GetY());
    ASSERT_TRUE(Parts().transArrow->IsShown());
    lengths[i] = DrawnBeyond(session->TakePicture(viewer), second);
    seconds[i] = second.GetX() - PixelOf(QORMathPoint(0, 0, 0)).GetX();
  }
  EXPECT_GT(seconds[1], 1.5f * seconds[0]) << "the zoom brings the second point further out";
  EXPECT_GT(lengths[0], 10) << "an arrow is drawn beyond the second point";
  EXPECT_NEAR(lengths[1], lengths[0], 2);
}

}  // namespace
