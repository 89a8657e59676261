// The drag feedback widget: its text, the robot's drag road creating, binding, placing and showing it, typed and
// stepped values turned into manipulations, the increment binding, the client's own widget, and its life.
#include "QOR3DAppRobotTest.h"

#include "QORBoxingOf.h"
#include "QORCheck.h"
#include "QORISYPIntrospectable.h"
#include "QORMathConstants.h"
#include "QORSYPMetaClass.h"
#include "QORSYPProperty.h"
#include "QORV3DMathBoxing.h"
#include "QORVidCtlDoubleSpinBox.h"
#include "QORVidCtlButton.h"
#include "QORVidWidgetSyncWithViewpoint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives a robot's drag callbacks by hand and checks the number widget that appears beside it. A
// drag step changes the robot's value, a binding carries it to the widget, and the widget's spin
// box shows it; typing or stepping in that spin box goes the other way and becomes a begin, step
// and end on the robot. The client records the notifications, so the tests compare their exact
// order with the robot's state. The fixture starts each test with spinner feedback on and one
// translation handle along X. The widget is made on demand, so the helpers that look inside it
// need a drag or an enabling call first.
class QOR3DAppRobotFeedbackWidgetTest : public QOR3DAppRobotTest {
 protected:
  // Spinner feedback must be on here, since without it a drag makes no widget. The handle points
  // along X, so a step of 2 should read as 2 and put the origin at (2, 0, 0).
  void SetUp() override {
    QOR3DAppRobotTest::SetUp();
    robot->SetViewpoint(viewer->GetMain3DViewpoint());
    robot->SetShowSpinnerFeedback(1);
    handle = AddTranslation({1, 0, 0});
  }
  // The handle's reference is dropped before the base class takes down the robot and the viewer.
  void TearDown() override {
    handle = nullptr;
    QOR3DAppRobotTest::TearDown();
  }
  // Press, begin and one step of length along the handle, as the toolkit raises them.
  void BeginDragAndStep(double length) {
    // Press comes before begin and begin before the step, the order a real drag has. The step is a
    // pure translation along X, the handle's own direction, so its whole length counts in the
    // feedback value.
    robot->OnPress(handle.Get(), Mouse(1).Get());
    robot->OnBeginDrag(handle.Get(), Mouse(1).Get());
    robot->HandleTranslate(handle.Get(), Step(QORMathTransformation(QORMathVector(length, 0, 0))).Get());
  }
  // The end comes before the release. The release matters by itself: it updates the widget too,
  // which the tests on suppressing and resetting use.
  void EndDragAndRelease() {
    robot->OnEndDrag(handle.Get(), Mouse(1).Get());
    robot->OnRelease(handle.Get(), Mouse(1).Get());
  }
  // Null until the robot has made a widget, and null again once it lets the widget go.
  QORVidCtl* Widget() const { return robot->GetFeedbackWidget(); }
  QORVidCtl* Control() const { return Widget(); }
  // Looks the element up by its name in the widget's template at each call. The widget must exist,
  // so tests check Widget() first or have just finished a drag that makes it.
  QORVidCtlDoubleSpinBox* Spinner() const {
    return QORSysDynamicCast<QORVidCtlDoubleSpinBox>(Control()->TryRetrieveSypNamedObject("Spinner"));
  }
  QORVidCtlDoubleSpinBox* IncrementSpinner() const {
    return QORSysDynamicCast<QORVidCtlDoubleSpinBox>(Control()->TryRetrieveSypNamedObject("IncrementSpinner"));
  }
  // The user clicks the widget's increment button.
  void ClickIncrementButton(QORVidCtl* widget) const {
    // Takes the widget as a parameter because some tests click after the robot has let it go, when
    // Widget() returns null. The assertion below leaves only this helper, not the calling test.
    auto* button = QORSysDynamicCast<QORVidCtlButton>(widget->TryRetrieveSypNamedObject("IncrementButton"));
    ASSERT_NE(button, nullptr);
    button->PerformClick();
  }
  // Returns the names and empties all three parallel lists, so the next call reports only what
  // arrived since. Tests also call it for its clearing alone, to drop the notifications of a
  // preparatory drag.
  std::vector<std::string> Received() {
    std::vector<std::string> names = client->names;
    client->names.clear();
    client->received.clear();
    client->senders.clear();
    return names;
  }

