// The N-U-V robot: its handles from its template, its flags, the frames it gives its handles, highlight, hiding, notifications, introspection and remote manipulation.
#include "QOR3DAppNUVRobot.h"
#include "QOR3DAppNUVRobotDrag.h"
#include "QOR3DAppCtlRobotBaseRelocate.h"
#include "QOR3DAppTRSRobotTest.h"
#include "QORBoxingOf.h"
#include "QORFillDictionary.h"
#include "QORPathElement.h"
#include "QORMathConstants.h"
#include "QORMotionEvent.h"
#include "QORSYPMetaClass.h"
#include "QORSYPProperty.h"
#include "QORV3DCtlHandlePlaneTranslation.h"
#include "QORV3DCtlHandleRotation.h"
#include "QORV3DCtlHandleTranslation.h"
#include "QORV3DGraphicPrimitive.h"
#include "QORSYPTemplateData.h"
#include "QORV3DLay3D.h"
#include "QORV3DLay3DConstraints.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Drives one robot built by the factory through its public calls and compares stored frames,
// flags, handle layouts and sent notifications with fixed expectations. The fixture owns the robot
// and reaches its parts by 1-based index, while the robot's client records what it receives in
// names and received. Remote tests follow a fixed path: a mouse interaction chooses the
// manipulated index, a recovered motion sets the reference position, and later motions are turned
// into transformations measured from that reference. Several tests also build a robot directly
// with new, to show what happens when no template has filled its handles and groups.
typedef QOR3DAppNUVRobot R;

class QOR3DAppNUVRobotTest : public QOR3DAppRobotTest {
 protected:
  // The base fixture goes first because the robot is created for the client it sets up. The
  // factory's result is adopted, so the smart pointer takes over the reference it receives and
  // adds none.
  void SetUp() override {
    QOR3DAppRobotTest::SetUp();
    nuv = QORSmartPtr<R>::Adopt(
        static_cast<R*>(QOR3DAppCtlRobotBase::CreateRobot(QOR3DAppCtlRobotBase::NUVRobot, client.Get())));
    ASSERT_NE(nuv, nullptr);
  }
  // Undoes SetUp in reverse: dependents are released while the robot still exists, then the
  // pointer is dropped, and only then does the base fixture tear down the client and viewer. The
  // null test covers a SetUp that stopped at its assertion.
  void TearDown() override {
    if (nuv) nuv->ReleaseDependents();
    nuv = nullptr;
    QOR3DAppRobotTest::TearDown();
  }
  // Index 1 is the first handle, so 0 (no handle chosen) and 11 with ten handles both give
  // nullptr. An element of another type also gives nullptr, through the cast.
  QORV3DCtlHandle* HandleAt(int index) const {
    const QORListPtrQORBaseUnknown& handles = nuv->GetHandles();
    return index >= 1 && index <= handles.Size() ? QORSysDynamicCast<QORV3DCtlHandle>(handles[index]) : nullptr;
  }
  // The local frame the robot gave a handle in its group's layout.
  QORMathAxis LocalFrame(int index, int group) const {
    // Groups are 1-based as well, and a handle must be asked for in the group that holds it: 1 has
    // the rotations, 2 the axis handles, 3 the planes. If the group is no Lay3D, the default
    // constraints are returned, so a wrong group shows up as a wrong frame and not as a crash.
    QORV3DLay3D* layout = QORSysDynamicCast<QORV3DLay3D>(nuv->GetHandleGroups()[group]);
    QORV3DLay3DConstraints c;
    if (layout) layout->GetChildConstraints(HandleAt(index), c);
    return c.GetAxis();
  }
  // Compares by component with a small tolerance because cross products and layout conversions
  // need not give bit-identical doubles.
  static void ExpectVector(const QORMathVector& actual, const QORMathVector& expected) {
    EXPECT_NEAR(actual.GetX(), expected.GetX(), 1e-9);
    EXPECT_NEAR(actual.GetY(), expected.GetY(), 1e-9);
    EXPECT_NEAR(actual.GetZ(), expected.GetZ(), 1e-9);
  }
  QORSmartPtr<R> nuv;
};

// Labels for failure messages, indexed by handle number. The unused entry at 0 keeps TU at 1 and
// TO at 10, so the order must stay that of the handle constants.
const char* const kCodes[] = {"", "TU", "TV", "TN", "TUV", "TUN", "TVN", "RUV", "RUN", "RVN", "TO"};

