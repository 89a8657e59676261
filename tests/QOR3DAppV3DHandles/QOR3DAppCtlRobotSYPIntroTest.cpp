// The translate-rotate-scale robot seen through its meta-class, as styles see it: its property rows in order, its
// routed events and handler methods, typed values, and the robot created by class name.
#include "QOR3DAppTRSRobotTest.h"

#include "QORBoxingOf.h"
#include "QORSYPMetaClass.h"
#include "QORSYPProperty.h"

#include <gtest/gtest.h>

namespace {
// Adds nothing to the robot fixture; its tests reach the robot by name, as a style does. They
// check the declared tables row by row, set properties from boxed values, run handlers created
// from their names and instantiate the class from its name. Where a call has an effect, it is
// checked on the robot's typed getters or on the notifications its client receives.
class QOR3DAppCtlRobotSYPIntroTest : public QOR3DAppTRSRobotTest {};

// Builds the 61 names in declaration order: 12 general ones, 13 visible flags plus 3 for LX, LY
// and LZ, 13 enable flags, 2 more flags, 9 check states and 9 step flags. A property added to the
// robot has to be added here at the same place, and the count in the test below raised with it.
std::vector<std::string> ExpectedPropertyOrder() {
  std::vector<std::string> names = {"FeedbackValue", "TranslationIncrement", "RotationIncrement", "MouseWarp",
                                    "StepMode", "ShowSpinnerFeedback", "RemoteManipulationMode", "ScaleMode",
                                    "RotateMode", "DynamicAxis", "PreviousDynamicAxis", "BoundingSphereRadiusInMM"};
  const char* const order[] = {"TXY", "TXZ", "TYZ", "RXY", "RXZ", "RYZ", "TX", "TY", "TZ", "TO", "SX", "SY", "SZ"};
  for (const char* c : order) names.push_back(std::string("Handle") + c + "VisibleFlag");
  // These three have a visible flag only, so they stay out of the order list that the enable flags
  // share.
  for (const char* c : {"LX", "LY", "LZ"}) names.push_back(std::string("Handle") + c + "VisibleFlag");
  for (const char* c : order) names.push_back(std::string("Handle") + c + "EnableFlag");
  names.push_back("UserResizeFlag");
  names.push_back("ShowManipulatedSenderOnlyFlag");
  // Here RYZ comes before RXZ, the reverse of the lists around it, so this group needs its own
  // list. The plane handles and TO have no check state.
  for (const char* c : {"RXY", "RYZ", "RXZ", "TX", "TY", "TZ", "SX", "SY", "SZ"})
    names.push_back(std::string("Handle") + c + "CheckState");
  // The scale handles and TO have no step flag.
  for (const char* c : {"TX", "TY", "TZ", "RXY", "RXZ", "RYZ", "TXY", "TXZ", "TYZ"})
    names.push_back(std::string("Handle") + c + "StepFlag");
  return names;
}
}  // namespace

TEST_F(QOR3DAppCtlRobotSYPIntroTest, TheMetaClassDeclaresItsRowsEventsAndHandlersInOrder) {
  QORSYPMetaClass* meta = QORSYPMetaClass::ForName("QOR3DAppCtlRobot");
  ASSERT_NE(meta, nullptr);
  EXPECT_STREQ(meta->GetBaseClassName(), "QOR3DAppCtlRobotBase");
  EXPECT_STREQ(meta->GetNamespaceName(), "");
  const std::vector<std::string> expected = ExpectedPropertyOrder();
  // Has to stop the test on a mismatch, because the loop indexes both the table and the expected
  // names up to 61.
  ASSERT_EQ(meta->GetPropertyCount(), 61);
  for (int i = 0; i < 61; ++i) {
    SCOPED_TRACE(expected[i]);
    const QORSYPProperty* p = meta->GetProperty(i);
    EXPECT_EQ(p->GetName(), expected[i]);
    EXPECT_STREQ(p->GetTypeName(), i < 4 ? "double" : "int");
    // From index 12 on each row is a bool flag stored as an int. Among the first twelve only the
    // four named here are; the other ints, such as DynamicAxis, and the doubles have an empty
    // subtype.
    const bool flag = i >= 12 || expected[i] == "StepMode" || expected[i] == "ShowSpinnerFeedback" ||
                      expected[i] == "ScaleMode" || expected[i] == "RotateMode";
    EXPECT_STREQ(p->GetSubTypeName(), flag ? "bool" : "");
    EXPECT_EQ(p->GetAccess(), 1);
  }
  const char* const events[] = {"BeginRelocate", "Relocate", "EndRelocate", "BeginDrag", "Drag", "EndDrag"};
  ASSERT_EQ(meta->GetEventCount(), 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(events[i]);
    EXPECT_EQ(meta->GetEvent(i)->name, events[i]);
    QORSYPEvent* e = meta->FindEvent(events[i]);
    ASSERT_NE(e, nullptr);
    // Compared by pointer: looking an event up by name and calling its getter must lead to the
    // same event object.
    EXPECT_EQ(e, meta->GetEvent(i)->getter());
  }
  EXPECT_EQ(meta->FindEvent("Drag"), QOR3DAppCtlRobot::Drag());
  // The robot declares its own Drag beside the base's event of the same name. They are two
  // objects, and a lookup on the robot's meta-class finds the robot's.
  EXPECT_NE(QOR3DAppCtlRobot::Drag(), QOR3DAppCtlRobotBase::Drag());
  const struct {
    const char* name;
    const char* args;
  } handlers[] = {{"HandleTranslate", "QORV3DManipulationEventArgs"}, {"HandleRotate", "QORV3DManipulationEventArgs"},
                  {"HandleScale", "QORV3DManipulationEventArgs"},     {"HandleDockDrag", "QORV3DManipulationEventArgs"},
                  {"OnPress", "QORV3DMouseEventArgs"},                {"OnBeginDrag", "QORV3DMouseEventArgs"},
                  {"OnEndDrag", "QORV3DMouseEventArgs"},              {"OnBeginDockDrag", "QORV3DMouseEventArgs"},
                  {"OnEndDockDrag", "QORV3DMouseEventArgs"},          {"OnRelease", "QORV3DMouseEventArgs"},
                  {"OnAxisDoubleClick", "QORV3DMouseEventArgs"},      {"OnDockPress", "QORV3DMouseEventArgs"},
                  {"OnDockRelease", "QORV3DMouseEventArgs"},          {"OnDockDoubleClick", "QORV3DMouseEventArgs"},
                  {"OnMouseOverOrigin", "QORV3DMouseEventArgs"},      {"OnMouseEntryLeave", "QORV3DMouseEventArgs"}};
  // The four Handle methods take manipulation arguments and the other twelve take mouse arguments.
  ASSERT_EQ(meta->GetEventHandlerCount(), 16);
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(handlers[i].name);
    EXPECT_EQ(meta->GetEventHandler(i)->name, handlers[i].name);
    EXPECT_STREQ(meta->GetEventHandler(i)->argsMeta->GetClassName(), handlers[i].args);
  }
}

