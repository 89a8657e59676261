// The robot's drag road: notifications from begin to end, relocation and the dock, the mouse warp, the feedback
// value and its accumulation, typed values and external translations, hovering, and a drag through the viewer.
#include "QOR3DAppRobotTest.h"

#include "QOR3DAppCtlRobotMouseEntryLeaveNotif.h"
#include "QOR3DAppCtlRobotMouseOverOrigin.h"
#include "QORMathConstants.h"
#include "QORMathLine.h"
#include "QORMouseDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {
// Fixture for driving the robot's callbacks directly, with two helpers that let the tests speak in
// degrees while transformations take and give radians. Both deal with turns about z, which is the
// axis of the rotation handles added below.
class QOR3DAppCtlRobotBaseDragTest : public QOR3DAppRobotTest {
 protected:
  // Builds a turn about the z axis through the origin, so Turn(40) carries 40 * QORDegreeToRadian
  // radians and leaves the origin in place.
  static QORMathTransformation Turn(double degrees) {
    return QORMathTransformation(degrees * QORDegreeToRadian, QORMathLine(QORMathPoint(0, 0, 0), QORMathVector(0, 0, 1)));
  }
  // Reads back what Turn builds, with its sign. The same turn can be described as an angle about
  // +z or the opposite angle about -z, so the angle is negated when the axis found points down: 30
  // about -z reads as -30. Anything IsRotation declines reads as 0.
  static double AngleOf(const QORMathTransformation& t) {
    double angle = 0;
    QORMathLine line;
    if (!t.IsRotation(angle, line, 0.0)) return 0.0;
    return (line.GetDirection().GetZ() < 0 ? -angle : angle) * QORRadianToDegree;
  }
};
}  // namespace

TEST_F(QOR3DAppCtlRobotBaseDragTest, AFirstButtonDragSendsBeginStepsAndEnd) {
  QORSmartPtr<QORV3DCtlHandleTranslation> h = AddTranslation({1, 0, 0});
  // The press chooses the handle and sends nothing: the first name the client is expected to hold
  // is the begin notification from OnBeginDrag.
  robot->OnPress(h.Get(), Mouse(1).Get());
  EXPECT_EQ(robot->GetManipulatedIndex(), 1);
  robot->OnBeginDrag(h.Get(), Mouse(1).Get());
  EXPECT_TRUE(robot->IsDragging());
  // Each step carries the increment since the step before, not the distance from the press. Steps
  // of 2 and 1 therefore have to add up to a feedback value of 3 and an origin at x = 3.
  robot->HandleTranslate(h.Get(), Step(QORMathTransformation(QORMathVector(2, 0, 0))).Get());
  robot->HandleTranslate(h.Get(), Step(QORMathTransformation(QORMathVector(1, 0, 0))).Get());
  EXPECT_TRUE(robot->HasMoved());
  EXPECT_EQ(robot->GetFeedbackValue(), 3.0);
  EXPECT_EQ(robot->GetOrigin(), QORMathPoint(3, 0, 0));
  robot->OnEndDrag(h.Get(), Mouse(1).Get());
  EXPECT_FALSE(robot->IsDragging());
  // The platform's order is kept here: the drag ends first, then the button is released. HasMoved
  // is checked for false once both have happened.
  robot->OnRelease(h.Get(), Mouse(1).Get());
  EXPECT_FALSE(robot->HasMoved());

  // The whole list is compared, so a missing, extra or misplaced notification fails the test,
  // including one sent by the press or the release.
  const std::vector<std::string> expected = {"QOR3DAppCtlRobotBaseBeginDrag", "QOR3DAppTestRobotDrag",
                                             "QOR3DAppTestRobotDrag", "QOR3DAppCtlRobotBaseEndDrag"};
  EXPECT_EQ(client->names, expected);
  // Clients tell robots apart by the sender, which has to be the robot's internal command for each
  // notification and not the robot itself.
  for (QORCommand* sender : client->senders) EXPECT_EQ(sender, robot->GetInternalCommand());
  auto* begin = QORSysDynamicCast<QOR3DAppCtlRobotBaseBeginDrag>(client->received[0].Get());
  ASSERT_NE(begin, nullptr);
  EXPECT_EQ(begin->GetIsRotation(), 0);
  EXPECT_EQ(begin->GetExternalTranslate(), 0);
  // Index 1 is the first of the two steps, so its vector must be the increment (2, 0, 0) and not
  // the total of 3.
  auto* step = dynamic_cast<QOR3DAppTestRobotDrag*>(client->received[1].Get());
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->GetHandleIndex(), 1);
  ASSERT_NE(step->GetArgs(), nullptr);
  EXPECT_EQ(step->GetArgs()->GetTransformation().GetVector(), QORMathVector(2, 0, 0));
  // Hooks of the robot in the order they ran. The other handles are hidden once before the steps
  // and shown once after them, with one refresh for each step in between. A refresh missing here
  // would mean handles left behind by the moving robot.
  const std::vector<std::string> calls = {"OnPress", "HideNonMovingHandles", "RefreshPositionAndDirections",
                                          "RefreshPositionAndDirections", "ShowNonMovingHandles"};
  EXPECT_EQ(robot->calls, calls);
}