TEST_F(QOR3DAppNUVRobotTest, TheFactoryMakesTheRobotWithItsTenHandlesAndThreeGroups) {
  EXPECT_STREQ(nuv->IsA(), "QOR3DAppNUVRobot");
  EXPECT_EQ(nuv->GetStyleFile(), QORUnicodeString("QOR3DAppNUVRobot.QORSYPStyle"));
  EXPECT_EQ(nuv->GetBoundingSphereRadiusInMM(), 25);
  EXPECT_EQ(nuv->GetViewpoint(), viewer->GetMain3DViewpoint());
  ASSERT_EQ(nuv->GetHandles().Size(), 10);
  // The loop and the range tests below need the constants to run without gaps from TU to TO,
  // grouped as axes, planes, rotations and origin.
  for (int i = R::TU; i <= R::TO; ++i) {
    SCOPED_TRACE(kCodes[i]);
    ASSERT_NE(HandleAt(i), nullptr);
    // TO falls in none of the three ranges, so for it each cast below has to fail. For example TUN
    // is a plane: the plane and translation casts succeed and the rotation cast fails.
    const bool line = i <= R::TN, plane = i >= R::TUV && i <= R::TVN, rotation = i >= R::RUV && i <= R::RVN;
    EXPECT_EQ(QORSysDynamicCast<QORV3DCtlHandlePlaneTranslation>(HandleAt(i)) != nullptr, plane);
    // A plane handle is expected to pass this cast too, since its type derives from the
    // translation handle. Code that tells axes from planes must therefore test for the plane type
    // first.
    EXPECT_EQ(QORSysDynamicCast<QORV3DCtlHandleTranslation>(HandleAt(i)) != nullptr, line || plane);
    EXPECT_EQ(QORSysDynamicCast<QORV3DCtlHandleRotation>(HandleAt(i)) != nullptr, rotation);
    EXPECT_EQ(nuv->IsRotationHandle(HandleAt(i)), rotation ? 1 : 0);
  }
  EXPECT_EQ(nuv->IsRotationHandle(nullptr), 0);
  ASSERT_EQ(nuv->GetHandleGroups().Size(), 3);
  for (int g = 1; g <= 3; ++g) EXPECT_NE(QORSysDynamicCast<QORV3DLay3D>(nuv->GetHandleGroups()[g]), nullptr);
  EXPECT_STREQ(nuv->GetDragEvent(), "QOR3DAppNUVRobotDrag");
  QORUnicodeString name("");
  nuv->GetTemplateName(name);
  EXPECT_EQ(name, QORUnicodeString("TranslatorRobot"));
}

