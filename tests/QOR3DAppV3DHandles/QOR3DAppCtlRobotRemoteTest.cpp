// The translate-rotate-scale robot's remote manipulation: which handle a press or the hovering cursor chooses, and
// how a motion of the mouse becomes a translation, rotation or scaling, in steps or not.
#include "QOR3DAppTRSRobotTest.h"

#include "QOR3DAppCtlRobotDrag.h"
#include "QORMathConstants.h"
#include "QORMotionEvent.h"
#include "QORMouseDevice.h"
#include "QORPressEvent.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Runs the robot without dragging its handles in the viewer: a test chooses a handle through an
// interaction id, a hovering pixel or a press, then feeds mouse motions built from the pixels of
// model points. Each motion is measured against a reference position kept inside the robot, so
// Reference has to come before Step, and a handle has to be chosen before the motion can act on
// it. Results are read from the returned transformation, the skip flag, the robot's position or
// the notifications that reach the client.
class QOR3DAppCtlRobotRemoteTest : public QOR3DAppTRSRobotTest {
 protected:
  void SetUp() override {
    // The base set-up goes first, since the viewer and the robot used below are inherited from it.
    QOR3DAppTRSRobotTest::SetUp();
    // Looking down -z at the origin: x runs to the right, y up, the robot's Z towards the eye.
    viewpoint = LookDownZ();
    // The axes are passed in the order Z, X, Y, the same order in which GetPosition hands them
    // back.
    trs->SetPosition(QORMathPoint(0, 0, 0), QORMathK, QORMathI, QORMathJ);
  }
  // Projects with the viewpoint as it stands at the call, so pixels taken before the view is
  // changed do not fit the new view.
  QORMathPoint2Df Pixel(const QORMathPoint& p) const { return PixelOf(viewpoint, p); }
  // The returned pointer owns the new event. Callers pass Get() of the temporary, which lives
  // until the end of the full expression and so outlasts the call it is given to.
  QORSmartPtr<QORMotionEvent> Motion(const QORMathPoint2Df& at) const {
    return QORSmartPtr<QORMotionEvent>::Adopt(new QORMotionEvent(viewer->GetMouseDevice(), at, 0, 1, 0, 0));
  }
  // Sets the reference position of remote manipulation at the pixel of a model point: the first
  // motion read makes one, and every step that is not refused moves it to its own position.
  void Reference(const QORMathPoint& p) {
    unsigned int time = 0;
    QORMathPoint2Df position;
    int modifiers = 0, state = 0;
    // Only the side effect counts: with no reference yet, reading this motion creates one. The
    // values written to the locals are not used.
    trs->RecoverVisuInfoFromNotif(Motion(Pixel(p)).Get(), time, position, modifiers, state);
    bool skip = false;
    QORV3DManipulatorParameters free(QORV3DManipulatorParameters::None, {}, {1, 0, 0});
    // If an earlier step left a reference elsewhere, this unconstrained step carries it to p. The
    // returned transformation is dropped, so a test may call Reference again to start a new
    // measurement.
    trs->GetTransformation(Motion(Pixel(p)).Get(), free, skip);
  }
  // The transformation of a motion to the pixel of p, with a handle's parameters.
  QORMathTransformation Step(const QORMathPoint& p, int type, bool stepped, bool& skip) {
    // Point and vector are the same for each type. For a line the vector is the direction of
    // travel; the rotation tests still expect an angle about Z, so there it is not the axis.
    QORV3DManipulatorParameters parameters(type, QORMathPoint(0, 0, 0), QORMathVector(1, 0, 0));
    parameters.SetStepActivation(stepped);
    return trs->GetTransformation(Motion(Pixel(p)).Get(), parameters, skip);
  }
  // A rotation may come back as a positive angle about a line pointing down -Z, so the sign is
  // taken from the line: 50 degrees about -Z reads as -50. Anything that is no rotation gives 0,
  // which is also what the refused rows expect. Only the sign of the line's Z is looked at, not
  // whether the line is parallel to Z.
  static double AngleAboutZ(const QORMathTransformation& t) {
    double angle = 0;
    QORMathLine line;
    if (!t.IsRotation(angle, line, 0.0)) return 0.0;
    return (line.GetDirection().GetZ() < 0 ? -angle : angle) * QORRadianToDegree;
  }
  // Points at radius 10 in the XY plane: 0 degrees lies on +X and 90 on +Y, so in this view a
  // growing angle turns counterclockwise on the screen.
  static QORMathPoint OnCircle(double degrees) {
    return QORMathPoint(10 * std::cos(degrees * QORDegreeToRadian), 10 * std::sin(degrees * QORDegreeToRadian), 0);
  }

