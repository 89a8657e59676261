// The robot settings widget: its properties loaded from and written to the navigation settings, the mouse-warp
// slider and decades, updates made elsewhere, the bindings to a robot, and its meta-class.
#include "QOR3DAppRobotDefineWidget.h"
#include "QOR3DAppRobotTest.h"

#include "QOR3DAppVNavSettings.h"
#include "QORISYPIntrospectable.h"
#include "QORSYPMetaClass.h"
#include "QORSYPProperty.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {
// The settings are reached through static calls, so the tests, the widgets and a bound robot all
// see the same values. Write changes a value; Save is what sends the update that live widgets
// answer.
typedef QOR3DAppVNavSettings S;

// Keeps one live widget and a record of the names it announces. That widget is also present in
// tests that build a second one, and it answers each save as well, but only its own announcements
// are recorded.
class QOR3DAppRobotDefineWidgetTest : public QOR3DAppRobotTest {
 protected:
  void SetUp() override {
    QOR3DAppRobotTest::SetUp();
    widget = QORSmartPtr<QOR3DAppRobotDefineWidget>::Adopt(new QOR3DAppRobotDefineWidget());
    // Listening starts after construction, so what the constructor does while loading is not in
    // the record.
    Listen(widget.Get());
  }
  void TearDown() override {
    // The widget goes first, while everything the base fixture set up still stands.
    widget = nullptr;
    QOR3DAppRobotTest::TearDown();
  }
  // Subscribes to every property the object names, so an unexpected announcement is recorded as
  // well. The listener holds a pointer to the fixture, which must therefore outlive the object. A
  // failed ASSERT leaves only this function, not the test that called it.
  void Listen(QORBaseUnknown* object) {
    QORISYPIntrospectable_var intro(object);
    ASSERT_TRUE(intro);
    QORListValQORUnicodeString names;
    intro->GetPropertyNames(names);
    for (int i = 1; i <= names.Size(); ++i)
      intro->AddPropertyListener(names[i], [this](QORISYPIntrospectable*, const QORUnicodeString& name, int) {
        announced.push_back(name.str());
      });
  }
  // Hands over the names heard since the last call and empties the record. Calling it without
  // using the result is how a test discards earlier announcements.
  std::vector<std::string> Announced() {
    std::vector<std::string> a = announced;
    announced.clear();
    return a;
  }
  // The user's own robot settings, each unlike the administrator's value and a new robot's own;
  // written, not saved.
  static void ChooseOwnValues() {
    // Without a Save, no update goes out, so the live widget keeps its old values and only a
    // widget built or reloaded afterwards sees these.
    S::WriteDouble(S::StepTranslationValue, 2.5);
    S::WriteDouble(S::StepRotationValue, 30.0);
    S::WriteDouble(S::MouseWarp, 100.0);
    S::WriteInt(S::StepMode, 1);
    S::WriteInt(S::RobotDynamicMeasurement, 0);
    S::WriteInt(S::RobotRemoteMode, 2);
    S::WriteInt(S::RobotDynamicAxes, 1);
    S::WriteInt(S::RobotSize, 30);
  }
  // Another component changes the settings: an unrelated value, saved.
  static void ChangeElsewhere() {
    // Switches between 0 and 1 (any other value becomes 0), so the setting really changes,
    // whatever it was before.
    S::WriteInt(S::NavigationMode, S::ReadInt(S::NavigationMode) == 0 ? 1 : 0);
    S::Save();
  }

  QORSmartPtr<QOR3DAppRobotDefineWidget> widget;
  std::vector<std::string> announced;
};
}  // namespace

