// The N-U-V-W-X robot: its factory and template, placement with its failures, flags and their filter during a drag,
// highlight, press, the dock, and its meta-class as styles see it.
#include "QOR3DAppNUVWXRobotTest.h"

#include "QOR3DAppCtlRobotBaseBeginDrag.h"
#include "QOR3DAppCtlRobotBaseRelocate.h"
#include "QOR3DAppNUVWXRobotDrag.h"
#include "QORBoxingOf.h"
#include "QORCheck.h"
#include "QORISYPIntrospectable.h"
#include "QORMouseDevice.h"
#include "QORPathElement.h"
#include "QORSYPMetaClass.h"
#include "QORSYPProperty.h"
#include "QORSYPStyle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Labels for the failure traces, in the order of the handle indices. Handles count from 1 and this
// array from 0, so each lookup uses i - 1: index 3 is Tw and reads kCodes[2]. TO comes last
// because it is the one handle of the six that is not a translation handle, which lets loops over
// the five directions stop at Tn.
const char* const kCodes[6] = {"Tu", "Tv", "Tw", "Tx", "Tn", "TO"};

// Adds nothing to its base; it only gives these tests a suite name of their own. The robot, client
// and viewer come from the inherited SetUp, which runs anew for each test, so no test depends on
// what another one left behind.
class QOR3DAppNUVWXRobotBehaviourTest : public QOR3DAppNUVWXRobotTest {};

// Reads an int property the way a style would, through the introspection interface and a boxed
// value. A failed read leaves v at -100, a value no test here sets, so it shows up as a mismatch
// instead of passing for a real 0 or 1.
int GetInt(QORISYPIntrospectable* intro, const char* name) {
  QORBaseUnknown* value = nullptr;
  int v = -100;
  if (intro->GetProperty(name, value) == S_OK) QORBoxingOfint::Unbox(value, v);
  // The value handed out carries a reference that the caller has to give back. It is tested first
  // because a refused read can leave it null.
  if (value) value->Release();
  return v;
}
// The box starts with one reference. Adopt takes that reference over without adding another, so
// the box is let go when the function returns. The result of SetProperty is passed on, so a caller
// can tell a refused property from an accepted one.
HRESULT SetInt(QORISYPIntrospectable* intro, const char* name, int v) {
  QORBaseUnknown_var b = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(v));
  return intro->SetProperty(name, b.Get());
}
}  // namespace

// Checks the state in which the factory leaves a robot: its place in the class tree, its defaults,
// its command's father, and six handles built from the template.
TEST_F(QOR3DAppNUVWXRobotBehaviourTest, TheFactoryMakesThePlacedRobotWithItsOwnTemplate) {
  EXPECT_STREQ(nuvwx->IsA(), "QOR3DAppNUVWXRobot");
  EXPECT_TRUE(nuvwx->IsAKindOf("QOR3DAppCtlRobotBase"));
  // The robot shares only the base class with QOR3DAppCtlRobot. Code that casts to that sibling
  // class must not expect to receive this robot.
  EXPECT_FALSE(nuvwx->IsAKindOf("QOR3DAppCtlRobot"));
  EXPECT_EQ(nuvwx->GetViewpoint(), viewer->GetMain3DViewpoint());
  EXPECT_EQ(nuvwx->GetBoundingSphereRadiusInMM(), 25);
  EXPECT_EQ(nuvwx->GetResizeFactor(), 1.0f);
  EXPECT_EQ(nuvwx->GetStyleTemplate(), QORUnicodeString("TranslatorRobot"));
  EXPECT_EQ(nuvwx->GetInternalCommand()->GetFather(), client.Get());
  // Problems in a style sheet end up as reports in the check log while creation carries on, so a
  // robot that merely exists proves little. Counting message by message names the kind of problem
  // in the failure text.
  for (const char* message :
       {QORSYPStyle::kFileNotFound, QORSYPStyle::kMalformedFile, QORSYPStyle::kUnknownTemplate,
        QORSYPStyle::kUnknownVariation, QORSYPStyle::kUnknownClass, QORSYPStyle::kUnknownProperty,
        QORSYPStyle::kBadValue, QORSYPStyle::kUnknownElement, QORSYPStyle::kUnknownEvent, QORSYPStyle::kUnknownHandler,
        QORSYPStyle::kBindingRefused, "Bad Introspectable implementation!"})
    EXPECT_EQ(QORCheckLog::Count(message), 0) << message;
  // An ASSERT, because the loop below relies on there being six entries in the list.
  ASSERT_EQ(nuvwx->GetHandles().Size(), 6);
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(kCodes[i - 1]);
    ASSERT_NE(HandleAt(i), nullptr);
    // Compares two booleans: the cast must succeed for indices 1 to 5 and must fail for 6, the
    // dock.
    EXPECT_EQ(QORSysDynamicCast<QORV3DCtlHandleTranslation>(HandleAt(i)) != nullptr, i <= 5);
  }
  EXPECT_NE(QORSysDynamicCast<QORV3DLay3D>(nuvwx->GetTranslationLayout()), nullptr);
  // Scale mode only changes the template's name: the look is the same.
  QORCheckLog::Clear();
  // The log was emptied just before, so the zero count below covers the switch to the other
  // template and nothing from the creation.
  nuvwx->SetScaleMode(1);
  EXPECT_EQ(nuvwx->GetStyleTemplate(), QORUnicodeString("ScalingRobot"));
  EXPECT_EQ(QORCheckLog::Count(), 0);
  EXPECT_EQ(nuvwx->GetHandles().Size(), 6);
}