TEST_F(QOR3DAppCtlRobotBaseDragTest, ABeginDragOnARotationHandleSaysSo) {
  // The type of handle decides the flag: the same press and begin on a translation handle report 0
  // in the test above.
  QORSmartPtr<QORV3DCtlHandleRotation> h = AddRotation({0, 0, 1});
  robot->OnPress(h.Get(), Mouse(1).Get());
  robot->OnBeginDrag(h.Get(), Mouse(1).Get());
  ASSERT_EQ(client->received.size(), 1u);
  auto* begin = QORSysDynamicCast<QOR3DAppCtlRobotBaseBeginDrag>(client->received[0].Get());
  ASSERT_NE(begin, nullptr);
  EXPECT_EQ(begin->GetIsRotation(), 1);
}

TEST_F(QOR3DAppCtlRobotBaseDragTest, TheFeedbackAngleStaysWithinAFullTurn) {
  QORSmartPtr<QORV3DCtlHandleRotation> h = AddRotation({0, 0, 1});
  // Angles wrap into the range from 0 up to but not including 360. In the first row 200 + 250 =
  // 450, less 360 gives 90; in the second 10 - 30 = -20, plus 360 gives 340; in the third 180 +
  // 180 = 360 becomes 0.
  const struct {
    const char* name;
    double start;
    std::vector<double> steps;
    double angle;
  } rows[] = {
      {"200 then 250", 0, {200, 250}, 90},
      {"-30 from 10", 10, {-30}, 340},
      {"a full turn", 0, {180, 180}, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    robot->OnPress(h.Get(), Mouse(1).Get());
    // Set after the press, so that nothing the press does to the feedback can replace the row's
    // start value before the first step is added.
    robot->SetFeedbackForTest(row.start, 0, 0);
    for (double s : row.steps) robot->HandleRotate(h.Get(), Step(Turn(s)).Get());
    // The wrapped angle is kept in the first feedback component, and the public value must agree
    // with it. The tolerance allows for the trip from degrees to a transformation and back.
    EXPECT_NEAR(robot->GetFeedbackForTest()[0], row.angle, 1e-9);
    EXPECT_NEAR(robot->GetFeedbackValue(), row.angle, 1e-9);
  }
}

TEST_F(QOR3DAppCtlRobotBaseDragTest, TheMouseWarpDividesStepsWithinItsRange) {
  // The divisor is what a step is expected to be divided by. The first five rows vary the warp
  // alone; the last three keep a warp of 10 and set one condition each that must switch it off, so
  // their divisor is 1.
  const struct {
    const char* name;
    double warp;
    bool step, ghost, external;
    double divisor;
  } rows[] = {
      {"warp 10", 10, false, false, false, 10},
      {"warp 0.5 is clamped to 1", 0.5, false, false, false, 1},
      {"warp 1", 1, false, false, false, 1},
      {"warp 50000 is clamped to 10000", 50000, false, false, false, 10000},
      {"a warp that is no number warps nothing", std::nan(""), false, false, false, 1},
      {"step mode: no warp", 10, true, false, false, 1},
      {"relocation: no warp", 10, false, true, false, 1},
      {"external translation: no warp", 10, false, false, true, 1},
  };
  QORSmartPtr<QORV3DCtlHandleTranslation> h = AddTranslation({1, 0, 0});
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    robot->SetMouseWarp(row.warp);
    // The same robot serves every row, so each row writes the warp and both flags anew; otherwise
    // the step mode of one row would still be on in the next.
    robot->SetStepMode(row.step ? 1 : 0);
    robot->SetGhostFlag(row.ghost ? 1 : 0);
    client->received.clear();
    if (row.external) {
      // The vector (0, 8, 6) has length 10 and a y share of 0.8, which makes both the length and
      // the direction easy to check after the division.
      robot->HandleExternalTranslate(Step(QORMathTransformation(QORMathVector(0, 8, 6))).Get());
    } else {
      robot->HandleTranslate(h.Get(), Step(QORMathTransformation(QORMathVector(0, 8, 6))).Get());
      robot->HandleRotate(h.Get(), Step(Turn(40)).Get());
    }
    // An external row sends a translation and no rotation, so one notification is enough here. The
    // second one is read further down for the other rows.
    ASSERT_GE(client->received.size(), 1u);
    // With the ghost flag on, the same HandleTranslate call sends a relocate notification instead
    // of the robot's own drag, so the arguments have to be fetched from a different type.
    QORV3DManipulationEventArgs* args =
        row.ghost ? QORSysDynamicCast<QOR3DAppCtlRobotBaseRelocate>(client->received[0].Get())->GetArgs()
                  : dynamic_cast<QOR3DAppTestRobotDrag*>(client->received[0].Get())->GetArgs();
    ASSERT_NE(args, nullptr);
    EXPECT_NEAR(args->GetTransformation().GetVector().Norm(), 10.0 / row.divisor, 1e-9);
    // The warp may shorten the vector but not turn it: for warp 10 the vector is (0, 0.8, 0.6), of
    // length 1, and y over the length is still 0.8.
    EXPECT_NEAR(args->GetTransformation().GetVector().GetY() / args->GetTransformation().GetVector().Norm(), 0.8, 1e-9);
    if (!row.external) {
      auto* turn = row.ghost ? QORSysDynamicCast<QOR3DAppCtlRobotBaseRelocate>(client->received[1].Get())->GetArgs()
                             : dynamic_cast<QOR3DAppTestRobotDrag*>(client->received[1].Get())->GetArgs();
      // A rotation keeps its axis and has its angle divided, so 40 degrees with warp 10 arrive as
      // 4.
      EXPECT_NEAR(AngleOf(turn->GetTransformation()), 40.0 / row.divisor, 1e-9);
    }
    // The used warp is the reciprocal of the clamped setting, whether or not it was applied: the
    // step mode row still gives 0.1 although its steps were left whole. NaN needs its own case,
    // since std::clamp would hand it through unchanged.
    EXPECT_EQ(robot->GetUsedMouseWarp(), std::isnan(row.warp) ? 1.0 : 1.0 / std::clamp(row.warp, 1.0, 10000.0));
  }
  // A zero step stays zero.
  robot->SetGhostFlag(0);
  // Relocation and step mode both suppress the warp, so both are turned off to have the identity
  // go through with a warp of 10 in force.
  robot->SetStepMode(0);
  robot->SetMouseWarp(10);
  QORV3DManipulationEventArgs* out = nullptr;
  robot->ComputeManipulationEventArgs(QOR3DAppCtlRobotBase::Translation, Step(QORMathTransformation()).Get(), out);
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(out->GetTransformation().IsIdentity());
  // The arguments come back through a raw pointer holding a reference that belongs to the caller,
  // so it is given back here.
  out->Release();
}

