// The translate-rotate-scale robot: its factory and template, frame, flags and their filter during a drag, highlight,
// press, the dock and axis double clicks, and a handle dragged through the viewer.
#include "QOR3DAppTRSRobotTest.h"

#include "QOR3DAppCtlRobotAxisDoubleClick.h"
#include "QOR3DAppCtlRobotBaseRelocate.h"
#include "QOR3DAppCtlRobotDrag.h"
#include "QORMathConstants.h"
#include "QORMouseDevice.h"
#include "QORPathElement.h"
#include "QORSYPStyle.h"
#include "QORV3DCtlHandleRotation.h"
#include "QORV3DCtlHandleTranslation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {
// Adds nothing to its base and serves to give these tests a suite name of their own. GoogleTest
// builds a new fixture object for each test, so fixture members such as trs and client do not
// carry over from one test to the next.
class QOR3DAppCtlRobotTest : public QOR3DAppTRSRobotTest {};

// The order follows the handle indices, which start at 1: kCodes[i - 1] names handle i, so TX is
// 1, SX is 4, TXY is 7, RXY is 10 and TO is 13. The codes also build property names below, so a
// changed spelling would ask for another property.
const char* const kCodes[13] = {"TX", "TY", "TZ", "SX", "SY", "SZ", "TXY", "TXZ", "TYZ", "RXY", "RXZ", "RYZ", "TO"};
}  // namespace

TEST_F(QOR3DAppCtlRobotTest, TheFactoryGivesOnlyTheTranslateRotateScaleRobotSoFar) {
  const struct {
    const char* name;
    // Held as a plain int so that the rows can carry values outside the enumeration; the cast
    // happens at the call.
    int type;
    const char* expected;  // class name, or null for no robot
  } rows[] = {{"below the range", 0, nullptr}, {"translate-rotate-scale", 1, "QOR3DAppCtlRobot"},
              {"above the range", 5, nullptr}, {"negative", -1, nullptr}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The null results pass through Adopt as well, so the rows without a robot are compared as an
    // empty smart pointer.
    QORSmartPtr<QOR3DAppCtlRobotBase> r = QORSmartPtr<QOR3DAppCtlRobotBase>::Adopt(
        QOR3DAppCtlRobotBase::CreateRobot(static_cast<QOR3DAppCtlRobotBase::TypeOfRobot>(row.type), client.Get()));
    if (!row.expected) {
      EXPECT_EQ(r, nullptr);
      continue;
    }
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->IsA(), row.expected);
    EXPECT_TRUE(r->IsAKindOf("QOR3DAppCtlRobotBase"));
    // Called while r still holds the robot, since r goes out of scope at the end of the row.
    r->ReleaseDependents();
  }
}

TEST_F(QOR3DAppCtlRobotTest, TheFactoryPlacesTheRobotInTheCurrentViewerWithItsTemplate) {
  EXPECT_EQ(trs->GetViewpoint(), viewer->GetMain3DViewpoint());
  EXPECT_EQ(trs->GetBoundingSphereRadiusInMM(), 25);
  EXPECT_EQ(trs->GetResizeFactor(), 1.0f);
  EXPECT_EQ(trs->GetStyleFile(), QORUnicodeString("QOR3DAppV3DHandles.QORSYPStyle"));
  EXPECT_EQ(trs->GetStyleTemplate(), QORUnicodeString("TranslatorRobot"));
  EXPECT_EQ(trs->GetStyleVariation(), QORUnicodeString("DynamicAxesOn"));
  // The client command is the father of the robot's internal command.
  EXPECT_EQ(trs->GetInternalCommand()->GetFather(), client.Get());
  // The template is built whole: every element class, property, binding and handler known.
  for (const char* message :
       {QORSYPStyle::kFileNotFound, QORSYPStyle::kMalformedFile, QORSYPStyle::kUnknownTemplate,
        QORSYPStyle::kUnknownVariation, QORSYPStyle::kUnknownClass, QORSYPStyle::kUnknownProperty,
        QORSYPStyle::kBadValue, QORSYPStyle::kUnknownElement, QORSYPStyle::kUnknownEvent, QORSYPStyle::kUnknownHandler,
        QORSYPStyle::kBindingRefused, "Bad Introspectable implementation!"})
    EXPECT_EQ(QORCheckLog::Count(message), 0) << message;
  // Thirteen places; the translator template has no scale handles, which leave holes.
  ASSERT_EQ(trs->GetHandles().Size(), 13);
  for (int i = 1; i <= 13; ++i) {
    SCOPED_TRACE(kCodes[i - 1]);
    const bool scale = i >= QOR3DAppCtlRobot::SX && i <= QOR3DAppCtlRobot::SZ;
    // One comparison checks both cases: the handle must be null for indices 4 to 6 and present for
    // the other ten.
    EXPECT_EQ(HandleAt(i) == nullptr, scale);
  }
  // The cast gives null both for a missing handle and for one of another class, so these two lines
  // check presence and kind together.
  EXPECT_NE(QORSysDynamicCast<QORV3DCtlHandleRotation>(HandleAt(QOR3DAppCtlRobot::RXY)), nullptr);
  EXPECT_NE(QORSysDynamicCast<QORV3DCtlHandleTranslation>(HandleAt(QOR3DAppCtlRobot::TXY)), nullptr);
}