// Follows one placement to its three destinations: the frame of each handle in the translation
// layout, the stored frame that GetPosition reads back, and the constraints of the robot itself.
TEST_F(QOR3DAppNUVWXRobotBehaviourTest, SetPositionGivesEachEnabledHandleItsDirectionAndStoresTheFrame) {
  ASSERT_EQ(PlaceOnSimpleFrame(QORMathPoint(1, 2, 3)), S_OK);
  // Listed by handle index (U, V, W, X, N), which differs from the argument order of SetPosition,
  // where N comes first. K therefore stands last here.
  const QORMathVector expected[5] = {QORMathI, QORMathJ, QORMathVector(1, 1, 0), QORMathVector(1, -1, 0), QORMathK};
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(kCodes[i - 1]);
    const QORMathVector d = LayoutDirectionOf(i);
    // Only the direction matters, so the length is left open. IsParallel would also accept the
    // opposite sense, which the next check excludes: (-1, -1, 0) against (1, 1, 0) gives -2. That
    // check also catches a failed lookup, since LayoutDirectionOf then returns the zero vector and
    // the product is 0.
    EXPECT_TRUE(d.IsParallel(expected[i - 1]));
    EXPECT_GT(d * expected[i - 1], 0.0);
  }
  QORMathPoint o;
  QORMathVector n, u, v, w, x;
  EXPECT_EQ(nuvwx->GetPosition(o, n, u, v, w, x), S_OK);
  EXPECT_EQ(o, QORMathPoint(1, 2, 3));
  EXPECT_EQ(n, QORMathK);
  EXPECT_EQ(u, QORMathI);
  EXPECT_EQ(v, QORMathJ);
  EXPECT_EQ(w, QORMathVector(1, 1, 0));
  EXPECT_EQ(x, QORMathVector(1, -1, 0));
  // The origin has to reach the robot's own 3D constraints as well; the stored frame alone would
  // not show that.
  EXPECT_EQ(nuvwx->GetLay3DConstraints().GetAxis().GetOrigin(), QORMathPoint(1, 2, 3));
}

// Placement is all or nothing. A direction is judged only if an enabled handle needs it, and one
// bad direction must leave the earlier frame whole.
TEST_F(QOR3DAppNUVWXRobotBehaviourTest, AnUnbuildableDirectionFailsOnlyWhileItsHandleIsEnabled) {
  ASSERT_EQ(PlaceOnSimpleFrame(), S_OK);
  // A zero vector has no direction, so no axis can be built from it.
  const QORMathVector zero(0, 0, 0);
  // Tw enabled: W serves it, the frame stays.
  EXPECT_TRUE(FAILED(nuvwx->SetPosition(QORMathPoint(5, 5, 5), QORMathK, QORMathI, QORMathJ, zero, QORMathI)));
  QORMathPoint o;
  QORMathVector n, u, v, w, x;
  // Reads back both the origin and W: (5, 5, 5) here would mean that the new origin was stored
  // before the bad direction was noticed.
  nuvwx->GetPosition(o, n, u, v, w, x);
  EXPECT_EQ(o, QORMathPoint(0, 0, 0));
  EXPECT_EQ(w, QORMathVector(1, 1, 0));
  // Tw disabled: W serves no handle and is stored.
  nuvwx->SetHandleTwEnableFlag(0);
  EXPECT_EQ(nuvwx->SetPosition(QORMathPoint(5, 5, 5), QORMathK, QORMathI, QORMathJ, zero, QORMathI), S_OK);
  nuvwx->GetPosition(o, n, u, v, w, x);
  EXPECT_EQ(o, QORMathPoint(5, 5, 5));
  EXPECT_EQ(w, zero);
  // With a zero W stored, a refresh leaves the frame alone.
  nuvwx->SetHandleTwEnableFlag(1);
  nuvwx->RefreshPositionAndDirections();
  nuvwx->GetPosition(o, n, u, v, w, x);
  EXPECT_EQ(o, QORMathPoint(5, 5, 5));
}