TEST_F(QOR3DAppCtlRobotBaseDragTest, TheFeedbackValueReadsAlongTheHandleRounded) {
  // For a translation the value is the feedback vector projected on the handle's direction: (3, 4,
  // 0) along (0, -1, 0) gives -4. It is then rounded to three decimals, with halves going towards
  // plus infinity, so 1.2345 becomes 1.235 but -1.2345 becomes -1.234. For a rotation the first
  // component is the angle in degrees.
  const struct {
    const char* name;
    QORMathTransformation unit;
    double x, y, z;
    double value;
  } rows[] = {
      {"along x", QORMathTransformation(QORMathVector(1, 0, 0)), 3, 4, 0, 3},
      {"along -y", QORMathTransformation(QORMathVector(0, -1, 0)), 3, 4, 0, -4},
      {"rounded down", QORMathTransformation(QORMathVector(1, 0, 0)), 1.23449, 0, 0, 1.234},
      {"halfway rounds up", QORMathTransformation(QORMathVector(1, 0, 0)), 1.2345, 0, 0, 1.235},
      {"negative halfway rounds up", QORMathTransformation(QORMathVector(1, 0, 0)), -1.2345, 0, 0, -1.234},
      {"rotation: the angle", Turn(1), 12.5, 0, 0, 12.5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    robot->SetBasicTransformationForTest(row.unit);
    robot->SetFeedbackForTest(row.x, row.y, row.z);
    // The tolerance is far below the third decimal, so an unrounded 1.23449 would not pass for
    // 1.234.
    EXPECT_NEAR(robot->GetFeedbackValue(), row.value, 1e-12);
  }
  // In scale mode the factor itself.
  robot->SetBasicTransformationForTest(QORMathTransformation(QORMathVector(1, 0, 0)));
  // The factor sits in the first component; the 7s in the other two must not enter the value.
  robot->SetFeedbackForTest(2.5, 7, 7);
  robot->SetScaleMode(1);
  EXPECT_EQ(robot->GetFeedbackValue(), 2.5);
}

TEST_F(QOR3DAppCtlRobotBaseDragTest, ATypedValueIsOneManipulationOutsideADragAndAStepDuringOne) {
  QORSmartPtr<QORV3DCtlHandleTranslation> h = AddTranslation({0, 1, 0});
  // A typed value needs a chosen handle to act along. This press picks the y handle, which is why
  // 7.5 ends up in the origin's y below.
  robot->OnPress(h.Get(), Mouse(1).Get());
  robot->SetMouseWarp(10);  // never applied to a typed value
  // Zero, NaN and infinity are ignored altogether: not even a begin and an end go out, and the
  // origin stays where it was.
  robot->SetFeedbackValue(0.0);
  robot->SetFeedbackValue(std::nan(""));
  robot->SetFeedbackValue(HUGE_VAL);
  EXPECT_TRUE(client->names.empty());
  EXPECT_EQ(robot->GetOrigin(), QORMathPoint(0, 0, 0));
  // Outside a drag the robot wraps the value in its own begin and end. The origin must move by the
  // full 7.5 and not by 0.75, although the warp is 10.
  robot->SetFeedbackValue(7.5);
  const std::vector<std::string> once = {"QOR3DAppCtlRobotBaseBeginDrag", "QOR3DAppTestRobotDrag",
                                         "QOR3DAppCtlRobotBaseEndDrag"};
  EXPECT_EQ(client->names, once);
  EXPECT_EQ(robot->GetFeedbackValue(), 7.5);
  EXPECT_EQ(robot->GetOrigin(), QORMathPoint(0, 7.5, 0));
  EXPECT_FALSE(robot->IsDragging());
  auto* step = dynamic_cast<QOR3DAppTestRobotDrag*>(client->received[1].Get());
  ASSERT_NE(step, nullptr);
  // The step looks to the client like one made with the mouse: it carries the translate event and
  // the first button, though no mouse step took place.
  EXPECT_EQ(step->GetArgs()->GetEvent(), QORV3DCtlHandleTranslation::Translate());
  EXPECT_EQ(step->GetArgs()->GetPressedButton(), 1);

  // During a manipulation flagged as dragging, only the step.
  client->names.clear();
  // The explicit begin and end send their own notifications, so the value in between must add just
  // its step.
  robot->SetBeginFeedbackManipulation(true);
  robot->SetFeedbackValue(5.0);
  robot->SetEndFeedbackManipulation();
  // The same three names as before. If the value had brought its own begin and end as well, there
  // would be five.
  EXPECT_EQ(client->names, once);
  // The value reads 5 and not 12.5, so the 7.5 of the previous manipulation is not carried over.
  EXPECT_EQ(robot->GetFeedbackValue(), 5.0);

  // A rotation handle: degrees about its axis.
  QORSmartPtr<QORV3DCtlHandleRotation> r = AddRotation({0, 0, 1});
  robot->OnPress(r.Get(), Mouse(1).Get());
  // Emptied so that index 1 below is the step of this manipulation, between its begin and its end.
  client->received.clear();
  robot->SetFeedbackValue(30.0);
  EXPECT_NEAR(robot->GetFeedbackValue(), 30.0, 1e-9);
  ASSERT_EQ(client->received.size(), 3u);
  auto* turn = dynamic_cast<QOR3DAppTestRobotDrag*>(client->received[1].Get());
  ASSERT_NE(turn, nullptr);
  // The typed 30 is taken as degrees and turned into a rotation about the handle's axis, again
  // without the warp, which would have left 3.
  EXPECT_NEAR(AngleOf(turn->GetArgs()->GetTransformation()), 30.0, 1e-9);
}

TEST_F(QOR3DAppCtlRobotBaseDragTest, ASecondButtonDragRelocatesAndLeavesRelocationOff) {
  QORSmartPtr<QORV3DCtlHandleTranslation> h = AddTranslation({1, 0, 0});
  robot->SetMouseWarp(10);
  robot->OnPress(h.Get(), Mouse(2).Get());
  // The second button raises the ghost flag for the length of this drag. Relocation does not count
  // as dragging, so IsDragging stays false while the flag is 1.
  robot->OnBeginDrag(h.Get(), Mouse(2).Get());
  EXPECT_EQ(robot->GetGhostFlag(), 1);
  EXPECT_FALSE(robot->IsDragging());
  robot->HandleTranslate(h.Get(), Step(QORMathTransformation(QORMathVector(4, 0, 0)), QORV3DCtlHandle::Drag(), 2).Get());
  robot->OnEndDrag(h.Get(), Mouse(2).Get());
  // The flag was raised by the drag itself and goes down with it, unlike a flag switched on by a
  // click on the dock.
  EXPECT_EQ(robot->GetGhostFlag(), 0);
  const std::vector<std::string> expected = {"QOR3DAppCtlRobotBaseBeginRelocate", "QOR3DAppCtlRobotBaseRelocate",
                                             "QOR3DAppCtlRobotBaseEndRelocate"};
  EXPECT_EQ(client->names, expected);
  auto* step = QORSysDynamicCast<QOR3DAppCtlRobotBaseRelocate>(client->received[1].Get());
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->GetArgs()->GetTransformation().GetVector(), QORMathVector(4, 0, 0));  // no warp
  EXPECT_EQ(step->GetHandleIndex(), 1);
  EXPECT_FALSE(step->GetRelocateOnSelected());  // the dock was not pressed with the second button
}