TEST_F(QOR3DAppCtlRobotTest, ScaleModeSwitchesToTheScalingTemplateWithAllThirteenHandles) {
  // Empties the log first, so that the count below covers just the switch of template and not what
  // building the fixture logged.
  QORCheckLog::Clear();
  trs->SetScaleMode(1);
  EXPECT_EQ(trs->GetStyleTemplate(), QORUnicodeString("ScalingRobot"));
  EXPECT_EQ(QORCheckLog::Count(), 0);
  ASSERT_EQ(trs->GetHandles().Size(), 13);
  for (int i = 1; i <= 13; ++i) {
    SCOPED_TRACE(kCodes[i - 1]);
    EXPECT_NE(HandleAt(i), nullptr);
  }
  // 4 matches no variation of the sheet, so the variation name becomes empty instead of keeping
  // the earlier one.
  trs->SetDynamicAxis(4);
  EXPECT_EQ(trs->GetStyleVariation(), QORUnicodeString(""));
}

TEST_F(QOR3DAppCtlRobotTest, TheFramePassesThroughUnchangedAndPlacesTheHandles) {
  const QORMathPoint o(1, 2, 3);
  // The directions go in as Z, X, Y. This frame is the world's turned cyclically (Z = I, X = J, Y
  // = K); it is still right-handed, as J x K = I, and swapped arguments would show up in the
  // checks below.
  EXPECT_EQ(trs->SetPosition(o, QORMathI, QORMathJ, QORMathK), S_OK);
  QORMathPoint origin;
  QORMathVector z, x, y;
  EXPECT_EQ(trs->GetPosition(origin, z, x, y), S_OK);
  EXPECT_EQ(origin, o);
  EXPECT_EQ(z, QORMathI);
  EXPECT_EQ(x, QORMathJ);
  EXPECT_EQ(y, QORMathK);
  EXPECT_EQ(trs->GetLay3DConstraints().GetAxis().GetOrigin(), o);
  // The first direction of the layout axis is the robot's X, here J, and not the Z that
  // SetPosition takes first.
  EXPECT_EQ(trs->GetLay3DConstraints().GetAxis().GetFirstDirection(), QORMathJ);
  // Each handle moves along, in or about its axis from the robot's origin.
  const QORV3DManipulatorParameters tx = HandleAt(QOR3DAppCtlRobot::TX)->GetManipulatorParameters();
  EXPECT_EQ(tx.GetType(), QORV3DManipulatorParameters::Line);
  EXPECT_EQ(tx.GetOrigin(), o);
  // A line handle's direction is the axis it slides along: the robot's X, which is J.
  EXPECT_EQ(tx.GetDirection(), QORMathJ);
  const QORV3DManipulatorParameters txy = HandleAt(QOR3DAppCtlRobot::TXY)->GetManipulatorParameters();
  EXPECT_EQ(txy.GetType(), QORV3DManipulatorParameters::Plane);
  // For a plane the direction is the normal, so the X-Y handle reports the robot's Z, which is I.
  EXPECT_EQ(txy.GetDirection(), QORMathI);
  const QORV3DManipulatorParameters ryz = HandleAt(QOR3DAppCtlRobot::RYZ)->GetManipulatorParameters();
  EXPECT_EQ(ryz.GetType(), QORV3DManipulatorParameters::Rotation);
  // A rotation reports the axis it turns about: the Y-Z handle turns about the robot's X, again J.
  EXPECT_EQ(ryz.GetDirection(), QORMathJ);

  // Directions that span no frame are refused.
  EXPECT_EQ(trs->SetPosition(o, QORMathI, QORMathI, QORMathI), E_FAIL);
  EXPECT_EQ(trs->GetLay3DConstraints().GetAxis().GetFirstDirection(), QORMathJ);
}

