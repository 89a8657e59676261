// The torque handle: its parts in the interactive set, its client setters, the drags of its arrows and second point,
// the reversal, the notifications its father receives and its end.
#include "QOR3DAppTorqueHandleManipulator.h"

#include "QOR3DAppSessionTest.h"
#include "QOR3DAppPointRep.h"
#include "QOR3DAppTorqueHandleTestSupport.h"
#include "QOR3DAppColorFactory.h"
#include "QOR3DAppColorManager.h"
#include "QOR3DArcCircleRep.h"
#include "QOR3DLineGP.h"
#include "QOR3DViewpoint.h"
#include "QORCleaner.h"
#include "QORMathConstants.h"
#include "QORVar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drives a torque handle through its setters and through the manipulators of its parts, and checks
// what the user would see and what the father is told. Most drag tests follow one path: Make
// builds the handle, the radius and modes are set, a part's manipulator is found from the editor,
// and BeginManipulate, Translate or Rotate, and EndManipulate run in that order. The results are
// read from the handle's axis and radius, from the drawn parts and from the father's record of
// notifications. Further tests end the handle in different orders and check that its element,
// manipulators and notifications go with it.
typedef QOR3DAppTorqueHandleManipulator H;

// Adds the construction of the handle and a measure of its drawn lever; the session, the father,
// the handle pointer, Parts and End are inherited.
class QOR3DAppTorqueHandleManipulatorTest : public QOR3DAppTorqueHandleSessionTest {
 protected:
  H* Make(bool parts = true) {
    handle = new H(father.Get(), QORString("Handle"), parts);
    return handle;
  }
  // Measures along x because the lever is drawn in the handle's own coordinates, so the result
  // does not depend on how the handle is turned. The value is signed, and -1 also stands for a
  // lever that is absent or does not start with a line, so it suits checks that expect zero or
  // more.
  static double LeverLength(QOR3DCustomRep* lever) {
    auto* line = lever ? dynamic_cast<QOR3DLineGP*>(lever->GetGP(0)) : nullptr;
    return line ? line->GetPoint(1).GetX() - line->GetPoint(0).GetX() : -1.0;
  }
};

TEST_F(QOR3DAppTorqueHandleManipulatorTest, BuildsItsPartsInTheInteractiveSetAtRest) {
  Make();
  handle->SetRadius(20.0, true);
  ASSERT_EQ(session->GetEditor()->GetISO()->GetSize(), 1);
  QOR3DAppTorqueHandleParts p = Parts();
  ASSERT_NE(p.root, nullptr);
  EXPECT_EQ(p.childCount, 11);
  EXPECT_TRUE(p.lever->IsAKindOf("QOR3DAppTorqueHandleCustomRep"));
  EXPECT_EQ(p.lever->GetGPSize(), 2);
  EXPECT_DOUBLE_EQ(LeverLength(p.lever), 20.0);
  // The second line of the lever carries the part colour over the flags the drawing relies on.
  EXPECT_EQ(p.lever->GetGPAttributes(0).GetAttributeWord(), 0xFF044400u);
  EXPECT_EQ(p.lever->GetGPAttributes(1).GetAttributeWord(), 0xFF042401u);
  // At rest: second point shown and pickable, arrows and feedback hidden, no reverse point.
  EXPECT_TRUE(p.secondPoint->IsShown());
  EXPECT_TRUE(p.secondPoint->IsPickable());
  EXPECT_FALSE(p.transArrow->IsShown());
  EXPECT_FALSE(p.rotArrow->IsShown());
  EXPECT_FALSE(p.railArrow->IsShown());
  EXPECT_FALSE(p.reversePoint->IsShown());
  EXPECT_FALSE(p.railCircle->IsShown());
  // The second point sits at (radius, 0, 0) in the handle's own coordinates.
  auto* point = QORSysDynamicCast<QOR3DAppPointRep>(p.secondPoint->GetChild(0));
  ASSERT_NE(point, nullptr);
  EXPECT_FLOAT_EQ(point->GetCoord().GetX(), 20.0f);
  // Each part has its manipulator.
  for (QORRep* rep : {static_cast<QORRep*>(p.secondPoint), static_cast<QORRep*>(p.reversePoint),
                      static_cast<QORRep*>(p.transArrow), static_cast<QORRep*>(p.rotArrow)})
    EXPECT_NE(QOR3DAppTorqueHandleParts::ManipulatorOf(rep), nullptr);
}

