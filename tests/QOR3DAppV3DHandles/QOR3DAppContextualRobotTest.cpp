// The contextual robot: what its factory makes, its flags, its placement, the notifications it sends, the hiding and
// highlight of its handles, and its meta-class.
#include "QOR3DAppContextualRobotTest.h"

#include "QOR3DAppContextualRobotDrag.h"
#include "QOR3DAppCtlRobotBaseBeginDrag.h"
#include "QOR3DAppCtlRobotBaseEndDrag.h"
#include "QOR3DAppTRSRobotTest.h"
#include "QORBoxingOf.h"
#include "QORSYPMetaClass.h"
#include "QORSYPProperty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {
// Each component is compared on its own with an absolute tolerance of 1e-6, which suits the unit
// directions used here. A difference of exactly 1e-6 already counts as different.
bool Near(const QORMathVector& a, const QORMathVector& b) {
  return std::fabs(a.GetX() - b.GetX()) < 1e-6 && std::fabs(a.GetY() - b.GetY()) < 1e-6 &&
         std::fabs(a.GetZ() - b.GetZ()) < 1e-6;
}
}  // namespace

TEST_F(QOR3DAppContextualRobotTest, TheFactoryMakesTheStyledRobotWithTwoTranslationHandles) {
  EXPECT_STREQ(ctx->IsA(), "QOR3DAppContextualRobot");
  EXPECT_EQ(ctx->GetStyleTemplate(), QORUnicodeString("TranslatorRobot"));
  EXPECT_EQ(ctx->GetBoundingSphereRadiusInMM(), 25);
  EXPECT_EQ(ctx->GetResizeFactor(), 1.0f);
  ASSERT_EQ(ctx->GetHandles().Size(), 2);
  // HandleAt counts from 1 and casts to the translation handle type, so a non-null result proves
  // the handle's type as well as its presence.
  EXPECT_NE(HandleAt(QOR3DAppContextualRobot::TU), nullptr);
  EXPECT_NE(HandleAt(QOR3DAppContextualRobot::TV), nullptr);
  ASSERT_NE(Layout(), nullptr);
  EXPECT_FLOAT_EQ(ctx->GetLay3DConstraints().GetZoomScalingFactor(), 0.6f);
  EXPECT_STREQ(ctx->GetDragEvent(), "QOR3DAppContextualRobotDrag");
  // A refresh of the robots' shared style (a new dynamic axis) keeps this robot's own template.
  ctx->SetDynamicAxis(1);
  EXPECT_EQ(ctx->GetStyleFile(), QORUnicodeString("QOR3DAppContextualRobot.QORSYPStyle"));
  // The handles are looked up again because a style refresh may replace them; pointers taken
  // before SetDynamicAxis are not relied on.
  EXPECT_NE(HandleAt(QOR3DAppContextualRobot::TU), nullptr);
  EXPECT_NE(HandleAt(QOR3DAppContextualRobot::TV), nullptr);
  // Placement succeeds only while both translation handles are in the list and the layout accepts
  // their axes, so S_OK shows that the refreshed robot is still usable and not merely populated.
  EXPECT_EQ(ctx->SetPosition(QORMathPoint(1, 0, 0), QORMathK, QORMathI, QORMathJ), S_OK);

  // A robot made without a template still draws at 0.6 once its template data is updated.
  QORSmartPtr<QOR3DAppContextualRobot> bare =
      QORSmartPtr<QOR3DAppContextualRobot>::Adopt(new QOR3DAppContextualRobot(nullptr));
  // Until its template data is updated the robot has the neutral factor 1. The update sets 0.6
  // without any handles being there, as the empty list below shows.
  EXPECT_FLOAT_EQ(bare->GetLay3DConstraints().GetZoomScalingFactor(), 1.0f);
  bare->TemplateDataUpdated();
  EXPECT_FLOAT_EQ(bare->GetLay3DConstraints().GetZoomScalingFactor(), 0.6f);
  EXPECT_EQ(bare->GetHandles().Size(), 0);
  // The fixture's TearDown releases the dependents of ctx only, so a robot made inside a test has
  // to do this itself before its last pointer goes.
  bare->ReleaseDependents();
}

