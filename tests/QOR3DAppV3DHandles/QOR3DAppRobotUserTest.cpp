// The robots as a user drives them: each handle grabbed at the pixel where it is drawn and dragged with the
// mouse, free and in steps, and the robot moved remotely, with what the client command receives.
#include "QOR3DAppContextualRobot.h"
#include "QOR3DAppContextualRobotDrag.h"
#include "QOR3DAppCtlRobotDrag.h"
#include "QOR3DAppNUVRobot.h"
#include "QOR3DAppNUVRobotDrag.h"
#include "QOR3DAppNUVWXRobot.h"
#include "QOR3DAppNUVWXRobotDrag.h"
#include "QOR3DAppTopViewRobotTest.h"
#include "QORMathConstants.h"
#include "QORMouseDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::string kBegin = "QOR3DAppCtlRobotBaseBeginDrag";
const std::string kEnd = "QOR3DAppCtlRobotBaseEndDrag";

struct QOR3DAppRobotFrame {
  QORMathVector third, first, second;
};
// The viewer looks down -z: x runs to the right, y up.
const QOR3DAppRobotFrame kTopFrame{QORMathK, QORMathI, QORMathJ};
// N to the right, U towards the eye: the V-N plane faces the user.
const QOR3DAppRobotFrame kUTowardsEye{QORMathI, QORMathK, -QORMathJ};
// N to the right, V towards the eye: the U-N plane faces the user.
const QOR3DAppRobotFrame kVTowardsEye{QORMathI, QORMathJ, QORMathK};

// One drag of a handle: where its grab is drawn and where the user lets it go, in model points of the z = 0
// plane, and what the robot then does. A translation moves the origin by `moved`; a rotation turns the frame
// by `degrees` about the direction `axis` names (1 first, 2 second, 3 third).
struct QOR3DAppHandleJourney {
  const char* name;
  QOR3DAppCtlRobotBase::TypeOfRobot type;
  int index;
  const char* dragEvent;
  QOR3DAppRobotFrame frame;
  QORMathPoint grab, drop;
  bool steps;
  QORMathVector moved;
  int axis;
  double degrees;
};

constexpr auto NUV = QOR3DAppCtlRobotBase::NUVRobot;
constexpr auto Ctx = QOR3DAppCtlRobotBase::ContextualRobot;
constexpr auto NUVWX = QOR3DAppCtlRobotBase::NUVWXRobot;
constexpr auto TRS = QOR3DAppCtlRobotBase::TranslateRotateScaleRobot;
const char* const kTRSDrag = "QOR3DAppCtlRobotDrag";
const char* const kNUVWXDrag = "QOR3DAppNUVWXRobotDrag";
using R = QOR3DAppNUVRobot;
const char* const kNUVDrag = "QOR3DAppNUVRobotDrag";
const char* const kCtxDrag = "QOR3DAppContextualRobotDrag";
const double kRing = 14.0 * std::sqrt(2.0);

