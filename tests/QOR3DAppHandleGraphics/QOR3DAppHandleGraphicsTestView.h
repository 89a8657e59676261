// Fixture of the handle-graphics tests: a session whose current viewer looks down the z axis, with the model length of one screen millimetre at hand.
#pragma once

#include "QOR3DAppSessionTest.h"
#include "QOR3DAppViewerUtils.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"

class QOR3DAppHandleGraphicsViewTest : public QOR3DAppSessionTest {
 protected:
  void SetUp() override {
    QOR3DAppSessionTest::SetUp();
    viewer = session->CreateViewer(800.0f, 600.0f);
    vp = viewer->GetMain3DViewpoint();
    // Sight -z, up y, so right is x.
    vp->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  }
  void Zoom(double zoom) {
    vp->BeginModification();
    vp->SetZoom(zoom);
    vp->EndModification(1);
  }
  // The model length of one screen millimetre at the target's depth, measured through the
  // viewpoint's own pixel mapping.
  double ModelPerMM() const {
    const float mm = viewer->GetMMInSupportUnit();
    QORMathPoint a1, a2, b1, b2;
    vp->ComputeModelFromPixel(400, 300, a1, a2, 800, 600, mm, 1.0f);
    vp->ComputeModelFromPixel(400 + mm, 300, b1, b2, 800, 600, mm, 1.0f);
    return a2.DistanceTo(b2);
  }

  QOR3DViewer* viewer = nullptr;
  QOR3DViewpoint* vp = nullptr;
};
