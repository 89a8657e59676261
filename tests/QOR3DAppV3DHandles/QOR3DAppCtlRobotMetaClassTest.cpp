// A robot seen through its meta-class, as styles see it: the base's property rows and routed events that every
// robot declares, a typed feedback value, and the handlers bound by name.
#include "QOR3DAppCtlRobotBaseRows.h"
#include "QOR3DAppRobotTest.h"

#include "QORBoxingOf.h"
#include "QORFillDictionary.h"
#include "QORISYPIntrospectable.h"
#include "QORSYPMetaClass.h"
#include "QORSYPProperty.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// The test robot's builder, written as a robot's is.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppTestTranslatorRobot)
QOR_SYP_PROPERTIES_BEGIN
  QOR3DAPP_ROBOT_ROW_FeedbackValue(QOR3DAppTestTranslatorRobot)
  QOR3DAPP_ROBOT_ROW_TranslationIncrement(QOR3DAppTestTranslatorRobot)
  QOR3DAPP_ROBOT_ROW_RotationIncrement(QOR3DAppTestTranslatorRobot)
  QOR3DAPP_ROBOT_ROW_MouseWarp(QOR3DAppTestTranslatorRobot)
QOR_SYP_PROPERTIES_END
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR3DAPP_ROBOT_ROW_StepMode(QOR3DAppTestTranslatorRobot)
  QOR3DAPP_ROBOT_ROW_ShowSpinnerFeedback(QOR3DAppTestTranslatorRobot)
  QOR3DAPP_ROBOT_ROW_RemoteManipulationMode(QOR3DAppTestTranslatorRobot)
  QOR3DAPP_ROBOT_ROW_ScaleMode(QOR3DAppTestTranslatorRobot)
  QOR3DAPP_ROBOT_ROW_RotateMode(QOR3DAppTestTranslatorRobot)
  QOR3DAPP_ROBOT_ROW_DynamicAxis(QOR3DAppTestTranslatorRobot)
  QOR3DAPP_ROBOT_ROW_PreviousDynamicAxis(QOR3DAppTestTranslatorRobot)
  QOR3DAPP_ROBOT_ROW_BoundingSphereRadiusInMM(QOR3DAppTestTranslatorRobot)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR3DAPP_ROBOT_ROUTED_EVENT_ROWS(QOR3DAppCtlRobotBase)
QOR_SYP_EVENTS_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QOR3DAppCtlRobotBase, HandleTranslate, QORV3DManipulationEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlRobotBase, OnBeginDrag, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlRobotBase, OnEndDrag, QORV3DMouseEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(nullptr, "QOR3DAppCtlRobotBase")

const bool g_registered = [] {
  // Runs during static initialization, before the tests start, so the builder can already be found
  // by name when a test asks for the robot's meta-class. The returned true only gives the constant
  // a value.
  QORFillDictionary::Register("QOR3DAppTestTranslatorRobotSYPMetaClassBuilder",
                              &fctCreateQOR3DAppTestTranslatorRobotSYPMetaClassBuilder);
  return true;
}();

class QOR3DAppCtlRobotMetaClassTest : public QOR3DAppRobotTest {};

}  // namespace