const QOR3DAppHandleJourney kJourneys[] = {
    {"NUV TU free", NUV, R::TU, kNUVDrag, kTopFrame, {25, 0, 0}, {37, 3, 0}, false, {12, 0, 0}, 0, 0},
    {"NUV TU in steps", NUV, R::TU, kNUVDrag, kTopFrame, {25, 0, 0}, {37, 3, 0}, true, {10, 0, 0}, 0, 0},
    {"NUV TV free", NUV, R::TV, kNUVDrag, kTopFrame, {0, 25, 0}, {2, 33, 0}, false, {0, 8, 0}, 0, 0},
    {"NUV TN free", NUV, R::TN, kNUVDrag, kVTowardsEye, {25, 0, 0}, {33, 4, 0}, false, {8, 0, 0}, 0, 0},
    {"NUV TN in steps", NUV, R::TN, kNUVDrag, kVTowardsEye, {25, 0, 0}, {42, 4, 0}, true, {15, 0, 0}, 0, 0},
    {"NUV TUV free", NUV, R::TUV, kNUVDrag, kTopFrame, {8, 8, 0}, {15, 4, 0}, false, {7, -4, 0}, 0, 0},
    {"NUV TUV in steps", NUV, R::TUV, kNUVDrag, kTopFrame, {8, 8, 0}, {20, 8, 0}, true, {10, 0, 0}, 0, 0},
    {"NUV TUN free", NUV, R::TUN, kNUVDrag, kUTowardsEye, {8, -8, 0}, {14, -1, 0}, false, {6, 7, 0}, 0, 0},
    {"NUV TVN free", NUV, R::TVN, kNUVDrag, kVTowardsEye, {8, 8, 0}, {3, 17, 0}, false, {-5, 9, 0}, 0, 0},
    {"NUV RUV free", NUV, R::RUV, kNUVDrag, kTopFrame, QOR3DAppOnCircle(kRing, 45),
     QOR3DAppOnCircle(kRing, 75), false, {}, 3, 30},
    {"NUV RUV in steps", NUV, R::RUV, kNUVDrag, kTopFrame, QOR3DAppOnCircle(kRing, 45),
     QOR3DAppOnCircle(kRing, 105), true, {}, 3, 45},
    {"NUV RUN free", NUV, R::RUN, kNUVDrag, kUTowardsEye, QOR3DAppOnCircle(kRing, -45),
     QOR3DAppOnCircle(kRing, -5), false, {}, 1, 40},
    {"NUV RVN free", NUV, R::RVN, kNUVDrag, kVTowardsEye, QOR3DAppOnCircle(kRing, 45),
     QOR3DAppOnCircle(kRing, 70), false, {}, 2, 25},
    {"TRS TX free", TRS, QOR3DAppCtlRobot::TX, kTRSDrag, kTopFrame, {25, 0, 0}, {37, 3, 0}, false, {12, 0, 0}, 0,
     0},
    {"TRS TX in steps", TRS, QOR3DAppCtlRobot::TX, kTRSDrag, kTopFrame, {25, 0, 0}, {37, 3, 0}, true, {10, 0, 0}, 0,
     0},
    {"TRS TY in steps", TRS, QOR3DAppCtlRobot::TY, kTRSDrag, kTopFrame, {0, 25, 0}, {-2, 42, 0}, true, {0, 15, 0}, 0,
     0},
    {"NUVWX Tu free", NUVWX, QOR3DAppNUVWXRobot::Tu, kNUVWXDrag, kTopFrame, {25, 0, 0}, {37, 3, 0}, false,
     {12, 0, 0}, 0, 0},
    {"NUVWX Tu in steps", NUVWX, QOR3DAppNUVWXRobot::Tu, kNUVWXDrag, kTopFrame, {25, 0, 0}, {37, 3, 0}, true,
     {10, 0, 0}, 0, 0},
    {"NUVWX Tn free", NUVWX, QOR3DAppNUVWXRobot::Tn, kNUVWXDrag, kVTowardsEye, {25, 0, 0}, {33, 4, 0}, false,
     {8, 0, 0}, 0, 0},
    {"contextual TU free", Ctx, 1, kCtxDrag, kTopFrame, {25, 0, 0}, {36, -2, 0}, false, {11, 0, 0}, 0, 0},
    {"contextual TU in steps", Ctx, 1, kCtxDrag, kTopFrame, {25, 0, 0}, {36, -2, 0}, true, {10, 0, 0}, 0, 0},
    {"contextual TV free", Ctx, 2, kCtxDrag, kTopFrame, {0, 25, 0}, {1, 18, 0}, false, {0, -7, 0}, 0, 0},
    {"contextual TV in steps", Ctx, 2, kCtxDrag, kTopFrame, {0, 25, 0}, {1, 13, 0}, true, {0, -10, 0}, 0, 0},
};