TEST_F(QOR3DAppTorqueHandleManipulatorTest, WithoutPartsOnlyTheLeverExistsAndPartSettersDoNothing) {
  Make(false);
  handle->SetRadius(5.0, true);
  // These calls address parts that were not built. They have to pass without creating any, which
  // the child count of 1 confirms.
  handle->SetReversePointVisibility(1);
  handle->SetTransArrowVisibility(0);
  handle->SetRotArrowVisibility(0);
  QOR3DAppTorqueHandleParts p = Parts();
  ASSERT_NE(p.root, nullptr);
  EXPECT_EQ(p.childCount, 1);
  EXPECT_DOUBLE_EQ(LeverLength(p.lever), 5.0);
}

TEST_F(QOR3DAppTorqueHandleManipulatorTest, SettersKeepTheirRanges) {
  Make();
  struct Row {
    const char* name;
    int range;
    double given;
    double stored;
  } rows[] = {{"negative refused in range 0", 0, -2.0, 0.0}, {"negative kept in range 1", 1, -2.0, -2.0},
              {"positive in range 0", 0, 3.0, 3.0}};
  // One handle serves all the rows, so the last row enters range 0 while the radius is still the
  // -2 of the row before, and then stores 3.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    handle->SetRadiusValueRange(H::RadiusValueRange(row.range));
    handle->SetRadius(row.given, true);
    EXPECT_DOUBLE_EQ(handle->GetRadius(), row.stored);
  }
  handle->SetRadiusValueRange(H::RadiusValueRange(1));
  handle->SetRadius(-2.0, true);
  // Narrowing the range acts on the radius already stored: -2 is not allowed in range 0, so it
  // becomes 0 and the lever is redrawn with no length.
  handle->SetRadiusValueRange(H::RadiusValueRange(0));
  EXPECT_DOUBLE_EQ(handle->GetRadius(), 0.0);
  EXPECT_DOUBLE_EQ(LeverLength(Parts().lever), 0.0);

  // Both values lie just outside the modes 1 to 3, and the handle reports mode 3 after either of
  // them.
  for (int mode : {0, 4}) {
    handle->SetRotationMode(H::RotationMode(mode));
    EXPECT_EQ(handle->GetRotationMode(), 3) << mode;
  }
  handle->SetRotationMode(H::RotationMode(1));
  EXPECT_EQ(handle->GetRotationMode(), 1);
  // The warp divides a drag step, so zero cannot be used and the 1.0 in force stays.
  handle->SetWarpValue(0.0);
  EXPECT_DOUBLE_EQ(handle->GetWarpValue(), 1.0);
  handle->SetWarpValue(0.5);
  EXPECT_DOUBLE_EQ(handle->GetWarpValue(), 0.5);
  // A sign other than 1 or -1 is refused: 2 leaves the sign at 1.
  handle->SetLengthSign(2);
  EXPECT_EQ(handle->GetLengthSign(), 1);
  handle->SetLengthSign(-1);
  EXPECT_EQ(handle->GetLengthSign(), -1);
}

