// The N-U-V and N-U-V-W-X robots' dock (origin) handle as a user drives it at its pixel: dragged with either
// button, clicked to relocate with the other handles, double-clicked, with what the client command receives.
#include "QOR3DAppCtlRobotBaseRelocate.h"
#include "QOR3DAppNUVRobot.h"
#include "QOR3DAppNUVWXRobot.h"
#include "QOR3DAppTopViewRobotTest.h"
#include "QORMathConstants.h"
#include "QORMouseDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const std::string kBeginRelocate = "QOR3DAppCtlRobotBaseBeginRelocate";
const std::string kRelocate = "QOR3DAppCtlRobotBaseRelocate";
const std::string kEndRelocate = "QOR3DAppCtlRobotBaseEndRelocate";
const std::string kBeginDrag = "QOR3DAppCtlRobotBaseBeginDrag";
const std::string kEndDrag = "QOR3DAppCtlRobotBaseEndDrag";

struct QOR3DAppDockRobot {
  const char* name;
  QOR3DAppCtlRobotBase::TypeOfRobot type;
  int dock;    // the dock's handle index
  int alongU;  // the handle that translates along U
  const char* dragEvent;
  bool scaleMode;  // the client asks for scale mode, which draws the robot from its other template
};

const QOR3DAppDockRobot kDockRobots[] = {
    {"N-U-V", QOR3DAppCtlRobotBase::NUVRobot, QOR3DAppNUVRobot::TO, QOR3DAppNUVRobot::TU, "QOR3DAppNUVRobotDrag",
     false},
    {"N-U-V-W-X", QOR3DAppCtlRobotBase::NUVWXRobot, QOR3DAppNUVWXRobot::TO, QOR3DAppNUVWXRobot::Tu,
     "QOR3DAppNUVWXRobotDrag", false},
    {"N-U-V-W-X in scale mode", QOR3DAppCtlRobotBase::NUVWXRobot, QOR3DAppNUVWXRobot::TO, QOR3DAppNUVWXRobot::Tu,
     "QOR3DAppNUVWXRobotDrag", true},
};

// The viewer looks down -z with x to the right. U runs to the right too, and N leans 30 degrees from the eye
// towards -y, so that the dock plane (facing N) is seen at a slant and no handle's tip hides the dock.
const QORMathVector kU = QORMathI;
const QORMathVector kN(0, -0.5, std::sqrt(3.0) / 2.0);
const QORMathVector kV = kN ^ kU;

