// The N-U-V-W-X robot's remote manipulation: the interaction mapping, picking from the mouse position, the step
// transformation with its step rules, and a move step driving a handle.
#include "QOR3DAppNUVWXRobotTest.h"

#include "QOR3DViewpoint.h"
#include "QORCheck.h"
#include "QORMotionEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {
// Checks how mouse input at known pixels becomes a handle choice, a step transformation and
// finally a drag seen by the client. The fixture fixes the view and the robot's frame, so model
// points can be projected to pixels and the expected distances worked out by hand. A typical test
// chooses a handle, sets the reference with Reference, then calls Step or ApplyMoveButtonAction.
// Feedback comes before these where the step grid matters, because snapping depends on the
// accumulated value. State is kept in the robot between calls, so the order within a test counts.
class QOR3DAppNUVWXRobotRemoteTest : public QOR3DAppNUVWXRobotTest {
 protected:
  void SetUp() override {
    QOR3DAppNUVWXRobotTest::SetUp();
    // Looking down -z at the origin: U (x) runs to the right, V (y) up, N towards the eye.
    viewpoint = LookDownZ();
    ASSERT_EQ(PlaceOnSimpleFrame(), S_OK);
  }
  QORMathPoint2Df Pixel(const QORMathPoint& p) const { return PixelOf(viewpoint, p); }
  QORSmartPtr<QORMotionEvent> Motion(const QORMathPoint2Df& at) const {
    return QORSmartPtr<QORMotionEvent>::Adopt(new QORMotionEvent(viewer->GetMouseDevice(), at, 0, 1, 0, 0));
  }
  // Puts the reference position of remote manipulation at the pixel of a model point.
  void Reference(const QORMathPoint& p) {
    unsigned int time = 0;
    QORMathPoint2Df position;
    int modifiers = 0, state = 0;
    nuvwx->RecoverVisuInfoFromNotif(Motion(Pixel(p)).Get(), time, position, modifiers, state);
    bool held = false;
    QORV3DManipulatorParameters none(QORV3DManipulatorParameters::None, {}, {1, 0, 0});
    // Made for its effect on the recorded position, so the result is dropped. The type None asks
    // for neither a line nor a rotation.
    nuvwx->GetTransformation(Motion(Pixel(p)).Get(), none, held);
  }
  // Hides the inherited Step, which builds event arguments. The result is only computed and not
  // applied, so the frame and the feedback value stay as they were.
  QORMathTransformation Step(const QORMathPoint& p, int type, bool stepped, bool& held) {
    QORV3DManipulatorParameters parameters(type, QORMathPoint(0, 0, 0), QORMathVector(1, 0, 0));
    parameters.SetStepActivation(stepped);
    return nuvwx->GetTransformation(Motion(Pixel(p)).Get(), parameters, held);
  }
  // Brings the feedback value of handle index to value by one drag step along its direction.
  void Feedback(int index, const QORMathVector& step) {
    nuvwx->OnPress(HandleAt(index), nullptr);
    // The qualified name is required, as the Step of this class hides the inherited one.
    nuvwx->HandleTranslate(HandleAt(index), QOR3DAppRobotTest::Step(QORMathTransformation(step)).Get());
    // The drag has moved the robot, so it is put back for the pixels to match the frame again. The
    // feedback value survives this, which is the point of the helper.
    ASSERT_EQ(PlaceOnSimpleFrame(), S_OK);
  }

  QOR3DViewpoint* viewpoint = nullptr;
};
}  // namespace

