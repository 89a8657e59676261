// The plane translation handle: a drag in its plane raises Translate with the step, and its distances measure the step's length.
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORCheck.h"
#include "QORManipulator.h"
#include "QORMouseDevice.h"
#include "QORSYPWRefMethEventHandler.h"
#include "QORTransaction.h"
#include "QORV3DCtl.h"
#include "QORV3DCtlHandlePlaneTranslation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Keeps the transformation carried by each event, so the test can check both how many steps were
// raised and what they were.
class QORV3DPlaneStepListener : public QORBaseUnknown {
 public:
  void OnStep(QORBaseUnknown*, QORV3DManipulationEventArgs* args) { steps.push_back(args->GetTransformation()); }
  std::vector<QORMathTransformation> steps;
};

TEST(QORV3DCtlHandlePlaneTranslationTest, ADragInThePlaneRaisesTranslateAndAddsTheStepsLength) {
  const bool quiet = QORCheckLog::SetQuiet(true);
  {
    // The inner block makes the smart pointers let go before the transaction is ended below, so
    // destructions they leave waiting are carried out while the log is still quiet.
    QORSmartPtr<QOR3DViewer> viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(400.0f, 300.0f));
    // The eye stands 100 above the plane z = 0 and looks straight down at it with y up, so the
    // dragged plane faces the view.
    viewer->GetMain3DViewpoint()->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
    QORSmartPtr<QORV3DCtl> top = QORSmartPtr<QORV3DCtl>::Adopt(new QORV3DCtl());
    QORSmartPtr<QORV3DCtlHandlePlaneTranslation> h =
        QORSmartPtr<QORV3DCtlHandlePlaneTranslation>::Adopt(new QORV3DCtlHandlePlaneTranslation());
    EXPECT_NE(QORSysDynamicCast<QORV3DCtlHandleTranslation>(h.Get()), nullptr);
    ASSERT_EQ(top->AddChild(h.Get()), S_OK);
    // The plane goes through the origin with z as its normal, so steps have parts along x and y.
    h->SetManipulatorParameters(
        QORV3DManipulatorParameters(QORV3DManipulatorParameters::Plane, QORMathPoint(0, 0, 0), QORMathVector(0, 0, 1)));
    // Set on the top widget alone. The handle finds the viewpoint through its father.
    top->SetViewpoint(viewer->GetMain3DViewpoint());
    QORSmartPtr<QORV3DPlaneStepListener> listener =
        QORSmartPtr<QORV3DPlaneStepListener>::Adopt(new QORV3DPlaneStepListener());
    QORSYPEventHandler* handler =
        QORSYPWRefMethEventHandler<QORV3DPlaneStepListener, QORV3DManipulationEventArgs>::CreateHandler(
            listener.Get(), &QORV3DPlaneStepListener::OnStep, __FILE__, __LINE__);
    h->AddHandler(QORV3DCtlHandleTranslation::Translate(), handler, 0);
    handler->Release();
    // Projects with the same 400 by 300 size as the viewer, so the handle can turn the pixel back
    // into the model point it came from.
    auto pixel = [&](const QORMathPoint& p) {
      QORMathPoint2Df px;
      viewer->GetMain3DViewpoint()->ComputePixelFromModel(p, px, 400.0f, 300.0f, viewer->GetMMInSupportUnit(), 1.0f);
      return px;
    };
    QORManipulator* m = h->GetManipulator();
    QORMouseDevice* mouse = viewer->GetMouseDevice();
    EXPECT_EQ(mouse->PressButton(pixel(QORMathPoint(0, 0, 0)), QORMouseDevice::LeftButton, 0, 1, m), 1);
    EXPECT_EQ(mouse->Move(pixel(QORMathPoint(3, 4, 0)), 0, 2, m), 1);
    // Released at the pixel of the last move, so no further step is raised and the listener holds
    // exactly one.
    EXPECT_EQ(mouse->ReleaseButton(pixel(QORMathPoint(3, 4, 0)), QORMouseDevice::LeftButton, 0, 3, m), 1);
    ASSERT_EQ(listener->steps.size(), 1u);
    EXPECT_NEAR(listener->steps[0].GetVector().GetX(), 3.0, 1e-3);
    EXPECT_NEAR(listener->steps[0].GetVector().GetY(), 4.0, 1e-3);
    // The distance is the length of the step (3, 4), the square root of 9 + 16, which is 5. After
    // a first drag both distances agree.
    EXPECT_NEAR(h->GetDistance(), 5.0, 1e-3);
    EXPECT_NEAR(h->GetAbsDistance(), 5.0, 1e-3);
    // Lets go of the top widget while the viewer it is attached to still exists.
    top = nullptr;
  }
  QORTransaction::End();
  QORCheckLog::SetQuiet(quiet);
}
}  // namespace