class QOR3DAppRobotUserTest : public QOR3DAppRemoteRobotTest {
 protected:
  // A robot of the type as a client makes it for direct handling: in the viewer, not plugged for remote
  // manipulation.
  void MakeInViewer(QOR3DAppCtlRobotBase::TypeOfRobot type) {
    made = QORSmartPtr<QOR3DAppCtlRobotBase>::Adopt(QOR3DAppCtlRobotBase::CreateRobot(type, client.Get()));
    ASSERT_NE(made, nullptr);
    made->SetViewpoint(viewpoint);
    // Only the robot under test is in the viewer.
    trs->SetViewpoint(nullptr);
  }
  // The made robot's frame: origin, then its third, first and second directions.
  void FrameOf(QORMathPoint& origin, QORMathVector directions[3]) const {
    if (auto* r = QORSysDynamicCast<QOR3DAppNUVRobot>(made.Get()))
      r->GetPosition(origin, directions[2], directions[0], directions[1]);
    if (auto* r = QORSysDynamicCast<QOR3DAppContextualRobot>(made.Get()))
      r->GetPosition(origin, directions[2], directions[0], directions[1]);
    if (auto* r = QORSysDynamicCast<QOR3DAppCtlRobot>(made.Get()))
      r->GetPosition(origin, directions[2], directions[0], directions[1]);
    QORMathVector w, x;
    if (auto* r = QORSysDynamicCast<QOR3DAppNUVWXRobot>(made.Get()))
      r->GetPosition(origin, directions[2], directions[0], directions[1], w, x);
  }
  // The drag notifications of the handle between one begin and one end, as the client received them.
  void ExpectOneDragOf(int index, const char* dragEvent) const {
    // Hovering tells the client of the entry and leave too; the drag is between one begin and one end.
    std::vector<size_t> drag;
    for (size_t i = 0; i < client->names.size(); ++i)
      if (client->names[i] == kBegin || client->names[i] == kEnd || client->names[i] == dragEvent) drag.push_back(i);
    ASSERT_GE(drag.size(), 3u);
    EXPECT_EQ(client->names[drag.front()], kBegin);
    EXPECT_EQ(client->names[drag.back()], kEnd);
    int drags = 0;
    for (size_t i : drag) {
      if (client->names[i] != dragEvent) continue;
      ++drags;
      auto* drag = client->received[i].Get();
      int handle = -1;
      if (auto* n = QORSysDynamicCast<QOR3DAppNUVRobotDrag>(drag)) handle = n->GetHandleIndex();
      if (auto* c = QORSysDynamicCast<QOR3DAppContextualRobotDrag>(drag)) handle = c->GetHandleIndex();
      if (auto* m = QORSysDynamicCast<QOR3DAppNUVWXRobotDrag>(drag)) handle = m->GetHandleIndex();
      if (auto* t = QORSysDynamicCast<QOR3DAppCtlRobotDrag>(drag)) handle = t->GetHandleIndex();
      EXPECT_EQ(handle, index) << "notification " << i;
    }
    EXPECT_GT(drags, 0) << "no " << dragEvent << " among what the client received";
    EXPECT_EQ(std::count(client->names.begin(), client->names.end(), kBegin), 1);
    EXPECT_EQ(std::count(client->names.begin(), client->names.end(), kEnd), 1);
  }
};