TEST_F(QOR3DAppCtlRobotTest, TransformingTheRobotMovesItsFrame) {
  trs->SetPosition(QORMathPoint(1, 0, 0), QORMathK, QORMathI, QORMathJ);
  const QORMathTransformation quarter(QORMathLine(QORMathPoint(0, 0, 0), QORMathVector(0, 0, 1)), 90.0);
  EXPECT_EQ(trs->TransformPosition(quarter, 1), S_OK);
  QORMathPoint origin;
  QORMathVector z, x, y;
  trs->GetPosition(origin, z, x, y);
  EXPECT_NEAR(origin.GetY(), 1.0, 1e-12);
  EXPECT_NEAR(x.GetY(), 1.0, 1e-12);
  EXPECT_NEAR(y.GetX(), -1.0, 1e-12);
  EXPECT_NEAR(z.GetZ(), 1.0, 1e-12);
}

TEST_F(QOR3DAppCtlRobotTest, FlagsStartAsDocumentedAndAnnounceOnlyChanges) {
  QORISYPIntrospectable_var intro(static_cast<QORBaseUnknown*>(trs.Get()));
  ASSERT_TRUE(intro);
  // Reads a flag by its property name. A failed read leaves -1, which matches neither 0 nor 1, so
  // a misspelt or unregistered property fails the comparison instead of passing as an unset flag.
  auto get = [&](const std::string& name) {
    QORBaseUnknown* value = nullptr;
    int v = -1;
    if (intro->GetProperty(name.c_str(), value) == S_OK) QORBoxingOfint::Unbox(value, v);
    // The value came back with a reference that belongs to the caller, so it is released here,
    // after unboxing.
    if (value) value->Release();
    return v;
  };
  auto set = [&](const std::string& name, int v) {
    // The box is owned by this local for the length of the call, so nothing has to be released by
    // hand.
    QORBaseUnknown_var b = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(v));
    return intro->SetProperty(name.c_str(), b.Get());
  };
  struct Row {
    std::string name;
    // Must be 0 or 1, because the loop below uses 1 - initial as the changed value.
    int initial;
  };
  // The lists add up to 49 properties: 26 visible and enable flags, 9 check states, 9 step flags
  // and 5 others.
  std::vector<Row> rows;
  for (const char* code : kCodes) {
    rows.push_back({std::string("Handle") + code + "VisibleFlag", 1});
    rows.push_back({std::string("Handle") + code + "EnableFlag", 1});
  }
  for (const char* code : {"RXY", "RYZ", "RXZ", "TX", "TY", "TZ", "SX", "SY", "SZ"})
    rows.push_back({std::string("Handle") + code + "CheckState", 1});
  for (const char* code : {"TX", "TY", "TZ", "RXY", "RXZ", "RYZ", "TXY", "TXZ", "TYZ"})
    rows.push_back({std::string("Handle") + code + "StepFlag", 0});
  for (const char* name : {"HandleLXVisibleFlag", "HandleLYVisibleFlag", "HandleLZVisibleFlag", "UserResizeFlag",
                           "ShowManipulatedSenderOnlyFlag"})
    rows.push_back({name, 1});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new recorder for each row, watching that row's property alone, so the count of one
    // announcement below cannot include those of earlier rows.
    QOR3DAppAnnouncementRecorder heard(trs.Get(), {row.name});
    EXPECT_EQ(get(row.name), row.initial);
    set(row.name, row.initial);
    EXPECT_TRUE(heard.names.empty()) << "an unchanged value was announced";
    set(row.name, 1 - row.initial);
    EXPECT_EQ(get(row.name), 1 - row.initial);
    EXPECT_EQ(heard.names.size(), 1u);
  }
}

