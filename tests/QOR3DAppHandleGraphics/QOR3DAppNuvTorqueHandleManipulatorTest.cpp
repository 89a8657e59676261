// The normal/tangent torque handle: its N and UV axes, its placement, the cone solver of the free drag, and the free
// drag itself, which keeps the lever's angle to the rotation axis.
#include "QOR3DAppNuvTorqueHandleManipulator.h"

#include "QOR3DAppHandleGraphicsTestView.h"
#include "QOR3DAppTorqueHandleTestSupport.h"
#include "QORGetEnv.h"
#include "QORMathConstants.h"
#include "QORVar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks the axes a torque handle stores, the placement it accepts and how a free drag moves its
// second point. The fixture builds the handle with a father that records its notifications, and
// Make sets the preview variable before the constructor runs. Tests find a part through the
// editor, open a drag with BeginManipulate, step it with Translate and close it with
// EndManipulate, then compare the handle's axis, radius and notifications. The last test needs no
// session and calls the static ray and cone functions directly.
typedef QOR3DAppNuvTorqueHandleManipulator N;

class QOR3DAppNuvTorqueHandleManipulatorTest : public QOR3DAppHandleGraphicsViewTest {
 protected:
  void SetUp() override {
    QOR3DAppHandleGraphicsViewTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(session->LoadLibrary("QOR3DAppImmersiveDialog")));
    father = QORSmartPtr<QOR3DAppTorqueHandleTestFather>::Adopt(new QOR3DAppTorqueHandleTestFather());
  }
  // The handle was given the father as a raw pointer, so the father is released after the handle
  // has been ended and the transaction closed. The variable is cleared because the environment
  // belongs to the process and would carry over into later tests.
  void TearDown() override {
    QORSetEnv("KUV_PREVIEW_M88X_LA", nullptr);
    if (handle) handle->RequestDelayedDestruction();
    session->EndTransaction();
    father.Reset();
    QOR3DAppHandleGraphicsViewTest::TearDown();
  }
  N* Make(bool preview) {
    QORSetEnv("KUV_PREVIEW_M88X_LA", preview ? "" : nullptr);
    handle = new N(father.Get(), QORString("NuvHandle"), true);
    return handle;
  }
  QOR3DManipulator* Second() {
    return QOR3DAppTorqueHandleParts::ManipulatorOf(QOR3DAppTorqueHandleParts::Find(session->GetEditor()).secondPoint);
  }
  QORSmartPtr<QOR3DAppTorqueHandleTestFather> father;
  N* handle = nullptr;
};