// Each row pairs a getter and a setter with the value a fresh robot has. The rows share one robot
// and leave their flag flipped, which works because every row reads and writes its own flag and
// listens to that name alone.
TEST_F(QOR3DAppContextualRobotTest, OnlyTUStartsVisibleAndEnabledAndSettersAnnounceOnlyChanges) {
  const struct {
    const char* name;
    unsigned char (QOR3DAppContextualRobot::*get)() const;
    void (QOR3DAppContextualRobot::*set)(const unsigned char&);
    unsigned char initial;
  } rows[] = {
      {"HandleTUVisibleFlag", &QOR3DAppContextualRobot::GetHandleTUVisibleFlag,
       &QOR3DAppContextualRobot::SetHandleTUVisibleFlag, 1},
      {"HandleTVVisibleFlag", &QOR3DAppContextualRobot::GetHandleTVVisibleFlag,
       &QOR3DAppContextualRobot::SetHandleTVVisibleFlag, 0},
      {"HandleTUEnableFlag", &QOR3DAppContextualRobot::GetHandleTUEnableFlag,
       &QOR3DAppContextualRobot::SetHandleTUEnableFlag, 1},
      {"HandleTVEnableFlag", &QOR3DAppContextualRobot::GetHandleTVEnableFlag,
       &QOR3DAppContextualRobot::SetHandleTVEnableFlag, 0},
      {"HandleTUCheckState", &QOR3DAppContextualRobot::GetHandleTUCheckState,
       &QOR3DAppContextualRobot::SetHandleTUCheckState, 1},
      {"HandleTVCheckState", &QOR3DAppContextualRobot::GetHandleTVCheckState,
       &QOR3DAppContextualRobot::SetHandleTVCheckState, 1},
      {"HandleTUStepFlag", &QOR3DAppContextualRobot::GetHandleTUStepFlag,
       &QOR3DAppContextualRobot::SetHandleTUStepFlag, 0},
      {"HandleTVStepFlag", &QOR3DAppContextualRobot::GetHandleTVStepFlag,
       &QOR3DAppContextualRobot::SetHandleTVStepFlag, 0},
      {"ShowManipulatedSenderOnlyFlag", &QOR3DAppContextualRobot::GetShowManipulatedSenderOnlyFlag,
       &QOR3DAppContextualRobot::SetShowManipulatedSenderOnlyFlag, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A new recorder for each row starts with an empty list, so announcements from earlier rows
    // cannot be counted here.
    QOR3DAppAnnouncementRecorder recorder(ctx.Get(), {row.name});
    EXPECT_EQ((ctx.Get()->*row.get)(), row.initial);
    (ctx.Get()->*row.set)(row.initial);
    EXPECT_TRUE(recorder.names.empty());
    // The flip is a real change in either direction: a flag starting at 1 goes to 0, one starting
    // at 0 goes to 1. Exactly one announcement has to follow.
    const unsigned char flipped = row.initial ? 0 : 1;
    (ctx.Get()->*row.set)(flipped);
    EXPECT_EQ((ctx.Get()->*row.get)(), flipped);
    EXPECT_EQ(recorder.names, std::vector<std::string>{row.name});
  }
  // This flag is checked outside the table, for its start value and for the announcement of a
  // change; setting it to the value it already has is not tried.
  EXPECT_EQ(ctx->GetUserResizeFlag(), 1);
  QOR3DAppAnnouncementRecorder resize(ctx.Get(), {"UserResizeFlag"});
  ctx->SetUserResizeFlag(0);
  EXPECT_EQ(ctx->GetUserResizeFlag(), 0);
  EXPECT_EQ(resize.names, std::vector<std::string>{"UserResizeFlag"});
}

TEST_F(QOR3DAppContextualRobotTest, StepModeSetsBothStepFlagsThenTheBase) {
  // The recorder listens to the two step flags only. Their order, TU before TV, is therefore fixed
  // by this test, while StepMode is checked by its value.
  QOR3DAppAnnouncementRecorder recorder(ctx.Get(), {"HandleTUStepFlag", "HandleTVStepFlag"});
  ctx->SetStepMode(1);
  EXPECT_EQ(ctx->GetHandleTUStepFlag(), 1);
  EXPECT_EQ(ctx->GetHandleTVStepFlag(), 1);
  EXPECT_EQ(ctx->GetStepMode(), 1);
  const std::vector<std::string> expected = {"HandleTUStepFlag", "HandleTVStepFlag"};
  EXPECT_EQ(recorder.names, expected);
}

TEST_F(QOR3DAppContextualRobotTest, PlacementGivesEachHandleAnAxisAlongItsDirection) {
  // The frame is a quarter turn about z: U lies on world y and V on world -x, with U x V = N.
  // Handles left in their default directions, or swapped with each other, would not match.
  const QORMathVector n(0, 0, 1), u(0, 1, 0), v(-1, 0, 0);
  ASSERT_EQ(ctx->SetPosition(QORMathPoint(3, 4, 5), n, u, v), S_OK);
  EXPECT_TRUE(Near(HandleDirection(QOR3DAppContextualRobot::TU), u));
  EXPECT_TRUE(Near(HandleDirection(QOR3DAppContextualRobot::TV), v));
  const QORMathAxis& axis = ctx->GetLay3DConstraints().GetAxis();
  EXPECT_EQ(axis.GetOrigin(), QORMathPoint(3, 4, 5));
  // The robot's own axis takes the origin but keeps world x as its first direction, although U now
  // points along y. The turn is carried by the axes of the two handles, so turning the robot's
  // axis too would rotate them twice.
  EXPECT_TRUE(Near(axis.GetFirstDirection(), QORMathI));
  QORMathPoint origin;
  QORMathVector gn, gu, gv;
  EXPECT_EQ(ctx->GetPosition(origin, gn, gu, gv), S_OK);
  EXPECT_EQ(origin, QORMathPoint(3, 4, 5));
  EXPECT_TRUE(Near(gn, n));
  EXPECT_TRUE(Near(gu, u));
  EXPECT_TRUE(Near(gv, v));

  // With a world scale the robot is drawn at the scaled origin; the frame keeps the given one.
  ctx->DefineWorldScale(true, QORMathVector(2, 2, 2));
  ASSERT_EQ(ctx->SetPosition(QORMathPoint(1, 2, 3), n, u, v), S_OK);
  // Each coordinate is multiplied by its scale: (1, 2, 3) with (2, 2, 2) gives (2, 4, 6).
  // GetPosition below must still answer (1, 2, 3), or a caller that reads the position and sets it
  // again would scale it twice.
  EXPECT_EQ(ctx->GetLay3DConstraints().GetAxis().GetOrigin(), QORMathPoint(2, 4, 6));
  ctx->GetPosition(origin, gn, gu, gv);
  EXPECT_EQ(origin, QORMathPoint(1, 2, 3));
  // Scaling is switched off and the first frame restored, because the transformation below is
  // reckoned from (3, 4, 5).
  ctx->DefineWorldScale(false, QORMathVector(1, 1, 1));
  ASSERT_EQ(ctx->SetPosition(QORMathPoint(3, 4, 5), n, u, v), S_OK);

  // Moved by a transformation, the frame follows: the origin as a point, the directions as vectors.
  ASSERT_EQ(ctx->TransformPosition(QORMathTransformation(QORMathVector(1, 0, 0)), 1), S_OK);
  ctx->GetPosition(origin, gn, gu, gv);
  // The translation by (1, 0, 0) takes (3, 4, 5) to (4, 4, 5). U stays as it was, since a
  // translation has no effect on a vector.
  EXPECT_EQ(origin, QORMathPoint(4, 4, 5));
  EXPECT_TRUE(Near(gu, u));
}

TEST_F(QOR3DAppContextualRobotTest, PlacementFailsAndKeepsTheFrameWithoutBothTranslationHandles) {
  QORSmartPtr<QOR3DAppOpenContextualRobot> open =
      QORSmartPtr<QOR3DAppOpenContextualRobot>::Adopt(new QOR3DAppOpenContextualRobot(client.Get()));
  // This robot is constructed directly and not by the factory, so its style has to be applied
  // here; that is what gives it the handles and the layout.
  ASSERT_TRUE(SUCCEEDED(open->SetStyle("QOR3DAppContextualRobot.QORSYPStyle", "TranslatorRobot", "", false)));
  // A known good frame comes first, so that after each failure below there is something to compare
  // with.
  ASSERT_EQ(open->SetPosition(QORMathPoint(1, 1, 1), QORMathK, QORMathI, QORMathJ), S_OK);
  // The TU handle is held here because ReplaceHandles empties the list before it appends, and the
  // same handle is put back several times.
  QORSmartPtr<QORBaseUnknown> tu(open->GetHandles()[1]);
  QORSmartPtr<QORV3DCtlHandle> plain = QORSmartPtr<QORV3DCtlHandle>::Adopt(new QORV3DCtlHandle());
  const struct {
    const char* name;
    QORBaseUnknown* tv;
  } rows[] = {{"TV missing", nullptr}, {"TV not a translation handle", plain.Get()}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    open->ReplaceHandles(tu.Get(), row.tv);
    // Both the origin and the directions differ from the stored frame, with U and V exchanged. A
    // placement that stored part of the frame before failing would show up as an origin of (9, 9,
    // 9) or as U along y.
    EXPECT_EQ(open->SetPosition(QORMathPoint(9, 9, 9), QORMathK, QORMathJ, QORMathI), E_FAIL);
    QORMathPoint origin;
    QORMathVector n, u, v;
    open->GetPosition(origin, n, u, v);
    EXPECT_EQ(origin, QORMathPoint(1, 1, 1));
    EXPECT_TRUE(Near(u, QORMathI));
  }
  // A zero direction cannot make an axis: its failure is the result.
  open->ReplaceHandles(tu.Get(), nullptr);
  EXPECT_TRUE(FAILED(open->SetPosition(QORMathPoint(2, 2, 2), QORMathK, QORMathVector(0, 0, 0), QORMathJ)));
  open->ReleaseDependents();

  // Without a layout there is nothing to place: the frame is stored.
  QORSmartPtr<QOR3DAppContextualRobot> bare =
      QORSmartPtr<QOR3DAppContextualRobot>::Adopt(new QOR3DAppContextualRobot(nullptr));
  EXPECT_EQ(bare->SetPosition(QORMathPoint(7, 0, 0), QORMathK, QORMathI, QORMathJ), S_OK);
  QORMathPoint origin;
  QORMathVector n, u, v;
  bare->GetPosition(origin, n, u, v);
  EXPECT_EQ(origin, QORMathPoint(7, 0, 0));
  bare->ReleaseDependents();
}

TEST_F(QOR3DAppContextualRobotTest, EveryStepIsReportedAsADragAlsoWhileRelocating) {
  QORSmartPtr<QORV3DManipulationEventArgs> args = QOR3DAppRobotTest::Step(QORMathTransformation(QORMathVector(1, 0, 0)));
  for (int ghost : {0, 1}) {
    SCOPED_TRACE(ghost ? "ghost" : "plain");
    ctx->SetGhostFlag(ghost);
    // The robot hands out a new notification that belongs to the caller, so Adopt takes it over
    // without adding a reference. The step and end notifications below are treated alike.
    QORSmartPtr<QORNotification> begin = QORSmartPtr<QORNotification>::Adopt(ctx->GetBeginManipulationNotification());
    auto* b = QORSysDynamicCast<QOR3DAppCtlRobotBaseBeginDrag>(begin.Get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetExternalTranslate(), 0);
    EXPECT_EQ(b->GetIsRotation(), 0);
    // The press must come before the step notification is asked for: it sets the manipulated index
    // to 2, and the drag reports that index.
    ctx->OnPress(HandleAt(QOR3DAppContextualRobot::TV), nullptr);
    QORSmartPtr<QORNotification> step =
        QORSmartPtr<QORNotification>::Adopt(ctx->GetManipulationNotification(args.Get()));
    auto* d = QORSysDynamicCast<QOR3DAppContextualRobotDrag>(step.Get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetArgs(), args.Get());
    EXPECT_EQ(d->GetHandleIndex(), 2);
    QORSmartPtr<QORNotification> end = QORSmartPtr<QORNotification>::Adopt(ctx->GetEndManipulationNotification());
    auto* e = QORSysDynamicCast<QOR3DAppCtlRobotBaseEndDrag>(end.Get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetExternalTranslate(), 0);
  }
  // A copy holds its own reference to the arguments.
  QORSmartPtr<QOR3DAppContextualRobotDrag> original =
      QORSmartPtr<QOR3DAppContextualRobotDrag>::Adopt(new QOR3DAppContextualRobotDrag(args.Get(), 1));
  QORSmartPtr<QOR3DAppContextualRobotDrag> copy =
      QORSmartPtr<QOR3DAppContextualRobotDrag>::Adopt(new QOR3DAppContextualRobotDrag(*original));
  original = nullptr;
  // The raw pointer serves only to compare addresses. Once original and args are cleared, this
  // test reaches the arguments through the copy alone, so reading the transformation at the end
  // depends on the copy's own reference.
  QORV3DManipulationEventArgs* raw = args.Get();
  args = nullptr;
  EXPECT_EQ(copy->GetArgs(), raw);
  EXPECT_EQ(copy->GetHandleIndex(), 1);
  EXPECT_TRUE(copy->GetArgs()->GetTransformation() == QORMathTransformation(QORMathVector(1, 0, 0)));
}

TEST_F(QOR3DAppContextualRobotTest, APressResetsTheFeedbackAndTakesTheSendersIndex) {
  ctx->OnPress(HandleAt(QOR3DAppContextualRobot::TV), nullptr);
  EXPECT_EQ(ctx->GetManipulatedIndex(), 2);
  // This handle is not in the robot's list, so the press finds no index for it and the result
  // falls back to 0, replacing the 2 left by the press before.
  QORSmartPtr<QORV3DCtlHandle> stranger = QORSmartPtr<QORV3DCtlHandle>::Adopt(new QORV3DCtlHandle());
  ctx->OnPress(stranger.Get(), nullptr);
  EXPECT_EQ(ctx->GetManipulatedIndex(), 0);
  EXPECT_EQ(ctx->GetFeedbackValue(), 0.0);
  EXPECT_FALSE(ctx->HasMoved());
  EXPECT_EQ(ctx->IsRotationHandle(HandleAt(1)), 0);
}

TEST_F(QOR3DAppContextualRobotTest, HidingDuringADragShowsOnlyTheLitHandle) {
  // TV starts hidden, so it is shown first to give the hiding something to do. This happens before
  // the recorder exists and is not among the recorded names.
  ctx->SetHandleTVVisibleFlag(1);
  QOR3DAppAnnouncementRecorder recorder(ctx.Get(), {"HandleTUVisibleFlag", "HandleTVVisibleFlag"});
  ctx->ManageEntryLeave(HandleAt(QOR3DAppContextualRobot::TU), QORV3DCtlHandle::Entry());
  EXPECT_EQ(HandleAt(1)->GetPressedFlag(), 1);
  EXPECT_EQ(HandleAt(2)->GetPressedFlag(), 0);
  // No sender is passed; the handle that stays visible is the one whose pressed flag the entry has
  // just set.
  ctx->HideNonMovingHandles(nullptr);
  EXPECT_TRUE(ctx->AreNonMovingHandlesHidden());
  EXPECT_EQ(ctx->GetHandleTUVisibleFlag(), 1);
  EXPECT_EQ(ctx->GetHandleTVVisibleFlag(), 0);
  ctx->ShowNonMovingHandles(nullptr);
  EXPECT_EQ(ctx->GetHandleTVVisibleFlag(), 1);
  // The setters announce changes only, so the names tell the steps. Hiding turns TU off, then TV
  // off, then the lit TU on again, which leaves 1 and 0. Showing turns only TV on, since TU is
  // already visible. Hence three names come from hiding and one from showing.
  const std::vector<std::string> expected = {"HandleTUVisibleFlag", "HandleTVVisibleFlag", "HandleTUVisibleFlag",
                                             "HandleTVVisibleFlag"};
  EXPECT_EQ(recorder.names, expected);

  // Without ShowManipulatedSenderOnlyFlag nothing is hidden.
  ctx->SetShowManipulatedSenderOnlyFlag(0);
  ctx->HideNonMovingHandles(nullptr);
  EXPECT_FALSE(ctx->AreNonMovingHandlesHidden());
  EXPECT_EQ(ctx->GetHandleTVVisibleFlag(), 1);

  // Leaving, or any event but the entry, clears every highlight; a stranger changes nothing.
  ctx->ManageEntryLeave(HandleAt(2), QORV3DCtlHandle::Entry());
  EXPECT_EQ(HandleAt(2)->GetPressedFlag(), 1);
  QORSmartPtr<QORV3DCtlHandle> stranger = QORSmartPtr<QORV3DCtlHandle>::Adopt(new QORV3DCtlHandle());
  ctx->ManageEntryLeave(stranger.Get(), QORV3DCtlHandle::Leave());
  EXPECT_EQ(HandleAt(2)->GetPressedFlag(), 1);
  ctx->ManageEntryLeave(HandleAt(2), QORV3DCtlHandle::Leave());
  EXPECT_EQ(HandleAt(1)->GetPressedFlag(), 0);
  EXPECT_EQ(HandleAt(2)->GetPressedFlag(), 0);
}

TEST_F(QOR3DAppContextualRobotTest, TheMetaClassDeclaresItsRowsEventsAndHandlers) {
  QORSYPMetaClass* meta = QORSYPMetaClass::ForName("QOR3DAppContextualRobot");
  ASSERT_NE(meta, nullptr);
  EXPECT_STREQ(meta->GetBaseClassName(), "QOR3DAppCtlRobotBase");
  // The order counts, as the loop compares by position: the ten rows from FeedbackValue to
  // BoundingSphereRadiusInMM come first and the ten flags of this robot follow.
  const std::vector<std::string> expected = {
      "FeedbackValue",       "TranslationIncrement", "RotationIncrement",  "MouseWarp",
      "StepMode",            "ShowSpinnerFeedback",  "RemoteManipulationMode", "DynamicAxis",
      "PreviousDynamicAxis", "BoundingSphereRadiusInMM", "HandleTUVisibleFlag", "HandleTVVisibleFlag",
      "HandleTUEnableFlag",  "HandleTVEnableFlag",   "UserResizeFlag",     "ShowManipulatedSenderOnlyFlag",
      "HandleTUCheckState",  "HandleTVCheckState",   "HandleTUStepFlag",   "HandleTVStepFlag"};
  // The count is asserted because the loop indexes expected with the meta-class's own count; a
  // longer meta-class would read past the end of the vector.
  ASSERT_EQ(meta->GetPropertyCount(), static_cast<int>(expected.size()));
  for (int i = 0; i < meta->GetPropertyCount(); ++i) {
    SCOPED_TRACE(expected[i]);
    const QORSYPProperty* p = meta->GetProperty(i);
    EXPECT_EQ(p->GetName(), expected[i]);
    EXPECT_STREQ(p->GetTypeName(), i < 4 ? "double" : "int");
    // The flags are declared as int with the subtype bool. From index 10 on every row is one;
    // among the first ten only StepMode and ShowSpinnerFeedback are, while DynamicAxis, for
    // example, is a plain int.
    const bool flag = i >= 10 || expected[i] == "StepMode" || expected[i] == "ShowSpinnerFeedback";
    EXPECT_STREQ(p->GetSubTypeName(), flag ? "bool" : "");
  }
  ASSERT_EQ(meta->GetEventCount(), 6);
  EXPECT_EQ(meta->FindEvent("Drag"), QOR3DAppContextualRobot::Drag());
  // The robot declares a Drag event of its own under the name the base also uses, so a lookup by
  // name on this meta-class has to find the robot's event and not the base's.
  EXPECT_NE(QOR3DAppContextualRobot::Drag(), QOR3DAppCtlRobotBase::Drag());
  const char* const handlers[] = {"HandleTranslate", "OnPress", "OnBeginDrag", "OnEndDrag", "OnRelease",
                                  "OnMouseEntryLeave"};
  ASSERT_EQ(meta->GetEventHandlerCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(meta->GetEventHandler(i)->name, handlers[i]);

  // Through the meta-class the flags reach the robot's own accessors.
  QORISYPIntrospectable_var intro(static_cast<QORBaseUnknown*>(ctx.Get()));
  ASSERT_TRUE(intro);
  QORBaseUnknown_var on = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(1));
  ASSERT_EQ(intro->SetProperty("HandleTVEnableFlag", on.Get()), S_OK);
  EXPECT_EQ(ctx->GetHandleTVEnableFlag(), 1);
  ASSERT_EQ(intro->SetProperty("StepMode", on.Get()), S_OK);
  // Setting StepMode by name must run the robot's own setter, which passes the value on to both
  // step flags; storing it in the base alone would leave this flag at 0.
  EXPECT_EQ(ctx->GetHandleTVStepFlag(), 1);
}

TEST_F(QOR3DAppContextualRobotTest, ConnectedHandlesTakeTheirStepFlagsFromTheSourceUntilDisconnected) {
  // The source needs no template or handles, because only its check state property is read and
  // observed.
  QORSmartPtr<QOR3DAppContextualRobot> source =
      QORSmartPtr<QOR3DAppContextualRobot>::Adopt(new QOR3DAppContextualRobot(nullptr));
  QORISYPIntrospectable_var intro(static_cast<QORBaseUnknown*>(source.Get()));
  ASSERT_TRUE(intro);
  // The source's TU check state starts set: both step flags take it at once.
  ctx->ConnectHandles(intro, "HandleTUCheckState");
  EXPECT_EQ(ctx->GetHandleTUStepFlag(), 1);
  EXPECT_EQ(ctx->GetHandleTVStepFlag(), 1);
  source->SetHandleTUCheckState(0);
  EXPECT_EQ(ctx->GetHandleTUStepFlag(), 0);
  EXPECT_EQ(ctx->GetHandleTVStepFlag(), 0);
  // Disconnecting names the same source and property as the connection did. The step flags are not
  // reset by it but keep the last value they took, here 0.
  ctx->DisconnectHandles(intro, "HandleTUCheckState");
  // The source really changes here, from 0 to 1, so a connection still in place would set both
  // step flags again.
  source->SetHandleTUCheckState(1);
  EXPECT_EQ(ctx->GetHandleTUStepFlag(), 0);
  EXPECT_EQ(ctx->GetHandleTVStepFlag(), 0);
  source->ReleaseDependents();
}