TEST_F(QOR3DAppNUVWXRobotBehaviourTest, WithoutATemplateTheRobotCannotBePlaced) {
  // Built directly with a null father instead of through the factory, so no template is applied to
  // it.
  QORSmartPtr<QOR3DAppNUVWXRobot> bare = QORSmartPtr<QOR3DAppNUVWXRobot>::Adopt(new QOR3DAppNUVWXRobot(nullptr));
  EXPECT_EQ(bare->SetPosition(QORMathPoint(1, 0, 0), QORMathK, QORMathI, QORMathJ, QORMathI, QORMathJ), E_FAIL);
  // Starts away from zero, so the (0, 0, 0) read below must have been written by GetPosition. It
  // also shows that the refused (1, 0, 0) was not kept.
  QORMathPoint o(9, 9, 9);
  QORMathVector n, u, v, w, x;
  bare->GetPosition(o, n, u, v, w, x);
  EXPECT_EQ(o, QORMathPoint(0, 0, 0));
  EXPECT_EQ(w, QORMathVector(0, 0, 0));
  // Before any frame, a refresh does nothing.
  bare->RefreshPositionAndDirections();
  bare->GetPosition(o, n, u, v, w, x);
  EXPECT_EQ(o, QORMathPoint(0, 0, 0));
  // The fixture's TearDown does this for nuvwx only. A robot made inside a test has to release its
  // dependents itself before its pointer goes.
  bare->ReleaseDependents();
}

// Eight setter calls lead to five announcements. The three calls that pass 1 to the Tw enable
// flag, the Tx check state and the user resize flag repeat the starting value and stay silent. The
// expected list thus pins those defaults as well as the order.
TEST_F(QOR3DAppNUVWXRobotBehaviourTest, FlagSettersAnnounceOnlyChanges) {
  QOR3DAppAnnouncementRecorder heard(nuvwx.Get(), {"HandleTwEnableFlag", "HandleTnStepFlag", "HandleTxCheckState",
                                                   "UserResizeFlag", "ShowManipulatedSenderOnlyFlag"});
  nuvwx->SetHandleTwEnableFlag(1);
  nuvwx->SetHandleTwEnableFlag(0);
  nuvwx->SetHandleTnStepFlag(1);
  nuvwx->SetHandleTxCheckState(1);
  nuvwx->SetHandleTxCheckState(0);
  nuvwx->SetUserResizeFlag(1);
  nuvwx->SetUserResizeFlag(0);
  nuvwx->SetShowManipulatedSenderOnlyFlag(0);
  const std::vector<std::string> expected = {"HandleTwEnableFlag", "HandleTnStepFlag", "HandleTxCheckState",
                                             "UserResizeFlag", "ShowManipulatedSenderOnlyFlag"};
  EXPECT_EQ(heard.names, expected);
  EXPECT_EQ(nuvwx->GetHandleTwEnableFlag(), 0);
  EXPECT_EQ(nuvwx->GetHandleTnStepFlag(), 1);
  EXPECT_EQ(nuvwx->GetUserResizeFlag(), 0);
  // The step flag is the handle's step activation.
  EXPECT_TRUE(HandleAt(QOR3DAppNUVWXRobot::Tn)->GetManipulatorParameters().GetStepActivation());
  EXPECT_FALSE(HandleAt(QOR3DAppNUVWXRobot::Tu)->GetManipulatorParameters().GetStepActivation());
}