  QOR3DViewpoint* viewpoint = nullptr;
};
}  // namespace

// Translation takes the button number itself as index and scaling adds 3, so button 2 gives 5.
// Rotation runs the other way: button 1 gives 12 and button 3 gives 10.
TEST_F(QOR3DAppCtlRobotRemoteTest, InModeOneEachButtonChoosesAnAxisByTheRobotsMode) {
  const struct {
    const char* name;
    bool rotate, scale;
    QORMouseInteraction_Id id;
    int index;
  } rows[] = {{"button 1 translates X", false, false, QORMouseInteraction_Id(1), 1},
              {"button 2 translates Y", false, false, QORMouseInteraction_Id(2), 2},
              {"button 3 translates Z", false, false, QORMouseInteraction_Id(3), 3},
              {"scale mode, button 2", false, true, QORMouseInteraction_Id(2), 5},
              {"rotate mode, button 3", true, false, QORMouseInteraction_Id(3), 10},
              {"rotate mode wins over scale mode", true, true, QORMouseInteraction_Id(1), 12}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    trs->SetRotateMode(row.rotate);
    trs->SetScaleMode(row.scale);
    EXPECT_NE(trs->GetActionForInteractionCore(row.id, 1), nullptr);
    EXPECT_EQ(trs->GetManipulatedIndex(), row.index);
    // The moves that follow keep the chosen axis; the release ends the press.
    EXPECT_NE(trs->GetActionForInteractionCore(QORMouseInteraction_Id(10), 1), nullptr);
    // Without a press before it, interaction 10 would aim at Y, as the next test shows. An
    // unchanged index therefore proves that the press decides.
    EXPECT_EQ(trs->GetManipulatedIndex(), row.index);
    // The rows share one robot, so the press has to end here or the next row would start with this
    // row's axis still held.
    EXPECT_NE(trs->GetActionForInteractionCore(QORMouseInteraction_Id(15), 1), nullptr);
  }
}

TEST_F(QOR3DAppCtlRobotRemoteTest, APressAimedAtADisabledOrHiddenAxisDoesNothing) {
  trs->SetHandleTZEnableFlag(0);
  EXPECT_EQ(trs->GetActionForInteractionCore(QORMouseInteraction_Id(3), 1), nullptr);
  // A refusal also resets the index: 0 stands for no manipulated handle.
  EXPECT_EQ(trs->GetManipulatedIndex(), 0);
  // The press was refused: the next move chooses its axis itself.
  EXPECT_NE(trs->GetActionForInteractionCore(QORMouseInteraction_Id(9), 1), nullptr);
  EXPECT_EQ(trs->GetManipulatedIndex(), 1);
  // Ends the manipulation that the move began, so that the next call has to choose its axis
  // afresh.
  EXPECT_NE(trs->GetActionForInteractionCore(QORMouseInteraction_Id(15), 1), nullptr);
  trs->SetHandleTYVisibleFlag(0);
  // With no press in force this move aims at Y itself. Hidden counts like disabled: no action is
  // returned and the index falls back to 0.
  EXPECT_EQ(trs->GetActionForInteractionCore(QORMouseInteraction_Id(10), 1), nullptr);
  EXPECT_EQ(trs->GetManipulatedIndex(), 0);
  // After a mapped press with button 2, a move keeps index 2.
  trs->SetHandleTYVisibleFlag(1);
  trs->GetActionForInteractionCore(QORMouseInteraction_Id(2), 1);
  EXPECT_NE(trs->GetActionForInteractionCore(QORMouseInteraction_Id(9), 1), nullptr);
  EXPECT_EQ(trs->GetManipulatedIndex(), 2);
}