// The constructor must only read. If it went through the saving setters, it would create the
// user's settings file, which the last check rules out.
TEST_F(QOR3DAppRobotDefineWidgetTest, ConstructionLoadsTheSettingsAndWritesNothing) {
  ChooseOwnValues();
  QORSmartPtr<QOR3DAppRobotDefineWidget> loaded =
      QORSmartPtr<QOR3DAppRobotDefineWidget>::Adopt(new QOR3DAppRobotDefineWidget());
  EXPECT_EQ(loaded->GetTranslationIncrement(), 2.5);
  EXPECT_EQ(loaded->GetRotationIncrement(), 30.0);
  EXPECT_EQ(loaded->GetMouseWarp(), 100.0);
  EXPECT_EQ(loaded->GetStepMode(), 1);
  EXPECT_EQ(loaded->GetShowSpinnerFeedback(), 0);
  EXPECT_EQ(loaded->GetRemoteManipulationMode(), 2);
  EXPECT_EQ(loaded->GetDynamicAxis(), 1);
  // Loading sets the previous axis together with the current one, so a fresh widget does not look
  // as if its axis had just been changed.
  EXPECT_EQ(loaded->GetPreviousDynamicAxis(), 1);
  EXPECT_EQ(loaded->GetBoundingSphereRadiusInMM(), 30);
  EXPECT_EQ(loaded->GetUserResizeFlag(), 1);
  EXPECT_EQ(loaded->GetResourceFilename(0), "QOR3DAppRobotDefineWidget");
  EXPECT_FALSE(std::filesystem::exists(UserFile("QOR3DAppVNavSettings"))) << "a reload writes nothing back";
}

// Each row holds a setter, a reader for the setting behind it, and the expected value. The readers
// all return double so that int and double settings fit in one table.
TEST_F(QOR3DAppRobotDefineWidgetTest, SettersWriteTheirSettingSaveAndAnnounceOnce) {
  const struct {
    const char* name;
    void (*set)(QOR3DAppRobotDefineWidget*);
    double (*read)();
    double expected;
  } rows[] = {
      {"TranslationIncrement", [](QOR3DAppRobotDefineWidget* w) { w->SetTranslationIncrement(2.5); },
       [] { return S::ReadDouble(S::StepTranslationValue); }, 2.5},
      {"RotationIncrement", [](QOR3DAppRobotDefineWidget* w) { w->SetRotationIncrement(30.0); },
       [] { return S::ReadDouble(S::StepRotationValue); }, 30.0},
      {"ShowSpinnerFeedback", [](QOR3DAppRobotDefineWidget* w) { w->SetShowSpinnerFeedback(0); },
       [] { return double(S::ReadInt(S::RobotDynamicMeasurement)); }, 0},
      {"RemoteManipulationMode", [](QOR3DAppRobotDefineWidget* w) { w->SetRemoteManipulationMode(2); },
       [] { return double(S::ReadInt(S::RobotRemoteMode)); }, 2},
      {"DynamicAxis", [](QOR3DAppRobotDefineWidget* w) { w->SetDynamicAxis(2); },
       [] { return double(S::ReadInt(S::RobotDynamicAxes)); }, 2},
      {"BoundingSphereRadiusInMM", [](QOR3DAppRobotDefineWidget* w) { w->SetBoundingSphereRadiusInMM(30); },
       [] { return double(S::ReadInt(S::RobotSize)); }, 30},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Announced();
    row.set(widget.Get());
    EXPECT_EQ(row.read(), row.expected);
    const std::vector<std::string> a = Announced();
    // The save's update announces the spinner feedback once more, as it does at every update.
    const int times = std::string(row.name) == "ShowSpinnerFeedback" ? 2 : 1;
    EXPECT_EQ(std::count(a.begin(), a.end(), std::string(row.name)), times);
    // Saved at once: the save's one update of the settings is answered with the step mode.
    EXPECT_EQ(std::count(a.begin(), a.end(), std::string("StepMode")), 1);
    // Setting the same value again must not announce it. For ShowSpinnerFeedback this also shows
    // that nothing was saved, since a save would announce that property even when unchanged.
    row.set(widget.Get());
    EXPECT_TRUE(std::find(announced.begin(), announced.end(), std::string(row.name)) == announced.end())
        << "the same value again announces nothing";
  }
}

// The value 3 lives in the widget only. The setting stays at 0, and an update arriving with 1 does
// not replace the 3.
TEST_F(QOR3DAppRobotDefineWidgetTest, DynamicAxisThreeIsKeptButNeverWritten) {
  Announced();
  widget->SetDynamicAxis(3);
  EXPECT_EQ(widget->GetDynamicAxis(), 3);
  EXPECT_EQ(Announced(), (std::vector<std::string>{"DynamicAxis"}));
  EXPECT_EQ(S::ReadInt(S::RobotDynamicAxes), 0);
  S::WriteInt(S::RobotDynamicAxes, 1);
  S::Save();
  EXPECT_EQ(widget->GetDynamicAxis(), 3) << "an update leaves the value 3 alone";
  EXPECT_EQ(widget->GetPreviousDynamicAxis(), 3);
}