TEST_F(QOR3DAppCtlRobotBaseDragTest, AFirstButtonClickOnTheDockTogglesRelocation) {
  QORSmartPtr<QORV3DCtlHandleTranslation> h = AddTranslation({1, 0, 0});
  // The dock is an ordinary translation handle here; what makes it the dock is that it is passed
  // to the dock callbacks.
  QORSmartPtr<QORV3DCtlHandleTranslation> dock = AddTranslation({0, 0, 1});
  robot->OnDockPress(dock.Get(), Mouse(1).Get());
  // The toggle takes a press and a release with the first button and no drag between them.
  robot->OnDockRelease(dock.Get(), Mouse(1).Get());
  EXPECT_EQ(robot->GetGhostFlag(), 1);
  // Following drags relocate, and the flag stays on after them.
  robot->OnPress(h.Get(), Mouse(1).Get());
  // This is a first-button drag, which would normally send the drag notifications. The ghost flag
  // left on by the dock turns it into a relocation.
  robot->OnBeginDrag(h.Get(), Mouse(1).Get());
  robot->HandleTranslate(h.Get(), Step(QORMathTransformation(QORMathVector(1, 0, 0))).Get());
  robot->OnEndDrag(h.Get(), Mouse(1).Get());
  EXPECT_EQ(robot->GetGhostFlag(), 1);
  // A second-button click on the dock changes nothing; a first-button one switches it off.
  robot->OnDockPress(dock.Get(), Mouse(2).Get());
  robot->OnDockRelease(dock.Get(), Mouse(2).Get());
  EXPECT_EQ(robot->GetGhostFlag(), 1);
  robot->OnDockPress(dock.Get(), Mouse(1).Get());
  robot->OnDockRelease(dock.Get(), Mouse(1).Get());
  EXPECT_EQ(robot->GetGhostFlag(), 0);
  // These three come from the drag on the x handle. The three clicks on the dock send nothing to
  // the client.
  const std::vector<std::string> expected = {"QOR3DAppCtlRobotBaseBeginRelocate", "QOR3DAppCtlRobotBaseRelocate",
                                             "QOR3DAppCtlRobotBaseEndRelocate"};
  EXPECT_EQ(client->names, expected);
  // A dock drag with the second button relocates and says so for handle-drag steps.
  client->names.clear();
  client->received.clear();
  robot->OnDockPress(dock.Get(), Mouse(2).Get());
  robot->OnBeginDockDrag(dock.Get(), Mouse(2).Get());
  EXPECT_EQ(robot->GetGhostFlag(), 1);
  // The arguments say which event and button made the step; the event is what separates the two
  // checks that follow, since the dock stays pressed with the second button for both.
  auto dragStep = Step(QORMathTransformation(QORMathVector(1, 0, 0)), QORV3DCtlHandle::Drag(), 2);
  EXPECT_TRUE(robot->IsRelocateOnSelected(dragStep.Get()));
  EXPECT_FALSE(robot->IsRelocateOnSelected(Step(QORMathTransformation(), QORV3DCtlHandle::Press(), 2).Get()));
  robot->OnEndDockDrag(dock.Get(), Mouse(2).Get());
  EXPECT_EQ(robot->GetGhostFlag(), 0);
  // No step was handed to the robot between begin and end, since dragStep was used for the query
  // alone, so there is no relocate notification in the middle.
  const std::vector<std::string> dockDrag = {"QOR3DAppCtlRobotBaseBeginRelocate", "QOR3DAppCtlRobotBaseEndRelocate"};
  EXPECT_EQ(client->names, dockDrag);
}