  QORSmartPtr<QORV3DCtlHandleTranslation> handle;
};

// The widget is seen as styles see it: through its properties and its template's elements.
double DoubleOf(QORBaseUnknown* object, const char* name) {
  QORBaseUnknown* value = nullptr;
  // A value no test expects, so a missing property or a failed unboxing shows up as a failed
  // comparison and not as a plausible 0. GetProperty hands out a reference, which is released
  // below on either outcome.
  double v = -12345.0;
  if (QORISYPIntrospectable_var(object)->GetProperty(name, value) == S_OK) QORBoxingOfdouble::Unbox(value, v);
  if (value) value->Release();
  return v;
}
void SetDouble(QORBaseUnknown* object, const char* name, double v) {
  // Box returns a reference the caller owns; Adopt takes it over without adding another, so it is
  // released once at the end of the function.
  QORBaseUnknown_var box = QORBaseUnknown_var::Adopt(QORBoxingOfdouble::Box(v));
  EXPECT_EQ(QORISYPIntrospectable_var(object)->SetProperty(name, box.Get()), S_OK) << name;
}
int IntOf(QORBaseUnknown* object, const char* name) {
  QORBaseUnknown* value = nullptr;
  int v = -12345;
  if (QORISYPIntrospectable_var(object)->GetProperty(name, value) == S_OK) QORBoxingOfint::Unbox(value, v);
  if (value) value->Release();
  return v;
}
QORMathVector2Df OffsetOf(QORBaseUnknown* object) {
  QORBaseUnknown* value = nullptr;
  // An offset no test expects, for the same reason as the odd start value in DoubleOf.
  QORMathVector2Df v(-999, -999);
  if (QORISYPIntrospectable_var(object)->GetProperty("MouseCursorOffset", value) == S_OK)
    QORBoxingOfQORMathVector2Df::Unbox(value, v);
  if (value) value->Release();
  return v;
}
std::string TextOf(QORBaseUnknown* object) {
  QORBaseUnknown* value = nullptr;
  // The question mark stands for a text that could not be read, which differs from an empty one.
  QORUnicodeString text("?");
  if (QORISYPIntrospectable_var(object)->GetProperty("FeedbackText", value) == S_OK)
    QORBoxingOfQORUnicodeString::Unbox(value, text);
  if (value) value->Release();
  return text.str();
}

const std::string kBegin = "QOR3DAppCtlRobotBaseBeginDrag";
// The step notification carries the test robot's own name; begin and end carry those of the base
// class.
const std::string kDrag = "QOR3DAppTestRobotDrag";
const std::string kEnd = "QOR3DAppCtlRobotBaseEndDrag";

}  // namespace