TEST_F(QOR3DAppNuvTorqueHandleManipulatorTest, AxesAreMadeUnitUnlessSaidToBe) {
  Make(false);
  EXPECT_EQ(handle->GetNAxis(), QORMathVector(0, 1, 0));
  EXPECT_EQ(handle->GetUVAxis(), QORMathVector(0, 0, 1));
  // The rows run on one handle, so their order counts: the refused zero vector leaves the (0, 2,
  // 0) that the row before it stored as given.
  struct Row {
    const char* name;
    QORMathVector given;
    unsigned char normalized;
    QORMathVector stored;
  } rows[] = {{"made unit", QORMathVector(0, 2, 0), 0, QORMathVector(0, 1, 0)},
              {"said to be unit", QORMathVector(0, 2, 0), 1, QORMathVector(0, 2, 0)},
              {"zero refused", QORMathVector(0, 0, 0), 0, QORMathVector(0, 2, 0)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    handle->SetNAxis(row.given, row.normalized);
    EXPECT_EQ(handle->GetNAxis(), row.stored);
  }
  // The vector has length 5, so the stored x is 3 / 5 = 0.6.
  handle->SetUVAxis(QORMathVector(3, 0, 4), 0);
  EXPECT_NEAR(handle->GetUVAxis().GetX(), 0.6, 1e-12);
}

TEST_F(QOR3DAppNuvTorqueHandleManipulatorTest, RotationAxisFollowsTheModeAndPlacementIsRefusedDuringADrag) {
  Make(false);
  handle->SetNAxis(QORMathVector(0, 0, 1), 1);
  handle->SetRotationMode(QOR3DAppTorqueHandleManipulator::RotationMode(3));
  handle->SetHandle(QORMathPoint(1, 2, 3), QORMathVector(0, 1, 0));
  EXPECT_EQ(handle->GetRepAxis().GetOrigin(), QORMathPoint(1, 2, 3));
  EXPECT_EQ(handle->GetRepAxis().GetFirstDirection(), QORMathVector(0, 1, 0));
  // The rotation arrow turns about the N axis.
  handle->SetRadius(10.0, true);
  QOR3DManipulator* rot =
      QOR3DAppTorqueHandleParts::ManipulatorOf(QOR3DAppTorqueHandleParts::Find(session->GetEditor()).rotArrow);
  ASSERT_NE(rot, nullptr);
  EXPECT_EQ(rot->GetRotationLine().GetDirection(), QORMathVector(0, 0, 1));
  // The open drag locks the placement: SetHandle and SetNAxis are dropped, and the checks below
  // still find the origin, first direction and N axis set before it.
  rot->BeginManipulate();
  handle->SetHandle(QORMathPoint(0, 0, 0), QORMathVector(1, 0, 0));  // ignored while dragging
  handle->SetNAxis(QORMathVector(1, 0, 0), 1);
  EXPECT_EQ(handle->GetRepAxis().GetOrigin(), QORMathPoint(1, 2, 3));
  EXPECT_EQ(handle->GetNAxis(), QORMathVector(0, 0, 1));
  rot->EndManipulate();
}

TEST_F(QOR3DAppNuvTorqueHandleManipulatorTest, WithoutThePreviewFlagTheSecondPointDoesNotDrag) {
  Make(false);
  handle->SetRadius(10.0, true);
  // The lever lies along x, so this axis stands at 45 degrees to it. The step of 5 along y then
  // changes no radius, and the father hears of a begin and an end with no move between them.
  handle->SetNAxis(QORMathVector(1, 1, 0), 0);  // not orthogonal to the lever
  QOR3DManipulator* second = Second();
  ASSERT_NE(second, nullptr);
  second->BeginManipulate();
  second->Translate(QORMathVector(0, 5, 0));
  second->EndManipulate();
  EXPECT_DOUBLE_EQ(handle->GetRadius(), 10.0);
  EXPECT_EQ(father->Kinds(), (std::vector<std::string>{"QOR3DAppTorqueHandleBeginManipulateNotif",
                                                       "QOR3DAppTorqueHandleEndManipulateNotif"}));
}

TEST_F(QOR3DAppNuvTorqueHandleManipulatorTest, FreeDragKeepsTheLeverOnItsCone) {
  Make(true);
  ASSERT_TRUE(handle->GetPreviewFlag());
  handle->SetRadius(10.0, true);
  // The N axis at 45 degrees from the lever, in the plane of the screen.
  handle->SetNAxis(QORMathVector(1, 1, 0), 0);
  QOR3DManipulator* second = Second();
  ASSERT_NE(second, nullptr);
  second->BeginManipulate();
  // The step takes the second point from (10, 0, 0) to (8, 3, 0), which is off the cone. Over that
  // spot the cone has the points (8, 3, z) with z squared equal to 48, and they lie 11 from the
  // apex. The test asks only that the angle is kept and the radius has changed.
  second->Translate(QORMathVector(-2, 3, 0));
  second->EndManipulate();
  ASSERT_EQ(father->received.size(), 3u);
  EXPECT_EQ(father->received[1].sending, 4);
  const double angle = handle->GetRepAxis().GetFirstDirection().GetAngleTo(QORMathVector(1, 1, 0));
  EXPECT_NEAR(angle, QORPI / 4.0, 1e-6);
  EXPECT_NE(handle->GetRadius(), 10.0);
}

TEST(QOR3DAppNuvRayConeTest, SolvesOnTheConeThroughTheApexAndNeverOnTheFarNappe) {
  const QORMathPoint O(0, 0, 0);
  const QORMathVector axis(0, 0, 1);
  const QORMathVector lever = QORMathVector(1, 0, 1) / std::sqrt(2.0);  // half-angle 45 degrees
  const QORMathVector sight(0, -1, 0);
  QORMathPoint X;
  int code = 0;
  // A ray through the apex gives the apex.
  ASSERT_TRUE(N::SolveRayCone(1e-6, O, -1, QORMathPoint(0, 5, 0), sight, O, axis, lever, X, code));
  EXPECT_EQ(X, O);
  // A ray crossing the cone gives a point on it and on the ray.
  ASSERT_TRUE(N::SolveRayCone(1e-6, O, -1, QORMathPoint(1, 5, 3), sight, O, axis, lever, X, code));
  // On this ray x is 1 and z is 3 everywhere, and the cone asks for 1 + y * y = 9, so y is plus or
  // minus 2.83. The checks hold for either root.
  EXPECT_NEAR(X.GetX(), 1.0, 1e-9);
  EXPECT_NEAR(X.GetZ(), 3.0, 1e-9);
  const QORMathVector fromApex = X - O;
  EXPECT_NEAR(fromApex.GetAngleTo(axis), QORPI / 4.0, 1e-9);
  // A ray meeting only the far nappe gives the apex.
  ASSERT_TRUE(N::SolveRayCone(1e-6, O, -1, QORMathPoint(1, 5, -3), sight, O, axis, lever, X, code));
  EXPECT_EQ(X, O);
  // No tolerance, or a lever along the axis: no solution.
  EXPECT_FALSE(N::SolveRayCone(0.0, O, -1, QORMathPoint(1, 5, 3), sight, O, axis, lever, X, code));
  EXPECT_FALSE(N::SolveRayCone(1e-6, O, -1, QORMathPoint(1, 5, 3), sight, O, axis, axis, X, code));
  double c0 = 0, c1 = 0, c2 = 0;
  // A lever square to the axis opens the cone to 90 degrees, where it flattens into a plane, and
  // no quadratic is given.
  EXPECT_FALSE(N::ComputeRayConeQuadratic(QORMathPoint(1, 5, 3), sight, O, axis, QORMathVector(1, 0, 0), c0, c1, c2));
}

}  // namespace
