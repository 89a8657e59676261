// Hovering in remote position mode while a frame direction points at the eye: that direction is seen end-on, as
// one pointing away from it, and the handle of the two directions seen on screen is picked and dragged.
#include "QOR3DAppTopViewRobotTest.h"

#include "QORMouseDevice.h"
#include "QORV3DCtlHandle.h"

#include <gtest/gtest.h>

namespace {

class QOR3DAppRobotEndOnPickingTest : public QOR3DAppRemoteRobotTest {
 protected:
  // The eye 100 away from the origin on the side of toEye.
  void LookAlong(const QORMathVector& toEye, const QORMathVector& up) {
    viewpoint->Set(QORMathPoint(0, 0, 0) + toEye * 100.0, toEye * -1.0, up);
  }
  // The pointer hovering over the pixel of p in the empty space.
  void HoverAt(const QORMathPoint& p) {
    const QORMathPoint2Df at = Pixel(p);
    session->MoveMouse(at.GetX(), at.GetY());
  }
  bool Lit(int index) const {
    QORV3DCtlHandle* h = QORSysDynamicCast<QORV3DCtlHandle>(made->GetHandles()[index]);
    return h && h->GetPressedFlag();
  }
};

}  // namespace

TEST_F(QOR3DAppRobotEndOnPickingTest, ADirectionAtTheEyeIsSeenEndOnAsOneAwayFromIt) {
  using R = QOR3DAppCtlRobotBase;
  const QORMathVector minusK(0, 0, -1), minusJ(0, -1, 0);
  const struct {
    const char* name;
    R::TypeOfRobot type;
    QORMathVector toEye, up;
    QORMathVector third, first, second;  // Z, X, Y of the translate-rotate-scale robot; N, U, V of the N-U-V robot
    QORMathPoint at;
    int picked;
  } rows[] = {
      {"top view, Z at the eye, between X and Y", R::TranslateRotateScaleRobot, QORMathK, QORMathJ, QORMathK, QORMathI,
       QORMathJ, {10, 10, 0}, QOR3DAppCtlRobot::TXY},
      {"bottom view, Z away from the eye, between X and Y", R::TranslateRotateScaleRobot, minusK, QORMathJ, QORMathK,
       QORMathI, QORMathJ, {10, 10, 0}, QOR3DAppCtlRobot::TXY},
      {"front view, Y at the eye, between X and Z", R::TranslateRotateScaleRobot, QORMathJ, QORMathK, QORMathK,
       QORMathI, QORMathJ, {10, 0, 10}, QOR3DAppCtlRobot::TXZ},
      {"side view, X at the eye, along Y", R::TranslateRotateScaleRobot, QORMathI, QORMathK, QORMathK, QORMathI,
       QORMathJ, {0, 30, 0}, QOR3DAppCtlRobot::TY},
      {"N at the eye, between U and V", R::NUVRobot, QORMathK, QORMathJ, QORMathK, QORMathI, QORMathJ, {10, 10, 0},
       QOR3DAppNUVRobot::TUV},
      {"N away from the eye, between U and V", R::NUVRobot, minusK, QORMathJ, QORMathK, QORMathI, QORMathJ,
       {10, 10, 0}, QOR3DAppNUVRobot::TUV},
      {"U at the eye, between V and N", R::NUVRobot, QORMathK, QORMathJ, QORMathJ, QORMathK, QORMathI, {10, 10, 0},
       QOR3DAppNUVRobot::TUN},
      {"V at the eye, between U and N", R::NUVRobot, minusJ, QORMathK, minusK, QORMathI, minusJ, {10, 0, -10},
       QOR3DAppNUVRobot::TVN},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Make(row.type, 2);
    LookAlong(row.toEye, row.up);
    ASSERT_EQ(Place(row.third, row.first, row.second), S_OK);
    HoverAt(row.at);
    EXPECT_EQ(made->GetManipulatedIndex(), row.picked);
    EXPECT_TRUE(Lit(row.picked)) << "the picked handle is highlighted";
    made->ReleaseDependents();
    made = nullptr;
  }
}

TEST_F(QOR3DAppRobotEndOnPickingTest, InATopViewADragBetweenXAndYMovesTheRobotInTheirPlane) {
  Make(QOR3DAppCtlRobotBase::TranslateRotateScaleRobot, 2);
  ASSERT_EQ(Place(QORMathK, QORMathI, QORMathJ), S_OK);
  HoverAt({10, 10, 0});
  const QORMathPoint2Df from = Pixel({10, 10, 0}), to = Pixel({13, 14, 0});
  ASSERT_EQ(session->PressMouse(from.GetX(), from.GetY()), 1);
  session->AdvanceTime(10);
  ASSERT_EQ(session->MoveMouse(to.GetX(), to.GetY()), 1);
  session->AdvanceTime(600);
  ASSERT_EQ(session->ReleaseMouse(to.GetX(), to.GetY()), 1);
  QORMathPoint origin;
  QORMathVector z, x, y;
  static_cast<QOR3DAppCtlRobot*>(made.Get())->GetPosition(origin, z, x, y);
  EXPECT_NEAR(origin.GetX(), 3.0, 1e-3);
  EXPECT_NEAR(origin.GetY(), 4.0, 1e-3);
  EXPECT_NEAR(origin.GetZ(), 0.0, 1e-9);
}