TEST_F(QOR3DAppNUVRobotTest, ANewRobotShowsAndEnablesOnlyTheAxisAndOriginHandles) {
  // Each row pairs the two getters of one handle with a single expected value, because a new robot
  // starts with visibility and enabling equal.
  const struct {
    const char* code;
    unsigned char (R::*visible)() const;
    unsigned char (R::*enable)() const;
    unsigned char expected;
  } rows[] = {
      {"TU", &R::GetHandleTUVisibleFlag, &R::GetHandleTUEnableFlag, 1},
      {"TV", &R::GetHandleTVVisibleFlag, &R::GetHandleTVEnableFlag, 1},
      {"TN", &R::GetHandleTNVisibleFlag, &R::GetHandleTNEnableFlag, 1},
      {"TO", &R::GetHandleTOVisibleFlag, &R::GetHandleTOEnableFlag, 1},
      {"TUV", &R::GetHandleTUVVisibleFlag, &R::GetHandleTUVEnableFlag, 0},
      {"TUN", &R::GetHandleTUNVisibleFlag, &R::GetHandleTUNEnableFlag, 0},
      {"TVN", &R::GetHandleTVNVisibleFlag, &R::GetHandleTVNEnableFlag, 0},
      {"RUV", &R::GetHandleRUVVisibleFlag, &R::GetHandleRUVEnableFlag, 0},
      {"RUN", &R::GetHandleRUNVisibleFlag, &R::GetHandleRUNEnableFlag, 0},
      {"RVN", &R::GetHandleRVNVisibleFlag, &R::GetHandleRVNEnableFlag, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    // The getter is reached through a pointer to member, so the robot is dereferenced first. The
    // outer parentheses are needed because a call binds tighter than the member pointer operator.
    EXPECT_EQ(((*nuv).*row.visible)(), row.expected);
    EXPECT_EQ(((*nuv).*row.enable)(), row.expected);
  }
  // Check states start at 1 even for RUN, which is hidden and disabled, so this flag is
  // independent of the two above.
  EXPECT_EQ(nuv->GetHandleRUNCheckState(), 1);
  EXPECT_EQ(nuv->GetHandleTNCheckState(), 1);
  EXPECT_EQ(nuv->GetHandleTVNStepFlag(), 0);
  EXPECT_EQ(nuv->GetUserResizeFlag(), 1);
  EXPECT_EQ(nuv->GetShowManipulatedSenderOnlyFlag(), 1);
}

TEST_F(QOR3DAppNUVRobotTest, SetPositionGivesEachHandleItsLocalFrame) {
  // The sign s is 1 for a right-handed frame and -1 for a left-handed one. It lets the same
  // formulas serve both rows.
  const struct {
    const char* name;
    QORMathVector n, u, v;
    double s;
  } frames[] = {
      {"right-handed", QORMathK, QORMathI, QORMathJ, 1.0},
      {"left-handed", QORMathVector(0, 0, -1), QORMathI, QORMathJ, -1.0},
  };
  for (const auto& f : frames) {
    SCOPED_TRACE(f.name);
    ASSERT_EQ(nuv->SetPosition(QORMathPoint(1, 2, 3), f.n, f.u, f.v), S_OK);
    QORMathPoint o;
    QORMathVector n, u, v;
    EXPECT_EQ(nuv->GetPosition(o, n, u, v), S_OK);
    EXPECT_EQ(o, QORMathPoint(1, 2, 3));
    EXPECT_EQ(n, f.n);
    EXPECT_EQ(u, f.u);
    EXPECT_EQ(v, f.v);
    // The origin goes to the robot's own layout, while the handles get directions only. This is
    // why the RVN frame further down has its origin at (0, 0, 0) although the robot stands at (1,
    // 2, 3).
    EXPECT_EQ(nuv->GetLay3DConstraints().GetAxis().GetOrigin(), QORMathPoint(1, 2, 3));
    // Axis handles: their first direction is the axis of motion.
    ExpectVector(LocalFrame(R::TU, 2).GetFirstDirection(), f.u);
    ExpectVector(LocalFrame(R::TV, 2).GetFirstDirection(), f.v);
    ExpectVector(LocalFrame(R::TN, 2).GetFirstDirection(), f.n);
    // Plane and rotation handles: directions of the plane, then its normal.
    const QORMathVector nu = (f.n ^ f.u) * f.s;
    ExpectVector(LocalFrame(R::TUV, 3).GetSecondDirection(), nu);
    ExpectVector(LocalFrame(R::RUV, 1).GetSecondDirection(), nu);
    // With nu equal to J this is I ^ J = K in both rows, so in the left-handed one it points
    // against the robot's N.
    ExpectVector(LocalFrame(R::TUV, 3).GetThirdDirection(), f.u ^ nu);
    ExpectVector(LocalFrame(R::TUN, 3).GetThirdDirection(), f.v ^ f.n);
    ExpectVector(LocalFrame(R::TVN, 3).GetThirdDirection(), f.u ^ f.n);
    // N occurs twice in the product, so its sign cancels: both rows give -x. The RVN line below
    // cancels in the same way and gives +y.
    ExpectVector(LocalFrame(R::RUN, 1).GetThirdDirection(), f.n ^ (f.n ^ f.u));
    ExpectVector(LocalFrame(R::RVN, 1).GetThirdDirection(), f.n ^ (f.v ^ f.n));
    EXPECT_EQ(LocalFrame(R::RVN, 1).GetOrigin(), QORMathPoint(0, 0, 0));
  }
}

TEST_F(QOR3DAppNUVRobotTest, SetPositionFailsWithoutTemplateAndKeepsTheStoredFrame) {
  // Built with new and not by the factory, so it has no template and no handle groups to lay out.
  QORSmartPtr<R> bare = QORSmartPtr<R>::Adopt(new R(client.Get()));
  EXPECT_EQ(bare->SetPosition(QORMathPoint(5, 0, 0), QORMathK, QORMathI, QORMathJ), E_FAIL);
  // Starts from a value the robot does not hold, so reading back (0, 0, 0) proves that GetPosition
  // wrote the stored origin and that the failed call did not store (5, 0, 0).
  QORMathPoint o(9, 9, 9);
  QORMathVector n, u, v;
  bare->GetPosition(o, n, u, v);
  EXPECT_EQ(o, QORMathPoint(0, 0, 0));
  EXPECT_EQ(u.SquareNorm(), 0.0);
  // The robot's own layout has moved all the same.
  EXPECT_EQ(bare->GetLay3DConstraints().GetAxis().GetOrigin(), QORMathPoint(5, 0, 0));
  // A frame with a zero direction is never re-applied: the layout stays where the last call put it.
  bare->RefreshPositionAndDirections();
  EXPECT_EQ(bare->GetLay3DConstraints().GetAxis().GetOrigin(), QORMathPoint(5, 0, 0));
  bare->ReleaseDependents();
}

TEST_F(QOR3DAppNUVRobotTest, EnteringAHandleLightsItAndItsPartners) {
  // The table fixes which axis handles light up with a plane or rotation handle. They cannot be
  // read off the letters: TUN lights TV and TN, while RVN lights TU and TN. Axis and origin
  // handles light alone.
  const struct {
    int entered;
    std::vector<int> lit;
  } rows[] = {{R::TUN, {R::TUN, R::TV, R::TN}},
              {R::RVN, {R::RVN, R::TU, R::TN}},
              {R::TUV, {R::TUV, R::TU, R::TV}},
              {R::TU, {R::TU}},
              {R::TO, {R::TO}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(kCodes[row.entered]);
    nuv->ManageEntryLeave(HandleAt(row.entered), QORV3DCtlHandle::Entry());
    // All ten handles are checked, so a handle lit in excess fails just as a missing one does.
    for (int i = R::TU; i <= R::TO; ++i) {
      const bool expected = std::find(row.lit.begin(), row.lit.end(), i) != row.lit.end();
      EXPECT_EQ(HandleAt(i)->GetPressedFlag() != 0, expected) << kCodes[i];
    }
    // Leaving must put out the partners as well as the handle itself. Otherwise they would still
    // be lit when the next row is entered.
    nuv->ManageEntryLeave(HandleAt(row.entered), QORV3DCtlHandle::Leave());
    for (int i = R::TU; i <= R::TO; ++i) EXPECT_EQ(HandleAt(i)->GetPressedFlag(), 0) << kCodes[i];
  }
}

TEST_F(QOR3DAppNUVRobotTest, HidingLeavesOnlyThePressedHandlesVisibleAndAnnouncesTheTenFlags) {
  // TUN is hidden on a new robot. Without this its getter would read 0 after hiding, whether or
  // not the pressed state was respected.
  nuv->SetHandleTUNVisibleFlag(1);
  // Listens to three of the flags only, and starts after the setter above so that its announcement
  // cannot enter the list.
  QOR3DAppAnnouncementRecorder rec(nuv.Get(), {"HandleTUVVisibleFlag", "HandleTUVisibleFlag", "HandleTOVisibleFlag"});
  nuv->ManageEntryLeave(HandleAt(R::TUN), QORV3DCtlHandle::Entry());
  nuv->HideNonMovingHandles(nullptr);
  EXPECT_EQ((std::vector<std::string>{"HandleTUVVisibleFlag", "HandleTUVisibleFlag", "HandleTOVisibleFlag"}),
            rec.names);
  EXPECT_EQ(nuv->GetHandleTUNVisibleFlag(), 1);
  // TV stays visible because entering TUN lights it as a partner, and lit handles are spared. TU
  // and TO are not lit, so they read 0 for as long as hiding lasts.
  EXPECT_EQ(nuv->GetHandleTVVisibleFlag(), 1);
  EXPECT_EQ(nuv->GetHandleTUVisibleFlag(), 0);
  EXPECT_EQ(nuv->GetHandleTOVisibleFlag(), 0);
  // A pressed handle still reads its stored flag.
  EXPECT_EQ(nuv->GetHandleTUVVisibleFlag(), 0);
  nuv->ShowNonMovingHandles(nullptr);
  // Nothing has set this flag to 1 again, so hiding masked the stored value and did not overwrite
  // it.
  EXPECT_EQ(nuv->GetHandleTUVisibleFlag(), 1);
  // Three announcements from hiding and three from showing.
  EXPECT_EQ(rec.names.size(), 6u);
  // Without the flag, hiding announces nothing and hides nothing.
  nuv->SetShowManipulatedSenderOnlyFlag(0);
  rec.names.clear();
  // TUN is still pressed here, as no Leave was sent. The cleared flag alone is what keeps TO
  // visible.
  nuv->HideNonMovingHandles(nullptr);
  EXPECT_TRUE(rec.names.empty());
  EXPECT_EQ(nuv->GetHandleTOVisibleFlag(), 1);
}

// The order matters to listeners: whoever is told of StepMode can already read nine updated step
// flags.
TEST_F(QOR3DAppNUVRobotTest, StepModeThroughIntrospectionSetsTheNineStepFlagsFirst) {
  QORISYPIntrospectable_var intro(static_cast<QORBaseUnknown*>(nuv.Get()));
  ASSERT_TRUE(intro);
  QOR3DAppAnnouncementRecorder rec(
      nuv.Get(), {"HandleTUStepFlag", "HandleTVStepFlag", "HandleTNStepFlag", "HandleTUVStepFlag", "HandleTUNStepFlag",
                  "HandleTVNStepFlag", "HandleRUVStepFlag", "HandleRUNStepFlag", "HandleRVNStepFlag", "StepMode"});
  // Box hands over a new reference, so it is adopted and then released by the variable at the end
  // of the test.
  QORBaseUnknown_var one = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(1));
  ASSERT_EQ(intro->SetProperty("StepMode", one.Get()), S_OK);
  // Compares the full list, so a missing, repeated or reordered announcement fails. All nine step
  // flags were 0 before, hence each of them counts as a change.
  EXPECT_EQ((std::vector<std::string>{"HandleTUStepFlag", "HandleTVStepFlag", "HandleTNStepFlag", "HandleTUVStepFlag",
                                      "HandleTUNStepFlag", "HandleTVNStepFlag", "HandleRUVStepFlag",
                                      "HandleRUNStepFlag", "HandleRVNStepFlag", "StepMode"}),
            rec.names);
  EXPECT_EQ(nuv->GetHandleRVNStepFlag(), 1);
  EXPECT_EQ(nuv->GetStepMode(), 1);
  // Setting a flag to its value announces nothing.
  rec.names.clear();
  // The step mode has already set this flag to 1, so the setter finds no change.
  nuv->SetHandleTUStepFlag(1);
  EXPECT_TRUE(rec.names.empty());
  // The user-resize row reaches the robot's own flag.
  QORBaseUnknown_var zero = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(0));
  ASSERT_EQ(intro->SetProperty("UserResizeFlag", zero.Get()), S_OK);
  EXPECT_EQ(nuv->GetUserResizeFlag(), 0);
}