// The handles that stay are found by their pressed flag, not by the argument, which is null here.
// Tv is lit and stays visible while the unlit handles go.
TEST_F(QOR3DAppNUVWXRobotBehaviourTest, ADragHidesTheHandlesThatAreNotLitAndShowsThemAgain) {
  ASSERT_EQ(PlaceOnSimpleFrame(), S_OK);
  QOR3DAppAnnouncementRecorder heard(nuvwx.Get(), {"HandleTuVisibleFlag", "HandleTOVisibleFlag"});
  HandleAt(QOR3DAppNUVWXRobot::Tv)->SetPressedFlag(1);
  nuvwx->HideNonMovingHandles(nullptr);
  EXPECT_TRUE(nuvwx->AreNonMovingHandlesHidden());
  EXPECT_EQ(nuvwx->GetHandleTuVisibleFlag(), 0);
  EXPECT_EQ(nuvwx->GetHandleTvVisibleFlag(), 1);
  EXPECT_EQ(nuvwx->GetHandleTOVisibleFlag(), 0);
  // The stored flag keeps the wanted visibility while the shown one is 0. That is how
  // ShowNonMovingHandles knows what to bring back, so hiding must not overwrite it.
  EXPECT_EQ(nuvwx->GetStoredVisibleFlag(QOR3DAppNUVWXRobot::Tu), 1);
  nuvwx->ShowNonMovingHandles(nullptr);
  EXPECT_EQ(nuvwx->GetHandleTuVisibleFlag(), 1);
  // Hiding and showing each announce Tu and then TO, which makes four entries. The recorder
  // listens to these two names only, so the other handles do not appear.
  EXPECT_EQ(heard.names, (std::vector<std::string>{"HandleTuVisibleFlag", "HandleTOVisibleFlag", "HandleTuVisibleFlag",
                                                    "HandleTOVisibleFlag"}));
  // Without ShowManipulatedSenderOnlyFlag nothing hides, and showing still clears the state.
  nuvwx->SetShowManipulatedSenderOnlyFlag(0);
  nuvwx->HideNonMovingHandles(nullptr);
  EXPECT_FALSE(nuvwx->AreNonMovingHandlesHidden());
  EXPECT_EQ(nuvwx->GetHandleTuVisibleFlag(), 1);
}

// Checks that entering one handle moves the light to it, that leaving puts it out, and that a
// disabled handle can neither take the light nor remove it.
TEST_F(QOR3DAppNUVWXRobotBehaviourTest, EntryLightsOnlyTheEnabledSender) {
  QORV3DCtlHandle* tw = HandleAt(QOR3DAppNUVWXRobot::Tw);
  // Tu is lit by hand beforehand, so the loop below proves that entering Tw puts out the others
  // and does not just light Tw.
  HandleAt(QOR3DAppNUVWXRobot::Tu)->SetPressedFlag(1);
  nuvwx->ManageEntryLeave(tw, QORV3DCtlHandle::Entry());
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(kCodes[i - 1]);
    EXPECT_EQ(HandleAt(i)->GetPressedFlag(), i == QOR3DAppNUVWXRobot::Tw ? 1 : 0);
  }
  nuvwx->ManageEntryLeave(tw, QORV3DCtlHandle::Leave());
  EXPECT_EQ(tw->GetPressedFlag(), 0);
  // A disabled sender changes nothing.
  tw->SetPressedFlag(1);
  nuvwx->SetHandleTuEnableFlag(0);
  nuvwx->ManageEntryLeave(HandleAt(QOR3DAppNUVWXRobot::Tu), QORV3DCtlHandle::Entry());
  EXPECT_EQ(tw->GetPressedFlag(), 1);
  EXPECT_EQ(HandleAt(QOR3DAppNUVWXRobot::Tu)->GetPressedFlag(), 0);
}

// Runs press, begin, one step and end by calling the robot's handlers directly, without a mouse.
// The client must hear the begin, the drag and the end once each, in that order; the press leaves
// no entry of its own.
TEST_F(QOR3DAppNUVWXRobotBehaviourTest, ADragStepOfAHandleMovesTheRobotAndTellsTheClient) {
  ASSERT_EQ(PlaceOnSimpleFrame(), S_OK);
  QORV3DCtlHandle* tw = HandleAt(QOR3DAppNUVWXRobot::Tw);
  // The press records which handle is being manipulated. The drag notification read further down
  // carries the same index.
  nuvwx->OnPress(tw, Mouse(1).Get());
  EXPECT_EQ(nuvwx->GetManipulatedIndex(), QOR3DAppNUVWXRobot::Tw);
  nuvwx->OnBeginDrag(tw, Mouse(1).Get());
  // The step is a translation of (2, 2, 0), which lies along W = (1, 1, 0). Starting from the
  // origin, the robot has to end at (2, 2, 0).
  nuvwx->HandleTranslate(tw, Step(QORMathTransformation(QORMathVector(2, 2, 0))).Get());
  nuvwx->OnEndDrag(tw, Mouse(1).Get());
  const std::vector<std::string> expected = {"QOR3DAppCtlRobotBaseBeginDrag", "QOR3DAppNUVWXRobotDrag",
                                             "QOR3DAppCtlRobotBaseEndDrag"};
  EXPECT_EQ(client->names, expected);
  // An ASSERT, because the next line reads entry 1 of this list.
  ASSERT_EQ(client->received.size(), 3u);
  QOR3DAppNUVWXRobotDrag* drag = QORSysDynamicCast<QOR3DAppNUVWXRobotDrag>(client->received[1].Get());
  ASSERT_NE(drag, nullptr);
  EXPECT_EQ(drag->GetHandleIndex(), QOR3DAppNUVWXRobot::Tw);
  ASSERT_NE(drag->GetArgs(), nullptr);
  QORMathPoint o;
  QORMathVector n, u, v, w, x;
  nuvwx->GetPosition(o, n, u, v, w, x);
  EXPECT_NEAR(o.GetX(), 2.0, 1e-6);
  EXPECT_NEAR(o.GetY(), 2.0, 1e-6);
  // The directions are vectors: a translation leaves them.
  EXPECT_EQ(w, QORMathVector(1, 1, 0));
  EXPECT_EQ(std::string(nuvwx->GetDragEvent()), "QOR3DAppNUVWXRobotDrag");
}