// The warp is held between 1 and 10000, and the slider shows it on a logarithmic scale: 100 times
// the base-10 logarithm, so 100 gives 200 and 10000 gives 400.
TEST_F(QOR3DAppRobotDefineWidgetTest, TheMouseWarpIsClampedAndMovesTheSliderUntilItMoved) {
  Announced();
  widget->SetMouseWarp(100.0);
  EXPECT_EQ(S::ReadDouble(S::MouseWarp), 100.0);
  EXPECT_EQ(widget->GetMouseWarpSlider(), 200) << "a slider that never moved follows the warp";
  const std::vector<std::string> a = Announced();
  EXPECT_EQ(std::count(a.begin(), a.end(), std::string("MouseWarpSlider")), 1) << "the slider's move is announced";
  widget->SetMouseWarp(20000.0);
  EXPECT_EQ(S::ReadDouble(S::MouseWarp), 10000.0);
  EXPECT_EQ(widget->GetMouseWarpSlider(), 400) << "the save's update puts the slider on the warp";
  widget->SetMouseWarp(0.5);
  EXPECT_EQ(S::ReadDouble(S::MouseWarp), 1.0);
  // The warp was 1 before this pair of calls. If the second call were compared with that older
  // value, the return to 1 would look unchanged and the setting would stay at 100.
  widget->SetMouseWarp(100.0);
  widget->SetMouseWarp(1.0);
  EXPECT_EQ(S::ReadDouble(S::MouseWarp), 1.0) << "compared with the warp written last";
}

// The reverse direction: the warp is 10 to the power of slider / 100. The slider is clamped to 0
// to 400 first, so 450 becomes 400 and gives 10000.
TEST_F(QOR3DAppRobotDefineWidgetTest, TheSliderSetsTheWarpWithinItsRange) {
  widget->SetMouseWarpSlider(100);
  EXPECT_EQ(S::ReadDouble(S::MouseWarp), 10.0);
  widget->SetMouseWarpSlider(-5);
  EXPECT_EQ(widget->GetMouseWarpSlider(), 0);
  EXPECT_EQ(S::ReadDouble(S::MouseWarp), 1.0);
  widget->SetMouseWarpSlider(450);
  EXPECT_EQ(widget->GetMouseWarpSlider(), 400);
  EXPECT_EQ(S::ReadDouble(S::MouseWarp), 10000.0);

  // The slider has moved: a warp change is mirrored into it, and the next slider move applies
  // all the same, as does the one after.
  widget->SetMouseWarp(50.0);
  // 100 times the logarithm of 50 is 169.897, and the fraction is cut off, not rounded, which
  // gives 169.
  EXPECT_EQ(widget->GetMouseWarpSlider(), 169);
  widget->SetMouseWarpSlider(300);
  EXPECT_EQ(widget->GetMouseWarpSlider(), 300);
  EXPECT_EQ(S::ReadDouble(S::MouseWarp), 1000.0);
  // A second move right after the first, to show that mirroring the warp into the slider does not
  // make it skip one of the following moves.
  widget->SetMouseWarpSlider(200);
  EXPECT_EQ(S::ReadDouble(S::MouseWarp), 100.0);
}