// A declined interaction is a null action. The rows run in order on one robot, so the accepted
// mode 2 rows form a sequence of press, hover, move and release.
TEST_F(QOR3DAppCtlRobotRemoteTest, OtherInteractionsAndModesAreDeclined) {
  const struct {
    const char* name;
    int id, mode;
    bool action;
  } rows[] = {{"mode 1 move without button", 8, 1, false}, {"mode 1 unknown", 20, 1, false},
              {"mode 2 press", 1, 2, true},                {"mode 2 hover", 8, 2, true},
              {"mode 2 move", 9, 2, true},                 {"mode 2 release", 15, 2, true},
              {"mode 2 second button", 2, 2, false},       {"mode 0", 1, 0, false},
              {"mode 3", 1, 3, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(trs->GetActionForInteractionCore(QORMouseInteraction_Id(row.id), row.mode) != nullptr, row.action);
  }
}

TEST_F(QOR3DAppCtlRobotRemoteTest, TheHoveringCursorPicksTheHandleNearestInDirection) {
  // A view from a corner, so that no axis is seen end-on.
  viewpoint->Set(QORMathPoint(50, -50, 50), QORMathVector(-1, 1, -1), QORMathVector(-1, 1, 2));
  const QORMathPoint2Df o = Pixel(QORMathPoint(0, 0, 0));
  // Gives the pixel at a fixed screen distance from the robot's origin, in the direction in which
  // p is seen. The distance is set in pixels, so the 6 pixel limit can be tested whatever the
  // zoom. p must not project onto the origin itself, as the direction would then have no length.
  auto towards = [&](const QORMathPoint& p, float pixels) {
    QORMathVector2Df d = Pixel(p) - o;
    d.Normalize();
    return QORMathPoint2Df(o.GetX() + d.GetX() * pixels, o.GetY() + d.GetY() * pixels);
  };
  const QORMathPoint2Df xAxis = towards(QORMathPoint(1, 0, 0), 40), yAxis = towards(QORMathPoint(0, 1, 0), 40);
  // Both ends lie 40 pixels from the origin, so their midpoint is seen halfway between the axes. X
  // and Y appear 60 degrees apart in this view, which puts it about 35 pixels out, well past the 6
  // pixel limit.
  const QORMathPoint2Df between((xAxis.GetX() + yAxis.GetX()) / 2 - o.GetX() + o.GetX(),
                                (xAxis.GetY() + yAxis.GetY()) / 2);
  // Up to and including 6 pixels the origin handle, 13, wins in whatever direction the cursor
  // lies; beyond that the direction decides. Scale mode turns X from 1 into 4 but leaves the plane
  // handle at 7.
  const struct {
    const char* name;
    bool scale;
    QORMathPoint2Df at;
    int index;
  } rows[] = {{"exactly 6 pixels from the origin", false, towards(QORMathPoint(1, 1, 1), 6.0f), 13},
              {"just past 6 pixels", false, towards(QORMathPoint(1, 0, 0), 6.01f), 1},
              {"along X", false, xAxis, 1},
              {"along X in scale mode", true, xAxis, 4},
              {"along Z", false, towards(QORMathPoint(0, 0, 1), 30), 3},
              {"between X and Y", false, between, 7},
              {"between X and Y in scale mode", true, between, 7}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    trs->SetScaleMode(row.scale);
    trs->UpdateManipulatedIndexFromMousePos(row.at);
    EXPECT_EQ(trs->GetManipulatedIndex(), row.index);
  }
}

TEST_F(QOR3DAppCtlRobotRemoteTest, ARemoteRotationInStepModeMovesInWholeIncrements) {
  // The press makes RXY the manipulated handle, which the steps below act on.
  trs->OnPress(HandleAt(QOR3DAppCtlRobot::RXY), nullptr);
  ASSERT_EQ(trs->GetManipulatedIndex(), QOR3DAppCtlRobot::RXY);
  const struct {
    const char* name;
    double degrees;
    bool skip;
    double expected;
  } rows[] = {{"30 degrees: refused", 30, true, 0}, {"50 degrees: one increment", 50, false, 45},
              {"95 degrees: two increments", 95, false, 90}, {"-50 degrees: refused", -50, true, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // An applied step leaves the reference at its own pixel. Without this reset the 95 degree row
    // would be measured from 50 and see only 45 degrees.
    Reference(OnCircle(0));
    bool skip = false;
    const QORMathTransformation t = Step(OnCircle(row.degrees), QORV3DManipulatorParameters::Rotation, true, skip);
    EXPECT_EQ(skip, row.skip);
    EXPECT_NEAR(AngleAboutZ(t), row.expected, 1e-3);
  }
  // Without step activation the motion is followed as it is.
  bool skip = true;
  // skip enters as true, so the check below proves that the call itself clears it.
  Reference(OnCircle(0));
  EXPECT_NEAR(AngleAboutZ(Step(OnCircle(-50), QORV3DManipulatorParameters::Rotation, false, skip)), -50, 1e-3);
  EXPECT_FALSE(skip);
}

// Two motions of 30 degrees each: had the refused one moved the reference, the second would again
// fall short of an increment and a slow drag would never turn the robot.
TEST_F(QOR3DAppCtlRobotRemoteTest, ARefusedStepLeavesTheReferenceWhereItWas) {
  trs->OnPress(HandleAt(QOR3DAppCtlRobot::RXY), nullptr);
  Reference(OnCircle(0));
  bool skip = false;
  Step(OnCircle(30), QORV3DManipulatorParameters::Rotation, true, skip);
  ASSERT_TRUE(skip);
  // Measured from the last applied position, the motion has now accumulated 60 degrees.
  const QORMathTransformation t = Step(OnCircle(60), QORV3DManipulatorParameters::Rotation, true, skip);
  EXPECT_FALSE(skip);
  EXPECT_NEAR(AngleAboutZ(t), 45, 1e-3);
}

TEST_F(QOR3DAppCtlRobotRemoteTest, ARemoteTranslationOffTheGridSnapsBackOntoIt) {
  trs->OnPress(HandleAt(QOR3DAppCtlRobot::TX), nullptr);
  // Step is qualified because this fixture's own Step, with other parameters, hides the inherited
  // one. This local drag step leaves the feedback at 7, which puts the handle off the grid for the
  // remote step below.
  trs->HandleTranslate(HandleAt(QOR3DAppCtlRobot::TX),
                       QOR3DAppRobotTest::Step(QORMathTransformation(QORMathVector(7, 0, 0))).Get());
  ASSERT_EQ(trs->GetFeedbackValue(), 7.0);
  trs->SetPosition(QORMathPoint(0, 0, 0), QORMathK, QORMathI, QORMathJ);
  Reference(QORMathPoint(1, 0, 0));
  bool skip = true;
  const QORMathTransformation t = Step(QORMathPoint(4, 0, 0), QORV3DManipulatorParameters::Line, true, skip);
  EXPECT_FALSE(skip);
  EXPECT_NEAR(t.GetVector().GetX(), 2.0, 1e-3);
  // On the grid (a plane handle's feedback is 0), only whole increments move.
  trs->OnPress(HandleAt(QOR3DAppCtlRobot::TXY), nullptr);
  Reference(QORMathPoint(1, 1, 0));
  // The motion is 12 along X, of which 10 is applied.
  const QORMathTransformation plane = Step(QORMathPoint(13, 1, 0), QORV3DManipulatorParameters::Plane, true, skip);
  EXPECT_FALSE(skip);
  EXPECT_NEAR(plane.GetVector().GetX(), 10.0, 1e-3);
  EXPECT_NEAR(plane.GetVector().GetY(), 0.0, 1e-6);
  // The reference went to the pixel of 13, not to the snapped place, so this motion is only 3 long
  // and is refused.
  Step(QORMathPoint(16, 1, 0), QORV3DManipulatorParameters::Plane, true, skip);
  EXPECT_TRUE(skip);
}

TEST_F(QOR3DAppCtlRobotRemoteTest, WithoutAReferenceOrAMotionNothingMoves) {
  bool skip = true;
  QORV3DManipulatorParameters line(QORV3DManipulatorParameters::Line, {}, {1, 0, 0});
  QORCheckLog::Clear();
  // Without a reference the result is an identity that is not marked as skipped, and the failed
  // check is logged under the name of the missing member.
  EXPECT_TRUE(trs->GetTransformation(Motion(Pixel({1, 0, 0})).Get(), line, skip).IsIdentity());
  EXPECT_FALSE(skip);
  EXPECT_EQ(QORCheckLog::Count("_pCurrentMovePosition"), 1);
  // With a reference in place, the null motion is the only thing left to fail in the next call.
  Reference(QORMathPoint(0, 0, 0));
  EXPECT_TRUE(trs->GetTransformation(nullptr, line, skip).IsIdentity());
  EXPECT_EQ(QORCheckLog::Count("pVueNotification"), 1);
  // Nothing is manipulated: a move step sends nothing.
  const size_t before = client->received.size();
  // The return value is 1 here as well, so it does not tell whether anything moved; the client's
  // unchanged count does.
  EXPECT_EQ(trs->ApplyMoveButtonAction(Motion(Pixel({5, 0, 0})).Get()), 1);
  EXPECT_EQ(client->received.size(), before);
}

TEST_F(QOR3DAppCtlRobotRemoteTest, AMoveStepDrivesTheManipulatedHandleAsIfItWereDragged) {
  // Button 1 in mode 1: the X translation handle.
  ASSERT_NE(trs->GetActionForInteractionCore(QORMouseInteraction_Id(1), 1), nullptr);
  // A remote press has no handle to pass; the X handle chosen by the line above stays the
  // manipulated one.
  trs->OnPress(nullptr, nullptr);
  Reference(QORMathPoint(2, 0, 0));
  // From x = 2 to 5 and then to 6 gives steps of 3 and 1, 4 in all. The offset of 1 in Y is
  // dropped because the handle moves along a line.
  EXPECT_EQ(trs->ApplyMoveButtonAction(Motion(Pixel({5, 1, 0})).Get()), 1);
  EXPECT_EQ(trs->ApplyMoveButtonAction(Motion(Pixel({6, 1, 0})).Get()), 1);
  // The first step announces the beginning of the drag before its own notification, and later
  // steps send only theirs. No end appears, as nothing is released.
  const std::vector<std::string> expected = {"QOR3DAppCtlRobotBaseBeginDrag", "QOR3DAppCtlRobotDrag",
                                             "QOR3DAppCtlRobotDrag"};
  EXPECT_EQ(client->names, expected);
  QORMathPoint origin;
  QORMathVector z, x, y;
  trs->GetPosition(origin, z, x, y);
  EXPECT_NEAR(origin.GetX(), 4.0, 1e-3);
  EXPECT_NEAR(origin.GetY(), 0.0, 1e-6);
}

namespace {
// The robot with the base's remote press at hand, as the mouse-editor wrapper runs it.
class QOR3DAppRemotePressRobot : public QOR3DAppCtlRobot {
 public:
  using QOR3DAppCtlRobot::QOR3DAppCtlRobot;
  using QOR3DAppCtlRobotBase::PressButtonAction;
};
}  // namespace

// Ratios are taken against the press at 10, not against the step before: 20 gives 2, and 5 then
// gives 0.5 rather than 0.25. Unlike a drag of the handle itself, no damping power is applied.
// Crossing the origin holds the ratio at 0.011 instead of letting it turn negative.
TEST_F(QOR3DAppCtlRobotRemoteTest, InScaleModeARemoteDragScalesByTheRatioOfDistancesSinceThePress) {
  QORSmartPtr<QOR3DAppRemotePressRobot> r =
      QORSmartPtr<QOR3DAppRemotePressRobot>::Adopt(new QOR3DAppRemotePressRobot(client.Get()));
  r->SetScaleMode(1);
  r->SetViewpoint(viewpoint);
  r->SetPosition(QORMathPoint(0, 0, 0), QORMathK, QORMathI, QORMathJ);
  // Button 1 in scale mode: the X scale handle.
  ASSERT_NE(r->GetActionForInteractionCore(QORMouseInteraction_Id(1), 1), nullptr);
  ASSERT_EQ(r->GetManipulatedIndex(), QOR3DAppCtlRobot::SX);
  QORSmartPtr<QORPressEvent> press = QORSmartPtr<QORPressEvent>::Adopt(
      new QORPressEvent(viewer->GetMouseDevice(), Pixel(QORMathPoint(10, 0, 0)), 0, 1, 0, 0));
  r->PressButtonAction(press.Get(), nullptr, nullptr, nullptr);
  const struct {
    const char* name;
    QORMathPoint to;
    double ratio;
  } rows[] = {{"twice the distance", {20, 0, 0}, 2.0},
              {"back to half of it", {5, 0, 0}, 0.5},
              {"across the origin", {-5, 0, 0}, 0.011}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Cleared for each row, so the drag found below can only come from this row's move.
    client->received.clear();
    EXPECT_EQ(r->ApplyMoveButtonAction(Motion(Pixel(row.to)).Get()), 1);
    QOR3DAppCtlRobotDrag* drag = nullptr;
    for (const auto& n : client->received)
      if (auto* d = QORSysDynamicCast<QOR3DAppCtlRobotDrag>(n.Get())) drag = d;
    ASSERT_NE(drag, nullptr);
    ASSERT_NE(drag->GetArgs(), nullptr);
    const QORMath3x3Matrix& m = drag->GetArgs()->GetTransformation().GetMatrix();
    EXPECT_NEAR(m.GetElement(0, 0), row.ratio, 1e-3);
    EXPECT_NEAR(m.GetElement(1, 1), 1.0, 1e-12);
    EXPECT_NEAR(r->GetFeedbackValue(), row.ratio, 1e-3);
  }
  // This robot was made by the test and not by the fixture, so the test has it release its
  // dependents itself.
  r->ReleaseDependents();
}