class QOR3DAppRobotDockUserTest : public QOR3DAppTopViewRobotTest {
 protected:
  void TearDown() override {
    if (made) made->ReleaseDependents();
    made = nullptr;
    QOR3DAppTopViewRobotTest::TearDown();
  }
  // The robot as a client makes it, alone in the viewer, placed at the origin on the slanted frame (the
  // N-U-V-W-X robot's W and X in the diagonals of U and V).
  void Make(const QOR3DAppDockRobot& row) {
    if (made) made->ReleaseDependents();
    made = QORSmartPtr<QOR3DAppCtlRobotBase>::Adopt(QOR3DAppCtlRobotBase::CreateRobot(row.type, client.Get()));
    ASSERT_NE(made, nullptr);
    made->SetViewpoint(viewpoint);
    trs->SetViewpoint(nullptr);
    if (row.scaleMode) made->SetScaleMode(1);
    const QORMathPoint o(0, 0, 0);
    HRESULT placed = E_FAIL;
    if (auto* r = QORSysDynamicCast<QOR3DAppNUVRobot>(made.Get())) placed = r->SetPosition(o, kN, kU, kV);
    if (auto* r = QORSysDynamicCast<QOR3DAppNUVWXRobot>(made.Get()))
      placed = r->SetPosition(o, kN, kU, kV, kU + kV, kU - kV);
    ASSERT_EQ(placed, S_OK);
    client->names.clear();
    client->received.clear();
  }
  // The robot's origin and its N, U, V.
  void FrameOf(QORMathPoint& origin, QORMathVector nuv[3]) const {
    if (auto* r = QORSysDynamicCast<QOR3DAppNUVRobot>(made.Get())) r->GetPosition(origin, nuv[0], nuv[1], nuv[2]);
    QORMathVector w, x;
    if (auto* r = QORSysDynamicCast<QOR3DAppNUVWXRobot>(made.Get()))
      r->GetPosition(origin, nuv[0], nuv[1], nuv[2], w, x);
  }
  QORMathPoint Origin() const {
    QORMathPoint origin;
    QORMathVector nuv[3];
    FrameOf(origin, nuv);
    return origin;
  }
  // The user's hand: onto the pixel, press with the button, a few moves to the other pixel, release there.
  void Drag(const QORMathPoint2Df& from, const QORMathPoint2Df& to, int button) {
    session->MoveMouse(from.GetX(), from.GetY());
    ASSERT_EQ(session->PressMouse(from.GetX(), from.GetY(), button), 1);
    ASSERT_EQ(session->DragMouse(to.GetX(), to.GetY(), 4), 4);
    ASSERT_EQ(session->ReleaseMouse(to.GetX(), to.GetY(), button), 1);
  }
  void Click(const QORMathPoint2Df& at) {
    session->MoveMouse(at.GetX(), at.GetY());
    ASSERT_EQ(session->PressMouse(at.GetX(), at.GetY(), QORMouseDevice::LeftButton), 1);
    ASSERT_EQ(session->ReleaseMouse(at.GetX(), at.GetY(), QORMouseDevice::LeftButton), 1);
  }
  // What the client received of the drag and relocation family, in order, a run of steps counted once
  // (hovering is left out), and those notifications themselves, each step among them.
  std::vector<std::string> Moves(std::vector<QORNotification*>* notifications = nullptr,
                                 const char* dragEvent = "") const {
    std::vector<std::string> moves;
    for (size_t i = 0; i < client->names.size(); ++i) {
      const std::string& n = client->names[i];
      if (n != kBeginRelocate && n != kRelocate && n != kEndRelocate && n != kBeginDrag && n != kEndDrag &&
          n != dragEvent)
        continue;
      if (moves.empty() || moves.back() != n || (n != kRelocate && n != dragEvent)) moves.push_back(n);
      if (notifications) notifications->push_back(client->received[i].Get());
    }
    return moves;
  }
  static std::vector<QOR3DAppCtlRobotBaseRelocate*> RelocationsIn(const std::vector<QORNotification*>& received) {
    std::vector<QOR3DAppCtlRobotBaseRelocate*> steps;
    for (QORNotification* n : received)
      if (auto* r = QORSysDynamicCast<QOR3DAppCtlRobotBaseRelocate>(n)) steps.push_back(r);
    return steps;
  }

  QORSmartPtr<QOR3DAppCtlRobotBase> made;
};

// The dock follows the pointer in its own plane: dropped at a pixel, the origin lies under that pixel and has
// not left the plane facing N; every step tells the client how the robot moved, the second button's steps as
// relocations on the selection, and the robot is out of relocation once the drag ends.
TEST_F(QOR3DAppRobotDockUserTest, ADockDraggedWithEitherButtonRelocatesTheRobotAlongItsDockPlane) {
  const struct {
    const char* name;
    int button;
    bool onSelected;
  } buttons[] = {{"first button", QORMouseDevice::LeftButton, false},
                 {"second button", QORMouseDevice::MiddleButton, true}};
  for (const QOR3DAppDockRobot& robot : kDockRobots) {
    for (const auto& b : buttons) {
      SCOPED_TRACE(std::string(robot.name) + ", " + b.name);
      Make(robot);
      QORMathPoint before;
      QORMathVector was[3];
      FrameOf(before, was);
      const QORMathPoint2Df drop = Pixel(QORMathPoint(-14, 9, 0));

      Drag(Pixel(before), drop, b.button);

      std::vector<QORNotification*> received;
      EXPECT_EQ(Moves(&received), (std::vector<std::string>{kBeginRelocate, kRelocate, kEndRelocate}));
      QORMathPoint after;
      QORMathVector now[3];
      FrameOf(after, now);
      const QORMathPoint2Df at = Pixel(after);
      EXPECT_NEAR(at.GetX(), drop.GetX(), 0.5);
      EXPECT_NEAR(at.GetY(), drop.GetY(), 0.5);
      EXPECT_NEAR((after - before) * kN, 0.0, 1e-6) << "the robot stays in its dock plane";
      EXPECT_GT((after - before).Norm(), 10.0);
      for (int i = 0; i < 3; ++i)
        EXPECT_NEAR((now[i] - was[i]).Norm(), 0.0, 1e-9) << "a relocation keeps the directions";
      // The client follows the robot through the steps it is told of.
      QORMathPoint followed = before;
      for (QOR3DAppCtlRobotBaseRelocate* step : RelocationsIn(received)) {
        EXPECT_EQ(step->GetHandleIndex(), robot.dock);
        EXPECT_EQ(step->GetRelocateOnSelected(), b.onSelected);
        ASSERT_NE(step->GetArgs(), nullptr);
        followed = step->GetArgs()->GetTransformation() * followed;
      }
      EXPECT_NEAR((followed - after).Norm(), 0.0, 1e-6);
      EXPECT_EQ(made->GetGhostFlag(), 0);
    }
  }
}