// One call must yield both notifications, so a client can treat the double click as a complete
// relocation. The ghost flag it leaves at 1 is the one that lets a later dock drag move the robot.
TEST_F(QOR3DAppNUVWXRobotBehaviourTest, ADockDoubleClickRelocatesAndEndsTheRelocation) {
  ASSERT_EQ(PlaceOnSimpleFrame(), S_OK);
  nuvwx->OnDockDoubleClick(HandleAt(QOR3DAppNUVWXRobot::TO), Mouse(1).Get());
  const std::vector<std::string> expected = {"QOR3DAppCtlRobotBaseRelocate", "QOR3DAppCtlRobotBaseEndRelocate"};
  EXPECT_EQ(client->names, expected);
  // The double click toggles relocation.
  EXPECT_EQ(nuvwx->GetGhostFlag(), 1);
}

// Style sheets refer to properties, events and handlers by name, so a renamed or dropped row
// breaks sheets without any compile error. This test fixes the counts, the names and some of the
// positions.
TEST_F(QOR3DAppNUVWXRobotBehaviourTest, TheMetaClassDeclaresTheRowsEventsAndHandlersStylesUse) {
  QORSYPMetaClass* meta = QORSYPMetaClass::ForObject(nuvwx.Get());
  ASSERT_NE(meta, nullptr);
  EXPECT_STREQ(meta->GetBaseClassName(), "QOR3DAppCtlRobotBase");
  ASSERT_EQ(meta->GetPropertyCount(), 36);
  int doubles = 0, ints = 0;
  for (int i = 0; i < meta->GetPropertyCount(); ++i) {
    const std::string type = meta->GetProperty(i)->GetTypeName();
    // Adds a bool, which counts as 0 or 1. The totals, 4 doubles and 32 ints, make up all 36 rows,
    // so a row of a third type would be noticed.
    doubles += type == "double";
    ints += type == "int";
  }
  EXPECT_EQ(doubles, 4);
  EXPECT_EQ(ints, 32);
  EXPECT_STREQ(meta->GetProperty(0)->GetName(), "FeedbackValue");
  EXPECT_STREQ(meta->GetProperty(12)->GetName(), "HandleTuVisibleFlag");
  EXPECT_STREQ(meta->GetProperty(35)->GetName(), "HandleTnStepFlag");
  // Flags are stored as int and marked as bool through the subtype. RemoteManipulationMode is a
  // plain int with an empty subtype, as it also takes values such as 2.
  EXPECT_STREQ(meta->FindProperty("HandleTOEnableFlag")->GetSubTypeName(), "bool");
  EXPECT_STREQ(meta->FindProperty("RemoteManipulationMode")->GetSubTypeName(), "");
  // The dock has an enable flag but no check state, so a lookup of that name has to come back
  // null.
  EXPECT_EQ(meta->FindProperty("HandleTOCheckState"), nullptr);
  const char* const events[6] = {"BeginRelocate", "Relocate", "EndRelocate", "BeginDrag", "Drag", "EndDrag"};
  ASSERT_EQ(meta->GetEventCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(meta->GetEvent(i)->name, events[i]);
  EXPECT_EQ(meta->FindEvent("Drag"), QOR3DAppNUVWXRobot::Drag());
  // The drag event belongs to this class and is not the one of QOR3DAppCtlRobot. Looking up "Drag"
  // in this meta-class must find this robot's event.
  EXPECT_NE(QOR3DAppNUVWXRobot::Drag(), QOR3DAppCtlRobot::Drag());
  const char* const handlers[15] = {"HandleTranslate", "HandleRotate",    "HandleScale",      "HandleDockDrag",
                                    "OnPress",         "OnBeginDrag",     "OnEndDrag",        "OnBeginDockDrag",
                                    "OnEndDockDrag",   "OnRelease",       "OnDockPress",      "OnDockRelease",
                                    "OnDockDoubleClick", "OnMouseOverOrigin", "OnMouseEntryLeave"};
  ASSERT_EQ(meta->GetEventHandlerCount(), 15);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(meta->GetEventHandler(i)->name, handlers[i]);
  // The class dictionary entry makes the builder.
  EXPECT_NE(QORSYPMetaClass::ForName("QOR3DAppNUVWXRobot"), nullptr);
}

// Goes through names and boxed values, as a style does, and then compares with the C++ getters. It
// would fail if a property row were wired to the base class's setter or to the wrong member.
TEST_F(QOR3DAppNUVWXRobotBehaviourTest, PropertiesReachTheRobotsOwnSetters) {
  QORISYPIntrospectable_var intro(static_cast<QORBaseUnknown*>(nuvwx.Get()));
  ASSERT_TRUE(intro);
  // Step mode through the property sets the five step flags (the robot's setter).
  EXPECT_EQ(SetInt(intro.Get(), "StepMode", 1), S_OK);
  for (const char* flag :
       {"HandleTuStepFlag", "HandleTvStepFlag", "HandleTwStepFlag", "HandleTxStepFlag", "HandleTnStepFlag"}) {
    SCOPED_TRACE(flag);
    EXPECT_EQ(GetInt(intro.Get(), flag), 1);
  }
  const struct {
    const char* name;
    int value;
  } rows[] = {{"HandleTxVisibleFlag", 0}, {"HandleTOEnableFlag", 0}, {"HandleTvCheckState", 0},
              {"UserResizeFlag", 0},      {"ShowManipulatedSenderOnlyFlag", 0}, {"RemoteManipulationMode", 2}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(SetInt(intro.Get(), row.name, row.value), S_OK);
    EXPECT_EQ(GetInt(intro.Get(), row.name), row.value);
  }
  // Setting visibility by name must change the stored wish too, because that is what the robot
  // restores after a drag.
  EXPECT_EQ(nuvwx->GetStoredVisibleFlag(QOR3DAppNUVWXRobot::Tx), 0);
  EXPECT_EQ(nuvwx->GetRemoteManipulationMode(), 2);
  // A feedback value that is not a double is ignored.
  nuvwx->OnPress(HandleAt(QOR3DAppNUVWXRobot::Tu), nullptr);
  // A boxed int holding 7. If it were converted instead of ignored, the feedback value would read
  // 7.0 and not 0.0.
  QORBaseUnknown_var notDouble = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(7));
  intro->SetProperty("FeedbackValue", notDouble.Get());
  EXPECT_EQ(nuvwx->GetFeedbackValue(), 0.0);
}