TEST_F(QOR3DAppRobotFeedbackWidgetTest, TheTextShowsAtMostThreeDecimalsFewerForLargeValues) {
  QORBaseUnknown_var widget = QORBaseUnknown_var::Adopt(QORSYPMetaClass::InstantiateByName("QOR3DAppRobotFeedbackWidget"));
  ASSERT_TRUE(widget);
  // The rows fit rounding to three decimals and then showing at most six significant digits:
  // 1.23456 gives 1.235, while 123456.789 has no room for decimals and gives 123457. 999999.994
  // rounds up to seven digits and so turns to 1e+06. A small negative such as -0.0004 must read 0,
  // without a minus sign.
  const struct {
    double value;
    const char* text;
  } rows[] = {
      {2.5, "2.5"},          {3.0, "3"},          {1.23456, "1.235"},      {-2.0004, "-2"},
      {0.0004, "0"},         {-0.0004, "0"},      {99999.9996, "100000"},  {123456.789, "123457"},
      {999999.994, "1e+06"}, {1234567.89, "1.23457e+06"}, {12345678.9, "1.23457e+07"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    SetDouble(widget.Get(), "FeedbackValue", row.value);
    EXPECT_EQ(TextOf(widget.Get()), row.text);
  }
}

TEST_F(QOR3DAppRobotFeedbackWidgetTest, TheDragRoadCreatesBindsPlacesAndShowsTheWidget) {
  EXPECT_EQ(Widget(), nullptr) << "made on demand only";
  BeginDragAndStep(2.0);
  ASSERT_NE(Widget(), nullptr);
  EXPECT_EQ(IntOf(Widget(), "Dragging"), 1);
  EXPECT_EQ(Control()->GetVisibleFlag(), 1);
  EXPECT_TRUE(QORVidIsWidgetSyncWithViewpoint(Widget())) << "kept beside the robot's origin";
  EXPECT_EQ(DoubleOf(Widget(), "FeedbackValue"), 2.0) << "the robot's value reaches the widget";
  EXPECT_EQ(TextOf(Widget()), "2");
  ASSERT_NE(Spinner(), nullptr);
  EXPECT_DOUBLE_EQ(Spinner()->GetValue(), 2.0);

  // Steps add up within one drag: 2 from the first and 0.5 from this one give 2.5.
  robot->HandleTranslate(handle.Get(), Step(QORMathTransformation(QORMathVector(0.5, 0, 0))).Get());
  EXPECT_EQ(DoubleOf(Widget(), "FeedbackValue"), 2.5);
  EndDragAndRelease();
  EXPECT_EQ(IntOf(Widget(), "Dragging"), 0);
  EXPECT_TRUE(Spinner()->HasFocus()) << "between drags the value is ready for typing";
  EXPECT_TRUE(Spinner()->IsAllSelected());
  // Two steps give exactly two drag notifications. If the bound value returning from the spin box
  // counted as typed input, further begins, drags or ends would stand here.
  EXPECT_EQ(Received(), (std::vector<std::string>{kBegin, kDrag, kDrag, kEnd}))
      << "the value coming back along the binding moves nothing";
  EXPECT_EQ(QORCheckLog::Count(), 0) << "the template and the bindings are complete";
}

TEST_F(QOR3DAppRobotFeedbackWidgetTest, NoWidgetWithoutSpinnerFeedbackOrForAHiddenRobot) {
  // Each row breaks one of the two conditions and keeps the other, so neither can hide behind the
  // other.
  const struct {
    const char* name;
    int spinner;
    int visible;
  } rows[] = {{"spinner feedback off", 0, 1}, {"robot hidden", 1, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    robot->SetShowSpinnerFeedback(row.spinner);
    robot->SetVisibleFlag(row.visible);
    BeginDragAndStep(1.0);
    EndDragAndRelease();
    EXPECT_EQ(Widget(), nullptr);
  }
}

TEST_F(QOR3DAppRobotFeedbackWidgetTest, SwitchingSpinnerFeedbackOffLetsTheWidgetGo) {
  BeginDragAndStep(1.0);
  EndDragAndRelease();
  QORVidCtl* widget = Widget();
  // This reference keeps the widget alive after the robot drops its own, so that the test can
  // still act on it.
  QORSmartPtr<QORVidCtl> kept(widget);
  ASSERT_TRUE(kept);
  robot->SetShowSpinnerFeedback(0);
  EXPECT_EQ(Widget(), nullptr);
  Received();
  SetDouble(kept.Get(), "FeedbackValue", 9.0);
  EXPECT_TRUE(Received().empty()) << "its binding to the robot is gone";
  // The 9 written to the widget stayed there; the robot still reads the 1 of its drag.
  EXPECT_DOUBLE_EQ(robot->GetFeedbackValue(), 1.0);
  // Looked up through the kept reference, since Spinner() goes through the robot, which has no
  // widget now.
  auto* spinner = QORSysDynamicCast<QORVidCtlDoubleSpinBox>(kept->TryRetrieveSypNamedObject("Spinner"));
  ASSERT_NE(spinner, nullptr);
  spinner->PressUpOrDownButton(true);
  spinner->ReleaseUpOrDownButton();
  EXPECT_TRUE(Received().empty()) << "a widget let go reaches the robot no more";
}

TEST_F(QOR3DAppRobotFeedbackWidgetTest, ATypedValueIsOneManipulationOfTheRobot) {
  BeginDragAndStep(2.0);
  EndDragAndRelease();
  Received();
  ASSERT_NE(Spinner(), nullptr);
  EXPECT_TRUE(Spinner()->EnterValue(7.0));
  EXPECT_EQ(Received(), (std::vector<std::string>{kBegin, kDrag, kEnd}));
  EXPECT_DOUBLE_EQ(robot->GetFeedbackValue(), 7.0);
  // The typed number is the whole distance from the start of the drag, not a further step: from 2
  // the robot moves by 5 and stands at 7, not at 9.
  EXPECT_EQ(robot->GetOrigin(), QORMathPoint(7, 0, 0));
  EXPECT_EQ(TextOf(Widget()), "7");
}

TEST_F(QOR3DAppRobotFeedbackWidgetTest, SpinButtonsGiveOneManipulationPerClickOrHold) {
  BeginDragAndStep(2.0);
  EndDragAndRelease();
  Received();
  QORVidCtlDoubleSpinBox* spinner = Spinner();
  ASSERT_NE(spinner, nullptr);

  // A click: press, one step, release: begin, step and end at the release.
  spinner->PressUpOrDownButton(true);
  EXPECT_TRUE(Received().empty()) << "the first step of a held button waits";
  spinner->ReleaseUpOrDownButton();
  EXPECT_EQ(Received(), (std::vector<std::string>{kBegin, kDrag, kEnd}));
  EXPECT_DOUBLE_EQ(robot->GetFeedbackValue(), 3.0);

  // Held for three steps: one begin, every value applied, one end.
  spinner->PressUpOrDownButton(true);
  // The press and two repeats make three steps of 1, from 3 to 6. The waiting first step is not
  // lost, which is why three drag notifications are expected.
  spinner->RepeatStep();
  spinner->RepeatStep();
  spinner->ReleaseUpOrDownButton();
  EXPECT_EQ(Received(), (std::vector<std::string>{kBegin, kDrag, kDrag, kDrag, kEnd}));
  EXPECT_DOUBLE_EQ(robot->GetFeedbackValue(), 6.0);
  EXPECT_EQ(robot->GetOrigin(), QORMathPoint(6, 0, 0));

  // A release without any value change still ends.
  spinner->SetMaximum(6.0);
  spinner->PressUpOrDownButton(true);
  spinner->ReleaseUpOrDownButton();
  EXPECT_EQ(Received(), (std::vector<std::string>{kEnd}));
}

TEST_F(QOR3DAppRobotFeedbackWidgetTest, InStepModeTheSingleStepFollowsTheActiveIncrement) {
  QORSmartPtr<QORV3DCtlHandleRotation> turn = AddRotation({0, 0, 1});
  robot->SetStepMode(1);
  robot->OnPress(turn.Get(), Mouse(1).Get());
  robot->OnBeginDrag(turn.Get(), Mouse(1).Get());
  ASSERT_NE(Widget(), nullptr);
  EXPECT_EQ(DoubleOf(Widget(), "SingleStepValue"), 45.0) << "a rotation handle steps by the rotation increment";
  // Changed in the middle of the drag, to show that the single step is bound to the increment and
  // not copied once at the press.
  robot->SetRotationIncrement(15.0);
  EXPECT_EQ(DoubleOf(Widget(), "SingleStepValue"), 15.0);
  robot->OnEndDrag(turn.Get(), Mouse(1).Get());
  robot->OnRelease(turn.Get(), Mouse(1).Get());

  robot->OnPress(handle.Get(), Mouse(1).Get());
  robot->OnBeginDrag(handle.Get(), Mouse(1).Get());
  EXPECT_EQ(DoubleOf(Widget(), "SingleStepValue"), 5.0) << "a translation handle by the translation increment";
  // Pressing the translation handle must have replaced the earlier binding. Were both alive, this
  // 30 would overwrite the 5.
  robot->SetRotationIncrement(30.0);
  EXPECT_EQ(DoubleOf(Widget(), "SingleStepValue"), 5.0) << "the rotation increment is no longer bound";
  robot->OnEndDrag(handle.Get(), Mouse(1).Get());

  // Step mode goes off before the release, and the release is where the widget picks the change
  // up.
  robot->SetStepMode(0);
  robot->OnRelease(handle.Get(), Mouse(1).Get());
  EXPECT_EQ(DoubleOf(Widget(), "SingleStepValue"), 1.0) << "out of step mode the single step goes back to 1";
  // The value 2 must not arrive: leaving step mode drops the binding as well as putting the step
  // back to 1.
  robot->SetTranslationIncrement(2.0);
  EXPECT_EQ(DoubleOf(Widget(), "SingleStepValue"), 1.0);
}

TEST_F(QOR3DAppRobotFeedbackWidgetTest, SuppressingAnUpdateSuppressesOnlyTheNextOne) {
  // Set once and never turned back on by the test, so the widget that appears after the drag shows
  // that the suppression ended by itself.
  robot->SetUpdateFeedbackWidget(0);
  BeginDragAndStep(1.0);
  EXPECT_EQ(Widget(), nullptr);
  EndDragAndRelease();
  ASSERT_NE(Widget(), nullptr) << "the release's update is allowed again";
  EXPECT_EQ(Control()->GetVisibleFlag(), 1);
}

TEST_F(QOR3DAppRobotFeedbackWidgetTest, TheClientsOwnWidgetIsFedByTheClientAndFrozen) {
  // Enabling makes the widget at once, without a drag, and puts it in its dragging look.
  robot->EnableFeedbackWidget(true);
  QORVidCtl* widget = Widget();
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(IntOf(widget, "Dragging"), 1);
  robot->SetFeedbackValueToWidget(12.5);
  EXPECT_EQ(TextOf(widget), "12.5");
  EXPECT_TRUE(Received().empty()) << "not bound to the robot";
  // The robot really moves by 1 here, but the widget must keep the client's 12.5 and its dragging
  // state.
  BeginDragAndStep(1.0);
  EndDragAndRelease();
  EXPECT_EQ(IntOf(widget, "Dragging"), 1) << "frozen while the client enabled it";
  EXPECT_EQ(DoubleOf(widget, "FeedbackValue"), 12.5);

  Received();
  ClickIncrementButton(widget);
  EXPECT_EQ(Received(), (std::vector<std::string>{"QOR3DAppCtlRobotModifyIncrement"}));

  // Disabling makes the robot drop its reference; the plain pointer used below stays valid only
  // because of this one.
  QORSmartPtr<QORVidCtl> kept(widget);
  robot->EnableFeedbackWidget(false);
  EXPECT_EQ(Widget(), nullptr);
  EXPECT_EQ(kept->GetVisibleFlag(), 0);
  EXPECT_EQ(OffsetOf(widget), QORMathVector2Df(1, -1));
  ClickIncrementButton(widget);
  EXPECT_TRUE(Received().empty()) << "a widget let go asks nothing of the robot";
}

TEST_F(QOR3DAppRobotFeedbackWidgetTest, TheIncrementFieldForwardsItsValueAndReturnHidesTheWidget) {
  robot->EnableFeedbackWidget(true);
  QORVidCtl* widget = Widget();
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(DoubleOf(widget, "TranslationIncrement"), 5.0) << "taken from the robot";
  robot->EnableIncrementWidget(true);
  EXPECT_EQ(IntOf(widget, "ModifyIncrement"), 1);
  QORVidCtlDoubleSpinBox* increment = IncrementSpinner();
  ASSERT_NE(increment, nullptr);
  EXPECT_EQ(increment->GetVisibleFlag(), 1);
  increment->EnterValue(2.5);
  // The way back: the number entered in the field becomes the robot's own translation increment.
  EXPECT_EQ(robot->GetTranslationIncrement(), 2.5);

  increment->GetLineEditor()->PerformReturnPressed();
  EXPECT_EQ(Control()->GetVisibleFlag(), 0);
  EXPECT_EQ(IntOf(widget, "ModifyIncrement"), 0);

  robot->EnableIncrementWidget(true);
  robot->EnableIncrementWidget(false);
  // The earlier return hid the widget, so it is shown again by hand; otherwise a return that still
  // hid it would go unnoticed.
  Control()->SetVisibleFlag(1);
  increment->GetLineEditor()->PerformReturnPressed();
  EXPECT_EQ(Control()->GetVisibleFlag(), 1) << "hidden increment field: its return is no longer connected";
}

TEST_F(QOR3DAppRobotFeedbackWidgetTest, ResettingForgetsTheWidgetTheUnitMoveAndTheIncrementBinding) {
  robot->SetStepMode(1);
  BeginDragAndStep(2.0);
  EndDragAndRelease();
  ASSERT_NE(Widget(), nullptr);
  robot->ResetFeedbackWidget();
  EXPECT_EQ(Widget(), nullptr);
  EXPECT_EQ(robot->GetFeedbackValue(), 0.0) << "no unit move: the value reads along nothing";
  // A release alone is enough to make a new widget. Step mode is still on, so the fresh widget
  // must take the translation increment of 5 and not keep its initial 1.
  robot->OnRelease(handle.Get(), Mouse(1).Get());
  ASSERT_NE(Widget(), nullptr);
  EXPECT_EQ(DoubleOf(Widget(), "SingleStepValue"), 5.0) << "a new binding, since the old one was forgotten";
}

TEST_F(QOR3DAppRobotFeedbackWidgetTest, AWidgetOutlivingItsRobotReachesItNoMore) {
  BeginDragAndStep(1.0);
  EndDragAndRelease();
  QORVidCtl* widget = Widget();
  // The widget and its spin box are both held here, because the robot that owned the widget is
  // about to go.
  QORSmartPtr<QORVidCtl> kept(widget);
  ASSERT_TRUE(kept);
  QORSmartPtr<QORVidCtlDoubleSpinBox> spinner(Spinner());
  robot->ReleaseDependents();
  robot = nullptr;
  // Each of these would reach the robot; none may touch the destroyed one.
  spinner->PressUpOrDownButton(true);
  spinner->ReleaseUpOrDownButton();
  SetDouble(kept.Get(), "TranslationIncrement", 3.0);
  ClickIncrementButton(widget);
  // The widget still works by itself and keeps the value it was given.
  EXPECT_EQ(DoubleOf(widget, "TranslationIncrement"), 3.0);
}

TEST_F(QOR3DAppRobotFeedbackWidgetTest, StylesCreateTheWidgetByName) {
  QORSYPMetaClass* meta = QORSYPMetaClass::ForName("QOR3DAppRobotFeedbackWidget");
  ASSERT_NE(meta, nullptr);
  EXPECT_STREQ(meta->GetBaseClassName(), "QORVidCtl");
  const struct {
    const char* name;
    const char* type;
    bool writable;
  } rows[] = {{"FeedbackValue", "double", true},         {"TranslationIncrement", "double", true},
              {"SingleStepValue", "double", true},       {"MouseCursorOffset", "QORMathVector2Df", true},
              {"Dragging", "int", false},                {"ModifyIncrement", "int", false},
              {"FeedbackText", "QORUnicodeString", false}};
  // Name, type and access are all checked, since styles and templates reach these properties by
  // name. Those marked false can be read but not set from outside.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QORSYPProperty* p = meta->FindProperty(row.name);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetTypeName(), row.type);
    EXPECT_EQ(!p->IsReadOnly(), row.writable);
  }
  for (const char* handler : {"OnPress", "OnReturnPressed", "HandleEvent"})
    EXPECT_NE(meta->FindEventHandlerFactory(handler), nullptr) << handler;
  QORBaseUnknown_var made = QORBaseUnknown_var::Adopt(QORSYPMetaClass::InstantiateByName("QOR3DAppRobotFeedbackWidget"));
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->IsAKindOf("QOR3DAppRobotFeedbackWidget"));
  // The initial values of a widget no robot has touched: increment 5, single step 1, value 0.
  EXPECT_EQ(DoubleOf(made.Get(), "TranslationIncrement"), 5.0);
  EXPECT_EQ(DoubleOf(made.Get(), "SingleStepValue"), 1.0);
  EXPECT_EQ(DoubleOf(made.Get(), "FeedbackValue"), 0.0);
}

TEST_F(QOR3DAppRobotFeedbackWidgetTest, TheValueFieldShowsNegativeAndLargeDistances) {
  BeginDragAndStep(-4.0);
  ASSERT_NE(Spinner(), nullptr);
  EXPECT_DOUBLE_EQ(Spinner()->GetValue(), -4.0);
  // From -4 a step of 1004 leads to 1000. A field with too narrow a range would cut the number,
  // and the cut value could travel back along the binding and move the robot, so the robot's value
  // is checked again after the release.
  robot->HandleTranslate(handle.Get(), Step(QORMathTransformation(QORMathVector(1004.0, 0, 0))).Get());
  EXPECT_DOUBLE_EQ(Spinner()->GetValue(), 1000.0);
  EndDragAndRelease();
  EXPECT_DOUBLE_EQ(robot->GetFeedbackValue(), 1000.0) << "the field's value never comes back changed";
}
