// The robot base: identity and meta-class, initial state, direction colours bound to their roles, property
// setters, world scale, the frame builders, the factory and the client's release protocol.
#include "QOR3DAppRobotTest.h"

#include "QOR3DAppColorFactory.h"
#include "QOR3DAppColorManager.h"
#include "QOR3DAppMouseEditorWrapper.h"
#include "QOR3DAppVNavSettings.h"
#include "QORBoxingOf.h"
#include "QORFillDictionary.h"
#include "QORISYPIntrospectable.h"
#include "QORSYPMetaClass.h"
#include "QORSYPProperty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {
// Drives one robot, supplied by the fixture together with a client and a viewer, through its
// public interface, and compares its state, announced properties and viewer plugging with expected
// values. Table-driven tests apply their rows in order to that same robot, so a row starts from
// the state the previous one left. Property changes reach the tests through listeners that append
// names to a shared list, which is cleared before a step when its own announcements are checked.
// The last two tests follow the robot's ties to the viewer, the settings and the client, where the
// order of calls decides the result.
class QOR3DAppCtlRobotBaseTest : public QOR3DAppRobotTest {
 protected:
  // The properties announced by the robot from now on.
  std::vector<std::string>& Listen() {
    QORISYPIntrospectable_var intro(static_cast<QORBaseUnknown*>(robot.Get()));
    EXPECT_TRUE(intro);
    // FeedbackValue and the second to fifth direction colours are not listened to, so a change to
    // one of them leaves the list untouched.
    for (const char* p : {"TranslationIncrement", "RotationIncrement", "MouseWarp", "StepMode", "ShowSpinnerFeedback",
                          "RemoteManipulationMode", "ScaleMode", "RotateMode", "DynamicAxis", "PreviousDynamicAxis",
                          "BoundingSphereRadiusInMM", "FirstDirectionColor"})
      intro->AddPropertyListener(p, [this](QORISYPIntrospectable*, const QORUnicodeString& n, int) {
        heard.push_back(n.str());
      });
    return heard;
  }
  // Names are kept in the order of announcement, duplicates included, so comparing the whole list
  // also catches an extra or repeated announcement.
  std::vector<std::string> heard;
};
}  // namespace

TEST_F(QOR3DAppCtlRobotBaseTest, IsAnAbstract3DControlOfTheLibrary) {
  QORMetaObject* meta = QOR3DAppCtlRobotBase::MetaObject();
  EXPECT_STREQ(meta->GetClassName(), "QOR3DAppCtlRobotBase");
  EXPECT_EQ(meta->GetBaseMetaObject(), QORV3DCtl::MetaObject());
  EXPECT_EQ(meta->GetKind(), QORMetaImplementation);
  EXPECT_STREQ(meta->GetExtendedClassName(), "QORNull");
  EXPECT_STREQ(meta->GetModuleName(), "QOR3DAppImmersiveDialog");
  EXPECT_EQ(QOR3DAppCtlRobotBase::ClassId(), meta->GetClassId());
  // Creation by class yields null instead of an object, which is why the kinship checks below run
  // on the fixture's concrete robot.
  EXPECT_EQ(QOR3DAppCtlRobotBase::CreateItself(), nullptr);
  EXPECT_TRUE(robot->IsAKindOf("QOR3DAppCtlRobotBase"));
  EXPECT_TRUE(robot->IsAKindOf("QORV3DTopWidget"));
  EXPECT_TRUE(robot->IsAKindOf("QORV3DLayPresenter"));
  EXPECT_TRUE(robot->IsAKindOf("QORV3DLayContainer"));
}