TEST_F(QOR3DAppNUVRobotTest, TheMetaClassDeclaresTheRobotsRowsOnTheBase) {
  QORSYPMetaClass* meta = QORSYPMetaClass::ForObject(nuv.Get());
  ASSERT_NE(meta, nullptr);
  EXPECT_STREQ(meta->GetBaseClassName(), "QOR3DAppCtlRobotBase");
  for (const char* name : {"FeedbackValue", "MouseWarp", "HandleTUVVisibleFlag", "HandleTOEnableFlag",
                           "HandleRUNCheckState", "HandleTVNStepFlag", "ShowManipulatedSenderOnlyFlag",
                           "FirstDirectionColor"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(meta->FindProperty(name), nullptr);
  }
  // Not every handle has every kind of row: the loop above finds a check state for RUN, whereas
  // TVN has a step flag but no check state.
  EXPECT_EQ(meta->FindProperty("HandleTVNCheckState"), nullptr);
  EXPECT_STREQ(meta->FindProperty("RemoteManipulationMode")->GetSubTypeName(), "");
  EXPECT_STREQ(meta->FindProperty("HandleTUVisibleFlag")->GetSubTypeName(), "bool");
  EXPECT_NE(R::Drag(), nullptr);
  // The robot's drag event is distinct from the base's, so the two can be told apart by whoever
  // subscribes.
  EXPECT_NE(R::Drag(), QOR3DAppCtlRobotBase::Drag());
}

TEST_F(QOR3DAppNUVRobotTest, DragNotificationsCarryTheHandleIndexAndTurnToRelocationInGhostMode) {
  QORSmartPtr<QORV3DManipulationEventArgs> args = Step(QORMathTransformation(QORMathVector(1, 0, 0)));
  // The press stores the index that the drag notification later carries. The notification gets it
  // from the robot, since the arguments are built without naming a handle.
  nuv->OnPress(HandleAt(R::TV), nullptr);
  EXPECT_EQ(nuv->GetManipulatedIndex(), R::TV);
  // The caller owns the returned notification, hence the adoption here and for the relocation
  // below.
  QORSmartPtr<QORNotification> drag = QORSmartPtr<QORNotification>::Adopt(nuv->GetManipulationNotification(args.Get()));
  QOR3DAppNUVRobotDrag* d = QORSysDynamicCast<QOR3DAppNUVRobotDrag>(drag.Get());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetHandleIndex(), R::TV);
  // Compares addresses: the notification refers to the very arguments passed in and not to a copy.
  EXPECT_EQ(d->GetArgs(), args.Get());
  // The same arguments now yield another notification class. The ghost flag is read when the
  // notification is made and not at the press, as no new press happens in between.
  nuv->SetGhostFlag(1);
  QORSmartPtr<QORNotification> relocate =
      QORSmartPtr<QORNotification>::Adopt(nuv->GetManipulationNotification(args.Get()));
  EXPECT_NE(QORSysDynamicCast<QOR3DAppCtlRobotBaseRelocate>(relocate.Get()), nullptr);
  nuv->SetGhostFlag(0);
}

