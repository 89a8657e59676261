// The robot settings panel as a user works it: a panel showing the widget a client command creates for its robot,
// its controls labelled from the shipped catalogue, each shared setting edited through its control reaching the
// settings and the robot, changes made elsewhere shown, and edits that are not values refused.
#include "QOR3DAppRobotDefineWidget.h"
#include "QOR3DAppRobotTest.h"

#include "QORCatalogFile.h"
#include "QORISYPIntrospectable.h"
#include "QORVidCtlButton.h"
#include "QORVidCtlDoubleSpinBox.h"
#include "QORVidCtlLabel.h"
#include "QORVidCtlSimpleCombo.h"
#include "QORVidCtlSlider2.h"
#include "QORVidCtlSpinBox.h"
#include "QORVidFraPanel.h"
#include "QORVidPointerEditor.h"
#include "QORKeyboardDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {
typedef QOR3DAppVNavSettings S;

// Public, so that the rows of a table work the panel as the test body does.
class QOR3DAppRobotSettingsPanelTest : public QOR3DAppRobotTest {
 public:
  using QOR3DAppRobotTest::robot;

 protected:
  void SetUp() override {
    QOR3DAppRobotTest::SetUp();
    OpenPanel();
  }
  void TearDown() override {
    panel = nullptr;
    QOR3DAppRobotTest::TearDown();
  }

 public:
  // What a client command does to let the user edit its robot's settings.
  void OpenPanel(QOR3DAppCtlRobotBase* of = nullptr) {
    panel = nullptr;
    panel = QORSmartPtr<QORVidFraPanel>::Adopt(new QORVidFraPanel(nullptr, "RobotSettings"));
    QORSmartPtr<QOR3DAppRobotDefineWidget> widget = QORSmartPtr<QOR3DAppRobotDefineWidget>::Adopt(
        QOR3DAppRobotDefineWidget::CreateWidget(of ? of : robot.Get()));
    panel->SetApplicativeWidget(widget.Get());
    // Shown in the viewer's upper-left corner, over the robot.
    panel->SetPosition(0.0f, 0.0f);
    panel->SetViewer(viewer);
    panel->SetVisibleFlag(1);
    panel->UpdateLayout(true);
  }
  // The middle of a control of the panel as it is laid out, where the user aims; fails the test
  // when the pointer would reach something else there.
  QORMathPoint2Df Middle(QORVidWidget& control) const {
    control.UpdateLayout();
    float x = 0.0f, y = 0.0f;
    control.GetPositionInViewer(x, y);
    const QORMathPoint2Df at(x + control.GetDimension().GetX() / 2.0f, y + control.GetDimension().GetY() / 2.0f);
    QORVidWidget* reached = QORVidPointerEditor::ControlAt(viewer, at);
    EXPECT_TRUE(reached && (reached == &control || reached == QORVidKeyboardFocus::FieldOf(&control)))
        << "the pointer reaches " << control.GetName().str() << " at its middle";
    return at;
  }
  // A click of the user at a pixel, a while after the last one; what the session's press returns.
  int ClickAt(const QORMathPoint2Df& at) const {
    session->AdvanceTime(600);
    const int pressed = session->PressMouse(at.GetX(), at.GetY());
    session->ReleaseMouse(at.GetX(), at.GetY());
    return pressed;
  }
  int ClickOn(QORVidWidget& control) const { return ClickAt(Middle(control)); }
  // The user clicks in a field, types text over it and presses Return; the characters taken.
  int TypeInto(QORVidWidget& field, const char* text) const {
    ClickOn(field);
    const int typed = session->TypeText(text);
    session->TapKey(QORKeyboardDevice::KeyReturn);
    return typed;
  }
  // The middle of a decimal field's up button.
  QORMathPoint2Df UpButton(QORVidCtlDoubleSpinBox& box) const {
    box.UpdateLayout();
    float x = 0.0f, y = 0.0f;
    box.GetPositionInViewer(x, y);
    return QORMathPoint2Df(x + box.GetDimension().GetX() - QORVidCtlAbstractSpinBox::ButtonWidth / 2.0f,
                           y + box.GetDimension().GetY() / 4.0f);
  }
  // The user drops a combo's list down with its button and clicks one of its lines there.
  void PickLine(QORVidCtlSimpleCombo& combo, int line) const {
    combo.UpdateLayout();
    float x = 0.0f, y = 0.0f;
    combo.GetPositionInViewer(x, y);
    ASSERT_EQ(ClickAt(QORMathPoint2Df(x + combo.GetDimension().GetX() - QORVidCtlSimpleCombo::ButtonWidth / 2.0f,
                                      y + combo.GetDimension().GetY() / 2.0f)),
              1);
    ASSERT_NE(combo.GetList(), nullptr);
    auto* lines = QORSysDynamicCast<QORVidContainer>(combo.GetList()->GetApplicativeWidget());
    ASSERT_TRUE(lines && line < lines->GetChildWidgetCount());
    ASSERT_EQ(ClickOn(*lines->GetChildWidget(line)), 1);
    EXPECT_EQ(combo.GetList(), nullptr) << "the list closes once a line is picked";
  }
  // The pixel of the slider's track where it shows value.
  QORMathPoint2Df TrackPixel(QORVidCtlSlider2& slider, double value) const {
    const QORMathPoint2Df middle = Middle(slider);
    float left = 0.0f, top = 0.0f;
    slider.GetPositionInViewer(left, top);
    const double t = (value - slider.GetMinimum()) / (slider.GetMaximum() - slider.GetMinimum());
    return QORMathPoint2Df(left + static_cast<float>(t) * (slider.GetDimension().GetX() - 1.0f), middle.GetY());
  }
  // A control of the panel by its name in the sheet; null when the panel shows none of that kind.
  template <class Control>
  Control* Find(const char* name) const {
    auto* shown = QORSysDynamicCast<QORVidCtl>(panel->GetApplicativeWidget());
    return shown ? QORSysDynamicCast<Control>(shown->TryRetrieveSypNamedObject(name)) : nullptr;
  }
  template <class Control>
  Control& Get(const char* name) const {
    Control* control = Find<Control>(name);
    if (!control) throw std::runtime_error(std::string("the panel shows no ") + name);
    return *control;
  }
  QOR3DAppRobotDefineWidget* Widget() const {
    return QORSysDynamicCast<QOR3DAppRobotDefineWidget>(panel->GetApplicativeWidget());
  }
  // The user drags the mouse-warp slider's handle to value: pressed where it stands, moved
  // through the way, let go at the value.
  void DragSlider(double value) {
    QORVidCtlSlider2& slider = Get<QORVidCtlSlider2>("MouseWarpSlider");
    const QORMathPoint2Df from = TrackPixel(slider, slider.GetValue()), to = TrackPixel(slider, value);
    session->AdvanceTime(600);
    ASSERT_EQ(session->PressMouse(from.GetX(), from.GetY()), 1);
    session->DragMouse(to.GetX(), to.GetY(), 2);
    EXPECT_TRUE(slider.IsDragging());
    session->ReleaseMouse(to.GetX(), to.GetY());
    EXPECT_FALSE(slider.IsDragging());
  }