// A second argument of 0 steps through the powers of ten from 1 to 10000 and wraps at both ends: 1
// down gives 10000, and 10000 up gives 1. A value between two powers goes to its neighbour, so 50
// becomes 100 or 10. With 1, the delta is added to the slider.
TEST_F(QOR3DAppRobotDefineWidgetTest, ChangeMouseWarpStepsThroughTheDecadesOrTheSlider) {
  const struct {
    double from;
    int delta;
    double to;
  } rows[] = {{1, 1, 10}, {1, -1, 10000}, {10000, 1, 1}, {10000, -1, 1000}, {50, 1, 100}, {50, -1, 10}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.from) + " by " + std::to_string(row.delta));
    S::WriteDouble(S::MouseWarp, row.from);
    // The save's update brings the starting value into the widget, so the step begins from the
    // row's value and not from the previous row's result.
    S::Save();
    widget->ChangeMouseWarp(row.delta, 0);
    EXPECT_DOUBLE_EQ(S::ReadDouble(S::MouseWarp), row.to);
  }
  widget->SetMouseWarpSlider(100);
  widget->ChangeMouseWarp(50, 1);
  EXPECT_EQ(widget->GetMouseWarpSlider(), 150);
  // Slider 150 stands for 10 to the power of 1.5, about 31.6228. Unlike the decade steps, this
  // mode can land between powers of ten.
  EXPECT_NEAR(S::ReadDouble(S::MouseWarp), 31.6228, 1e-3);
  // 150 - 500 is -350, which is clamped to 0 and does not wrap.
  widget->ChangeMouseWarp(-500, 1);
  EXPECT_EQ(widget->GetMouseWarpSlider(), 0);
}

// Covers both kinds of update: one that concerns no robot setting, and one that changes several in
// a single save.
TEST_F(QOR3DAppRobotDefineWidgetTest, AnUpdateMadeElsewhereComesBackIntoTheProperties) {
  Announced();
  ChangeElsewhere();
  // Compares the whole list, so the order counts and an announcement of any other unchanged
  // property would fail the test.
  EXPECT_EQ(Announced(), (std::vector<std::string>{"ShowSpinnerFeedback", "MouseWarp", "StepMode"}))
      << "announced every time, even unchanged";

  S::WriteInt(S::RobotSize, 30);
  S::WriteInt(S::RobotRemoteMode, 2);
  S::WriteInt(S::RobotDynamicAxes, 1);
  S::WriteInt(S::StepMode, 1);
  S::WriteDouble(S::StepTranslationValue, 4.0);
  S::WriteDouble(S::MouseWarp, 1000.0);
  // One save for all six writes. The counts below would show a property that was announced more
  // than once for it.
  S::Save();
  EXPECT_EQ(widget->GetBoundingSphereRadiusInMM(), 30);
  EXPECT_EQ(widget->GetRemoteManipulationMode(), 2);
  EXPECT_EQ(widget->GetDynamicAxis(), 1);
  EXPECT_EQ(widget->GetPreviousDynamicAxis(), 1);
  EXPECT_EQ(widget->GetStepMode(), 1);
  EXPECT_EQ(widget->GetTranslationIncrement(), 4.0);
  // The warp of 1000 reaches the slider as 100 times 3, though nobody moved the slider.
  EXPECT_EQ(widget->GetMouseWarpSlider(), 300);
  const std::vector<std::string> a = Announced();
  for (const char* name : {"TranslationIncrement", "RemoteManipulationMode", "DynamicAxis", "PreviousDynamicAxis",
                           "BoundingSphereRadiusInMM"})
    EXPECT_EQ(std::count(a.begin(), a.end(), std::string(name)), 1) << name;
}