TEST_F(QOR3DAppCtlRobotSYPIntroTest, PropertiesSetThroughTheMetaClassReachTheRobotsOverrides) {
  QORISYPIntrospectable_var intro(static_cast<QORBaseUnknown*>(trs.Get()));
  ASSERT_TRUE(intro);
  QORBaseUnknown_var on = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(1));
  ASSERT_EQ(intro->SetProperty("StepMode", on.Get()), S_OK);
  // One write to StepMode reaches the flags of the single handles; a plane and a rotation handle
  // serve as samples.
  EXPECT_EQ(trs->GetHandleTXYStepFlag(), 1);
  EXPECT_EQ(trs->GetHandleRYZStepFlag(), 1);
  ASSERT_EQ(intro->SetProperty("ScaleMode", on.Get()), S_OK);
  // Setting the property also switches the style template, so the robot's own setter ran and not
  // just a store of the value.
  EXPECT_EQ(trs->GetStyleTemplate(), QORUnicodeString("ScalingRobot"));

  // A mouse warp that is no boxed double changes nothing.
  QORBaseUnknown_var text = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(7));
  // The box holds an int, 7, despite the variable's name. The returned status is left unchecked;
  // what matters is that the warp stays at 1.0.
  intro->SetProperty("MouseWarp", text.Get());
  EXPECT_EQ(trs->GetMouseWarp(), 1.0);
  QORBaseUnknown_var warp = QORBaseUnknown_var::Adopt(QORBoxingOfdouble::Box(4.0));
  EXPECT_EQ(intro->SetProperty("MouseWarp", warp.Get()), S_OK);
  EXPECT_EQ(trs->GetMouseWarp(), 4.0);
}

// Two handler names lead to the same end of drag: each must send exactly one end notification to
// the client.
TEST_F(QOR3DAppCtlRobotSYPIntroTest, TheEndDockDragHandlerRunsTheEndOfTheDrag) {
  QORISYPIntrospectable_var intro(static_cast<QORBaseUnknown*>(trs.Get()));
  ASSERT_TRUE(intro);
  for (const char* name : {"OnEndDrag", "OnEndDockDrag"}) {
    SCOPED_TRACE(name);
    client->names.clear();
    QORSmartPtr<QORSYPEventHandler> handler = QORSmartPtr<QORSYPEventHandler>::Adopt(intro->CreateEventHandler(name));
    ASSERT_NE(handler, nullptr);
    // Both handlers get arguments of the same EndDrag event, so only the handler's name differs
    // between the rounds.
    QORSmartPtr<QORV3DMouseEventArgs> args = Mouse(1, QORV3DCtlHandle::EndDrag());
    handler->HandleEvent(HandleAt(QOR3DAppCtlRobot::TX), args.Get());
    EXPECT_EQ(client->names, std::vector<std::string>{"QOR3DAppCtlRobotBaseEndDrag"});
  }
}

TEST_F(QOR3DAppCtlRobotSYPIntroTest, ARobotCreatedByNameHasNoClientCommand) {
  QORSmartPtr<QORBaseUnknown> made = QORSmartPtr<QORBaseUnknown>::Adopt(QORSYPMetaClass::InstantiateByName("QOR3DAppCtlRobot"));
  ASSERT_NE(made, nullptr);
  // r is a plain pointer into the object that made owns, so it is valid only as long as made is.
  QOR3DAppCtlRobot* r = QORSysDynamicCast<QOR3DAppCtlRobot>(made.Get());
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->GetInternalCommand(), nullptr);
  // The robot still has an internal command of its own; it merely has no father, since no client
  // was given to the constructor.
  EXPECT_EQ(r->GetInternalCommand()->GetFather(), nullptr);
  EXPECT_EQ(r->GetHandleTXVisibleFlag(), 1);
  r->ReleaseDependents();
}
