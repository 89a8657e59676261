// The contextual robot's remote manipulation: which handle a press or the hovering cursor chooses, and how a motion
// of the mouse becomes a translation along the manipulated handle, in steps or not.
#include "QOR3DAppContextualRobotTest.h"

#include "QOR3DAppContextualRobotDrag.h"
#include "QORCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST_F(QOR3DAppContextualRobotTest, InModeOneAPressChoosesOnlyAVisibleEnabledHandle) {
  using Action = QOR3DAppCtlRobotBase::RobotAction;
  // A fresh robot: TV is hidden and disabled.
  EXPECT_NE(ctx->GetActionForInteractionCore(QORMouseInteraction_Id(1), 1), nullptr);
  EXPECT_EQ(ctx->GetManipulatedIndex(), 1);
  EXPECT_TRUE(ctx->IsRemoteButtonDown());
  EXPECT_NE(ctx->GetActionForInteractionCore(QORMouseInteraction_Id(15), 1), nullptr);
  EXPECT_FALSE(ctx->IsRemoteButtonDown());
  EXPECT_EQ(ctx->GetActionForInteractionCore(QORMouseInteraction_Id(2), 1), nullptr);
  EXPECT_EQ(ctx->GetManipulatedIndex(), 0);
  EXPECT_FALSE(ctx->IsRemoteButtonDown());
  EXPECT_EQ(ctx->GetActionForInteractionCore(QORMouseInteraction_Id(10), 1), nullptr);
  EXPECT_EQ(ctx->GetManipulatedIndex(), 0);

  ctx->SetHandleTVVisibleFlag(1);
  EXPECT_EQ(ctx->GetActionForInteractionCore(QORMouseInteraction_Id(2), 1), nullptr);  // still disabled
  ctx->SetHandleTVEnableFlag(1);
  const Action press = ctx->GetActionForInteractionCore(QORMouseInteraction_Id(2), 1);
  EXPECT_NE(press, nullptr);
  EXPECT_EQ(ctx->GetManipulatedIndex(), 2);
  // Once the button is down a move keeps the handle the press chose.
  EXPECT_NE(ctx->GetActionForInteractionCore(QORMouseInteraction_Id(9), 1), nullptr);
  EXPECT_EQ(ctx->GetManipulatedIndex(), 2);
  EXPECT_NE(ctx->GetActionForInteractionCore(QORMouseInteraction_Id(16), 1), nullptr);
  // A first move chooses like a press.
  EXPECT_NE(ctx->GetActionForInteractionCore(QORMouseInteraction_Id(9), 1), nullptr);
  EXPECT_EQ(ctx->GetManipulatedIndex(), 1);
  EXPECT_TRUE(ctx->IsRemoteButtonDown());
}

TEST_F(QOR3DAppContextualRobotTest, RightButtonsOtherInteractionsAndModesAreDeclined) {
  const struct {
    const char* name;
    int interaction;
    int mode;
    bool action;
  } rows[] = {{"right press", 3, 1, false},   {"right move", 11, 1, false},   {"right release", 17, 1, false},
              {"hover in mode 1", 8, 1, false}, {"press in mode 2", 1, 2, true}, {"hover in mode 2", 8, 2, true},
              {"move in mode 2", 9, 2, true},  {"release in mode 2", 15, 2, true}, {"middle in mode 2", 2, 2, false},
              {"press in mode 3", 1, 3, false}, {"press in mode 0", 1, 0, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ctx->GetActionForInteractionCore(QORMouseInteraction_Id(row.interaction), row.mode) != nullptr,
              row.action);
  }
}