TEST_F(QOR3DAppNUVWXRobotRemoteTest, InModeOneEachButtonChoosesItsHandle) {
  const struct {
    const char* name;
    int interaction;
    bool action;
    int index;  // expected manipulated index; -2 keeps what was there
    bool down;
  } rows[] = {{"left press", 1, true, QOR3DAppNUVWXRobot::Tu, true},
              {"middle press", 2, true, QOR3DAppNUVWXRobot::Tv, true},
              {"right press", 3, true, QOR3DAppNUVWXRobot::Tn, true},
              {"fourth button", 4, true, QOR3DAppNUVWXRobot::Tw, true},
              {"fifth button", 5, true, QOR3DAppNUVWXRobot::Tx, true},
              {"left move, first", 9, true, QOR3DAppNUVWXRobot::Tu, true},
              {"middle move, first", 10, true, QOR3DAppNUVWXRobot::Tv, true},
              {"right move, first", 11, true, QOR3DAppNUVWXRobot::Tn, true},
              {"left release", 15, true, -2, false},
              {"right release", 17, true, -2, false},
              {"a move without button", 8, false, -2, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A held button would keep its handle and hide the choice made by the row.
    nuvwx->GetActionForInteractionCore(QORMouseInteraction_Id(15), 1);  // nothing held
    // Read after the release, so that rows marked -2 are compared with the index as it stands just
    // before their own interaction.
    const int before = nuvwx->GetManipulatedIndex();
    const bool action = nuvwx->GetActionForInteractionCore(QORMouseInteraction_Id(row.interaction), 1) != nullptr;
    EXPECT_EQ(action, row.action);
    EXPECT_EQ(nuvwx->GetManipulatedIndex(), row.index == -2 ? before : row.index);
    EXPECT_EQ(nuvwx->IsRemoteButtonDown(), row.down);
  }
  // Other modes: 2 has its own four, anything else none.
  EXPECT_NE(nuvwx->GetActionForInteractionCore(QORMouseInteraction_Id(8), 2), nullptr);
  EXPECT_EQ(nuvwx->GetActionForInteractionCore(QORMouseInteraction_Id(3), 2), nullptr);
  EXPECT_EQ(nuvwx->GetActionForInteractionCore(QORMouseInteraction_Id(1), 0), nullptr);
}

TEST_F(QOR3DAppNUVWXRobotRemoteTest, AHeldButtonKeepsItsHandleAndARefusedHandleIsDropped) {
  EXPECT_NE(nuvwx->GetActionForInteractionCore(QORMouseInteraction_Id(9), 1), nullptr);
  EXPECT_EQ(nuvwx->GetManipulatedIndex(), QOR3DAppNUVWXRobot::Tu);
  // Both handles are disabled, so the next move could succeed neither for Tu nor for Tv if the
  // choice were made again.
  nuvwx->SetHandleTuEnableFlag(0);
  nuvwx->SetHandleTvEnableFlag(0);
  // Held: a further move (even of another button) keeps Tu, now disabled.
  EXPECT_NE(nuvwx->GetActionForInteractionCore(QORMouseInteraction_Id(10), 1), nullptr);
  EXPECT_EQ(nuvwx->GetManipulatedIndex(), QOR3DAppNUVWXRobot::Tu);
  EXPECT_NE(nuvwx->GetActionForInteractionCore(QORMouseInteraction_Id(16), 1), nullptr);
  EXPECT_FALSE(nuvwx->IsRemoteButtonDown());
  for (auto [name, disable] : {std::pair<const char*, int>{"disabled", 1}, {"invisible", 0}}) {
    SCOPED_TRACE(name);
    // One flag is off and the other on in each pass: disabled but visible, then enabled but
    // invisible. Either alone is enough to refuse the press.
    nuvwx->SetHandleTwEnableFlag(disable ? 0 : 1);
    nuvwx->SetHandleTwVisibleFlag(disable ? 1 : 0);
    EXPECT_EQ(nuvwx->GetActionForInteractionCore(QORMouseInteraction_Id(4), 1), nullptr);
    EXPECT_EQ(nuvwx->GetManipulatedIndex(), 0);
    EXPECT_FALSE(nuvwx->IsRemoteButtonDown());
  }
}

TEST_F(QOR3DAppNUVWXRobotRemoteTest, TheHoveringCursorPicksAlongTheDrawnDirections) {
  // The first row is laid out in screen pixels and so starts from the projected origin. It sits
  // right on the limit, which shows that a distance of 6 still counts as the origin.
  const QORMathPoint2Df o = Pixel(QORMathPoint(0, 0, 0));
  const struct {
    const char* name;
    QORMathPoint2Df at;
    int index;
  } rows[] = {{"exactly 6 pixels off the origin", QORMathPoint2Df(o.GetX() + 6.0f, o.GetY()), QOR3DAppNUVWXRobot::TO},
              {"along U", Pixel(QORMathPoint(20, 0, 0)), QOR3DAppNUVWXRobot::Tu},
              {"along U, backwards", Pixel(QORMathPoint(-20, 0, 0)), QOR3DAppNUVWXRobot::Tu},
              {"along V", Pixel(QORMathPoint(0, 20, 0)), QOR3DAppNUVWXRobot::Tv},
              {"along W: never picked", Pixel(QORMathPoint(20, 20, 0)), 0},
              {"along X: never picked", Pixel(QORMathPoint(20, -20, 0)), 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    nuvwx->UpdateManipulatedIndexFromMousePos(row.at);
    EXPECT_EQ(nuvwx->GetManipulatedIndex(), row.index);
  }
}

TEST_F(QOR3DAppNUVWXRobotRemoteTest, OnTheGridAShortDragIsHeldBackUntilAWholeIncrement) {
  Feedback(QOR3DAppNUVWXRobot::Tu, QORMathVector(5, 0, 0));
  ASSERT_NEAR(nuvwx->GetFeedbackValue(), 5.0, 1e-9);
  // The drag starts at x = 1, so going to 5.9 makes 4.9, just short of the increment of 5.
  Reference(QORMathPoint(1, 0, 0));
  bool held = false;
  QORMathTransformation t = Step(QORMathPoint(5.9, 0, 0), QORV3DManipulatorParameters::Line, true, held);
  EXPECT_TRUE(held);
  EXPECT_TRUE(t.IsIdentity());
  // Measured from the last applied position: 10.2 gives two increments.
  t = Step(QORMathPoint(11.2, 0, 0), QORV3DManipulatorParameters::Line, true, held);
  EXPECT_FALSE(held);
  EXPECT_NEAR(t.GetVector().GetX(), 10.0, 1e-3);
  EXPECT_NEAR(t.GetVector().GetY(), 0.0, 1e-6);
}

TEST_F(QOR3DAppNUVWXRobotRemoteTest, OffTheGridTheStepSnapsDownToIt) {
  Feedback(QOR3DAppNUVWXRobot::Tu, QORMathVector(7.3, 0, 0));
  ASSERT_NEAR(nuvwx->GetFeedbackValue(), 7.3, 1e-9);
  // Drags of 3 and of 29 give the same result. Off the grid, the length of the drag does not
  // count, and the step goes from 7.3 down to 5, that is by -2.3.
  for (double to : {4.0, 30.0}) {
    SCOPED_TRACE(to);
    // Set again in each pass, as the step before has advanced the reference.
    Reference(QORMathPoint(1, 0, 0));
    bool held = true;
    const QORMathTransformation t = Step(QORMathPoint(to, 0, 0), QORV3DManipulatorParameters::Line, true, held);
    EXPECT_FALSE(held);
    EXPECT_NEAR(t.GetVector().GetX(), -2.3, 1e-3);
  }
  // Without step activation the drag goes as it is.
  Reference(QORMathPoint(1, 0, 0));
  bool held = true;
  EXPECT_NEAR(Step(QORMathPoint(4, 0, 0), QORV3DManipulatorParameters::Line, false, held).GetVector().GetX(), 3.0,
              1e-3);
}

TEST_F(QOR3DAppNUVWXRobotRemoteTest, AHandleAlongTheSightIsDraggedByTheUpDirectionButMovesAlongItself) {
  nuvwx->OnPress(HandleAt(QOR3DAppNUVWXRobot::Tn), nullptr);
  Reference(QORMathPoint(0, 1, 0));
  // Starts as true so that the expectation shows the call clearing it.
  bool held = true;
  // Tn points at the eye and has no length on screen, so the upward motion from y = 1 to 4
  // supplies the distance of 3. Step passes x as the direction, yet the move is along z: the
  // pressed handle decides.
  const QORMathTransformation t = Step(QORMathPoint(0, 4, 0), QORV3DManipulatorParameters::Line, false, held);
  EXPECT_FALSE(held);
  // Only the length is checked, since the sense along the line of sight is left open.
  EXPECT_NEAR(std::fabs(t.GetVector().GetZ()), 3.0, 1e-3);
  EXPECT_NEAR(t.GetVector().GetX(), 0.0, 1e-6);
  EXPECT_NEAR(t.GetVector().GetY(), 0.0, 1e-6);
}

TEST_F(QOR3DAppNUVWXRobotRemoteTest, WithoutAReferenceOrAMotionNothingMoves) {
  bool held = true;
  QORV3DManipulatorParameters line(QORV3DManipulatorParameters::Line, {}, {1, 0, 0});
  // Counts below are absolute, so entries from earlier work have to go first.
  QORCheckLog::Clear();
  EXPECT_TRUE(nuvwx->GetTransformation(Motion(Pixel({1, 0, 0})).Get(), line, held).IsIdentity());
  EXPECT_FALSE(held);
  EXPECT_EQ(QORCheckLog::Count("_pCurrentMovePosition"), 1);
  Reference(QORMathPoint(0, 0, 0));
  // A reference exists now, which leaves the null notification as the sole reason for the
  // identity.
  EXPECT_TRUE(nuvwx->GetTransformation(nullptr, line, held).IsIdentity());
  EXPECT_EQ(QORCheckLog::Count("pVueNotification"), 1);
}

TEST_F(QOR3DAppNUVWXRobotRemoteTest, AMoveStepDrivesTheManipulatedHandleAsIfItWereDragged) {
  ASSERT_NE(nuvwx->GetActionForInteractionCore(QORMouseInteraction_Id(1), 1), nullptr);
  nuvwx->OnPress(nullptr, nullptr);
  Reference(QORMathPoint(2, 0, 0));
  // From the reference x = 2 to 5 is a move of 3. The next call measures from 5 and adds 1.
  EXPECT_EQ(nuvwx->ApplyMoveButtonAction(Motion(Pixel({5, 1, 0})).Get()), 1);
  EXPECT_EQ(nuvwx->ApplyMoveButtonAction(Motion(Pixel({6, 1, 0})).Get()), 1);
  // The drag is opened once, by the first move only.
  const std::vector<std::string> expected = {"QOR3DAppCtlRobotBaseBeginDrag", "QOR3DAppNUVWXRobotDrag",
                                             "QOR3DAppNUVWXRobotDrag"};
  EXPECT_EQ(client->names, expected);
  QORMathPoint o;
  QORMathVector n, u, v, w, x;
  nuvwx->GetPosition(o, n, u, v, w, x);
  // The sum is 3 + 1 = 4. Measuring both moves from x = 2 would give 3 + 4 = 7. The sideways 1
  // drops out because the handle moves along U.
  EXPECT_NEAR(o.GetX(), 4.0, 1e-3);
  EXPECT_NEAR(o.GetY(), 0.0, 1e-6);
}

TEST_F(QOR3DAppNUVWXRobotRemoteTest, ThePickedOriginHandleIsNotMovedRemotely) {
  nuvwx->UpdateManipulatedIndexFromMousePos(Pixel(QORMathPoint(0, 0, 0)));
  ASSERT_EQ(nuvwx->GetManipulatedIndex(), QOR3DAppNUVWXRobot::TO);
  Reference(QORMathPoint(0, 0, 0));
  bool held = true;
  EXPECT_TRUE(Step(QORMathPoint(5, 5, 0), QORV3DManipulatorParameters::Line, false, held).IsIdentity());
  // Returns 1 here as well, so the count of drag notifications and the unchanged origin carry the
  // proof.
  EXPECT_EQ(nuvwx->ApplyMoveButtonAction(Motion(Pixel({8, 8, 0})).Get()), 1);
  EXPECT_EQ(std::count(client->names.begin(), client->names.end(), "QOR3DAppNUVWXRobotDrag"), 0);
  QORMathPoint o;
  QORMathVector n, u, v, w, x;
  nuvwx->GetPosition(o, n, u, v, w, x);
  EXPECT_EQ(o, QORMathPoint(0, 0, 0));
}