TEST_F(QOR3DAppNUVRobotTest, TransformPositionMovesTheFrameAndFailsWithoutItsTemplate) {
  ASSERT_EQ(nuv->SetPosition(QORMathPoint(0, 0, 0), QORMathK, QORMathI, QORMathJ), S_OK);
  EXPECT_EQ(nuv->TransformPosition(QORMathTransformation(QORMathVector(2, 0, 1)), 1), S_OK);
  QORMathPoint o;
  QORMathVector n, u, v;
  nuv->GetPosition(o, n, u, v);
  EXPECT_EQ(o, QORMathPoint(2, 0, 1));
  // A translation shifts the origin from (0, 0, 0) to (2, 0, 1) and must leave the directions
  // alone.
  EXPECT_EQ(u, QORMathI);
  // A robot without its template has no handle groups to move: the move fails, the frame stays.
  QORSmartPtr<R> bare = QORSmartPtr<R>::Adopt(new R(client.Get()));
  EXPECT_EQ(bare->TransformPosition(QORMathTransformation(QORMathVector(2, 0, 1)), 1), E_FAIL);
  // The variables still hold the first robot's frame, so reading zeros shows that the bare robot's
  // own, unmoved frame was written over them.
  bare->GetPosition(o, n, u, v);
  EXPECT_EQ(o, QORMathPoint(0, 0, 0));
  EXPECT_EQ(u.SquareNorm(), 0.0);
  bare->ReleaseDependents();
}

// --- Remote manipulation. ---