TEST_F(QOR3DAppContextualRobotTest, TheHoveringCursorPicksAlongTheScreenImageOfUOrV) {
  const QORMathPoint2Df o = Pixel(QORMathPoint(0, 0, 0));
  const struct {
    const char* name;
    QORMathPoint2Df at;
    int index;
  } rows[] = {{"on the origin", o, 1},
              {"6 pixels up, along V", QORMathPoint2Df(o.GetX(), o.GetY() - 6.0f), 1},
              {"40 pixels along V", Pixel(QORMathPoint(0, 5, 0)), 2},
              {"40 pixels against V", Pixel(QORMathPoint(0, -5, 0)), 2},
              {"along U", Pixel(QORMathPoint(5, 0, 0)), 1},
              {"against U", Pixel(QORMathPoint(-5, 0, 0)), 1},
              {"between U and V", Pixel(QORMathPoint(5, 5, 0)), 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ctx->UpdateManipulatedIndexFromMousePos(row.at);
    EXPECT_EQ(ctx->GetManipulatedIndex(), row.index);
  }
  // U looking into the screen: V's image decides.
  ASSERT_EQ(ctx->SetPosition(QORMathPoint(0, 0, 0), QORMathI, QORMathVector(0, 0, -1), QORMathJ), S_OK);
  ctx->UpdateManipulatedIndexFromMousePos(Pixel(QORMathPoint(0, 5, 0)));
  EXPECT_EQ(ctx->GetManipulatedIndex(), 2);
  ctx->UpdateManipulatedIndexFromMousePos(Pixel(QORMathPoint(5, 0, 0)));
  EXPECT_EQ(ctx->GetManipulatedIndex(), 1);
}

TEST_F(QOR3DAppContextualRobotTest, AMotionTranslatesAlongTheManipulatedHandle) {
  const struct {
    const char* name;
    int handle;
    QORMathPoint from, to;
    QORMathVector expected;
  } rows[] = {{"TU follows x", 1, {1, 0, 0}, {4, 2, 0}, {3, 0, 0}},
              {"TV follows y, also while disabled", 2, {0, 1, 0}, {3, -1, 0}, {0, -2, 0}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ctx->OnPress(HandleAt(row.handle), nullptr);
    Reference(row.from);
    bool skip = true;
    const QORMathTransformation t = StepTo(row.to, false, skip);
    EXPECT_FALSE(skip);
    EXPECT_NEAR(t.GetVector().GetX(), row.expected.GetX(), 1e-3);
    EXPECT_NEAR(t.GetVector().GetY(), row.expected.GetY(), 1e-3);
    EXPECT_NEAR(t.GetVector().GetZ(), 0.0, 1e-6);
  }
  // Another manipulator type does not move.
  bool skip = true;
  Reference(QORMathPoint(1, 0, 0));
  EXPECT_TRUE(StepTo(QORMathPoint(4, 0, 0), false, skip, QORV3DManipulatorParameters::Plane).IsIdentity());
  EXPECT_FALSE(skip);
}

TEST_F(QOR3DAppContextualRobotTest, InStepModeOnlyWholeIncrementsMoveAndShortMotionsAccumulate) {
  // The feedback is measured along the handle's move, which a press reads from the handle's grab.
  GiveGrab(1, QORV3DManipulatorParameters::Line);
  ctx->OnPress(HandleAt(1), nullptr);  // increment 5, feedback 0: on the grid
  Reference(QORMathPoint(0, 0, 0));
  bool skip = false;
  EXPECT_TRUE(StepTo(QORMathPoint(3, 0, 0), true, skip).IsIdentity());
  EXPECT_TRUE(skip);
  // The reference stayed: measured from it, the motion now reaches 6, one increment.
  const QORMathTransformation t = StepTo(QORMathPoint(6, 0, 0), true, skip);
  EXPECT_FALSE(skip);
  EXPECT_NEAR(t.GetVector().GetX(), 5.0, 1e-3);
  // Off the grid (feedback 7), a step snaps back to the increment below.
  ctx->HandleTranslate(HandleAt(1), QOR3DAppRobotTest::Step(QORMathTransformation(QORMathVector(7, 0, 0))).Get());
  ASSERT_NEAR(ctx->GetFeedbackValue(), 7.0, 1e-9);
  ctx->SetPosition(QORMathPoint(0, 0, 0), QORMathK, QORMathI, QORMathJ);
  Reference(QORMathPoint(1, 0, 0));
  const QORMathTransformation snap = StepTo(QORMathPoint(4, 0, 0), true, skip);
  EXPECT_FALSE(skip);
  EXPECT_NEAR(snap.GetVector().GetX(), -2.0, 1e-3);
  // Off the grid, a motion of no length moves nothing.
  Reference(QORMathPoint(1, 0, 0));
  const QORMathTransformation still = StepTo(QORMathPoint(1, 0, 0), true, skip);
  EXPECT_FALSE(skip);
  EXPECT_NEAR(still.GetVector().Norm(), 0.0, 1e-9);
}

TEST_F(QOR3DAppContextualRobotTest, WithoutAReferenceAMotionOrManipulationDataNothingMoves) {
  bool skip = true;
  QORV3DManipulatorParameters line(QORV3DManipulatorParameters::Line, {}, {1, 0, 0});
  QORCheckLog::Clear();
  EXPECT_TRUE(ctx->GetTransformation(Motion(Pixel({1, 0, 0})).Get(), line, skip).IsIdentity());
  EXPECT_FALSE(skip);
  EXPECT_EQ(QORCheckLog::Count("_pCurrentMovePosition"), 1);
  Reference(QORMathPoint(0, 0, 0));
  EXPECT_TRUE(ctx->GetTransformation(nullptr, line, skip).IsIdentity());
  EXPECT_EQ(QORCheckLog::Count("pVueNotification"), 1);
  // No manipulated handle: the identity, and the reference moves on.
  ctx->OnPress(nullptr, nullptr);
  QORSmartPtr<QORV3DCtlHandle> stranger = QORSmartPtr<QORV3DCtlHandle>::Adopt(new QORV3DCtlHandle());
  ctx->OnPress(stranger.Get(), nullptr);
  EXPECT_TRUE(StepTo(QORMathPoint(5, 0, 0), false, skip).IsIdentity());
  ctx->OnPress(HandleAt(1), nullptr);
  const QORMathTransformation t = StepTo(QORMathPoint(6, 0, 0), false, skip);
  EXPECT_NEAR(t.GetVector().GetX(), 1.0, 1e-3);
}

TEST_F(QOR3DAppContextualRobotTest, AMoveStepDrivesTheHandleWithAGrabAsIfItWereDragged) {
  // The handle's look from the robot's sheet carries the grab that drives it along its line.
  ASSERT_NE(ctx->GetActionForInteractionCore(QORMouseInteraction_Id(1), 1), nullptr);
  ctx->OnPress(nullptr, nullptr);
  Reference(QORMathPoint(2, 0, 0));
  EXPECT_EQ(ctx->ApplyMoveButtonAction(Motion(Pixel({5, 1, 0})).Get()), 1);
  EXPECT_EQ(ctx->ApplyMoveButtonAction(Motion(Pixel({6, 1, 0})).Get()), 1);
  const std::vector<std::string> expected = {"QOR3DAppCtlRobotBaseBeginDrag", "QOR3DAppContextualRobotDrag",
                                             "QOR3DAppContextualRobotDrag"};
  EXPECT_EQ(client->names, expected);
  auto* drag = QORSysDynamicCast<QOR3DAppContextualRobotDrag>(client->received.back().Get());
  ASSERT_NE(drag, nullptr);
  EXPECT_EQ(drag->GetHandleIndex(), 1);
  QORMathPoint origin;
  QORMathVector n, u, v;
  ctx->GetPosition(origin, n, u, v);
  EXPECT_NEAR(origin.GetX(), 4.0, 1e-3);
  EXPECT_NEAR(origin.GetY(), 0.0, 1e-6);

  // A grab of another type sends nothing more.
  GiveGrab(1, QORV3DManipulatorParameters::Plane);
  const size_t before = client->names.size();
  EXPECT_EQ(ctx->ApplyMoveButtonAction(Motion(Pixel({8, 1, 0})).Get()), 1);
  EXPECT_EQ(client->names.size(), before);
}