TEST_F(QOR3DAppCtlRobotBaseTest, ItsBuilderDeclaresTheFiveDirectionColoursOnThe3DControl) {
  EXPECT_TRUE(QORObjectDictionary::IsRegistered("QOR3DAppCtlRobotBaseSYPMetaClassBuilder"));
  QORSYPMetaClass* meta = QORSYPMetaClass::ForName("QOR3DAppCtlRobotBase");
  ASSERT_NE(meta, nullptr);
  EXPECT_STREQ(meta->GetBaseClassName(), "QORV3DCtl");
  // The count matches the five names looked up below, so a property added to this builder must be
  // added in both places.
  EXPECT_EQ(meta->GetPropertyCount(), 5);
  EXPECT_EQ(QORSYPMetaClass::InstantiateByName("QOR3DAppCtlRobotBase"), nullptr);
  for (const char* name : {"FirstDirectionColor", "SecondDirectionColor", "ThirdDirectionColor",
                           "FourthDirectionColor", "FifthDirectionColor"}) {
    SCOPED_TRACE(name);
    const QORSYPProperty* p = meta->FindProperty(name);
    // A missing property ends the test here, because the lines below would dereference null.
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetTypeName(), "QORVidColor");
    EXPECT_EQ(p->GetAccess(), 1);
  }
}

// These defaults are a baseline for the setter test: its "same value" rows pass 5.0, 45.0, 1.0 and
// remote mode 1 and expect silence. Changing a default means changing those rows as well.
TEST_F(QOR3DAppCtlRobotBaseTest, ANewRobotStartsIdle) {
  EXPECT_FALSE(robot->IsWorldScaleEnabled());
  EXPECT_EQ(robot->GetMouseWarp(), 1.0);
  EXPECT_EQ(robot->GetTranslationIncrement(), 5.0);
  EXPECT_EQ(robot->GetRotationIncrement(), 45.0);
  EXPECT_EQ(robot->GetRemoteManipulationMode(), 1);
  EXPECT_EQ(robot->GetManipulatedIndex(), -1);
  EXPECT_EQ(robot->GetPriority().priority, 1);
  EXPECT_EQ(robot->GetStepMode(), 0);
  EXPECT_EQ(robot->GetScaleMode(), 0);
  EXPECT_FALSE(robot->IsDragging());
  EXPECT_EQ(robot->IsActivatable(), 0);
  EXPECT_EQ(robot->GetFeedbackValue(), 0.0);
  // Its notifications leave from its own internal command, under the client.
  ASSERT_NE(robot->GetInternalCommand(), nullptr);
  EXPECT_EQ(robot->GetInternalCommand()->GetFather(), client.Get());
  EXPECT_EQ(robot->GetCallbackManager(), robot->GetInternalCommand());
  // The wrapper forwards to the robot; remote manipulation is not plugged by construction.
  ASSERT_NE(robot->GetMouseEditorWrapper(), nullptr);
  // Addresses are compared, not values: the wrapper must hand out the robot's own priority object,
  // and an equal copy would fail.
  EXPECT_EQ(&robot->GetMouseEditorWrapper()->GetPriority(), &robot->GetPriority());
  EXPECT_EQ(viewer->GetMouseDeviceEditorCount(0), 0);
}

TEST_F(QOR3DAppCtlRobotBaseTest, DirectionColoursFollowTheirRoles) {
  QOR3DAppColorManager colors;
  const QORVidColor first(colors.GetColor(QOR3DAppColorFactory::GetRole(QOR3DAppColorFactory::FirstAxisDirectionColor)));
  EXPECT_EQ(robot->GetFirstDirectionColorValue(), first);
  QORISYPIntrospectable_var intro(static_cast<QORBaseUnknown*>(robot.Get()));
  std::vector<std::string> roles = {"SecondDirectionColor", "ThirdDirectionColor", "FourthDirectionColor",
                                    "FifthDirectionColor"};
  // Paired by index with the property names above, so both lists must keep the same order: index 0
  // is the second direction in each.
  const QOR3DAppColorFactory::Role ids[] = {
      QOR3DAppColorFactory::SecondAxisDirectionColor, QOR3DAppColorFactory::ThirdAxisDirectionColor,
      QOR3DAppColorFactory::FourthAxisDirectionColor, QOR3DAppColorFactory::FifthAxisDirectionColor};
  for (size_t i = 0; i < roles.size(); ++i) {
    SCOPED_TRACE(roles[i]);
    QORBaseUnknown* value = nullptr;
    // A successful read hands over a reference, which the test gives back with Release once the
    // colour has been unboxed into c.
    ASSERT_EQ(intro->GetProperty(roles[i].c_str(), value), S_OK);
    QORVidColor c;
    // A non-fatal check, so that a failed unboxing still reaches the Release below.
    EXPECT_EQ(QORBoxingOf<QORVidColor>::Unbox(value, c), S_OK);
    value->Release();
    EXPECT_EQ(c, QORVidColor(colors.GetColor(QOR3DAppColorFactory::GetRole(ids[i]))));
  }
  // A value that does not unbox is refused and changes nothing.
  QORBaseUnknown_var wrong = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(3));
  // Listening starts just before the refused write, so anything in the list can only come from
  // that attempt.
  Listen();
  EXPECT_NE(intro->SetProperty("FirstDirectionColor", wrong.Get()), S_OK);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(robot->GetFirstDirectionColorValue(), first);
}