TEST_F(QOR3DAppRobotUserTest, EachHandleDraggedAtItsPixelMovesTheRobotFreelyOrInWholeSteps) {
  for (const QOR3DAppHandleJourney& row : kJourneys) {
    SCOPED_TRACE(row.name);
    MakeInViewer(row.type);
    ASSERT_EQ(Place(row.frame.third, row.frame.first, row.frame.second), S_OK);
    // The user shows the handle and, for a stepped drag, asks for steps, as a command does.
    if (auto* nuv = QORSysDynamicCast<QOR3DAppNUVRobot>(made.Get())) {
      const unsigned char on = 1;
      for (auto setter : {&QOR3DAppNUVRobot::SetHandleTUVVisibleFlag, &QOR3DAppNUVRobot::SetHandleTUVEnableFlag,
                          &QOR3DAppNUVRobot::SetHandleTUNVisibleFlag, &QOR3DAppNUVRobot::SetHandleTUNEnableFlag,
                          &QOR3DAppNUVRobot::SetHandleTVNVisibleFlag, &QOR3DAppNUVRobot::SetHandleTVNEnableFlag,
                          &QOR3DAppNUVRobot::SetHandleRUVVisibleFlag, &QOR3DAppNUVRobot::SetHandleRUVEnableFlag,
                          &QOR3DAppNUVRobot::SetHandleRUNVisibleFlag, &QOR3DAppNUVRobot::SetHandleRUNEnableFlag,
                          &QOR3DAppNUVRobot::SetHandleRVNVisibleFlag, &QOR3DAppNUVRobot::SetHandleRVNEnableFlag})
        (nuv->*setter)(on);
    }
    if (auto* contextual = QORSysDynamicCast<QOR3DAppContextualRobot>(made.Get())) {
      contextual->SetHandleTVVisibleFlag(1);
      contextual->SetHandleTVEnableFlag(1);
    }
    made->SetStepMode(row.steps ? 1 : 0);
    QORMathPoint before;
    QORMathVector was[3];
    FrameOf(before, was);
    client->names.clear();
    client->received.clear();

    DragByHand(row.grab, row.drop);

    ExpectOneDragOf(row.index, row.dragEvent);
    QORMathPoint after;
    QORMathVector now[3];
    FrameOf(after, now);
    if (row.axis == 0) {
      const QORMathVector moved = after - before;
      EXPECT_NEAR(moved.GetX(), row.moved.GetX(), 0.05);
      EXPECT_NEAR(moved.GetY(), row.moved.GetY(), 0.05);
      EXPECT_NEAR(moved.GetZ(), row.moved.GetZ(), 0.05);
    } else {
      EXPECT_NEAR((after - before).Norm(), 0.0, 1e-6) << "a rotation keeps the origin";
      const int a = row.axis - 1;
      EXPECT_NEAR((now[a] - was[a]).Norm(), 0.0, 1e-6) << "the axis of the turn stays";
      const QORMathVector& other = was[(a + 1) % 3];
      const QORMathVector& turned = now[(a + 1) % 3];
      const double cosine = (other * turned) / (other.Norm() * turned.Norm());
      EXPECT_NEAR(std::acos(std::min(1.0, cosine)) * 180.0 / QORPI, row.degrees, 0.5);
    }
    made->ReleaseDependents();
    made = nullptr;
  }
}

// One robot dragged by one handle after another: the feedback of each drag is told in that handle's kind of
// measure, a length along a translation handle's axis (negative against it) or degrees about a rotation handle's,
// and a handle of a turned robot is found and moves along the turned axis.
TEST_F(QOR3DAppRobotUserTest, EachDragsFeedbackIsTheMeasureOfTheHandleDraggedLast) {
  for (auto type : {TRS, NUV}) {
    SCOPED_TRACE(type == TRS ? "translate-rotate-scale" : "N-U-V");
    MakeInViewer(type);
    ASSERT_EQ(Place(kTopFrame.third, kTopFrame.first, kTopFrame.second), S_OK);
    if (auto* nuv = QORSysDynamicCast<QOR3DAppNUVRobot>(made.Get())) {
      nuv->SetHandleRUVVisibleFlag(1);
      nuv->SetHandleRUVEnableFlag(1);
    }
    made->SetStepMode(0);
    QORMathPoint origin;
    QORMathVector frame[3];
    // Along the first direction, against its sense, then turned about the third, then along the turned first
    // direction against its sense again.
    const auto alongFirst = [&](double from, double to, double aside) {
      FrameOf(origin, frame);
      const QORMathVector x = frame[0], y = frame[2] ^ frame[0];
      DragByHand(origin + from * x, origin + to * x + aside * y);
    };
    struct Step {
      const char* name;
      std::function<void()> drag;
      bool degrees;
      double feedback;
    };
    const Step steps[] = {
        {"first direction backwards", [&] { alongFirst(25, 13, 3); }, false, -12},
        {"turn about the third direction",
         [&] {
           FrameOf(origin, frame);
           DragByHand(origin + QORMathVector(QOR3DAppOnCircle(kRing, 45)),
                      origin + QORMathVector(QOR3DAppOnCircle(kRing, 75)));
         },
         true, 30},
        {"turned first direction backwards", [&] { alongFirst(25, 15, -2); }, false, -10},
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(step.name);
      step.drag();
      const double value = made->GetFeedbackValue();
      if (step.degrees)
        EXPECT_NEAR(std::min(value, 360.0 - value), step.feedback, 0.5);
      else
        EXPECT_NEAR(value, step.feedback, 0.05);
    }
    made->ReleaseDependents();
    made = nullptr;
  }
}