// A click of the first button on the dock turns relocation on: a drag of another handle then moves the robot
// itself and tells the client so, until the next click on the dock, after which the handle drags again.
TEST_F(QOR3DAppRobotDockUserTest, AClickOnTheDockMakesTheOtherHandlesRelocateUntilTheNextClick) {
  for (const QOR3DAppDockRobot& robot : kDockRobots) {
    SCOPED_TRACE(robot.name);
    Make(robot);
    Click(Pixel(Origin()));
    EXPECT_TRUE(Moves().empty()) << "a click alone moves nothing";

    Drag(Pixel(QORMathPoint(25, 0, 0)), Pixel(QORMathPoint(37, 3, 0)), QORMouseDevice::LeftButton);

    std::vector<QORNotification*> received;
    EXPECT_EQ(Moves(&received, robot.dragEvent), (std::vector<std::string>{kBeginRelocate, kRelocate, kEndRelocate}));
    for (QOR3DAppCtlRobotBaseRelocate* step : RelocationsIn(received)) {
      EXPECT_EQ(step->GetHandleIndex(), robot.alongU);
      EXPECT_FALSE(step->GetRelocateOnSelected());
    }
    const QORMathPoint relocated = Origin();
    EXPECT_NEAR(relocated.GetX(), 12.0, 0.05);
    EXPECT_NEAR(relocated.GetY(), 0.0, 0.05);

    // The second click ends it: the same handle drags.
    Click(Pixel(relocated));
    client->names.clear();
    client->received.clear();
    Drag(Pixel(QORMathPoint(37, 0, 0)), Pixel(QORMathPoint(45, -2, 0)), QORMouseDevice::LeftButton);
    EXPECT_EQ(Moves(nullptr, robot.dragEvent), (std::vector<std::string>{kBeginDrag, robot.dragEvent, kEndDrag}));
    EXPECT_NEAR(Origin().GetX(), 20.0, 0.05);
  }
}

// A double click on the dock reports a relocation that moves nothing and ends it, keeps the robot where and
// how it stands, and switches relocation over: on after the first, off again after the second.
TEST_F(QOR3DAppRobotDockUserTest, ADoubleClickOnTheDockRelocatesInPlaceAndSwitchesRelocationOver) {
  for (const QOR3DAppDockRobot& robot : kDockRobots) {
    SCOPED_TRACE(robot.name);
    Make(robot);
    QORMathPoint before;
    QORMathVector was[3];
    FrameOf(before, was);
    for (int relocatingAfter : {1, 0}) {
      SCOPED_TRACE(relocatingAfter ? "first double click" : "second double click");
      client->names.clear();
      client->received.clear();
      const QORMathPoint2Df at = Pixel(before);
      session->MoveMouse(at.GetX(), at.GetY());
      ASSERT_EQ(session->DoubleClickMouse(at.GetX(), at.GetY()), 2);

      std::vector<QORNotification*> received;
      EXPECT_EQ(Moves(&received), (std::vector<std::string>{kRelocate, kEndRelocate}));
      const std::vector<QOR3DAppCtlRobotBaseRelocate*> steps = RelocationsIn(received);
      ASSERT_EQ(steps.size(), 1u);
      EXPECT_EQ(steps[0]->GetHandleIndex(), robot.dock);
      ASSERT_NE(steps[0]->GetArgs(), nullptr);
      EXPECT_TRUE(steps[0]->GetArgs()->GetTransformation().IsIdentity());
      QORMathPoint after;
      QORMathVector now[3];
      FrameOf(after, now);
      EXPECT_NEAR((after - before).Norm(), 0.0, 1e-9);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR((now[i] - was[i]).Norm(), 0.0, 1e-9);
      EXPECT_EQ(made->GetGhostFlag(), relocatingAfter);
    }
  }
}

}  // namespace