TEST_F(QOR3DAppTorqueHandleManipulatorTest, TranslationArrowDragLengthensTheLeverSlowedByTheWarp) {
  Make();
  handle->SetRadius(10.0, true);
  QOR3DAppTorqueHandleParts p = Parts();
  QOR3DManipulator* second = QOR3DAppTorqueHandleParts::ManipulatorOf(p.secondPoint);
  QOR3DManipulator* arrow = QOR3DAppTorqueHandleParts::ManipulatorOf(p.transArrow);
  ASSERT_TRUE(second && arrow);
  // At rest the arrows are hidden, so a user reaches them by way of the second point.
  second->Preactivate();  // the pointer over the second point reveals both arrows
  EXPECT_TRUE(p.transArrow->IsShown());
  EXPECT_TRUE(p.rotArrow->IsShown());
  second->EndPreactivate();
  EXPECT_FALSE(p.transArrow->IsShown());

  arrow->Preactivate();
  arrow->BeginManipulate();
  EXPECT_FALSE(p.transArrow->IsShown());  // replaced by its feedback, the rail arrow
  EXPECT_TRUE(p.railArrow->IsShown());
  // The lever lies along x, so 3 of this step counts and the 5 along y is dropped: 10 + 3 = 13.
  arrow->Translate(QORMathVector(3.0, 5.0, 0.0));  // only the part along the lever moves it
  EXPECT_DOUBLE_EQ(handle->GetRadius(), 13.0);
  // A warp changed in the middle of a drag applies from the next step and leaves the length
  // already gained alone: 8 / 4 = 2, and 13 + 2 = 15.
  handle->SetWarpValue(4.0);
  arrow->Translate(QORMathVector(8.0, 0.0, 0.0));
  EXPECT_DOUBLE_EQ(handle->GetRadius(), 15.0);
  arrow->EndManipulate();
  EXPECT_FALSE(p.railArrow->IsShown());
  EXPECT_DOUBLE_EQ(LeverLength(p.lever), 15.0);

  ASSERT_EQ(father->Kinds(), (std::vector<std::string>{
                                 "QOR3DAppTorqueHandleBeginManipulateNotif", "QOR3DAppTorqueHandleManipulateNotif",
                                 "QOR3DAppTorqueHandleManipulateNotif", "QOR3DAppTorqueHandleEndManipulateNotif"}));
  for (const auto& r : father->received) EXPECT_EQ(r.sending, 1) << r.kind;
  // The record holds the radius as it was when the notification arrived, 13 and not the final 15,
  // so the handle updates its radius before it notifies the father.
  EXPECT_DOUBLE_EQ(father->received[1].radius, 13.0);
  // The same kept objects are sent every time.
  EXPECT_EQ(father->received[1].object, father->received[2].object);
  // Since one object serves every step, a father that needs the values of a step has to read them
  // while it handles the notification.
  EXPECT_EQ(father->received[1].object, handle->GetManipulatorMovedNotif());
}

TEST_F(QOR3DAppTorqueHandleManipulatorTest, SecondPointDragClassifiedAsRotationKeepsTheRadius) {
  Make();
  handle->SetRadius(10.0, true);
  handle->SetRotationMode(H::RotationMode(1));  // about the third direction, z
  // With this constraint on, the first step decides whether the drag is a rotation, and that
  // decision holds until the drag ends.
  handle->SetConstraintMode(1);
  QOR3DManipulator* second = QOR3DAppTorqueHandleParts::ManipulatorOf(Parts().secondPoint);
  ASSERT_NE(second, nullptr);
  second->BeginManipulate();
  // The point goes to (10, 10), which is 45 degrees from the lever. The lever takes that direction
  // but keeps its length of 10 instead of growing to 14.14.
  second->Translate(QORMathVector(0.0, 10.0, 0.0));  // a quarter of a lever sideways: a rotation
  second->Translate(QORMathVector(-3.0, 0.0, 0.0));  // later steps never change the radius
  second->EndManipulate();
  EXPECT_DOUBLE_EQ(handle->GetRadius(), 10.0);
  const QORMathVector first = handle->GetRepAxis().GetFirstDirection();
  // The first step turns the lever by 45 degrees; the second, seen from the turned lever, pulls the
  // second point back and sideways by 3 cos 45 each and turns it further.
  const double back = 3.0 * std::cos(QORPI / 4.0);
  // With numbers, back is 2.121, so the second turn is atan2(2.121, 7.879), about 15.07 degrees,
  // and the lever ends near 60.07 degrees. World coordinates agree: the tip at (7.071, 7.071)
  // moves to (4.071, 7.071), which lies in the same direction.
  EXPECT_NEAR(std::atan2(first.GetY(), first.GetX()), QORPI / 4.0 + std::atan2(back, 10.0 - back), 1e-9);
  ASSERT_EQ(father->received.size(), 4u);
  // The begin and end of a second point drag carry 4 even when the steps between them are
  // classified as rotation and carry 2.
  EXPECT_EQ(father->received[0].sending, 4);
  EXPECT_EQ(father->received[1].sending, 2);
  EXPECT_EQ(father->received[2].sending, 2);
  EXPECT_EQ(father->received[3].sending, 4);
}