TEST_F(QOR3DAppCtlRobotBaseDragTest, ADockDoubleClickSendsAnIdentityStepThenResetsThePress) {
  QORSmartPtr<QORV3DCtlHandleTranslation> dock = AddTranslation({0, 0, 1});
  // The index is set by hand because no press comes before the double click in this test.
  robot->SetManipulatedIndexForTest(1);
  robot->OnDockDoubleClick(dock.Get(), nullptr);
  // One lone step, without a begin or an end around it. Its identity transformation informs the
  // client and moves nothing.
  ASSERT_EQ(client->names, std::vector<std::string>{"QOR3DAppTestRobotDrag"});
  auto* step = dynamic_cast<QOR3DAppTestRobotDrag*>(client->received[0].Get());
  EXPECT_TRUE(step->GetArgs()->GetTransformation().IsIdentity());
  EXPECT_EQ(step->GetArgs()->GetEvent(), QORV3DCtlHandleTranslation::Translate());
  // The reset goes through OnPress, and it has to be the last hook called, after the step has been
  // sent.
  EXPECT_EQ(robot->calls.back(), "OnPress");
}

TEST_F(QOR3DAppCtlRobotBaseDragTest, ExternalTranslationsAreFlagged) {
  // No handle and no mouse are involved, so the flag on the notification is how a client can tell
  // this begin and end from those of a handle drag.
  robot->HandleBeginExternalTranslate();
  robot->HandleEndExternalTranslate();
  ASSERT_EQ(client->received.size(), 2u);
  EXPECT_EQ(QORSysDynamicCast<QOR3DAppCtlRobotBaseBeginDrag>(client->received[0].Get())->GetExternalTranslate(), 1);
  EXPECT_EQ(QORSysDynamicCast<QOR3DAppCtlRobotBaseEndDrag>(client->received[1].Get())->GetExternalTranslate(), 1);
  // While relocating, the relocate ones, unflagged.
  robot->SetGhostFlag(1);
  // The names are emptied and compared again; the received notifications are left to grow, as they
  // are not read after this point.
  client->names.clear();
  robot->HandleBeginExternalTranslate();
  robot->HandleEndExternalTranslate();
  const std::vector<std::string> expected = {"QOR3DAppCtlRobotBaseBeginRelocate", "QOR3DAppCtlRobotBaseEndRelocate"};
  EXPECT_EQ(client->names, expected);
}