// Covers the route by name: the template binds the dock's double click to a handler, and the
// handler calls the robot. The earlier dock test calls the robot's method directly and would not
// notice a wrong binding.
TEST_F(QOR3DAppNUVWXRobotBehaviourTest, TheDoubleClickHandlerReachesTheRobotsOwnBehaviour) {
  ASSERT_EQ(PlaceOnSimpleFrame(), S_OK);
  QORSYPMetaClass* meta = QORSYPMetaClass::ForObject(nuvwx.Get());
  ASSERT_NE(meta, nullptr);
  QORSYPEventHandlerFactory factory = meta->FindEventHandlerFactory("OnDockDoubleClick");
  ASSERT_NE(factory, nullptr);
  // The template binds the dock's double click by that name.
  QORV3DCtlHandle* dock = HandleAt(QOR3DAppNUVWXRobot::TO);
  dock->HandleDoubleClick(dock, Mouse(1).Get());
  // The robot's own behaviour ends the relocation it starts; the base's alone would not.
  ASSERT_FALSE(client->names.empty());
  EXPECT_EQ(client->names.back(), "QOR3DAppCtlRobotBaseEndRelocate");
  // A factory refuses an object that is not this robot.
  QORCheckLog::Clear();
  // The fixture's other robot is of a different class. The factory must return null and report
  // "pObj" once; the log was cleared just before, so that single report comes from this call.
  EXPECT_EQ(factory(robot.Get()), nullptr);
  EXPECT_EQ(QORCheckLog::Count("pObj"), 1);
}