// In the first row 8 / 4 = 2 lengthens the lever to 12. In the second the 2 along the lever gives
// 12 and the 3 across it turns the lever without adding length; the plain distance to the moved
// point would be 12.37. The second row also shows that mode 2 ignores the constraint, since its
// step still carries 4.
TEST_F(QOR3DAppTorqueHandleManipulatorTest, SecondPointStepsWithoutClassification) {
  struct Row {
    const char* name;
    int mode;
    unsigned char constraint;
    double warp;
    QORMathVector step;
    double radius;
    bool turned;
    int sending;
  } rows[] = {
      {"along the lever, slowed by a warp of 4", 1, 0, 4.0, QORMathVector(8, 0, 0), 12.0, false, 4},
      {"sight mode stays unclassified", 2, 1, 1.0, QORMathVector(2, 3, 0), 12.0, true, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The father outlives the handle of each row, so its record is emptied before the next handle
    // is built.
    father->received.clear();
    Make();
    handle->SetRadius(10.0, true);
    handle->SetRotationMode(H::RotationMode(row.mode));
    handle->SetConstraintMode(row.constraint);
    handle->SetWarpValue(row.warp);
    QOR3DManipulator* second = QOR3DAppTorqueHandleParts::ManipulatorOf(Parts().secondPoint);
    ASSERT_NE(second, nullptr);
    second->BeginManipulate();
    second->Translate(row.step);
    EXPECT_DOUBLE_EQ(handle->GetRadius(), row.radius);
    // The lever starts along x, so a y part in its direction means that it has turned.
    EXPECT_EQ(std::fabs(handle->GetRepAxis().GetFirstDirection().GetY()) > 1e-9, row.turned);
    second->EndManipulate();
    ASSERT_EQ(father->received.size(), 3u);
    EXPECT_EQ(father->received[1].sending, row.sending);
    End();
  }
}

TEST_F(QOR3DAppTorqueHandleManipulatorTest, SecondPointPastTheOriginFollowsTheRadiusRange) {
  struct Row {
    int range;
    double expected;
  } rows[] = {{1, -5.0}, {0, 5.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.range);
    Make();
    handle->SetRadiusValueRange(H::RadiusValueRange(row.range));
    handle->SetRadius(10.0, true);
    QOR3DManipulator* second = QOR3DAppTorqueHandleParts::ManipulatorOf(Parts().secondPoint);
    ASSERT_NE(second, nullptr);
    second->BeginManipulate();
    // The step runs 5 past the origin: 10 - 15 = -5. Range 1 keeps the sign, while range 0 has to
    // stay at zero or above and ends at 5.
    second->Translate(QORMathVector(-15.0, 0.0, 0.0));
    second->EndManipulate();
    EXPECT_DOUBLE_EQ(handle->GetRadius(), row.expected);
    End();
  }
}

TEST_F(QOR3DAppTorqueHandleManipulatorTest, ReversePointFlipsTheAxisAndSendsTheReverseNotification) {
  Make();
  handle->SetRadius(7.0, true);
  handle->SetReversePointVisibility(1);
  QOR3DAppTorqueHandleParts p = Parts();
  EXPECT_TRUE(p.reversePoint->IsShown());
  auto* reverse = QORSysDynamicCast<QOR3DAppPointRep>(p.reversePoint->GetChild(0));
  ASSERT_NE(reverse, nullptr);
  EXPECT_LT(reverse->GetCoord().GetX(), 0.0f);  // behind the origin
  // A click is enough here: Activate reverses the handle without a drag, so the father gets a
  // single notification with no begin or end around it.
  QOR3DAppTorqueHandleParts::ManipulatorOf(p.reversePoint)->Activate();
  ASSERT_EQ(father->Kinds(), std::vector<std::string>{"QOR3DAppTorqueHandleReverseNotif"});
  EXPECT_EQ(father->received[0].sending, 0);
  EXPECT_DOUBLE_EQ(handle->GetRadius(), 7.0);
  const QORMathAxis& axis = handle->GetRepAxis();
  // The first and second directions change sign and the third stays, which is a half turn about
  // the third. Flipping the first alone would leave a left-handed axis.
  EXPECT_DOUBLE_EQ(axis.GetFirstDirection().GetX(), -1.0);
  EXPECT_DOUBLE_EQ(axis.GetSecondDirection().GetY(), -1.0);
  EXPECT_DOUBLE_EQ(axis.GetThirdDirection().GetZ(), 1.0);
  EXPECT_EQ(father->received[0].object, handle->GetReverseNotif());
}

TEST_F(QOR3DAppTorqueHandleManipulatorTest, RotationArrowTurnsTheAxisAboutTheRotationAxis) {
  Make();
  handle->SetRadius(10.0, true);
  handle->SetRotationMode(H::RotationMode(1));
  QOR3DManipulator* rot = QOR3DAppTorqueHandleParts::ManipulatorOf(Parts().rotArrow);
  ASSERT_NE(rot, nullptr);
  // The warp divides angles as it divides lengths: pi / 2 becomes pi / 4, and the first direction
  // turns from x to about (0.707, 0.707, 0).
  handle->SetWarpValue(2.0);
  rot->BeginManipulate();
  rot->Rotate(QORPI / 2.0);  // slowed to a quarter of pi
  rot->EndManipulate();
  const QORMathVector first = handle->GetRepAxis().GetFirstDirection();
  EXPECT_NEAR(first.GetX(), std::cos(QORPI / 4.0), 1e-9);
  EXPECT_NEAR(first.GetY(), std::sin(QORPI / 4.0), 1e-9);
  ASSERT_EQ(father->received.size(), 3u);
  EXPECT_EQ(father->received[1].sending, 2);
}

TEST_F(QOR3DAppTorqueHandleManipulatorTest, HiddenArrowsHideTheSecondPoint) {
  Make();
  handle->SetTransArrowVisibility(0);
  handle->SetRotArrowVisibility(0);
  QOR3DAppTorqueHandleParts p = Parts();
  // With both arrows switched off the second point is hidden too, and it must also stop being
  // pickable so that an unseen point cannot be grabbed.
  EXPECT_FALSE(p.secondPoint->IsShown());
  EXPECT_FALSE(p.secondPoint->IsPickable());
}

TEST_F(QOR3DAppTorqueHandleManipulatorTest, ZoomMovesTheReversePointButNotTheSecondPoint) {
  Make();
  handle->SetRadius(10.0, true);
  handle->SetReversePointVisibility(1);
  // The part is looked up anew at each call, so the reading does not rely on a pointer taken
  // before the zoom.
  auto reverseX = [this] {
    auto* r = QORSysDynamicCast<QOR3DAppPointRep>(Parts().reversePoint->GetChild(0));
    return r ? r->GetCoord().GetX() : 0.0f;
  };
  auto secondX = [this] {
    auto* r = QORSysDynamicCast<QOR3DAppPointRep>(Parts().secondPoint->GetChild(0));
    return r ? r->GetCoord().GetX() : 0.0f;
  };
  const float before = reverseX();
  QOR3DViewpoint* vp = viewer->GetMain3DViewpoint();
  vp->BeginModification();
  vp->SetZoom(2.0);
  // No call is made on the handle between the two readings, so closing this modification is what
  // makes it follow the view. The reverse point keeps its distance on the screen, which at twice
  // the zoom is half the distance in the model; the second point marks the radius and stays at 10.
  vp->EndModification(1);
  EXPECT_FLOAT_EQ(reverseX(), before / 2.0f);
  EXPECT_FLOAT_EQ(secondX(), 10.0f);
}

TEST_F(QOR3DAppTorqueHandleManipulatorTest, EndingTheHandleEmptiesTheInteractiveSetAndReleasesTheNotifications) {
  Make();
  // The pointer is taken while the handle is alive, because the handle cannot be asked for it
  // afterwards.
  QORNotification* begin = handle->GetManipulatorBeginMoveNotif();
  handle->RequestDelayedDestruction();
  handle = nullptr;
  // The two ends come at different times: the element leaves the set at once, while the
  // notification waits in the cleaner until the transaction closes.
  EXPECT_EQ(session->GetEditor()->GetISO()->GetSize(), 0);
  EXPECT_TRUE(QORCleaner::IsPending(begin));
  session->EndTransaction();
  EXPECT_EQ(QORCleaner::GetPendingCount(), 0);
}

// The orders in which a handle and what shows it can go.
enum class Teardown { HandleFirst, ElementLeavesTheSetFirst, SetLeavesTheEditorFirst, FrameFirst, LetGoWithoutEnding };

// Runs the same test body once for each teardown order, on the fixture of the plain handle tests.
class QOR3DAppTorqueHandleTeardownTest : public QOR3DAppTorqueHandleManipulatorTest,
                                         public ::testing::WithParamInterface<Teardown> {};

TEST_P(QOR3DAppTorqueHandleTeardownTest, TheElementAndItsPartsGoWhateverLeavesFirst) {
  Make();
  QORISO* iso = session->GetEditor()->GetISO();
  ASSERT_EQ(iso->GetSize(), 1);
  // These references do not keep their objects alive, so they can show after the teardown that the
  // element and the arrow's manipulator are really gone. Elements of the set are counted from 1.
  QORBaseUnknown_WR element(iso->GetElement(1));
  QORBaseUnknown_WR manipulator(QOR3DAppTorqueHandleParts::ManipulatorOf(Parts().transArrow));
  ASSERT_FALSE(element.IsNull());
  ASSERT_FALSE(manipulator.IsNull());
  switch (GetParam()) {
    case Teardown::HandleFirst:
      // Nothing is taken away beforehand, so End below is the first step of this order.
      break;
    case Teardown::ElementLeavesTheSetFirst:
      iso->RemoveElement(element.Peek());
      break;
    case Teardown::SetLeavesTheEditorFirst:
      session->GetEditor()->SetISO(nullptr);
      break;
    case Teardown::FrameFirst:
      session->DestroyFrame();
      break;
    case Teardown::LetGoWithoutEnding:
      // Gives up the creator's reference without asking for destruction. The pointer is cleared at
      // once so that End does not use a handle that may be gone.
      handle->Release();
      handle = nullptr;
      break;
  }
  End();
  session->EndTransaction();
  EXPECT_TRUE(element.IsNull());
  EXPECT_TRUE(manipulator.IsNull());
  // The editor can be gone once the frame is destroyed, and the set can be gone once it was taken
  // from the editor, so both are tested before the size is read.
  QORFrmEditor* editor = session->GetEditor();
  if (editor && editor->GetISO()) {
    EXPECT_EQ(editor->GetISO()->GetSize(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, QOR3DAppTorqueHandleTeardownTest,
                         ::testing::Values(Teardown::HandleFirst, Teardown::ElementLeavesTheSetFirst,
                                           Teardown::SetLeavesTheEditorFirst, Teardown::FrameFirst,
                                           Teardown::LetGoWithoutEnding),
                         [](const ::testing::TestParamInfo<Teardown>& info) {
                           // These names become part of the test names, so they have to be unique
                           // and free of spaces and punctuation.
                           switch (info.param) {
                             case Teardown::HandleFirst: return "HandleFirst";
                             case Teardown::ElementLeavesTheSetFirst: return "ElementLeavesTheSetFirst";
                             case Teardown::SetLeavesTheEditorFirst: return "SetLeavesTheEditorFirst";
                             case Teardown::FrameFirst: return "FrameFirst";
                             case Teardown::LetGoWithoutEnding: return "LetGoWithoutEnding";
                           }
                           return "Unknown";
                         });

TEST_F(QOR3DAppTorqueHandleManipulatorTest, WorksAndEndsWithoutAnInteractiveSet) {
  // The set is removed before the handle is built, so construction, the radius change and the
  // ending all have to manage without one.
  session->GetEditor()->SetISO(nullptr);
  Make();
  handle->SetRadius(4.0, true);
  EXPECT_DOUBLE_EQ(handle->GetRadius(), 4.0);
  handle->RequestDelayedDestruction();
  handle = nullptr;
  session->EndTransaction();
  EXPECT_EQ(QORCleaner::GetPendingCount(), 0);
}

TEST_F(QOR3DAppTorqueHandleManipulatorTest, HighlightedPartsTakeTheActiveColourOfTheRotationAxis) {
  Make();
  handle->SetRadius(10.0, true);
  QOR3DAppColorManager colours;
  struct Row {
    const char* name;
    int mode;
    int available;
    QOR3DAppColorFactory::Role role;
  } rows[] = {{"mode 3 about N", 3, 2, QOR3DAppColorFactory::TorqueHandleActiveN},
              {"mode 1 about UV", 1, 1, QOR3DAppColorFactory::TorqueHandleActiveUV},
              {"mode 2 about the sight", 2, 2, QOR3DAppColorFactory::TorqueHandleActiveVP}};
  QOR3DAppTorqueHandleParts p = Parts();
  QOR3DManipulator* arrow = QOR3DAppTorqueHandleParts::ManipulatorOf(p.transArrow);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The available axis is set before the mode because the mode change is what refreshes the
    // handle. In the other order the arrow could still be drawn for the axis of the row before.
    handle->SetAvailableRotationAxis(H::AvailableRotationAxis(row.available));
    handle->SetRotationMode(H::RotationMode(row.mode));
    arrow->Preactivate();
    // The expected colour comes from the colour manager for the row's role, so the test follows
    // the configured colours and holds no fixed values.
    const QORVidRGBA expected = colours.GetColor(QOR3DAppColorFactory::GetRole(row.role));
    unsigned int r, g, b, a;
    p.transArrow->GetColorRGBA(r, g, b, a);
    EXPECT_EQ(r, expected.GetRed());
    EXPECT_EQ(g, expected.GetGreen());
    EXPECT_EQ(b, expected.GetBlue());
    arrow->EndPreactivate();
  }
}

TEST_F(QOR3DAppTorqueHandleManipulatorTest, ANegativeLengthSignTurnsTheArrowsAndTheReversePointAround) {
  Make();
  handle->SetRadius(10.0, true);
  handle->SetReversePointVisibility(1);
  handle->SetLengthSign(-1);
  QOR3DAppTorqueHandleParts p = Parts();
  // SetLengthSign alone is not relied on to redraw, so the pointer is brought over the second
  // point before the parts are read.
  QOR3DAppTorqueHandleParts::ManipulatorOf(p.secondPoint)->Preactivate();  // refreshes with the new sign
  auto* reverse = QORSysDynamicCast<QOR3DAppPointRep>(p.reversePoint->GetChild(0));
  ASSERT_NE(reverse, nullptr);
  EXPECT_GT(reverse->GetCoord().GetX(), 0.0f);
  // The shaft lies two levels down: the arrow part holds a bag, and the first child of that bag
  // carries the line as its first primitive.
  auto* arrow = QORSysDynamicCast<QOR3DBagRep>(p.transArrow->GetChild(0));
  auto* visible = arrow ? QORSysDynamicCast<QOR3DCustomRep>(arrow->GetChild(0)) : nullptr;
  auto* shaft = visible ? dynamic_cast<QOR3DLineGP*>(visible->GetGP(0)) : nullptr;
  ASSERT_NE(shaft, nullptr);
  EXPECT_LT(shaft->GetPoint(1).GetX(), shaft->GetPoint(0).GetX());  // back along the lever
}

TEST_F(QOR3DAppTorqueHandleManipulatorTest, UnavailableRotationLeavesTheRotationArrowAsItWas) {
  Make();
  handle->SetRadius(10.0, true);
  // Nothing to turn about in mode 1 (the setter itself refreshes nothing; the mode change does).
  handle->SetAvailableRotationAxis(H::AvailableRotationAxis(0));
  handle->SetRotationMode(H::RotationMode(1));
  QOR3DAppTorqueHandleParts p = Parts();
  QOR3DAppTorqueHandleParts::ManipulatorOf(p.secondPoint)->Preactivate();
  EXPECT_TRUE(p.transArrow->IsShown());
  EXPECT_FALSE(p.rotArrow->IsShown());  // kept as it was: hidden
  // Nor can the second point be dragged.
  QOR3DManipulator* second = QOR3DAppTorqueHandleParts::ManipulatorOf(p.secondPoint);
  second->BeginManipulate();
  // Along the lever this step would give 15 if the drag were allowed; the radius stays at 10.
  second->Translate(QORMathVector(5, 0, 0));
  EXPECT_DOUBLE_EQ(handle->GetRadius(), 10.0);
  second->EndManipulate();
}

TEST_F(QOR3DAppTorqueHandleManipulatorTest, RootBagCarriesTheRepAxisTimesTheProductLevelMatrix) {
  QORMathTransformation model(QORMathVector(0, 0, 50));
  session->GetEditor()->SetModelMatrix(model);
  Make();
  const QORMathAxis axis(QORMathPoint(1, 2, 3), QORMathVector(0, 1, 0), QORMathVector(-1, 0, 0), QORMathVector(0, 0, 1));
  handle->SetRepAxis(axis);
  // The product's offset is added to the placement: the axis origin (1, 2, 3) and the 50 along z
  // put the root at (1, 2, 53), with the directions of the axis unchanged.
  QOR4x4Matrix expected(axis);
  expected *= QOR4x4Matrix(model);
  EXPECT_EQ(Parts().root->GetMatrix(), expected);
  // Puts the identity matrix back so that the editor is not left with the offset.
  session->GetEditor()->SetModelMatrix(QORMathTransformation());
}

TEST_F(QOR3DAppTorqueHandleManipulatorTest, InSightModeTheRailLiesOnTheCircleOfTheSecondPointAboutTheSight) {
  Make();
  handle->SetRadius(10.0, true);
  // The lever tilted 60 degrees away from the sight (-z): the circle about the sight is smaller.
  const double c = std::cos(QORPI / 3.0), s = std::sin(QORPI / 3.0);
  // The three directions form a right-handed set, with the first at (0.866, 0, -0.5). Its angle to
  // the sight (0, 0, -1) has cosine 0.5, hence 60 degrees.
  handle->SetRepAxis(QORMathAxis(QORMathPoint(), QORMathVector(s, 0, -c), QORMathVector(0, 1, 0), QORMathVector(c, 0, s)));
  handle->SetRotationMode(H::RotationMode(2));
  QOR3DAppTorqueHandleParts p = Parts();
  QOR3DManipulator* rot = QOR3DAppTorqueHandleParts::ManipulatorOf(p.rotArrow);
  rot->BeginManipulate();  // the rail shows during the drag
  auto* rail = QORSysDynamicCast<QOR3DArcCircleRep>(p.railCircle);
  ASSERT_NE(rail, nullptr);
  EXPECT_TRUE(rail->IsShown());
  // The tip of the lever is 10 * 0.866 = 8.66 away from the line of sight through the origin, and
  // that distance, not the lever's length of 10, is the radius of the circle it follows.
  EXPECT_NEAR(rail->GetFirstRadius(), 10.0 * s, 1e-4);
  EXPECT_EQ(rot->GetRotationLine().GetDirection(), QORMathVector(0, 0, -1));
  rot->EndManipulate();
  EXPECT_FALSE(rail->IsShown());
}

}  // namespace