TEST_F(QOR3DAppNUVRobotTest, InModeOneEachButtonChoosesItsDirectionWhenShownAndEnabled) {
  const struct {
    const char* name;
    int id;
    bool rotate;
    int expected;  // 0: refused
  } rows[] = {{"left", 1, false, R::TU},  {"middle", 2, false, R::TV}, {"right", 3, false, R::TN},
              {"left, rotate (RUN hidden)", 1, true, 0}, {"right, rotate (RUV hidden)", 3, true, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // In rotate mode the left button stands for RUN and the right one for RUV. Both are hidden on
    // a new robot, so those presses are refused.
    nuv->SetRotateMode(row.rotate ? 1 : 0);
    const auto action = nuv->GetActionForInteractionCore(static_cast<QORMouseInteraction_Id>(row.id), 1);
    EXPECT_EQ(action != nullptr, row.expected != 0);
    // A refusal also clears the index to 0, so the handle of the row before cannot be dragged by
    // mistake.
    EXPECT_EQ(nuv->GetManipulatedIndex(), row.expected);
    EXPECT_EQ(nuv->IsRemoteButtonDown(), row.expected != 0);
    // Ends the press before the next row. A button still held would keep its handle, and the next
    // press would not choose anew.
    nuv->GetActionForInteractionCore(static_cast<QORMouseInteraction_Id>(15), 1);
    EXPECT_FALSE(nuv->IsRemoteButtonDown());
  }
  // Both flags are needed, since a handle must be shown and enabled to be chosen. Rotate mode is
  // still on from the last row, so the left press below leads to RUN.
  nuv->SetHandleRUNVisibleFlag(1);
  nuv->SetHandleRUNEnableFlag(1);
  EXPECT_NE(nuv->GetActionForInteractionCore(static_cast<QORMouseInteraction_Id>(1), 1), nullptr);
  EXPECT_EQ(nuv->GetManipulatedIndex(), R::RUN);
  // A move after the press keeps the handle chosen at the press.
  nuv->SetRotateMode(0);
  EXPECT_NE(nuv->GetActionForInteractionCore(static_cast<QORMouseInteraction_Id>(10), 1), nullptr);
  EXPECT_EQ(nuv->GetManipulatedIndex(), R::RUN);
  // Disabled TU refuses a press.
  nuv->GetActionForInteractionCore(static_cast<QORMouseInteraction_Id>(16), 1);
  // TU stays visible, so the refusal comes from the enable flag alone.
  nuv->SetHandleTUEnableFlag(0);
  EXPECT_EQ(nuv->GetActionForInteractionCore(static_cast<QORMouseInteraction_Id>(1), 1), nullptr);
  EXPECT_EQ(nuv->GetManipulatedIndex(), 0);
  // Mode 2 maps without choosing; other modes decline.
  EXPECT_NE(nuv->GetActionForInteractionCore(static_cast<QORMouseInteraction_Id>(8), 2), nullptr);
  EXPECT_EQ(nuv->GetActionForInteractionCore(static_cast<QORMouseInteraction_Id>(3), 2), nullptr);
  EXPECT_EQ(nuv->GetActionForInteractionCore(static_cast<QORMouseInteraction_Id>(1), 0), nullptr);
  EXPECT_EQ(nuv->GetManipulatedIndex(), 0);
}

class QOR3DAppNUVRobotRemoteTest : public QOR3DAppNUVRobotTest {
 protected:
  void SetUp() override {
    QOR3DAppNUVRobotTest::SetUp();
    // Looking down -z at the origin: x runs to the right, y up.
    viewpoint = LookDownZ();
  }
  QORMathPoint2Df Pixel(const QORMathPoint& p) const { return PixelOf(viewpoint, p); }
  QOR3DViewpoint* viewpoint = nullptr;
};

TEST_F(QOR3DAppNUVRobotRemoteTest, TheHoveringCursorPicksByTheDirectionsSeenOnScreen) {
  // Each row turns a different direction into the screen, which leaves the other two visible for
  // the cursor to be compared with. TUV and TUN are picked although both are hidden and disabled
  // on a new robot: picking by hovering does not ask for these flags, unlike a press.
  const struct {
    const char* name;
    QORMathVector n, u, v;
    QORMathPoint at;
    int expected;
  } rows[] = {
      {"near the origin", QORMathK, QORMathI, QORMathJ, QORMathPoint(0.01, 0, 0), R::TO},
      {"N into the screen, between U and V", QORMathVector(0, 0, -1), QORMathI, QORMathJ, QORMathPoint(10, 10, 0),
       R::TUV},
      {"N into the screen, along V", QORMathVector(0, 0, -1), QORMathI, QORMathJ, QORMathPoint(0, 20, 0), R::TV},
      {"U into the screen, between V and N", QORMathJ, QORMathVector(0, 0, -1), QORMathI, QORMathPoint(10, 10, 0),
       R::TUN},
      {"V into the screen, along U", QORMathJ, QORMathI, QORMathVector(0, 0, -1), QORMathPoint(-20, 0, 0), R::TU},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(nuv->SetPosition(QORMathPoint(0, 0, 0), row.n, row.u, row.v), S_OK);
    nuv->UpdateManipulatedIndexFromMousePos(Pixel(row.at));
    EXPECT_EQ(nuv->GetManipulatedIndex(), row.expected);
  }
}

TEST_F(QOR3DAppNUVRobotRemoteTest, AMotionBecomesATranslationAlongTheHandleInWholeSteps) {
  ASSERT_EQ(nuv->SetPosition(QORMathPoint(0, 0, 0), QORMathK, QORMathI, QORMathJ), S_OK);
  ASSERT_NE(nuv->GetActionForInteractionCore(static_cast<QORMouseInteraction_Id>(1), 1), nullptr);
  ASSERT_EQ(nuv->GetManipulatedIndex(), R::TU);
  auto motion = [&](const QORMathPoint& p) {
    return QORSmartPtr<QORMotionEvent>::Adopt(new QORMotionEvent(viewer->GetMouseDevice(), Pixel(p), 0, 1, 0, 0));
  };
  // Without a reference position, nothing moves.
  bool skip = true;
  QORV3DManipulatorParameters line(QORV3DManipulatorParameters::Line, QORMathPoint(0, 0, 0), QORMathI);
  // No position has been recovered yet, so there is nothing to measure from and the result is the
  // identity.
  EXPECT_TRUE(nuv->GetTransformation(motion(QORMathPoint(5, 0, 0)).Get(), line, skip).IsIdentity());
  unsigned int time = 0;
  QORMathPoint2Df position;
  int modifiers = 0, state = 0;
  // Called for its side effect of recording the reference position. The four output values are
  // needed by the signature but not used here.
  nuv->RecoverVisuInfoFromNotif(motion(QORMathPoint(0, 0, 0)).Get(), time, position, modifiers, state);
  // The motion (3, 1, 0) is reduced to its part along U, so x moves by 3 and the sideways 1 is
  // lost. The looser tolerance on x allows for the way through pixel coordinates.
  QORMathTransformation t = nuv->GetTransformation(motion(QORMathPoint(3, 1, 0)).Get(), line, skip);
  EXPECT_FALSE(skip);
  EXPECT_NEAR(t.GetVector().GetX(), 3.0, 1e-3);
  EXPECT_NEAR(t.GetVector().GetY(), 0.0, 1e-9);
  // In steps of 5, on the grid (feedback 0): a motion shorter than a step is refused and
  // leaves the reference in place, a longer one moves by whole steps.
  line.SetStepActivation(true);
  // The applied move has advanced the reference to x = 3, so this is a motion of 4, less than one
  // step. Measured from 0 it would have been 7 and would have passed.
  t = nuv->GetTransformation(motion(QORMathPoint(7, 0, 0)).Get(), line, skip);
  EXPECT_TRUE(skip);
  // From the kept reference the motion is 14 - 3 = 11, which gives two whole steps, or 10. Had the
  // refused motion moved the reference to 7, only 5 would come out.
  t = nuv->GetTransformation(motion(QORMathPoint(14, 0, 0)).Get(), line, skip);
  EXPECT_FALSE(skip);
  EXPECT_NEAR(t.GetVector().GetX(), 10.0, 1e-6);
}
TEST_F(QOR3DAppNUVRobotRemoteTest, ARemoteMoveDragsTheHandleItsPrimitiveDescribes) {
  ASSERT_EQ(nuv->SetPosition(QORMathPoint(0, 0, 0), QORMathK, QORMathI, QORMathJ), S_OK);
  // The handle's look: its grab primitive says that it moves along a line.
  QORV3DCtlHandle* tu = HandleAt(R::TU);
  ASSERT_TRUE(SUCCEEDED(tu->SetStyle("QOR3DAppNUVRobot.QORSYPStyle", "ManipulationHandle", "", false)));
  QORV3DGraphicPrimitive* primitive =
      tu->GetTemplateData() ? QORSysDynamicCast<QORV3DGraphicPrimitive>(tu->GetTemplateData()->FindFromName("GPManip"))
                            : nullptr;
  ASSERT_NE(primitive, nullptr);
  // Has to precede OnPress, which takes the handle's unit move from this primitive.
  primitive->SetManipulatorParameters(
      QORV3DManipulatorParameters(QORV3DManipulatorParameters::Line, QORMathPoint(0, 0, 0), QORMathI));
  auto motion = [&](const QORMathPoint& p) {
    return QORSmartPtr<QORMotionEvent>::Adopt(new QORMotionEvent(viewer->GetMouseDevice(), Pixel(p), 0, 1, 0, 0));
  };
  // Without a chosen handle nothing happens.
  EXPECT_EQ(nuv->ApplyMoveButtonAction(motion(QORMathPoint(1, 0, 0)).Get()), 1);
  EXPECT_TRUE(client->names.empty());
  ASSERT_NE(nuv->GetActionForInteractionCore(static_cast<QORMouseInteraction_Id>(1), 1), nullptr);
  unsigned int time = 0;
  QORMathPoint2Df position;
  int modifiers = 0, state = 0;
  nuv->RecoverVisuInfoFromNotif(motion(QORMathPoint(0, 0, 0)).Get(), time, position, modifiers, state);
  // What the remote press does: the handle's unit move from its primitive.
  nuv->OnPress(nullptr, nullptr);
  EXPECT_EQ(nuv->ApplyMoveButtonAction(motion(QORMathPoint(4, 0, 0)).Get()), 1);
  ASSERT_FALSE(client->names.empty());
  // The first move opens the drag before reporting it, so the client sees the begin ahead of any
  // displacement.
  EXPECT_EQ(client->names.front(), "QOR3DAppCtlRobotBaseBeginDrag");
  EXPECT_EQ(client->names.back(), "QOR3DAppNUVRobotDrag");
  QOR3DAppNUVRobotDrag* drag = QORSysDynamicCast<QOR3DAppNUVRobotDrag>(client->received.back().Get());
  ASSERT_NE(drag, nullptr);
  EXPECT_EQ(drag->GetHandleIndex(), R::TU);
  ASSERT_NE(drag->GetArgs(), nullptr);
  EXPECT_NEAR(drag->GetArgs()->GetTransformation().GetVector().GetX(), 4.0, 1e-3);
  // The applied translation is also added to the feedback value, which starts at 0 and so reads 4.
  EXPECT_NEAR(nuv->GetFeedbackValue(), 4.0, 1e-2);
}

TEST_F(QOR3DAppNUVRobotTest, ADockDoubleClickEndsARelocationAndInvertsTheGhostFlag) {
  ASSERT_EQ(nuv->SetPosition(QORMathPoint(0, 0, 0), QORMathK, QORMathI, QORMathJ), S_OK);
  // Both starting values are tried, since the end of the relocation is sent whichever way the flag
  // turns.
  for (int ghost : {0, 1}) {
    SCOPED_TRACE(ghost);
    nuv->SetGhostFlag(ghost);
    // Cleared after the flag is set, so that only notifications caused by the double click are
    // examined.
    client->names.clear();
    nuv->OnDockDoubleClick(HandleAt(R::TO), Mouse(1).Get());
    EXPECT_EQ(nuv->GetGhostFlag() != 0, ghost == 0);
    ASSERT_FALSE(client->names.empty());
    EXPECT_EQ(client->names.back(), "QOR3DAppCtlRobotBaseEndRelocate");
  }
}
TEST_F(QOR3DAppNUVRobotTest, ADockDragJumpsOntoThePickedPointOnlyWhileRelocating) {
  ASSERT_EQ(nuv->SetPosition(QORMathPoint(0, 0, 0), QORMathK, QORMathI, QORMathJ), S_OK);
  // An empty path will do: the drag asks whether there is an element at all, which is what sets it
  // apart from the nullptr case below.
  QORSmartPtr<QORPathElement> path = QORSmartPtr<QORPathElement>::Adopt(new QORPathElement());
  auto args = [&](QORPathElement* element) {
    // The arguments carry the point (1, 2, 3) and two directions, (0, 1, 0) and (1, 0, 0), that
    // differ from the robot's N. This makes it visible that only the point is used.
    return QORSmartPtr<QORV3DManipulationEventArgs>::Adopt(new QORV3DManipulationEventArgs(
        QORV3DCtlHandle::Drag(), 0, nullptr, {}, QORMathPoint(1, 2, 3), {0, 1, 0}, {1, 0, 0}, element, 0, {}, 1));
  };
  nuv->HandleDockDrag(HandleAt(R::TO), args(path.Get()).Get());
  EXPECT_TRUE(client->received.empty());
  // The drag is noted as a movement even though, without the ghost flag, the client hears nothing.
  EXPECT_TRUE(nuv->HasMoved());
  nuv->SetGhostFlag(1);
  nuv->HandleDockDrag(HandleAt(R::TO), args(nullptr).Get());
  EXPECT_TRUE(client->received.empty()) << "without a picked element nothing moves";
  nuv->HandleDockDrag(HandleAt(R::TO), args(path.Get()).Get());
  QORMathPoint origin;
  QORMathVector n, u, v;
  nuv->GetPosition(origin, n, u, v);
  EXPECT_EQ(origin, QORMathPoint(1, 2, 3));
  EXPECT_EQ(n, QORMathK) << "the directions are kept";
  // A single notification in total confirms that the two earlier drags sent none.
  ASSERT_EQ(client->received.size(), 1u);
  auto* relocate = QORSysDynamicCast<QOR3DAppCtlRobotBaseRelocate>(client->received[0].Get());
  ASSERT_NE(relocate, nullptr);
  // The transformation leads from the old origin to the new one, so applied to (0, 0, 0) it must
  // give the picked point.
  EXPECT_EQ(relocate->GetArgs()->GetTransformation() * QORMathPoint(0, 0, 0), QORMathPoint(1, 2, 3));
  nuv->SetGhostFlag(0);
}

TEST_F(QOR3DAppNUVRobotTest, TheBuilderIsRegisteredAndMakesRobotsWithoutFather) {
  EXPECT_TRUE(QORObjectDictionary::IsRegistered("QOR3DAppNUVRobotSYPMetaClassBuilder"));
  QORSYPMetaClass* meta = QORSYPMetaClass::ForObject(nuv.Get());
  ASSERT_NE(meta, nullptr);
  ASSERT_NE(meta->GetInstanceCreator(), nullptr);
  // The creator takes no arguments, so the robot it makes has no client to hang its command under.
  // The reference it returns is adopted.
  QORBaseUnknown_var made = QORBaseUnknown_var::Adopt(meta->GetInstanceCreator()());
  R* robot = QORSysDynamicCast<R>(made.Get());
  ASSERT_NE(robot, nullptr);
  ASSERT_NE(robot->GetInternalCommand(), nullptr);
  EXPECT_EQ(robot->GetInternalCommand()->GetFather(), nullptr);
  robot->ReleaseDependents();
}
TEST_F(QOR3DAppNUVRobotRemoteTest, AMotionAboutTheRotationHandleTurnsInWholeStepsAndNeverBackwardsOnTheGrid) {
  ASSERT_EQ(nuv->SetPosition(QORMathPoint(0, 0, 0), QORMathK, QORMathI, QORMathJ), S_OK);
  // A rotation handle is hidden and disabled at first, and the right press in rotate mode would be
  // refused without both flags.
  nuv->SetHandleRUVVisibleFlag(1);
  nuv->SetHandleRUVEnableFlag(1);
  nuv->SetRotateMode(1);
  ASSERT_NE(nuv->GetActionForInteractionCore(static_cast<QORMouseInteraction_Id>(3), 1), nullptr);
  ASSERT_EQ(nuv->GetManipulatedIndex(), R::RUV);
  auto motion = [&](const QORMathPoint& p) {
    return QORSmartPtr<QORMotionEvent>::Adopt(new QORMotionEvent(viewer->GetMouseDevice(), Pixel(p), 0, 1, 0, 0));
  };
  unsigned int time = 0;
  QORMathPoint2Df position;
  int modifiers = 0, state = 0;
  // The reference lies at angle 0, ten units from the axis, so the later points at (0, -10) and
  // (0, 10) are turns of -90 and +90 degrees.
  nuv->RecoverVisuInfoFromNotif(motion(QORMathPoint(10, 0, 0)).Get(), time, position, modifiers, state);
  QORV3DManipulatorParameters rotation(QORV3DManipulatorParameters::Rotation, QORMathPoint(0, 0, 0), QORMathK);
  rotation.SetStepActivation(true);
  bool skip = false;
  // Backwards while on the grid: refused.
  QORMathTransformation t = nuv->GetTransformation(motion(QORMathPoint(0, -10, 0)).Get(), rotation, skip);
  EXPECT_TRUE(skip);
  EXPECT_TRUE(t.IsIdentity());
  // A quarter turn forwards: two steps of 45 degrees.
  t = nuv->GetTransformation(motion(QORMathPoint(0, 10, 0)).Get(), rotation, skip);
  EXPECT_FALSE(skip);
  // Turning a point checks the sense along with the angle: (10, 0, 0) must land on (0, 10, 0), and
  // a turn the other way would give y = -10.
  const QORMathPoint turned = t * QORMathPoint(10, 0, 0);
  EXPECT_NEAR(turned.GetX(), 0.0, 1e-3);
  EXPECT_NEAR(turned.GetY(), 10.0, 1e-3);
}
}  // namespace
