// What handle graphics read of the viewer: the viewpoint's scale factor and matrix scaling, the viewer's draw lock,
// view-mode changes and the tessellation accuracy.
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORGeomVisuTessParamAccess.h"
#include "QORVar.h"
#include "QORVizViewer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Ties the scale factor to picking: factor times matrix scaling times focus distance must equal
// the model length that ten pixels span, divided by ten, at each zoom.
TEST(QORViewerScaleAndLockTest, ScaleFactorTimesDepthAndScalingIsTheModelLengthOfOneSupportUnit) {
  QORSmartPtr<QOR3DViewer> viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(800.0f, 600.0f));
  QOR3DViewpoint* vp = viewer->GetMain3DViewpoint();
  const float mm = viewer->GetMMInSupportUnit();
  for (double zoom : {1.0, 2.0, 0.5}) {
    SCOPED_TRACE(zoom);
    vp->SetZoom(zoom);
    // Scaling is the inverse of zoom, so zoom 2 gives 0.5 and zoom 0.5 gives 2.
    EXPECT_NEAR(vp->GetMatrix().GetScaling(), 1.0 / zoom, 1e-6);
    const double unit = vp->GetScaleFactor(800.0f, 600.0f, mm, 1.0f) * vp->GetMatrix().GetScaling() * vp->GetFocusDistance();
    // Two pixels 10 support units apart, seen at the target's depth.
    QORMathPoint a1, a2, b1, b2;
    ASSERT_EQ(vp->ComputeModelFromPixel(400, 300, a1, a2, 800, 600, mm, 1.0f), S_OK);
    ASSERT_EQ(vp->ComputeModelFromPixel(410, 300, b1, b2, 800, 600, mm, 1.0f), S_OK);
    EXPECT_NEAR(a2.DistanceTo(b2) / 10.0, unit, 1e-6 * unit);
  }
  // A zero width returns exactly 0, so callers get no infinite or NaN factor.
  EXPECT_EQ(vp->GetScaleFactor(0.0f, 600.0f, mm, 1.0f), 0.0f);
}

// Locks nest: two locks need two unlocks, and the two draws requested meanwhile collapse into one,
// taking the count from 1 to 2.
TEST(QORViewerScaleAndLockTest, DrawRequestsWaitForTheOutermostUnlock) {
  QORSmartPtr<QOR3DViewer> viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(100.0f, 100.0f));
  viewer->Draw();
  EXPECT_EQ(viewer->GetDrawCount(), 1);
  viewer->LockDrawRequest(1);
  viewer->LockDrawRequest(1);
  viewer->Draw();
  viewer->Draw();
  viewer->LockDrawRequest(0);
  EXPECT_EQ(viewer->GetDrawCount(), 1);
  EXPECT_TRUE(viewer->IsDrawRequestLocked());
  viewer->LockDrawRequest(0);
  EXPECT_EQ(viewer->GetDrawCount(), 2);  // one draw for what waited
  viewer->LockDrawRequest(0);            // no lock open: ignored
  EXPECT_FALSE(viewer->IsDrawRequestLocked());
  // Still 2 after all the unlocks, so this counter tells how many locks were taken, not how many
  // are open.
  EXPECT_EQ(viewer->GetDrawLockCount(), 2);
}

class QORViewModeListener : public QOREventSubscriber {
 public:
  void Heard(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback) { ++count; }
  int count = 0;
};

TEST(QORViewerScaleAndLockTest, ViewModeChangesAreAnnouncedOnTheViewer) {
  QORSmartPtr<QOR3DViewer> viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(100.0f, 100.0f));
  QORViewModeListener listener;
  listener.AddCallback(viewer->GetCallbackManager(), QORVizViewer::VIEWER_VIEWMODE_CHANGED(), &QORViewModeListener::Heard);
  viewer->GetVizViewer()->SetViewMode(3);
  // Setting the mode already in force is not announced, which keeps the count at 1.
  viewer->GetVizViewer()->SetViewMode(3);
  EXPECT_EQ(listener.count, 1);
  EXPECT_EQ(viewer->GetVizViewer()->GetViewMode(), 3);
  // The callback points at a local object, so it is removed while both the listener and the viewer
  // are still alive.
  listener.RemoveSubscriberCallbacks();
}

TEST(QORViewerScaleAndLockTest, TessellationAccuracyIsRelativeToTheObjectSize) {
  QORGeomVisuTessParamAccess* access = QORGeomVisuTessParamAccess::CreateParamAccess(nullptr);
  QORGeomVisuTessParameters parameters;
  double accuracy = -1.0;
  // A failed GetParam leaves the parameters without an accuracy, so the next read fails as well.
  EXPECT_EQ(access->GetParam(1, 2, parameters), E_FAIL);  // no bounding element yet
  EXPECT_EQ(parameters.GetComputedGeomAccuracy(1, accuracy), E_FAIL);
  access->SetBoundingElement(QOR3DBoundingSphere(QORMathPointf(), 50.0f, 0.0f));
  access->SetToleranceScale(2.0);
  ASSERT_EQ(access->GetParam(1, 2, parameters), S_OK);
  ASSERT_EQ(parameters.GetComputedGeomAccuracy(1, accuracy), S_OK);
  // Sag times radius times scale: 50 and 2 make it 100 times the relative sag.
  EXPECT_DOUBLE_EQ(accuracy, QORGeomVisuTessParamAccess::GetRelativeSag() * 50.0 * 2.0);
  // The accuracy was stored under 1, and asking for 2 finds nothing.
  EXPECT_EQ(parameters.GetComputedGeomAccuracy(2, accuracy), E_FAIL);
  // The factory hands over a raw pointer that the caller must delete.
  delete access;
}

}  // namespace