TEST_F(QOR3DAppCtlRobotBaseDragTest, HoveringSendsEntryAndLeaveUnlessAxesAreOff) {
  QORSmartPtr<QORV3DCtlHandleTranslation> h = AddTranslation({1, 0, 0});
  robot->OnMouseEntryLeave(h.Get(), Mouse(0, QORV3DCtlHandle::Entry()).Get());
  robot->OnMouseEntryLeave(h.Get(), Mouse(0, QORV3DCtlHandle::Leave()).Get());
  // A press is neither an entry nor a leave: it sends no notification, but it still reaches
  // ManageEntryLeave. Of the six calls, four therefore send something and five are recorded as
  // hook calls.
  robot->OnMouseEntryLeave(h.Get(), Mouse(0, QORV3DCtlHandle::Press()).Get());
  robot->OnMouseOverOrigin(h.Get(), Mouse(0, QORV3DCtlHandle::Entry()).Get());
  robot->OnMouseOverOrigin(h.Get(), Mouse(0, QORV3DCtlHandle::Leave()).Get());
  robot->OnMouseOverOrigin(h.Get(), Mouse(0).Get());  // no event: nothing
  ASSERT_EQ(client->received.size(), 4u);
  EXPECT_EQ(QORSysDynamicCast<QOR3DAppCtlRobotMouseEntryLeaveNotif>(client->received[0].Get())->GetEntry(), 1);
  EXPECT_EQ(QORSysDynamicCast<QOR3DAppCtlRobotMouseEntryLeaveNotif>(client->received[1].Get())->GetEntry(), 0);
  EXPECT_EQ(QORSysDynamicCast<QOR3DAppCtlRobotMouseOverOrigin>(client->received[2].Get())->GetIsOver(), 1);
  EXPECT_EQ(QORSysDynamicCast<QOR3DAppCtlRobotMouseOverOrigin>(client->received[3].Get())->GetIsOver(), 0);
  EXPECT_EQ(robot->calls.size(), 5u);  // ManageEntryLeave for each but the one without event
  // With this value hovering is ignored before anything happens: the received count stays at the 4
  // from above and ManageEntryLeave is not called.
  robot->SetDynamicAxis(2);
  robot->calls.clear();
  robot->OnMouseEntryLeave(h.Get(), Mouse(0, QORV3DCtlHandle::Entry()).Get());
  robot->OnMouseOverOrigin(h.Get(), Mouse(0, QORV3DCtlHandle::Entry()).Get());
  EXPECT_EQ(client->received.size(), 4u);
  EXPECT_TRUE(robot->calls.empty());
}

