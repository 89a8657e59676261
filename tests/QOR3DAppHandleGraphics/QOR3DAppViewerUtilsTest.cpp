// The viewer utilities: the current viewer's main viewpoint and the ratios that keep handle graphics at constant
// screen size.
#include "QOR3DAppViewerUtils.h"

#include "QOR3DAppHandleGraphicsTestView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class QOR3DAppViewerUtilsNoFrameTest : public QOR3DAppSessionTest {};

TEST_F(QOR3DAppViewerUtilsNoFrameTest, WithoutACurrentViewerTheRatiosAreOne) {
  QORViewer* viewer = reinterpret_cast<QORViewer*>(0x1);
  EXPECT_EQ(QOR3DAppViewerUtils::GetCurrentView(viewer), nullptr);
  EXPECT_EQ(viewer, nullptr);
  EXPECT_EQ(QOR3DAppViewerUtils::GetFixedSizeRatio(), 1.0f);
  EXPECT_EQ(QOR3DAppViewerUtils::GetFixedSizeRatio(QORMathPointf(1, 2, 3)), 1.0f);
  EXPECT_EQ(QOR3DAppViewerUtils::GetPixelFromModelRatio(QORMathPointf(1, 2, 3)), 1.0f);
}

class QOR3DAppViewerUtilsTest : public QOR3DAppHandleGraphicsViewTest {};

TEST_F(QOR3DAppViewerUtilsTest, GivesTheCurrentViewersMainViewpoint) {
  QORViewer* out = nullptr;
  EXPECT_EQ(QOR3DAppViewerUtils::GetCurrentView(out), vp);
  EXPECT_EQ(out, viewer);
}

TEST_F(QOR3DAppViewerUtilsTest, FixedSizeRatioIsOneScreenMillimetreAndFollowsTheZoom) {
  for (double zoom : {1.0, 2.0, 0.25}) {
    SCOPED_TRACE(zoom);
    Zoom(zoom);
    const double f = QOR3DAppViewerUtils::GetFixedSizeRatio();
    EXPECT_NEAR(f, ModelPerMM(), 1e-4 * f);
    // At a point in parallel projection: one support unit at the focus distance.
    EXPECT_NEAR(QOR3DAppViewerUtils::GetFixedSizeRatio(QORMathPointf(5, 5, 0)), f / viewer->GetMMInSupportUnit(),
                1e-4 * f);
    EXPECT_NEAR(QOR3DAppViewerUtils::GetPixelFromModelRatio(QORMathPointf(5, 5, 0)),
                f / viewer->GetMMInSupportUnit(), 1e-4 * f);
  }
}

TEST_F(QOR3DAppViewerUtilsTest, InPerspectiveTheDepthOfThePointCountsAndStaysPositive) {
  vp->SetProjectionType(QOR3DViewpoint::Perspective);
  const float near = QOR3DAppViewerUtils::GetFixedSizeRatio(QORMathPointf(0, 0, 50));    // 50 in front of the eye
  const float far = QOR3DAppViewerUtils::GetFixedSizeRatio(QORMathPointf(0, 0, 0));      // 100 in front
  const float behind = QOR3DAppViewerUtils::GetFixedSizeRatio(QORMathPointf(0, 0, 150));  // 50 behind the eye
  EXPECT_NEAR(far, 2.0f * near, 1e-5f * far);
  EXPECT_GT(behind, 0.0f);
  EXPECT_NEAR(behind, near, 1e-5f * near);
}

}  // namespace