TEST_F(QOR3DAppCtlRobotBaseTest, SettersAnnounceOnlyChangesExceptRotateMode) {
  QORV3DLay3DConstraints c;
  // The radius is a float here but an int in the property: 25.7 truncates to 25, which is why
  // setting 25 later counts as no change while 30 is announced.
  c.SetBoundingSphereRadius(25.7f);
  robot->SetLay3DConstraints(c);
  Listen();
  // The order of the rows matters. "Step mode on again" passes 7 to a robot already switched on by
  // 1 and expects silence, so two nonzero values count as the same state; moved ahead of "step
  // mode on", it would be a real change.
  const struct {
    const char* name;
    std::function<void()> set;
    std::vector<std::string> announced;
  } rows[] = {
      {"same translation increment", [&] { robot->SetTranslationIncrement(5.0); }, {}},
      {"new translation increment", [&] { robot->SetTranslationIncrement(2.5); }, {"TranslationIncrement"}},
      {"same rotation increment", [&] { robot->SetRotationIncrement(45.0); }, {}},
      {"new rotation increment", [&] { robot->SetRotationIncrement(15.0); }, {"RotationIncrement"}},
      {"same mouse warp", [&] { robot->SetMouseWarp(1.0); }, {}},
      {"mouse warp, not clamped here", [&] { robot->SetMouseWarp(0.5); }, {"MouseWarp"}},
      {"step mode on", [&] { robot->SetStepMode(1); }, {"StepMode"}},
      {"step mode on again", [&] { robot->SetStepMode(7); }, {}},
      {"spinner feedback on", [&] { robot->SetShowSpinnerFeedback(1); }, {"ShowSpinnerFeedback"}},
      {"same remote mode", [&] { robot->SetRemoteManipulationMode(1, false); }, {}},
      {"remote mode forced", [&] { robot->SetRemoteManipulationMode(1, true); }, {"RemoteManipulationMode"}},
      {"rotate mode unchanged still announced", [&] { robot->SetRotateMode(0); }, {"RotateMode"}},
      {"same previous dynamic axis", [&] { robot->SetPreviousDynamicAxis(0); }, {}},
      {"new previous dynamic axis", [&] { robot->SetPreviousDynamicAxis(3); }, {"PreviousDynamicAxis"}},
      {"radius truncating to the same", [&] { robot->SetBoundingSphereRadiusInMM(25); }, {}},
      {"new radius", [&] { robot->SetBoundingSphereRadiusInMM(30); }, {"BoundingSphereRadiusInMM"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    heard.clear();
    row.set();
    EXPECT_EQ(heard, row.announced);
  }
  EXPECT_EQ(robot->GetBoundingSphereRadiusInMM(), 30);
  // The count spans the whole test, so a second application, for example by the row that sets the
  // unchanged radius 25, would raise it to 2.
  EXPECT_EQ(robot->GetApplyConstraintsCount(), 1);
  EXPECT_EQ(robot->GetMouseWarp(), 0.5);
}

TEST_F(QOR3DAppCtlRobotBaseTest, DynamicAxisAndScaleModeReapplyTheStyleWithTheirVariation) {
  Listen();
  // No two neighbouring rows share an axis, so from the second row on each step is a real change.
  // Axis 4 matches no named variation, yet it is still announced and still leads to a refresh and
  // a new attachment.
  const struct {
    const char* name;
    int axis;
    const char* variation;
  } rows[] = {{"over", 1, "DynamicAxesOver"}, {"off", 2, "DynamicAxesOff"}, {"move", 3, "DynamicAxesMove"},
              {"unknown", 4, ""}, {"on", 0, "DynamicAxesOn"}};
  // The viewpoint is set before the count is read, so this first attachment is not charged to a
  // row, and the robot has a viewpoint to return to when its style is reapplied.
  robot->SetViewpoint(viewer->GetMain3DViewpoint());
  int attaches = robot->GetAttachCount();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    heard.clear();
    robot->calls.clear();
    robot->SetDynamicAxis(row.axis);
    EXPECT_EQ(heard, std::vector<std::string>{"DynamicAxis"});
    EXPECT_EQ(robot->GetStyleFile(), "QOR3DAppV3DHandles.QORSYPStyle");
    EXPECT_EQ(robot->GetStyleTemplate(), "TranslatorRobot");
    EXPECT_EQ(robot->GetStyleVariation(), row.variation);
    EXPECT_EQ(robot->calls, std::vector<std::string>{"RefreshPositionAndDirections"});
    // Re-attached to its viewpoint with the new template.
    EXPECT_EQ(robot->GetAttachCount(), ++attaches);
    EXPECT_EQ(robot->GetViewpoint(), viewer->GetMain3DViewpoint());
  }
  heard.clear();
  robot->SetScaleMode(1);
  EXPECT_EQ(heard, std::vector<std::string>{"ScaleMode"});
  EXPECT_EQ(robot->GetStyleTemplate(), "ScalingRobot");
  heard.clear();
  // Repeating the mode is silent, unlike SetRotateMode, which announces even an unchanged value.
  robot->SetScaleMode(1);
  EXPECT_TRUE(heard.empty());
}

TEST_F(QOR3DAppCtlRobotBaseTest, WorldScaleRefreshesOnlyWhenEnabledTwiceAlike) {
  // A refresh is expected only when the robot is already enabled with an equal scale. Going from
  // {2, 3, 4} to {2, 3, 5} stores the new scale without refreshing, and disabling stores {1, 1, 1}
  // whatever scale is passed, so {2, 3, 5} is dropped.
  const struct {
    const char* name;
    bool enable;
    QORMathVector scale;
    QORMathVector stored;
    bool refreshed;
  } rows[] = {
      {"enabled: changed", true, {2, 3, 4}, {2, 3, 4}, false},
      {"enabled again alike", true, {2, 3, 4}, {2, 3, 4}, true},
      {"enabled with another scale", true, {2, 3, 5}, {2, 3, 5}, false},
      {"disabled", false, {2, 3, 5}, {1, 1, 1}, false},
      {"disabled again", false, {1, 1, 1}, {1, 1, 1}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    robot->calls.clear();
    robot->DefineWorldScale(row.enable, row.scale);
    EXPECT_EQ(robot->IsWorldScaleEnabled(), row.enable);
    EXPECT_EQ(robot->GetWorldScale(), row.stored);
    EXPECT_EQ(!robot->calls.empty(), row.refreshed);
    // Scaling the point (1, 1, 1) yields the scale itself: with {2, 3, 5} stored, x becomes 2 and
    // z becomes 5.
    const QORMathPoint p = robot->GetWorldScaleMatrix().multiply(QORMathPoint(1, 1, 1));
    EXPECT_NEAR(p.GetX(), row.stored.GetX(), 1e-6);
    EXPECT_NEAR(p.GetZ(), row.stored.GetZ(), 1e-6);
    // The inverse must undo the matrix: a y of 3 comes back as 1. This also covers the one axis
    // not checked on the way out.
    const QORMathPoint back = robot->GetInverseWorldScaleMatrix().multiply(p);
    EXPECT_NEAR(back.GetY(), 1.0, 1e-6);
  }
  // The last row leaves the scale disabled, so the matrix must be back to identity with nothing
  // left of the earlier scales.
  EXPECT_TRUE(robot->GetWorldScaleMatrix().IsIdentity());
}

TEST_F(QOR3DAppCtlRobotBaseTest, FramesAreBuiltFromOneDirectionOrANormalAndADirection) {
  // Two of the inputs are not of unit length, so the checks also prove that the first axis is
  // normalized: (0, 0, 2) must give (0, 0, 1).
  const QORMathVector directions[] = {{1, 0, 0}, {0, 0, 2}, {1, 1, 1}};
  for (const QORMathVector& d : directions) {
    // Gives a distinct number per input, 1, 20 and 11, to tell a failing direction apart.
    SCOPED_TRACE(d.GetX() + 10 * d.GetZ());
    QORMathAxis axis;
    ASSERT_EQ(QOR3DAppCtlRobotBase::CreateAxisFromDirection(d, axis), S_OK);
    QORMathVector u = d;
    u.Normalize();
    EXPECT_NEAR((axis.GetFirstDirection() - u).Norm(), 0.0, 1e-9);
    EXPECT_NEAR(axis.GetFirstDirection() * axis.GetSecondDirection(), 0.0, 1e-9);
    EXPECT_NEAR(axis.GetSecondDirection() * axis.GetThirdDirection(), 0.0, 1e-9);
  }
  QORMathAxis axis;
  // A zero vector has no direction, so the builder reports failure instead of returning a frame.
  EXPECT_EQ(QOR3DAppCtlRobotBase::CreateAxisFromDirection({0, 0, 0}, axis), E_FAIL);
  // The direction is opposite to the normal, so nothing of it remains in the plane and no first
  // axis can be derived.
  EXPECT_EQ(QOR3DAppCtlRobotBase::CreateAxisFromNormalAndDirection({0, 0, 1}, {0, 0, -3}, axis), E_FAIL);
  // The part along the normal is removed first: (2, 0, 5) loses its z of 5, and (2, 0, 0)
  // normalizes to (1, 0, 0). The normal becomes the third axis, and the second, (0, 1, 0),
  // completes a right-handed frame.
  ASSERT_EQ(QOR3DAppCtlRobotBase::CreateAxisFromNormalAndDirection({0, 0, 1}, {2, 0, 5}, axis), S_OK);
  EXPECT_NEAR((axis.GetFirstDirection() - QORMathVector(1, 0, 0)).Norm(), 0.0, 1e-9);
  EXPECT_NEAR((axis.GetSecondDirection() - QORMathVector(0, 1, 0)).Norm(), 0.0, 1e-9);
  EXPECT_NEAR((axis.GetThirdDirection() - QORMathVector(0, 0, 1)).Norm(), 0.0, 1e-9);
}

TEST_F(QOR3DAppCtlRobotBaseTest, TheFactoryRefusesUnknownTypes) {
  for (int type : {0, 5, -1}) {
    SCOPED_TRACE(type);
    // The cast lets plain integers through to the factory, which must answer null rather than fall
    // back to some default robot.
    EXPECT_EQ(QOR3DAppCtlRobotBase::CreateRobot(static_cast<QOR3DAppCtlRobotBase::TypeOfRobot>(type), client.Get()),
              nullptr);
  }
}

TEST_F(QOR3DAppCtlRobotBaseTest, ReleasingDependentsLetsTheRobotGoAndItsHandlersFallSilent) {
  robot->SetViewpoint(viewer->GetMain3DViewpoint());
  // Setting a mode plugs the wrapper at once, whereas a robot left in its initial mode waits for a
  // settings change.
  robot->SetRemoteManipulationMode(2, false);
  // NavigationMode 0: plugged with the editor mode 1.
  EXPECT_TRUE(viewer->IsMouseDeviceEditorPlugged(robot->GetMouseEditorWrapper(), 1));
  EXPECT_FALSE(viewer->IsMouseDeviceEditorPlugged(robot->GetMouseEditorWrapper(), 0));
  // The test keeps its own reference, so the handle outlives the robot and can still raise events
  // at the end.
  QORSmartPtr<QORV3DCtlHandleTranslation> h = AddTranslation({1, 0, 0});
  // Weak references observe the robot and its internal command without keeping them alive; strong
  // ones would defeat the checks below.
  QORBaseUnknown_WR life(robot.Get());
  QORBaseUnknown_WR internal(robot->GetInternalCommand());
  // Undoes the ties made above in one call: the remote mode drops to 0, the wrapper is unplugged
  // and the viewpoint is let go. Removing the handle stays with the caller.
  robot->ReleaseDependents();
  EXPECT_EQ(robot->GetRemoteManipulationMode(), 0);
  EXPECT_FALSE(viewer->IsMouseDeviceEditorPlugged(robot->GetMouseEditorWrapper(), 1));
  EXPECT_EQ(robot->GetViewpoint(), nullptr);
  robot->RemoveChild(h.Get());
  // The fixture's pointer must be the last reference by now; if anything still held the robot, the
  // weak reference would not turn null.
  robot = nullptr;
  EXPECT_TRUE(life.IsNull());
  // Its internal command goes at the end of the transaction.
  EXPECT_FALSE(internal.IsNull());
  QORTransaction::End();
  EXPECT_TRUE(internal.IsNull());
  // The handle's events reach a handler whose robot is gone: nothing happens, nothing is reported.
  QORCheckLog::Clear();
  h->HandlePress(h.Get(), nullptr);
  h->HandleDrag(h.Get(), Step(QORMathTransformation(QORMathVector(1, 0, 0))).Get());
  EXPECT_EQ(QORCheckLog::Count(), 0);
  // The client's list is not cleared in this test, so neither the release nor the late events may
  // have sent it a notification.
  EXPECT_TRUE(client->names.empty());
}

TEST_F(QOR3DAppCtlRobotBaseTest, ASettingsUpdatePlugsTheWrapperWithTheNavigationModesEditorMode) {
  robot->SetViewpoint(viewer->GetMain3DViewpoint());
  QOR3DAppMouseEditorWrapper* wrapper = robot->GetMouseEditorWrapper();
  // Mode 1 from construction, yet nothing plugged until the settings change.
  EXPECT_FALSE(viewer->IsMouseDeviceEditorPlugged(wrapper, 0));
  EXPECT_FALSE(viewer->IsMouseDeviceEditorPlugged(wrapper, 1));
  const struct {
    // The two numbers run opposite ways: navigation mode 1 plugs editor mode 0, and navigation
    // mode 0 plugs editor mode 1. The second row also proves that the earlier plug is removed
    // rather than joined by another.
    const char* name;
    int navigationMode;
    unsigned int pluggedKind, otherKind;
  } rows[] = {{"navigation mode 1: editor mode 0", 1, 0, 1}, {"navigation mode 0: editor mode 1", 0, 1, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Writing the value is not enough to reach the robot; the update is announced by the Save that
    // follows.
    QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::NavigationMode, row.navigationMode);
    QOR3DAppVNavSettings::Save();  // commits: the repository announces its update
    EXPECT_TRUE(viewer->IsMouseDeviceEditorPlugged(wrapper, row.pluggedKind));
    EXPECT_FALSE(viewer->IsMouseDeviceEditorPlugged(wrapper, row.otherKind));
  }
  // Off: unplugged, and settings changes no longer plug it.
  robot->SetRemoteManipulationMode(0, false);
  // Navigation mode 1 plugged editor mode 0 in the first row. With remote manipulation off, the
  // same update must leave both editor modes unplugged.
  QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::NavigationMode, 1);
  QOR3DAppVNavSettings::Save();
  EXPECT_FALSE(viewer->IsMouseDeviceEditorPlugged(wrapper, 0));
  EXPECT_FALSE(viewer->IsMouseDeviceEditorPlugged(wrapper, 1));
}