  QORSmartPtr<QORVidFraPanel> panel;
};
}  // namespace

TEST_F(QOR3DAppRobotSettingsPanelTest, EveryControlIsShownAndLabelledFromTheShippedCatalogue) {
  EXPECT_EQ(QORCheckLog::Count(), 0) << "the sheet and the catalogue loaded whole";
  const std::shared_ptr<const QORCatalogFile> catalogue =
      QORCatalogFile::Find(QORString("QOR3DAppRobotDefineWidget"), ".QORMsg");
  ASSERT_TRUE(catalogue);
  const struct {
    const char* element;
    std::function<std::string(const QOR3DAppRobotSettingsPanelTest&)> shown;
  } rows[] = {
      {"TranslationIncrementLabel", [](auto& t) { return t.template Get<QORVidCtlLabel>("TranslationIncrementLabel").GetText().str(); }},
      {"RotationIncrementLabel", [](auto& t) { return t.template Get<QORVidCtlLabel>("RotationIncrementLabel").GetText().str(); }},
      {"MouseWarpLabel", [](auto& t) { return t.template Get<QORVidCtlLabel>("MouseWarpLabel").GetText().str(); }},
      {"RemoteModeLabel", [](auto& t) { return t.template Get<QORVidCtlLabel>("RemoteModeLabel").GetText().str(); }},
      {"DynamicAxisLabel", [](auto& t) { return t.template Get<QORVidCtlLabel>("DynamicAxisLabel").GetText().str(); }},
      {"RobotSizeLabel", [](auto& t) { return t.template Get<QORVidCtlLabel>("RobotSizeLabel").GetText().str(); }},
      {"StepModeCheck", [](auto& t) { return t.template Get<QORVidCtlButton>("StepModeCheck").GetLabel().str(); }},
      {"SpinnerFeedbackCheck",
       [](auto& t) { return t.template Get<QORVidCtlButton>("SpinnerFeedbackCheck").GetLabel().str(); }},
      {"UserResizeCheck", [](auto& t) { return t.template Get<QORVidCtlButton>("UserResizeCheck").GetLabel().str(); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.element);
    std::string text;
    const std::string key = std::string(row.element) + (std::string(row.element).ends_with("Check") ? ".Label" : ".Text");
    catalogue->Lookup(QORString(key), text);
    EXPECT_FALSE(text.empty()) << "the catalogue labels " << key;
    EXPECT_EQ(row.shown(*this), text);
  }
  // The controls that carry no label of their own are there too, on the settings.
  EXPECT_EQ(Get<QORVidCtlDoubleSpinBox>("TranslationIncrementEditor").GetValue(), S::ReadDouble(S::StepTranslationValue));
  EXPECT_EQ(Get<QORVidCtlDoubleSpinBox>("RotationIncrementEditor").GetValue(), S::ReadDouble(S::StepRotationValue));
  EXPECT_EQ(Get<QORVidCtlDoubleSpinBox>("MouseWarpEditor").GetValue(), S::ReadDouble(S::MouseWarp));
  EXPECT_EQ(Get<QORVidCtlSimpleCombo>("RemoteModeCombo").GetSelectedIndex(), S::ReadInt(S::RobotRemoteMode));
  EXPECT_EQ(Get<QORVidCtlSimpleCombo>("DynamicAxisCombo").GetSelectedIndex(), S::ReadInt(S::RobotDynamicAxes));
  EXPECT_EQ(Get<QORVidCtlSpinBox>("RobotSizeEditor").GetValue(), S::ReadInt(S::RobotSize));
  EXPECT_EQ(Get<QORVidCtlButton>("StepModeCheck").GetCheckState(), S::ReadInt(S::StepMode));
  EXPECT_EQ(Get<QORVidCtlButton>("SpinnerFeedbackCheck").GetCheckState(), S::ReadInt(S::RobotDynamicMeasurement));
}

TEST_F(QOR3DAppRobotSettingsPanelTest, EachSettingEditedInThePanelReachesTheSettingsAndTheRobot) {
  typedef QOR3DAppRobotSettingsPanelTest T;
  const struct {
    const char* name;
    std::function<void(T&)> edit;
    std::function<double()> setting;
    std::function<double(T&)> robotValue;
    double expected;
  } rows[] = {
      {"translation step typed",
       [](T& t) { EXPECT_EQ(t.TypeInto(t.Get<QORVidCtlDoubleSpinBox>("TranslationIncrementEditor"), "2.5"), 3); },
       [] { return S::ReadDouble(S::StepTranslationValue); }, [](T& t) { return t.robot->GetTranslationIncrement(); },
       2.5},
      {"rotation step stepped up twice",
       [](T& t) {
         QORVidCtlDoubleSpinBox& box = t.Get<QORVidCtlDoubleSpinBox>("RotationIncrementEditor");
         for (int click = 0; click < 2; ++click) ASSERT_EQ(t.ClickAt(t.UpButton(box)), 1);
         EXPECT_FALSE(box.IsUpOrDownButtonHeld());
       },
       [] { return S::ReadDouble(S::StepRotationValue); }, [](T& t) { return t.robot->GetRotationIncrement(); }, 17.0},
      {"mouse warp typed", [](T& t) { EXPECT_EQ(t.TypeInto(t.Get<QORVidCtlDoubleSpinBox>("MouseWarpEditor"), "1000"), 4); },
       [] { return S::ReadDouble(S::MouseWarp); }, [](T& t) { return t.robot->GetMouseWarp(); }, 1000.0},
      {"mouse warp slider dragged", [](T& t) { t.DragSlider(200.0); }, [] { return S::ReadDouble(S::MouseWarp); },
       [](T& t) { return t.robot->GetMouseWarp(); }, 100.0},
      {"step mode checked", [](T& t) { EXPECT_EQ(t.ClickOn(t.Get<QORVidCtlButton>("StepModeCheck")), 1); },
       [] { return double(S::ReadInt(S::StepMode)); }, [](T& t) { return double(t.robot->GetStepMode()); }, 1},
      {"spinner feedback unchecked",
       [](T& t) { EXPECT_EQ(t.ClickOn(t.Get<QORVidCtlButton>("SpinnerFeedbackCheck")), 1); },
       [] { return double(S::ReadInt(S::RobotDynamicMeasurement)); },
       [](T& t) { return double(t.robot->GetShowSpinnerFeedback()); }, 0},
      {"remote mode picked",
       [](T& t) { t.PickLine(t.Get<QORVidCtlSimpleCombo>("RemoteModeCombo"), 2); },
       [] { return double(S::ReadInt(S::RobotRemoteMode)); },
       [](T& t) { return double(t.robot->GetRemoteManipulationMode()); }, 2},
      {"axes picked", [](T& t) { t.PickLine(t.Get<QORVidCtlSimpleCombo>("DynamicAxisCombo"), 2); },
       [] { return double(S::ReadInt(S::RobotDynamicAxes)); }, [](T& t) { return double(t.robot->GetDynamicAxis()); },
       2},
      {"robot size typed", [](T& t) { EXPECT_EQ(t.TypeInto(t.Get<QORVidCtlSpinBox>("RobotSizeEditor"), "30"), 2); },
       [] { return double(S::ReadInt(S::RobotSize)); },
       [](T& t) { return double(t.robot->GetBoundingSphereRadiusInMM()); }, 30},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    S::GetRepository()->ResetToAdminValues();
    OpenPanel();
    ASSERT_NE(row.setting(), row.expected) << "the administrator's value is another";
    ASSERT_NE(row.robotValue(*this), row.expected) << "the robot starts elsewhere";
    row.edit(*this);
    EXPECT_EQ(row.setting(), row.expected);
    // Saved: the next session starts from it.
    EXPECT_TRUE(std::filesystem::exists(UserFile("QOR3DAppVNavSettings")));
    EXPECT_EQ(row.robotValue(*this), row.expected);
  }
}

TEST_F(QOR3DAppRobotSettingsPanelTest, ChangesMadeElsewhereShowInThePanel) {
  // Another component saves a mouse warp: its field and its slider follow.
  S::WriteDouble(S::MouseWarp, 1000.0);
  S::WriteInt(S::RobotSize, 20);
  S::Save();
  EXPECT_EQ(Get<QORVidCtlDoubleSpinBox>("MouseWarpEditor").GetValue(), 1000.0);
  EXPECT_EQ(Get<QORVidCtlSlider2>("MouseWarpSlider").GetValue(), 300.0);
  EXPECT_EQ(Widget()->GetMouseWarpSlider(), 300);
  EXPECT_EQ(Get<QORVidCtlSpinBox>("RobotSizeEditor").GetValue(), 20);

  // The robot's own changes.
  // A step finer than the field shows: the field rounds what it shows, never the setting.
  robot->SetTranslationIncrement(0.12345);
  EXPECT_EQ(Get<QORVidCtlDoubleSpinBox>("TranslationIncrementEditor").GetValue(), 0.123);
  EXPECT_EQ(S::ReadDouble(S::StepTranslationValue), 0.12345);
  EXPECT_EQ(robot->GetTranslationIncrement(), 0.12345);
  robot->SetRemoteManipulationMode(0, false);
  EXPECT_EQ(Get<QORVidCtlSimpleCombo>("RemoteModeCombo").GetSelectedIndex(), 0);
  EXPECT_EQ(S::ReadInt(S::RobotRemoteMode), 0);
}

TEST_F(QOR3DAppRobotSettingsPanelTest, AMouseWarpTypedMovesTheSliderAndTheSliderTheWarp) {
  QORVidCtlSlider2& slider = Get<QORVidCtlSlider2>("MouseWarpSlider");
  QORVidCtlDoubleSpinBox& field = Get<QORVidCtlDoubleSpinBox>("MouseWarpEditor");
  EXPECT_EQ(TypeInto(field, "100"), 3);
  EXPECT_EQ(slider.GetValue(), 200.0);
  DragSlider(100.0);
  EXPECT_EQ(S::ReadDouble(S::MouseWarp), 10.0);
  EXPECT_EQ(field.GetValue(), 10.0);
  EXPECT_EQ(robot->GetMouseWarp(), 10.0);
  // Once the slider has moved, a typed warp still moves it, and the next click on its track
  // is the user's like any other.
  EXPECT_EQ(TypeInto(field, "1000"), 4);
  EXPECT_EQ(slider.GetValue(), 300.0);
  ASSERT_EQ(ClickAt(TrackPixel(slider, 200.0)), 1);
  EXPECT_EQ(S::ReadDouble(S::MouseWarp), 100.0);
  EXPECT_EQ(field.GetValue(), 100.0);
  DragSlider(0.0);
  EXPECT_EQ(S::ReadDouble(S::MouseWarp), 1.0) << "the slider's end is the least warp";
  EXPECT_EQ(slider.GetValue(), 0.0);
}

TEST_F(QOR3DAppRobotSettingsPanelTest, EditsThatAreNoValueChangeNothing) {
  typedef QOR3DAppRobotSettingsPanelTest T;
  const struct {
    const char* name;
    std::function<void(T&)> edit;
  } rows[] = {
      {"letters in the translation step",
       [](T& t) {
         QORVidCtlDoubleSpinBox& box = t.Get<QORVidCtlDoubleSpinBox>("TranslationIncrementEditor");
         const QORUnicodeString shown = box.GetLineEditor()->GetText();
         t.TypeInto(box, "abc");
         EXPECT_EQ(box.GetLineEditor()->GetText(), shown) << "the field shows its value again";
       }},
      {"no number in the mouse warp", [](T& t) { t.TypeInto(t.Get<QORVidCtlDoubleSpinBox>("MouseWarpEditor"), "nan"); }},
      {"an endless rotation step",
       [](T& t) { t.TypeInto(t.Get<QORVidCtlDoubleSpinBox>("RotationIncrementEditor"), "1e999"); }},
      {"text typed over the remote modes",
       [](T& t) { EXPECT_EQ(t.TypeInto(t.Get<QORVidCtlSimpleCombo>("RemoteModeCombo"), "fast"), 4); }},
      {"text typed over the axes",
       [](T& t) { EXPECT_EQ(t.TypeInto(t.Get<QORVidCtlSimpleCombo>("DynamicAxisCombo"), "both"), 4); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    S::GetRepository()->ResetToAdminValues();
    OpenPanel();
    const double translation = S::ReadDouble(S::StepTranslationValue), rotation = S::ReadDouble(S::StepRotationValue),
                 warp = S::ReadDouble(S::MouseWarp);
    const int remote = S::ReadInt(S::RobotRemoteMode), axes = S::ReadInt(S::RobotDynamicAxes);
    row.edit(*this);
    EXPECT_EQ(S::ReadDouble(S::StepTranslationValue), translation);
    EXPECT_EQ(S::ReadDouble(S::StepRotationValue), rotation);
    EXPECT_EQ(S::ReadDouble(S::MouseWarp), warp);
    EXPECT_EQ(S::ReadInt(S::RobotRemoteMode), remote);
    EXPECT_EQ(S::ReadInt(S::RobotDynamicAxes), axes);
    EXPECT_EQ(robot->GetTranslationIncrement(), translation);
    EXPECT_EQ(robot->GetRotationIncrement(), rotation);
    EXPECT_EQ(robot->GetRemoteManipulationMode(), remote);
    EXPECT_EQ(robot->GetDynamicAxis(), axes);
  }
}

TEST_F(QOR3DAppRobotSettingsPanelTest, TheResizeCheckFollowsAndSetsTheRobotsResizeFlag) {
  QORSmartPtr<QOR3DAppCtlRobotBase> made = QORSmartPtr<QOR3DAppCtlRobotBase>::Adopt(
      QOR3DAppCtlRobotBase::CreateRobot(QOR3DAppCtlRobotBase::TranslateRotateScaleRobot, client.Get()));
  ASSERT_TRUE(made);
  OpenPanel(made.Get());
  QORVidCtlButton& check = Get<QORVidCtlButton>("UserResizeCheck");
  EXPECT_EQ(check.GetCheckState(), 1) << "a new robot lets the user resize it";
  for (int expected : {0, 1}) {
    SCOPED_TRACE(expected);
    ASSERT_EQ(ClickOn(check), 1);
    EXPECT_EQ(made->GetUserResizeFlag(), expected);
  }
  panel = nullptr;
  made->ReleaseDependents();
}