// Three conditions are tried in turn: not relocating, relocating with nothing picked, and
// relocating with a picked element. Only the last one moves the robot and tells the client.
TEST_F(QOR3DAppNUVWXRobotBehaviourTest, ADockDragJumpsOntoThePickedPointOnlyWhileRelocating) {
  ASSERT_EQ(PlaceOnSimpleFrame(), S_OK);
  QORSmartPtr<QORPathElement> path = QORSmartPtr<QORPathElement>::Adopt(new QORPathElement());
  // Builds drag arguments that differ only in the picked element. The point stays (1, 2, 3), so a
  // difference in outcome comes from the element or the ghost flag.
  auto args = [&](QORPathElement* element) {
    return QORSmartPtr<QORV3DManipulationEventArgs>::Adopt(new QORV3DManipulationEventArgs(
        QORV3DCtlHandle::Drag(), 0, nullptr, {}, QORMathPoint(1, 2, 3), {0, 1, 0}, {1, 0, 0}, element, 0, {}, 1));
  };
  QORV3DCtlHandle* dock = HandleAt(QOR3DAppNUVWXRobot::TO);
  nuvwx->HandleDockDrag(dock, args(path.Get()).Get());
  EXPECT_TRUE(client->received.empty());
  // The drag counts as a movement even though the robot stayed where it was and the client heard
  // nothing.
  EXPECT_TRUE(nuvwx->HasMoved());
  // Set directly and not by a double click, which would add its own notifications to the list
  // checked below.
  nuvwx->SetGhostFlag(1);
  nuvwx->HandleDockDrag(dock, args(nullptr).Get());
  EXPECT_TRUE(client->received.empty()) << "nothing picked, nothing moves";
  nuvwx->HandleDockDrag(dock, args(path.Get()).Get());
  QORMathPoint o;
  QORMathVector n, u, v, w, x;
  nuvwx->GetPosition(o, n, u, v, w, x);
  EXPECT_EQ(o, QORMathPoint(1, 2, 3));
  EXPECT_EQ(w, QORMathVector(1, 1, 0));
  ASSERT_EQ(client->received.size(), 1u);
  auto* relocate = QORSysDynamicCast<QOR3DAppCtlRobotBaseRelocate>(client->received[0].Get());
  ASSERT_NE(relocate, nullptr);
  // The client receives a transformation and not just a point. Applied to the old origin (0, 0,
  // 0), it must give the new one, (1, 2, 3).
  EXPECT_EQ(relocate->GetArgs()->GetTransformation() * QORMathPoint(0, 0, 0), QORMathPoint(1, 2, 3));
}

// The whole path from mouse to robot: viewer session, manipulator, handle, robot and client. Its
// focus is that movement off the axis is projected onto W.
TEST_F(QOR3DAppNUVWXRobotBehaviourTest, DraggingTheWHandleInTheViewerMovesTheRobotAlongW) {
  QOR3DViewpoint* viewpoint = viewer->GetMain3DViewpoint();
  // Looks straight down at the x-y plane from z = 100 with y up, so the plane that holds W faces
  // the viewer and mouse points map onto it plainly.
  viewpoint->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  ASSERT_EQ(PlaceOnSimpleFrame(), S_OK);
  auto pixel = [&](const QORMathPoint& p) {
    QORMathPoint2Df px;
    viewpoint->ComputePixelFromModel(p, px, 400.0f, 300.0f, viewer->GetMMInSupportUnit(), 1.0f);
    return px;
  };
  QORManipulator* tw = HandleAt(QOR3DAppNUVWXRobot::Tw)->GetManipulator();
  // The start (2, 2, 0) lies on W; the end (8, 6, 0) does not. The drag therefore has a part
  // across W that must be dropped.
  const QORMathPoint2Df from = pixel(QORMathPoint(2, 2, 0)), to = pixel(QORMathPoint(8, 6, 0));
  ASSERT_EQ(session->MoveMouse(from.GetX(), from.GetY(), 0, tw), 1);
  ASSERT_EQ(session->PressMouse(from.GetX(), from.GetY(), QORMouseDevice::LeftButton, 0, tw), 1);
  // The drag is made in two steps, and this is why the expected list below holds two drag
  // notifications.
  ASSERT_EQ(session->DragMouse(to.GetX(), to.GetY(), 2, 0, tw), 2);
  ASSERT_EQ(session->ReleaseMouse(to.GetX(), to.GetY(), QORMouseDevice::LeftButton, 0, tw), 1);
  // Moving onto the handle also produces entry and leave notifications. They are left out here so
  // that the order of the drag itself can be compared exactly.
  std::vector<std::string> dragNames;
  for (const std::string& name : client->names)
    if (name != "QOR3DAppCtlRobotMouseEntryLeaveNotif") dragNames.push_back(name);
  const std::vector<std::string> expected = {"QOR3DAppCtlRobotBaseBeginDrag", "QOR3DAppNUVWXRobotDrag",
                                             "QOR3DAppNUVWXRobotDrag", "QOR3DAppCtlRobotBaseEndDrag"};
  EXPECT_EQ(dragNames, expected);
  // The mouse moved (6, 4): along W that is (5, 5).
  QORMathPoint o;
  QORMathVector n, u, v, w, x;
  nuvwx->GetPosition(o, n, u, v, w, x);
  // The projection of (6, 4) on (1, 1) is (6 + 4) / 2 = 5 times that vector. The tolerance is
  // wider than for z because the points went through float pixels.
  EXPECT_NEAR(o.GetX(), 5.0, 1e-3);
  EXPECT_NEAR(o.GetY(), 5.0, 1e-3);
  EXPECT_NEAR(o.GetZ(), 0.0, 1e-9);
}