// The arguments a robot's drag notification carries, whatever the robot; null for anything else.
QORV3DManipulationEventArgs* DragArgsOf(QORNotification* drag) {
  if (auto* n = QORSysDynamicCast<QOR3DAppNUVRobotDrag>(drag)) return n->GetArgs();
  if (auto* c = QORSysDynamicCast<QOR3DAppContextualRobotDrag>(drag)) return c->GetArgs();
  if (auto* m = QORSysDynamicCast<QOR3DAppNUVWXRobotDrag>(drag)) return m->GetArgs();
  if (auto* t = QORSysDynamicCast<QOR3DAppCtlRobotDrag>(drag)) return t->GetArgs();
  return nullptr;
}

// The client keeps one step's notification, and only the arguments of another, and lets the rest go at the end
// of each move's transaction, as the application ends one after each event: what it kept still tells of its own
// step when the user drags on, in steps of other lengths.
TEST_F(QOR3DAppRobotUserTest, WhatTheClientKeepsOfADragStepKeepsThatStepsValues) {
  // A free translation along screen x for each type of robot.
  const std::vector<std::string> along = {"NUV TU free", "TRS TX free", "NUVWX Tu free", "contextual TU free"};
  for (const QOR3DAppHandleJourney& row : kJourneys) {
    if (std::find(along.begin(), along.end(), row.name) == along.end()) continue;
    SCOPED_TRACE(row.name);
    MakeInViewer(row.type);
    ASSERT_EQ(Place(row.frame.third, row.frame.first, row.frame.second), S_OK);
    const QORMathPoint2Df grab = Pixel(row.grab);
    session->MoveMouse(grab.GetX(), grab.GetY());
    ASSERT_EQ(session->PressMouse(grab.GetX(), grab.GetY(), QORMouseDevice::LeftButton), 1);
    session->EndTransaction();
    QORSmartPtr<QORNotification> keptNotification;
    QORSmartPtr<QORV3DManipulationEventArgs> keptArgs;
    QORMathVector notificationStep, argsStep;
    float dx = 0.0f;
    // Moves of 2, 3, 4, ... pixels: each step's translation is its own.
    for (int move = 0; move < 6; ++move) {
      SCOPED_TRACE(move);
      dx += static_cast<float>(move + 2);
      client->names.clear();
      client->received.clear();
      ASSERT_EQ(session->MoveMouse(grab.GetX() + dx, grab.GetY()), 1);
      QORNotification* drag = nullptr;
      for (size_t i = 0; i < client->names.size(); ++i)
        if (client->names[i] == row.dragEvent) drag = client->received[i].Get();
      ASSERT_NE(drag, nullptr);
      QORV3DManipulationEventArgs* args = DragArgsOf(drag);
      ASSERT_NE(args, nullptr);
      const QORMathVector step = args->GetTransformation().GetVector();
      EXPECT_GT(step.Norm(), 1e-6);
      if (keptNotification) {
        EXPECT_NE(drag, keptNotification.Get());
      }
      if (keptArgs) {
        EXPECT_NE(args, keptArgs.Get());
      }
      if (move == 1) {
        keptNotification = drag;
        notificationStep = step;
      }
      if (move == 2) {
        keptArgs = args;
        argsStep = step;
      }
      client->names.clear();
      client->received.clear();
      session->EndTransaction();
    }
    const QORMathPoint2Df drop = Pixel(row.drop);
    ASSERT_EQ(session->ReleaseMouse(drop.GetX(), drop.GetY(), QORMouseDevice::LeftButton), 1);
    session->EndTransaction();
    ASSERT_NE(keptNotification, nullptr);
    ASSERT_NE(keptArgs, nullptr);
    EXPECT_NEAR((DragArgsOf(keptNotification.Get())->GetTransformation().GetVector() - notificationStep).Norm(), 0.0,
                1e-12);
    EXPECT_NEAR((keptArgs->GetTransformation().GetVector() - argsStep).Norm(), 0.0, 1e-12);
    EXPECT_GT((notificationStep - argsStep).Norm(), 1e-6) << "the two kept steps were of different lengths";
    made->ReleaseDependents();
    made = nullptr;
  }
}