TEST_F(QOR3DAppCtlRobotTest, StepModeSetsTheNineStepFlagsThenTheBase) {
  const std::vector<std::string> order = {"HandleTXStepFlag",  "HandleTYStepFlag",  "HandleTZStepFlag",
                                          "HandleTXYStepFlag", "HandleTXZStepFlag", "HandleTYZStepFlag",
                                          "HandleRXYStepFlag", "HandleRXZStepFlag", "HandleRYZStepFlag"};
  std::vector<std::string> watched = order;
  watched.push_back("StepMode");
  trs->SetHandleTYStepFlag(1);  // already on: not announced again
  // Created after the TY flag was set, so that this first announcement is not recorded.
  QOR3DAppAnnouncementRecorder heard(trs.Get(), watched);
  trs->SetStepMode(1);
  std::vector<std::string> expected = order;
  // Index 1 is HandleTYStepFlag, the flag that was already on. Eight flags remain, and StepMode
  // must come after them, because the recorder's list is compared in order.
  expected.erase(expected.begin() + 1);
  expected.push_back("StepMode");
  EXPECT_EQ(heard.names, expected);
  EXPECT_EQ(trs->GetStepMode(), 1);
  EXPECT_EQ(trs->GetHandleRYZStepFlag(), 1);
}

TEST_F(QOR3DAppCtlRobotTest, APlaneHandleLightsItsAxesAndOnlyTheyStayVisibleDuringTheDrag) {
  // The scaling template has all thirteen handles, so the loops below can dereference HandleAt(i)
  // without a null check.
  trs->SetScaleMode(1);
  const struct {
    const char* name;
    int entered;
    // The indices expected to light, the entered handle included. TXY lights the translation and
    // scale handles of X and Y (1, 2, 4, 5) and itself (7); a single-axis handle lights nothing
    // but itself.
    std::vector<int> lit;
  } rows[] = {{"TXY", QOR3DAppCtlRobot::TXY, {1, 2, 4, 5, 7}},
              {"RXZ", QOR3DAppCtlRobot::RXZ, {1, 3, 4, 6, 11}},
              {"TYZ", QOR3DAppCtlRobot::TYZ, {2, 3, 5, 6, 9}},
              {"TX", QOR3DAppCtlRobot::TX, {1}},
              {"TO", QOR3DAppCtlRobot::TO, {13}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    trs->ManageEntryLeave(HandleAt(row.entered), QORV3DCtlHandle::Entry());
    trs->HideNonMovingHandles(HandleAt(row.entered));
    // The template's handles follow the filtered visibility through their bindings.
    for (int i = 1; i <= 13; ++i) {
      SCOPED_TRACE(kCodes[i - 1]);
      const bool lit = std::find(row.lit.begin(), row.lit.end(), i) != row.lit.end();
      EXPECT_EQ(HandleAt(i)->GetPressedFlag(), lit ? 1 : 0);
      EXPECT_EQ(HandleAt(i)->GetVisibleFlag(), lit ? 1 : 0);
    }
    trs->ShowNonMovingHandles(HandleAt(row.entered));
    // Visibility is back for all handles before the pointer leaves; the pressed flags are checked
    // after the Leave that follows.
    for (int i = 1; i <= 13; ++i) EXPECT_EQ(HandleAt(i)->GetVisibleFlag(), 1);
    trs->ManageEntryLeave(HandleAt(row.entered), QORV3DCtlHandle::Leave());
    for (int i = 1; i <= 13; ++i) EXPECT_EQ(HandleAt(i)->GetPressedFlag(), 0);
  }
}

TEST_F(QOR3DAppCtlRobotTest, WithoutTheSenderOnlyFlagADragHidesNothing) {
  trs->SetShowManipulatedSenderOnlyFlag(0);
  // Hidden by its own flag before the drag, to show that a drag without the filter neither hides
  // TY nor brings RXY back.
  trs->SetHandleRXYVisibleFlag(0);
  trs->ManageEntryLeave(HandleAt(QOR3DAppCtlRobot::TX), QORV3DCtlHandle::Entry());
  trs->HideNonMovingHandles(HandleAt(QOR3DAppCtlRobot::TX));
  EXPECT_EQ(trs->GetHandleTYVisibleFlag(), 1);
  EXPECT_EQ(trs->GetHandleRXYVisibleFlag(), 0);
  EXPECT_EQ(HandleAt(QOR3DAppCtlRobot::RXY)->GetVisibleFlag(), 0);
  // A missing scale handle reads its stored flag outside a filtered drag, false during one.
  trs->SetShowManipulatedSenderOnlyFlag(1);
  // Ends the drag begun above; a null sender is accepted here.
  trs->ShowNonMovingHandles(nullptr);
  EXPECT_EQ(trs->GetHandleSXVisibleFlag(), 1);
  trs->HideNonMovingHandles(HandleAt(QOR3DAppCtlRobot::TX));
  EXPECT_EQ(trs->GetHandleSXVisibleFlag(), 0);
  EXPECT_EQ(trs->GetHandleTXVisibleFlag(), 1);
}

TEST_F(QOR3DAppCtlRobotTest, OnlyTheThreeRotationHandlesRotate) {
  trs->SetScaleMode(1);
  for (int i = 1; i <= 13; ++i) {
    SCOPED_TRACE(kCodes[i - 1]);
    // Handles 10 to 12 are RXY, RXZ and RYZ.
    EXPECT_EQ(trs->IsRotationHandle(HandleAt(i)), i >= 10 && i <= 12 ? 1 : 0);
  }
  EXPECT_EQ(trs->IsRotationHandle(nullptr), 0);
  // The robot itself is a valid object but not one of its handles, so it must give 0 just as null
  // does.
  EXPECT_EQ(trs->IsRotationHandle(robot.Get()), 0);
}

TEST_F(QOR3DAppCtlRobotTest, APressSetsTheHandlesUnitMoveAndResetsTheFeedback) {
  trs->SetPosition(QORMathPoint(0, 0, 0), QORMathK, QORMathI, QORMathJ);
  trs->OnPress(HandleAt(QOR3DAppCtlRobot::TY), Mouse(1).Get());
  EXPECT_EQ(trs->GetManipulatedIndex(), QOR3DAppCtlRobot::TY);
  // The step moves by (3, -4, 0), but the handle measures along the robot's Y, which is J here, so
  // the feedback is -4 and the 3 along X does not count.
  trs->HandleTranslate(HandleAt(QOR3DAppCtlRobot::TY), Step(QORMathTransformation(QORMathVector(3, -4, 0))).Get());
  EXPECT_EQ(trs->GetFeedbackValue(), -4.0);

  // A rotation handle: the feedback counts degrees about its axis.
  trs->OnPress(HandleAt(QOR3DAppCtlRobot::RXY), Mouse(1).Get());
  // The -4 left by the translation is gone: the press itself resets the value, before any rotation
  // step arrives.
  EXPECT_EQ(trs->GetFeedbackValue(), 0.0);
  trs->HandleRotate(HandleAt(QOR3DAppCtlRobot::RXY),
                    Step(QORMathTransformation(QORMathLine(QORMathPoint(0, 0, 0), QORMathVector(0, 0, 1)), 30.0)).Get());
  EXPECT_EQ(trs->GetFeedbackValue(), 30.0);

  // A press without sender keeps the index; an unknown sender gives index 0.
  trs->OnPress(nullptr, nullptr);
  EXPECT_EQ(trs->GetManipulatedIndex(), QOR3DAppCtlRobot::RXY);
  trs->OnPress(robot.Get(), nullptr);
  EXPECT_EQ(trs->GetManipulatedIndex(), 0);
}

TEST_F(QOR3DAppCtlRobotTest, TwoDockDoubleClicksRestoreRelocationAndAlignTheRobot) {
  // The frame differs from the world's, so that the alignment is visible, and the origin is not
  // zero, so that a robot moved to the world's origin would be noticed.
  trs->SetPosition(QORMathPoint(4, 5, 6), QORMathI, QORMathJ, QORMathK);
  ASSERT_EQ(trs->GetGhostFlag(), 0);
  trs->OnDockDoubleClick(HandleAt(QOR3DAppCtlRobot::TO), Mouse(1).Get());
  EXPECT_EQ(trs->GetGhostFlag(), 1);
  QORMathPoint origin;
  QORMathVector z, x, y;
  trs->GetPosition(origin, z, x, y);
  EXPECT_EQ(origin, QORMathPoint(4, 5, 6));
  EXPECT_EQ(z, QORMathK);
  EXPECT_EQ(x, QORMathI);
  EXPECT_EQ(y, QORMathJ);
  trs->OnDockDoubleClick(HandleAt(QOR3DAppCtlRobot::TO), Mouse(1).Get());
  EXPECT_EQ(trs->GetGhostFlag(), 0);
  // Each double click relocates by the identity.
  ASSERT_EQ(client->names.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(client->names[i], "QOR3DAppCtlRobotBaseRelocate");
    auto* relocate = QORSysDynamicCast<QOR3DAppCtlRobotBaseRelocate>(client->received[i].Get());
    ASSERT_NE(relocate, nullptr);
    ASSERT_NE(relocate->GetArgs(), nullptr);
    EXPECT_TRUE(relocate->GetArgs()->GetTransformation().IsIdentity());
  }
}

TEST_F(QOR3DAppCtlRobotTest, OnlyAxisTranslationHandlesReportADoubleClick) {
  trs->SetScaleMode(1);
  const struct {
    const char* name;
    int index;
    bool sends;
  } rows[] = {{"TX", 1, true}, {"TY", 2, true}, {"TZ", 3, true}, {"SX", 4, false}, {"TXY", 7, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Both lists are cleared together because names[i] and received[i] describe the same
    // notification.
    client->names.clear();
    client->received.clear();
    trs->OnAxisDoubleClick(HandleAt(row.index), Mouse(1).Get());
    // The index is recorded even for SX and TXY, which send no notification.
    EXPECT_EQ(trs->GetManipulatedIndex(), row.index);
    ASSERT_EQ(client->received.size(), row.sends ? 1u : 0u);
    if (!row.sends) continue;
    EXPECT_EQ(client->names[0], QOR3DAppCtlRobot::GetAxisDoubleClickEvent());
    auto* click = QORSysDynamicCast<QOR3DAppCtlRobotAxisDoubleClick>(client->received[0].Get());
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->GetClickedAxis(), row.index);
  }
  trs->OnAxisDoubleClick(nullptr, nullptr);
  // The null sender keeps the index of the last row, TXY, so this value depends on the order of
  // the rows.
  EXPECT_EQ(trs->GetManipulatedIndex(), 7);
}

TEST_F(QOR3DAppCtlRobotTest, ADockDragJumpsOntoThePickedElementOnlyWhileRelocating) {
  trs->SetPosition(QORMathPoint(0, 0, 0), QORMathK, QORMathI, QORMathJ);
  QORSmartPtr<QORPathElement> path = QORSmartPtr<QORPathElement>::Adopt(new QORPathElement());
  // Builds a dock drag event in which just the element's normal varies; the picked point stays (1,
  // 2, 3) and the path is non-null though empty.
  auto args = [&](const QORMathVector& normal) {
    return QORSmartPtr<QORV3DManipulationEventArgs>::Adopt(new QORV3DManipulationEventArgs(
        QORV3DCtlHandle::Drag(), 0, nullptr, {}, QORMathPoint(1, 2, 3), normal, {1, 0, 0}, path.Get(), 0, {}, 1));
  };
  // Not relocating: nothing moves, nothing is sent.
  trs->HandleDockDrag(HandleAt(QOR3DAppCtlRobot::TO), args({0, 1, 0}).Get());
  EXPECT_TRUE(client->received.empty());
  // True although no notification went out, so HasMoved cannot be read as a sign that the client
  // was told of a move.
  EXPECT_TRUE(trs->HasMoved());

  trs->SetGhostFlag(1);
  // With relocation on, the zero normal is what stops this drag: it gives no direction for the
  // robot's Z.
  trs->HandleDockDrag(HandleAt(QOR3DAppCtlRobot::TO), args({0, 0, 0}).Get());
  EXPECT_TRUE(client->received.empty()) << "a zero element normal must move nothing";
  trs->HandleDockDrag(HandleAt(QOR3DAppCtlRobot::TO), args({0, 1, 0}).Get());
  QORMathPoint origin;
  QORMathVector z, x, y;
  trs->GetPosition(origin, z, x, y);
  EXPECT_EQ(origin, QORMathPoint(1, 2, 3));
  EXPECT_NEAR(z.GetY(), 1.0, 1e-12);
  ASSERT_EQ(client->received.size(), 1u);
  auto* relocate = QORSysDynamicCast<QOR3DAppCtlRobotBaseRelocate>(client->received[0].Get());
  ASSERT_NE(relocate, nullptr);
  const QORMathTransformation& t = relocate->GetArgs()->GetTransformation();
  // The relocation carries the old frame onto the new one: the origin goes to the picked point and
  // Z, formerly K, to the normal J.
  EXPECT_EQ(t * QORMathPoint(0, 0, 0), QORMathPoint(1, 2, 3));
  // A vector is turned but not translated: the result has Y = 1, where adding the translation's 2
  // would give 3.
  EXPECT_NEAR((t * QORMathK).GetY(), 1.0, 1e-12);
}

TEST_F(QOR3DAppCtlRobotTest, DraggingTheXHandleInTheViewerMovesTheRobotAndReportsEachStep) {
  QOR3DViewpoint* viewpoint = viewer->GetMain3DViewpoint();
  // The eye is on the positive Z axis looking down, with Y up, so the plane z = 0 faces the user
  // and X runs to the right.
  viewpoint->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  trs->SetPosition(QORMathPoint(0, 0, 0), QORMathK, QORMathI, QORMathJ);
  auto pixel = [&](const QORMathPoint& p) {
    QORMathPoint2Df px;
    viewpoint->ComputePixelFromModel(p, px, 400.0f, 300.0f, viewer->GetMMInSupportUnit(), 1.0f);
    return px;
  };
  QORManipulator* tx = HandleAt(QOR3DAppCtlRobot::TX)->GetManipulator();
  // The pointer goes from x = 2 to x = 8 and also 3 up. The handle follows its line, so the robot
  // moves by 6 along X and the 3 is dropped.
  const QORMathPoint2Df from = pixel(QORMathPoint(2, 0, 0)), to = pixel(QORMathPoint(8, 3, 0));
  ASSERT_EQ(session->MoveMouse(from.GetX(), from.GetY(), 0, tx), 1);
  ASSERT_EQ(session->PressMouse(from.GetX(), from.GetY(), QORMouseDevice::LeftButton, 0, tx), 1);
  // Three mouse steps, which account for the three drag notifications expected between the begin
  // and the end.
  ASSERT_EQ(session->DragMouse(to.GetX(), to.GetY(), 3, 0, tx), 3);
  // Only the dragged handle stays shown while it moves.
  EXPECT_EQ(HandleAt(QOR3DAppCtlRobot::TX)->GetVisibleFlag(), 1);
  // Must be checked before the release, which brings the other handles back.
  EXPECT_EQ(HandleAt(QOR3DAppCtlRobot::TY)->GetVisibleFlag(), 0);
  ASSERT_EQ(session->ReleaseMouse(to.GetX(), to.GetY(), QORMouseDevice::LeftButton, 0, tx), 1);
  EXPECT_EQ(HandleAt(QOR3DAppCtlRobot::TY)->GetVisibleFlag(), 1);

  std::vector<std::string> dragNames;
  // Entry and leave notifications come from hovering over the handles and are left out, so that
  // the exact comparison covers the drag alone.
  for (const std::string& n : client->names)
    if (n != "QOR3DAppCtlRobotMouseEntryLeaveNotif") dragNames.push_back(n);
  const std::vector<std::string> expected = {"QOR3DAppCtlRobotBaseBeginDrag", "QOR3DAppCtlRobotDrag",
                                             "QOR3DAppCtlRobotDrag", "QOR3DAppCtlRobotDrag",
                                             "QOR3DAppCtlRobotBaseEndDrag"};
  EXPECT_EQ(dragNames, expected);
  QORMathPoint origin;
  QORMathVector z, x, y;
  trs->GetPosition(origin, z, x, y);
  // X passes through float pixel coordinates, hence the wider tolerance; Y is held by the handle's
  // line and must stay zero much more closely.
  EXPECT_NEAR(origin.GetX(), 6.0, 1e-3);
  EXPECT_NEAR(origin.GetY(), 0.0, 1e-9);
  EXPECT_NEAR(trs->GetFeedbackValue(), 6.0, 1e-3);
  for (const auto& n : client->received) {
    // The cast gives null for the begin, end, entry and leave notifications, so the index is
    // checked on the drag steps alone.
    if (auto* drag = QORSysDynamicCast<QOR3DAppCtlRobotDrag>(n.Get())) {
      EXPECT_EQ(drag->GetHandleIndex(), 1);
    }
  }
}