// Connecting copies the current value at once and then follows each announced change.
// Disconnecting must name the same source and property.
TEST_F(QOR3DAppNUVWXRobotBehaviourTest, ConnectedHandlesFollowTheSourcePropertyUntilDisconnected) {
  // This robot serves only as a source of a property, so it needs neither a template nor a place
  // in the viewer.
  QORSmartPtr<QOR3DAppNUVWXRobot> source = QORSmartPtr<QOR3DAppNUVWXRobot>::Adopt(new QOR3DAppNUVWXRobot(nullptr));
  QORISYPIntrospectable_var intro(static_cast<QORBaseUnknown*>(source.Get()));
  ASSERT_TRUE(intro);
  const QORUnicodeString property("HandleTuCheckState");
  nuvwx->ConnectHandles(intro, property);
  // A lambda, so that the five flags are read anew at each check and not once at the start.
  auto stepFlags = [&] {
    return std::vector<int>{nuvwx->GetHandleTuStepFlag(), nuvwx->GetHandleTvStepFlag(), nuvwx->GetHandleTwStepFlag(),
                            nuvwx->GetHandleTxStepFlag(), nuvwx->GetHandleTnStepFlag()};
  };
  // The check state starts set: the five step flags take it at once.
  EXPECT_EQ(stepFlags(), std::vector<int>(5, 1));
  source->SetHandleTuCheckState(0);
  EXPECT_EQ(stepFlags(), std::vector<int>(5, 0));
  nuvwx->DisconnectHandles(intro, property);
  // A real change from 0 to 1, which the source announces. Flags that stay at 0 therefore prove
  // that the link is cut.
  source->SetHandleTuCheckState(1);
  EXPECT_EQ(stepFlags(), std::vector<int>(5, 0));
  source->ReleaseDependents();
}

// Setting the mode must change the base's value and announce all five flags, from Tu to Tn, once
// each. They start at 0, and a setter announces only changes, so passing 1 is what makes them
// speak.
TEST_F(QOR3DAppNUVWXRobotBehaviourTest, StepModeSetsTheFiveStepFlagsAndTheBaseMode) {
  QOR3DAppAnnouncementRecorder heard(nuvwx.Get(), {"HandleTuStepFlag", "HandleTvStepFlag", "HandleTwStepFlag",
                                                   "HandleTxStepFlag", "HandleTnStepFlag"});
  nuvwx->SetStepMode(1);
  EXPECT_EQ(nuvwx->GetStepMode(), 1);
  const std::vector<std::string> expected = {"HandleTuStepFlag", "HandleTvStepFlag", "HandleTwStepFlag",
                                             "HandleTxStepFlag", "HandleTnStepFlag"};
  EXPECT_EQ(heard.names, expected);
  // Ends at Tn because the dock has no step flag. The check looks at the manipulators, where the
  // step takes effect during a drag.
  for (int i = QOR3DAppNUVWXRobot::Tu; i <= QOR3DAppNUVWXRobot::Tn; ++i) {
    SCOPED_TRACE(kCodes[i - 1]);
    EXPECT_TRUE(HandleAt(i)->GetManipulatorParameters().GetStepActivation());
  }
}