TEST_F(QOR3DAppCtlRobotMetaClassTest, TheRobotsRowsReadAndWriteTheBaseMembers) {
  QORISYPIntrospectable_var intro(static_cast<QORBaseUnknown*>(robot.Get()));
  ASSERT_TRUE(intro);
  // The lookup starts from the object, so it yields the class of the test robot rather than the
  // base; the base appears only as its parent.
  QORSYPMetaClass* meta = QORSYPMetaClass::ForObject(robot.Get());
  ASSERT_NE(meta, nullptr);
  EXPECT_STREQ(meta->GetBaseClassName(), "QOR3DAppCtlRobotBase");
  // The base's colours are found through the base introspection class.
  EXPECT_NE(meta->FindProperty("FirstDirectionColor"), nullptr);
  // StepMode is written below as a boxed int like the other rows; the subtype is what marks it as
  // a boolean.
  EXPECT_STREQ(meta->FindProperty("StepMode")->GetSubTypeName(), "bool");
  EXPECT_STREQ(meta->FindProperty("RemoteManipulationMode")->GetSubTypeName(), "");

  auto setInt = [&](const char* name, int v) {
    // The smart pointer adopts the reference Box returns, so the boxed value is released when the
    // helper ends, whether or not the write succeeds.
    QORBaseUnknown_var b = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(v));
    return intro->SetProperty(name, b.Get());
  };
  auto getInt = [&](const char* name) {
    QORBaseUnknown* value = nullptr;
    // A failed read or unboxing leaves -100, which no row uses, so the comparison fails instead of
    // passing by accident.
    int v = -100;
    if (intro->GetProperty(name, value) == S_OK) QORBoxingOfint::Unbox(value, v);
    // Releases the reference obtained from the read; the test for null covers a read that
    // delivered nothing.
    if (value) value->Release();
    return v;
  };
  // Each value goes in through the property and is read back twice, once from the robot's getter
  // and once through the property. A row bound to the wrong member would fail the getter check
  // even if its own read and write agreed. The first three values differ from a new robot's 0, 0
  // and 1, so a write without effect is noticed too.
  const struct {
    const char* name;
    int value;
    std::function<int()> member;
  } rows[] = {
      {"StepMode", 1, [&] { return robot->GetStepMode(); }},
      {"ScaleMode", 1, [&] { return robot->GetScaleMode(); }},
      {"RemoteManipulationMode", 0, [&] { return robot->GetRemoteManipulationMode(); }},
      {"DynamicAxis", 3, [&] { return robot->GetDynamicAxis(); }},
      {"BoundingSphereRadiusInMM", 40, [&] { return robot->GetBoundingSphereRadiusInMM(); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(setInt(row.name, row.value), S_OK);
    EXPECT_EQ(row.member(), row.value);
    EXPECT_EQ(getInt(row.name), row.value);
  }
}

TEST_F(QOR3DAppCtlRobotMetaClassTest, ATypedFeedbackValueIsOneManipulation) {
  QORSmartPtr<QORV3DCtlHandleTranslation> h = AddTranslation({1, 0, 0});
  // The handle is pressed before a value is typed. The client's names are not cleared afterwards,
  // so the list expected below covers the press and the typed value together: one begin, one drag
  // and one end.
  robot->OnPress(h.Get(), Mouse(1).Get());
  QORISYPIntrospectable_var intro(static_cast<QORBaseUnknown*>(robot.Get()));
  std::vector<std::string> heard;
  intro->AddPropertyListener("FeedbackValue",
                             [&heard](QORISYPIntrospectable*, const QORUnicodeString& n, int) { heard.push_back(n.str()); });
  // -2.25 has an exact binary form, so it can be compared for equality without a tolerance; being
  // negative, it also shows that the sign survives.
  QORBaseUnknown_var v = QORBaseUnknown_var::Adopt(QORBoxingOfdouble::Box(-2.25));
  ASSERT_EQ(intro->SetProperty("FeedbackValue", v.Get()), S_OK);
  const std::vector<std::string> expected = {"QOR3DAppCtlRobotBaseBeginDrag", "QOR3DAppTestRobotDrag",
                                             "QOR3DAppCtlRobotBaseEndDrag"};
  EXPECT_EQ(client->names, expected);
  // Listening began after the press, so this single entry belongs to the typed value: one write,
  // one announcement.
  EXPECT_EQ(heard, std::vector<std::string>{"FeedbackValue"});
  QORBaseUnknown* value = nullptr;
  ASSERT_EQ(intro->GetProperty("FeedbackValue", value), S_OK);
  double d = 0;
  EXPECT_EQ(QORBoxingOfdouble::Unbox(value, d), S_OK);
  value->Release();
  EXPECT_EQ(d, -2.25);
}

TEST_F(QOR3DAppCtlRobotMetaClassTest, HandlersBoundByNameDriveTheRobot) {
  QORSYPMetaClass* meta = QORSYPMetaClass::ForObject(robot.Get());
  ASSERT_NE(meta, nullptr);
  EXPECT_NE(meta->FindEvent("Drag"), nullptr);
  // The handle is built by hand instead of through AddTranslation, and its handlers are attached
  // one by one in the loop below.
  QORSmartPtr<QORV3DCtlHandleTranslation> h =
      QORSmartPtr<QORV3DCtlHandleTranslation>::Adopt(new QORV3DCtlHandleTranslation());
  robot->AddChild(h.Get());
  // The handle moves along x, the same direction as the step dragged later.
  h->SetManipulatorParameters(QORV3DManipulatorParameters(1, {}, {1, 0, 0}));
  // The strings must match handler rows in the builder above, since the factory is looked up by
  // that name. The handle's Translate event, not its Drag event, is tied to HandleTranslate.
  for (auto [event, handler] : {std::pair{QORV3DCtlHandle::BeginDrag(), "OnBeginDrag"},
                                std::pair{QORV3DCtlHandleTranslation::Translate(), "HandleTranslate"},
                                std::pair{QORV3DCtlHandle::EndDrag(), "OnEndDrag"}}) {
    SCOPED_TRACE(handler);
    QORSYPEventHandlerFactory factory = meta->FindEventHandlerFactory(handler);
    ASSERT_NE(factory, nullptr);
    // The factory binds the handler to this robot and returns a reference owned by the test. It is
    // released once the handle has the handler, which must stay usable for the calls after the
    // loop.
    QORSYPEventHandler* made = factory(robot.Get());
    ASSERT_NE(made, nullptr);
    h->AddHandler(event, made, 0);
    made->Release();
  }
  QORSmartPtr<QORV3DMouseEventArgs> press = Mouse(1);
  h->HandleBeginDrag(h.Get(), press.Get());
  // HandleDrag on the handle leads to Translate and from there to the robot's HandleTranslate,
  // which sends the drag notification and moves the origin.
  h->HandleDrag(h.Get(), Step(QORMathTransformation(QORMathVector(2, 0, 0))).Get());
  h->HandleEndDrag(h.Get(), press.Get());
  const std::vector<std::string> expected = {"QOR3DAppCtlRobotBaseBeginDrag", "QOR3DAppTestRobotDrag",
                                             "QOR3DAppCtlRobotBaseEndDrag"};
  EXPECT_EQ(client->names, expected);
  // The step of (2, 0, 0) lies wholly along the handle's direction, so the full 2 reaches the
  // origin.
  EXPECT_EQ(robot->GetOrigin(), QORMathPoint(2, 0, 0));
}