// Values first flow from the settings through the widget to the robot. After that a change on
// either side reaches the other, until DisconnectRobot ends both directions.
TEST_F(QOR3DAppRobotDefineWidgetTest, ABoundRobotFollowsTheSettingsAndTheWidgetFollowsTheRobot) {
  ChooseOwnValues();
  // The settings were chosen before this call, so the new widget loads them and hands them to the
  // robot while binding.
  QORSmartPtr<QOR3DAppRobotDefineWidget> bound =
      QORSmartPtr<QOR3DAppRobotDefineWidget>::Adopt(QOR3DAppRobotDefineWidget::CreateWidget(robot.Get()));
  EXPECT_EQ(robot->GetTranslationIncrement(), 2.5);
  EXPECT_EQ(robot->GetRotationIncrement(), 30.0);
  EXPECT_EQ(robot->GetShowSpinnerFeedback(), 0);
  EXPECT_EQ(robot->GetRemoteManipulationMode(), 2);
  EXPECT_EQ(robot->GetMouseWarp(), 100.0);
  EXPECT_EQ(robot->GetStepMode(), 1);
  EXPECT_EQ(robot->GetDynamicAxis(), 1);
  EXPECT_EQ(robot->GetBoundingSphereRadiusInMM(), 30);

  bound->SetDynamicAxis(2);
  EXPECT_EQ(robot->GetDynamicAxis(), 2);
  bound->SetBoundingSphereRadiusInMM(30);
  EXPECT_EQ(robot->GetBoundingSphereRadiusInMM(), 30);
  bound->SetMouseWarp(10.0);
  EXPECT_EQ(robot->GetMouseWarp(), 10.0);
  // Starts at the robot's end: the change goes to the widget, whose setter also writes it to the
  // settings.
  robot->SetTranslationIncrement(3.0);
  EXPECT_EQ(bound->GetTranslationIncrement(), 3.0);
  EXPECT_EQ(S::ReadDouble(S::StepTranslationValue), 3.0) << "the robot's change is the user's setting";
  robot->SetRemoteManipulationMode(2);
  EXPECT_EQ(bound->GetRemoteManipulationMode(), 2);

  // Both directions are tried afterwards: the robot's 7.0 must not reach the widget, and the
  // widget's axis 1 must not reach the robot, which keeps 2.
  bound->DisconnectRobot(robot.Get());
  robot->SetTranslationIncrement(7.0);
  EXPECT_EQ(bound->GetTranslationIncrement(), 3.0);
  bound->SetDynamicAxis(1);
  EXPECT_EQ(robot->GetDynamicAxis(), 2);
}

// A null robot is accepted and still triggers a full reload. That reload replaces the axis value
// 3, which an ordinary update would leave in place.
TEST_F(QOR3DAppRobotDefineWidgetTest, ConnectingNoRobotStillReloadsTheSettings) {
  widget->SetDynamicAxis(3);
  widget->ConnectRobot(nullptr);
  EXPECT_EQ(widget->GetDynamicAxis(), S::ReadInt(S::RobotDynamicAxes));
}

// Fixes the names, types and order of the rows that style sheets rely on, and checks that the
// class can be built from its name alone.
TEST_F(QOR3DAppRobotDefineWidgetTest, StylesSeeTheWidgetByName) {
  QORSYPMetaClass* meta = QORSYPMetaClass::ForName("QOR3DAppRobotDefineWidget");
  ASSERT_NE(meta, nullptr);
  EXPECT_STREQ(meta->GetBaseClassName(), "QORVidCtl");
  const struct {
    const char* name;
    const char* type;
    const char* sub;
  } rows[] = {{"TranslationIncrement", "double", ""},   {"RotationIncrement", "double", ""},
              {"MouseWarp", "double", ""},              {"StepMode", "int", "bool"},
              {"MouseWarpSlider", "int", ""},           {"ShowSpinnerFeedback", "int", "bool"},
              {"RemoteManipulationMode", "int", ""},    {"DynamicAxis", "int", ""},
              {"PreviousDynamicAxis", "int", ""},       {"BoundingSphereRadiusInMM", "int", ""},
              {"UserResizeFlag", "int", "bool"}};
  // Must be an ASSERT: the loop uses the same index for rows, and a longer property list would
  // read past the end of the table.
  ASSERT_EQ(meta->GetPropertyCount(), static_cast<int>(std::size(rows)));
  for (int i = 0; i < meta->GetPropertyCount(); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_STREQ(meta->GetProperty(i)->GetName(), rows[i].name);
    EXPECT_STREQ(meta->GetProperty(i)->GetTypeName(), rows[i].type);
    EXPECT_STREQ(meta->GetProperty(i)->GetSubTypeName(), rows[i].sub);
  }
  // The new object arrives with its own reference, which Adopt takes over. The cast pointer w adds
  // none, so it is valid only as long as made lives.
  QORBaseUnknown_var made = QORBaseUnknown_var::Adopt(QORSYPMetaClass::InstantiateByName("QOR3DAppRobotDefineWidget"));
  auto* w = QORSysDynamicCast<QOR3DAppRobotDefineWidget>(made.Get());
  ASSERT_NE(w, nullptr);
  // An object built by name must have loaded the settings just like one built with new.
  EXPECT_EQ(w->GetBoundingSphereRadiusInMM(), S::ReadInt(S::RobotSize));
}