struct QOR3DAppRemoteJourney {
  const char* name;
  QOR3DAppCtlRobotBase::TypeOfRobot type;
  const char* dragEvent;
  bool steps;
  double movedAlongU;
};

const QOR3DAppRemoteJourney kRemoteJourneys[] = {
    {"N-U-V free", NUV, kNUVDrag, false, 18},
    {"N-U-V in steps", NUV, kNUVDrag, true, 15},
    {"contextual free", Ctx, kCtxDrag, false, 18},
    {"contextual in steps", Ctx, kCtxDrag, true, 15},
    {"translate-rotate-scale free", TRS, kTRSDrag, false, 18},
    {"translate-rotate-scale in steps", TRS, kTRSDrag, true, 15},
    {"N-U-V-W-X free", NUVWX, kNUVWXDrag, false, 18},
    {"N-U-V-W-X in steps", NUVWX, kNUVWXDrag, true, 15},
};

// The left button in the empty space drives the robot along U, remotely, through the grab its sheet gives the
// handle.
TEST_F(QOR3DAppRobotUserTest, ALeftDragInTheEmptySpaceMovesTheRobotAlongU) {
  for (const QOR3DAppRemoteJourney& row : kRemoteJourneys) {
    SCOPED_TRACE(row.name);
    Make(row.type, 1);
    trs->SetViewpoint(nullptr);
    ASSERT_EQ(Place(QORMathK, QORMathI, QORMathJ), S_OK);
    made->SetStepMode(row.steps ? 1 : 0);
    client->names.clear();
    client->received.clear();
    QORMathPoint before;
    QORMathVector was[3];
    FrameOf(before, was);

    const QORMathPoint2Df start = Pixel(QORMathPoint(-40, -40, 0));
    session->MoveMouse(start.GetX(), start.GetY(), 0);
    ASSERT_EQ(session->PressMouse(start.GetX(), start.GetY()), 1);
    for (double x : {-34.0, -28.0, -22.0}) {
      session->AdvanceTime(10);
      const QORMathPoint2Df at = Pixel(QORMathPoint(x, -40, 0));
      ASSERT_EQ(session->MoveMouse(at.GetX(), at.GetY()), 1);
    }
    session->AdvanceTime(600);
    const QORMathPoint2Df end = Pixel(QORMathPoint(-22, -40, 0));
    ASSERT_EQ(session->ReleaseMouse(end.GetX(), end.GetY()), 1);

    ExpectOneDragOf(1, row.dragEvent);
    QORMathPoint after;
    QORMathVector now[3];
    FrameOf(after, now);
    EXPECT_NEAR(after.GetX() - before.GetX(), row.movedAlongU, 0.05);
    EXPECT_NEAR(after.GetY() - before.GetY(), 0.0, 0.05);
    made->ReleaseDependents();
    made = nullptr;
  }
}

}  // namespace