TEST_F(QOR3DAppCtlRobotBaseDragTest, AHandleDraggedInTheViewerMovesTheRobotAndReachesTheClient) {
  // Looking down -z at the origin, the x axis to the right.
  viewer->GetMain3DViewpoint()->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  robot->SetViewpoint(viewer->GetMain3DViewpoint());
  QORSmartPtr<QORV3DCtlHandleTranslation> h = AddTranslation({1, 0, 0});
  // Projects a model point to the pixel where the viewer shows it, so the mouse positions follow
  // from the viewpoint instead of being fixed numbers. The 400 and 300 are the viewer's size in
  // pixels and have to match it.
  auto pixel = [this](const QORMathPoint& p) {
    QORMathPoint2Df px;
    viewer->GetMain3DViewpoint()->ComputePixelFromModel(p, px, 400, 300, viewer->GetMMInSupportUnit(), 1.0f);
    return px;
  };
  // The target lies 2 off the axis on purpose. The handle moves along x, so x must follow to 6
  // while y stays at 0.
  const QORMathPoint2Df from = pixel(QORMathPoint(0, 0, 0)), to = pixel(QORMathPoint(6, 2, 0));
  // Passed to the session as the thing under the pointer for the press, the moves and the release.
  QORManipulator* m = h->GetManipulator();
  EXPECT_EQ(session->PressMouse(from.GetX(), from.GetY(), QORMouseDevice::LeftButton, 0, m), 1);
  // The move is split into three steps, which gives five notifications in all: a begin, three
  // drags and an end.
  EXPECT_EQ(session->DragMouse(to.GetX(), to.GetY(), 3, 0, m), 3);
  EXPECT_EQ(session->ReleaseMouse(to.GetX(), to.GetY(), QORMouseDevice::LeftButton, 0, m), 1);
  ASSERT_EQ(client->names.size(), 5u);
  EXPECT_EQ(client->names.front(), "QOR3DAppCtlRobotBaseBeginDrag");
  EXPECT_EQ(client->names[1], "QOR3DAppTestRobotDrag");
  EXPECT_EQ(client->names.back(), "QOR3DAppCtlRobotBaseEndDrag");
  // The way to x leads through pixel coordinates and back, hence the wider tolerance; y is held by
  // the handle's axis and has to stay at 0 much more closely.
  EXPECT_NEAR(robot->GetOrigin().GetX(), 6.0, 1e-3);
  EXPECT_NEAR(robot->GetOrigin().GetY(), 0.0, 1e-9);
  EXPECT_NEAR(robot->GetFeedbackValue(), 6.0, 1e-3);
  EXPECT_FALSE(robot->IsDragging());
  // The session's release runs both the end of the drag and the release of the robot, so the flags
  // are clear without a direct call.
  EXPECT_FALSE(robot->HasMoved());
}
