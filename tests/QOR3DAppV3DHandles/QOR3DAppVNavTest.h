// Test fixture of the navigation cube: a loaded library, one viewer of 800 x 600 units, cubes on it, and recorders of what the cube tells.
#pragma once

#include "QOR3DAppCtlVNav.h"
#include "QOR3DAppCtlVNavImpl.h"
#include "QOR3DAppSessionTest.h"
#include "QOR3DAppVNAVActivatedPlaneNotif.h"
#include "QOR3DAppVNavLockedToCurrentViewNotif.h"
#include "QOR3DAppVNavMouseEntryLeaveNotif.h"
#include "QOR3DAppViewAnimationServices.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORCheck.h"
#include "QORISYPIntrospectable.h"
#include "QORNotification.h"
#include "QORV3DManipulationEventArgs.h"
#include "QORV3DMouseEventArgs.h"
#include "QORVar.h"

#include <map>
#include <string>
#include <vector>

// What one cube dispatched on its facade, in order: "plane 3", "lock 1", "inside 0".
class QOR3DAppVNavRecorder : public QOREventSubscriber {
 public:
  void Follow(QOR3DAppCtlVNav* cube) {
    for (QORNotification* n : {cube->GetPlaneActivationNotification(), cube->GetLockedToCurrentViewNotification(),
                               cube->GetEntryLeaveNotification()})
      AddCallback(cube, n->GetNotificationName(), &QOR3DAppVNavRecorder::Received);
  }
  void Received(QORCallbackEvent, QORCallbackManager*, QORNotification* n, void*, QORCallback) {
    if (auto* p = QORSysDynamicCast<QOR3DAppVNAVActivatedPlaneNotif>(n))
      events.push_back("plane " + std::to_string(p->GetPlane()));
    else if (auto* l = QORSysDynamicCast<QOR3DAppVNavLockedToCurrentViewNotif>(n))
      events.push_back("lock " + std::to_string(static_cast<int>(l->GetLockMode())));
    else if (auto* e = QORSysDynamicCast<QOR3DAppVNavMouseEntryLeaveNotif>(n))
      events.push_back("inside " + std::to_string(static_cast<int>(e->GetInside())));
  }
  std::vector<std::string> events;
};

class QOR3DAppVNavTest : public QOR3DAppSessionTest {
 protected:
  void SetUp() override {
    QOR3DAppSessionTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(session->LoadLibrary("QOR3DAppImmersiveDialog")));
    viewer = session->CreateViewer(800.0f, 600.0f);
    ASSERT_NE(viewer, nullptr);
    main = viewer->GetMain3DViewpoint();
    SetView(QORMathVector(0, 1, 0), QORMathVector(0, 0, 1));
  }
  void TearDown() override {
    QOR3DAppViewAnimationServices::FinishCurrentViewSwitchCmdAnimation();
    cubes.clear();
    session->EndTransaction();
    QOR3DAppSessionTest::TearDown();
  }

  // A cube on the viewer, held by the fixture; sized (it has seen the viewer's size) when asked.
  QOR3DAppCtlVNav* MakeCube(unsigned char lower = 0, unsigned char secondary = 0, bool sized = true) {
    cubes.push_back(QORSmartPtr<QOR3DAppCtlVNav>::Adopt(QOR3DAppCtlVNav::CreateVNav(viewer, lower, secondary)));
    if (sized) viewer->Update();
    return cubes.back().Get();
  }
  static QOR3DAppCtlVNavImpl* Impl(QOR3DAppCtlVNav* cube) { return cube->GetImplementation(); }

  // Moves the main viewpoint as a user would, announced; the eye 100 units from the origin.
  void SetView(const QORMathVector& sight, const QORMathVector& up) {
    main->BeginModification();
    QORMathVector s = sight;
    s.Normalize();
    main->Set(QORMathPoint(0, 0, 0) - 100.0 * s, sight, up);
    main->EndModification(1);
  }
  QORMathVector Sight() const { return main->GetSightDirection().GetValue(); }
  // The pixel where the cube shows the point that lies offset (screen millimetres, in world
  // directions) from its centre; a face's centre lies kFaceHalfMM along its outward normal.
  static constexpr double kFaceHalfMM = 10.0;
  QORMathPoint2Df PixelAt(QOR3DAppCtlVNavImpl* impl, const QORMathVector& offsetMM) const {
    QOR3DViewpoint* cubeView = impl->GetCubeViewpoint();
    float w = 0, h = 0;
    viewer->GetGraphicSize(w, h);
    QORMathPoint2Df centre;
    EXPECT_EQ(cubeView->ComputePixelFromModel(QORMathPoint(0, 0, 0), centre, w, h, viewer->GetMMInSupportUnit(),
                                              cubeView->GetRatioWH()),
              S_OK);
    const double perMM = viewer->GetMMInSupportUnit();
    const QORMathVector right = cubeView->GetRightDirection().GetValue();
    const QORMathVector up = cubeView->GetUpDirection().GetValue();
    return QORMathPoint2Df(static_cast<float>(centre.GetX() + perMM * (offsetMM * right)),
                           static_cast<float>(centre.GetY() - perMM * (offsetMM * up)));
  }
  QORMathVector Up() const { return main->GetUpDirection().GetValue(); }

  static QORSmartPtr<QORV3DMouseEventArgs> Mouse(int button = 1, QORMathPoint2Df position = {}) {
    return QORSmartPtr<QORV3DMouseEventArgs>::Adopt(new QORV3DMouseEventArgs(
        nullptr, 0, nullptr, position, {}, {1, 0, 0}, {1, 0, 0}, nullptr, 0, button));
  }
  static QORSmartPtr<QORV3DManipulationEventArgs> Manipulation(const QORMathTransformation& t,
                                                               QORMathPoint2Df position = {}, int button = 1) {
    return QORSmartPtr<QORV3DManipulationEventArgs>::Adopt(new QORV3DManipulationEventArgs(
        nullptr, 0, nullptr, position, {}, {1, 0, 0}, {1, 0, 0}, nullptr, 0, t, button));
  }

  // Announcements of the object's properties, counted by name from now on.
  void Listen(QORBaseUnknown* object) {
    QORISYPIntrospectable_var introspectable(object);
    ASSERT_TRUE(introspectable);
    QORListValQORUnicodeString names;
    introspectable->GetPropertyNames(names);
    for (const QORUnicodeString& name : names)
      introspectable->AddPropertyListener(
          name, [this](QORISYPIntrospectable*, const QORUnicodeString& property, int) { ++announced[property.str()]; });
  }

  // Runs the animation the cube started to its end on the application's clock.
  void RunAnimation() {
    for (int i = 0; i < 40 && QOR3DAppViewAnimationServices::GetAnimateData(); ++i) session->AdvanceTime(1000);
  }

  static void ExpectVector(const QORMathVector& actual, const QORMathVector& expected, double tolerance = 1e-5) {
    EXPECT_NEAR(actual.GetX(), expected.GetX(), tolerance);
    EXPECT_NEAR(actual.GetY(), expected.GetY(), tolerance);
    EXPECT_NEAR(actual.GetZ(), expected.GetZ(), tolerance);
  }

  QOR3DViewer* viewer = nullptr;
  QOR3DViewpoint* main = nullptr;
  std::vector<QORSmartPtr<QOR3DAppCtlVNav>> cubes;
  std::map<std::string, int> announced;
};
