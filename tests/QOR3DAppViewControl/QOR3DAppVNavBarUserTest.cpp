// The navigation bar's option panels as a user works them: a panel opened by its button, a value
// typed into its field, a snap option clicked; and the camera rows' marks as the user meets them.
#include "QOR3DAppCameraListSubWidget.h"
#include "QOR3DAppVNavBar.h"
#include "QOR3DAppVNavBarCameraActionNotif.h"
#include "QOR3DAppVNavBarFixture.h"
#include "QOR3DAppVNavBarWidget.h"
#include "QOR3DAppVNavSettings.h"
#include "QOR3DViewer.h"
#include "QORISYPIntrospectable.h"
#include "QORMathConstants.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVidCtlAbstractItemsView.h"
#include "QORVidCtlButton.h"
#include "QORVidCtlLabel.h"
#include "QORVidCtlLineEditor.h"
#include "QORVidCtlParmEditor.h"
#include "QORVidCtlSpinBox.h"
#include "QORVidLayGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Counts the announcements of one property of the bar.
struct Announcements {
  void Follow(QORBaseUnknown* object, const char* property) {
    QORISYPIntrospectable_var introspectable(object);
    ASSERT_TRUE(introspectable);
    introspectable->AddPropertyListener(property, [this](QORISYPIntrospectable*, const QORUnicodeString&, int) { ++count; });
  }
  int count = 0;
};

class QOR3DAppVNavBarUserTest : public QOR3DAppVNavBarFixture {
 protected:
  // Opens an option panel with its more-options button, as the user does.
  void OpenPanel(const char* button, const char* panel) const {
    QORVidCtlButton* opener = Child<QORVidCtlButton>(button);
    ASSERT_NE(opener, nullptr);
    ASSERT_EQ(ClickOn(opener), 1);
    ASSERT_NE(Child<QORVidLayGrid>(panel), nullptr);
    ASSERT_EQ(Child<QORVidLayGrid>(panel)->GetVisibleFlag(), 1);
  }
  // A new bar with the panel of a field opened, and the field; null when it is not there.
  QORVidCtlParmEditor* OpenField(const char* button, const char* panel, const char* name) {
    MakeBar();
    OpenPanel(button, panel);
    QORVidCtlParmEditor* field = Child<QORVidCtlParmEditor>(name);
    return field && field->GetParm() ? field : nullptr;
  }
};

struct FieldEntry {
  const char* name;
  const char* button;
  const char* panel;
  const char* field;
  const char* property;
  QOR3DAppVNavSettings::Id setting;
  const char* text;
  double value;  // in the setting's unit
};

double BarValue(QOR3DAppVNavBarWidget* w, QOR3DAppVNavSettings::Id setting) {
  switch (setting) {
    case QOR3DAppVNavSettings::StepTranslationValue: return w->GetTranslationIncrement();
    case QOR3DAppVNavSettings::StepRotationValue: return w->GetRotationIncrement() * QORRadianToDegree;
    default: return w->GetMouseWarp();
  }
}

const FieldEntry kEntries[] = {
    {"translation step", "StepModeMoreOptions", "StepModeGrid", "LinearParmWidget", "TranslationIncrement",
     QOR3DAppVNavSettings::StepTranslationValue, "0.25mm", 0.25},
    {"rotation step", "StepModeMoreOptions", "StepModeGrid", "AngularParmWidget", "RotationIncrement",
     QOR3DAppVNavSettings::StepRotationValue, "30deg", 30.0},
    {"mouse warp", "MouseWarpMoreOptions", "MouseWarpGrid", "MouseWarpParmWidget", "MouseWarp",
     QOR3DAppVNavSettings::MouseWarp, "100", 100.0},
};
}  // namespace

TEST_F(QOR3DAppVNavBarUserTest, AValueTypedIntoAPanelsFieldBecomesTheSettingAndTheBarsValue) {
  for (const FieldEntry& row : kEntries) {
    SCOPED_TRACE(row.name);
    QORVidCtlParmEditor* field = OpenField(row.button, row.panel, row.field);
    ASSERT_NE(field, nullptr);
    // The field shows what the bar holds, which is the stored setting.
    EXPECT_DOUBLE_EQ(Widget()->GetParmWidgetValue(field) * (row.setting == QOR3DAppVNavSettings::StepRotationValue
                                                                ? QORRadianToDegree
                                                                : 1.0),
                     QOR3DAppVNavSettings::ReadDouble(row.setting));
    Announcements announced;
    announced.Follow(Widget(), row.property);
    ASSERT_EQ(TypeInto(field, row.text), static_cast<int>(std::string(row.text).size()));
    EXPECT_NEAR(QOR3DAppVNavSettings::ReadDouble(row.setting), row.value, 1e-9);
    EXPECT_NEAR(BarValue(Widget(), row.setting), row.value, 1e-9);
    EXPECT_EQ(announced.count, 1);
    EXPECT_EQ(field->GetText(), row.text);
    EndBar();
  }
  // The mouse warp's indicator shows the typed warp.
  QORVidCtlParmEditor* warp = OpenField("MouseWarpMoreOptions", "MouseWarpGrid", "MouseWarpParmWidget");
  ASSERT_NE(warp, nullptr);
  ASSERT_EQ(TypeInto(warp, "1000"), 4);
  EXPECT_EQ(Widget()->GetMouseWarpIcon(), "I_QOR3DAPPMouseWarp1");
}

TEST_F(QOR3DAppVNavBarUserTest, ARefusedTextKeepsTheFieldTheBarAndTheSetting) {
  const char* const refused[] = {"abc", "", "nan", "inf", "1e999", "2km", "0x10", "5 5"};
  for (const FieldEntry& row : kEntries) {
    SCOPED_TRACE(row.name);
    QORVidCtlParmEditor* field = OpenField(row.button, row.panel, row.field);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(TypeInto(field, row.text), static_cast<int>(std::string(row.text).size()));
    ASSERT_EQ(field->GetText(), row.text);
    Announcements announced;
    announced.Follow(Widget(), row.property);
    for (const char* text : refused) {
      SCOPED_TRACE(text);
      TypeInto(field, text);
      EXPECT_EQ(field->GetText(), row.text);
      EXPECT_NEAR(BarValue(Widget(), row.setting), row.value, 1e-9);
      EXPECT_NEAR(QOR3DAppVNavSettings::ReadDouble(row.setting), row.value, 1e-9);
    }
    EXPECT_EQ(announced.count, 0);
    EndBar();
  }
  // Beyond the mouse warp's bounds is refused too, not clamped behind the user's back.
  QORVidCtlParmEditor* warp = OpenField("MouseWarpMoreOptions", "MouseWarpGrid", "MouseWarpParmWidget");
  ASSERT_NE(warp, nullptr);
  ASSERT_EQ(TypeInto(warp, "10"), 2);
  ASSERT_DOUBLE_EQ(Widget()->GetMouseWarp(), 10.0);
  for (const char* text : {"20000", "0.5", "-1"}) {
    SCOPED_TRACE(text);
    TypeInto(warp, text);
    EXPECT_DOUBLE_EQ(Widget()->GetMouseWarp(), 10.0);
    EXPECT_DOUBLE_EQ(QOR3DAppVNavSettings::ReadDouble(QOR3DAppVNavSettings::MouseWarp), 10.0);
  }
}

TEST_F(QOR3DAppVNavBarUserTest, StepsSetFromCodeAreWrittenAndSurviveTheNextSettingsUpdate) {
  MakeBar();
  QOR3DAppVNavBarWidget* w = Widget();
  w->SetTranslationIncrement(0.5);
  w->SetRotationIncrement(20.0);
  EXPECT_DOUBLE_EQ(QOR3DAppVNavSettings::ReadDouble(QOR3DAppVNavSettings::StepTranslationValue), 0.5);
  EXPECT_NEAR(QOR3DAppVNavSettings::ReadDouble(QOR3DAppVNavSettings::StepRotationValue), 20.0, 1e-9);
  // Any later update of the settings (another id saved) leaves them as set.
  QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::StepMode, 1);
  QOR3DAppVNavSettings::Save();
  EXPECT_DOUBLE_EQ(w->GetTranslationIncrement(), 0.5);
  EXPECT_NEAR(w->GetRotationIncrement() * QORRadianToDegree, 20.0, 1e-9);
  EXPECT_DOUBLE_EQ(QOR3DAppVNavSettings::ReadDouble(QOR3DAppVNavSettings::StepTranslationValue), 0.5);
  // The fields show them.
  EXPECT_EQ(Child<QORVidCtlParmEditor>("LinearParmWidget")->GetText(), "0.5mm");
  EXPECT_EQ(Child<QORVidCtlParmEditor>("AngularParmWidget")->GetText(), "20deg");
}

TEST_F(QOR3DAppVNavBarUserTest, TheMouseWarpIsAnnouncedOnlyWhenItChanges) {
  MakeBar();
  QOR3DAppVNavBarWidget* w = Widget();
  Announcements announced;
  announced.Follow(w, "MouseWarp");
  const double current = w->GetMouseWarp();
  w->SetMouseWarp(current);
  EXPECT_EQ(announced.count, 0);
  w->SetMouseWarp(current == 100.0 ? 10.0 : 100.0);
  EXPECT_EQ(announced.count, 1);
  // A value clamped to the one held is no change either.
  w->SetMouseWarp(10000.0);
  announced.count = 0;
  w->SetMouseWarp(50000.0);
  EXPECT_EQ(announced.count, 0);
}

TEST_F(QOR3DAppVNavBarUserTest, SnapOptionsClickedInTheirPanelWriteTheirSettings) {
  MakeBar();
  OpenPanel("SnappingMoreOptions", "SnapOptionsGrid");
  struct Row {
    const char* button;
    QOR3DAppVNavSettings::Id setting;
    const int& (QOR3DAppVNavBarWidget::*property)() const;
  };
  const Row rows[] = {
      {"RelevantPointsSnap", QOR3DAppVNavSettings::SnapRelevantPoints, &QOR3DAppVNavBarWidget::GetRelevantPointsEnabled},
      {"IntersectionSnap", QOR3DAppVNavSettings::SnapIntersection, &QOR3DAppVNavBarWidget::GetIntersectionEnabled},
      {"ViewIntersectionSnap", QOR3DAppVNavSettings::SnapViewIntersection,
       &QOR3DAppVNavBarWidget::GetViewIntersectionEnabled}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.button);
    QORVidCtlButton* option = Child<QORVidCtlButton>(row.button);
    ASSERT_NE(option, nullptr);
    // The option shows the stored setting.
    const int before = QOR3DAppVNavSettings::ReadInt(row.setting) == 1 ? 1 : 0;
    EXPECT_EQ(option->GetCheckState() ? 1 : 0, before);
    for (int click = 1; click <= 2; ++click) {
      ASSERT_EQ(ClickOn(option), 1);
      const int expected = click == 1 ? 1 - before : before;
      EXPECT_EQ((Widget()->*row.property)(), expected);
      EXPECT_EQ(QOR3DAppVNavSettings::ReadInt(row.setting), expected);
    }
  }
  // The number of instances is entered in its field.
  QORVidCtlSpinBox* instances = Child<QORVidCtlSpinBox>("SnapInstances");
  ASSERT_NE(instances, nullptr);
  EXPECT_EQ(instances->GetValue(), QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::SnapInstances));
  ASSERT_EQ(TypeInto(instances, "42"), 2);
  EXPECT_EQ(Widget()->GetInstances(), 42);
  EXPECT_EQ(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::SnapInstances), 42);
  // A change made elsewhere shows in the panel.
  Widget()->SetIntersectionEnabled(0);
  EXPECT_EQ(Child<QORVidCtlButton>("IntersectionSnap")->GetCheckState(), 0);
}

TEST_F(QOR3DAppVNavBarUserTest, ACameraRowMarksARefusedNameAndTitlesItsDeleteButton) {
  MakeBar({"Front detail"});
  QORVidCtlAbstractItemsView* view = List()->GetItemsView();
  ASSERT_NE(view, nullptr);
  // The pointer entering the saved camera's delete button titles it.
  QORVidCtlButton* remove = QORSysDynamicCast<QORVidCtlButton>(view->FindRowElement(7, "DeleteButton"));
  QORVidCtlLabel* title = QORSysDynamicCast<QORVidCtlLabel>(view->FindRowElement(7, "DeleteTooltip"));
  ASSERT_NE(remove, nullptr);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetText(), "");
  OpenPanel("Camera", "CameraListGrid");
  float x = 0.0f, y = 0.0f;
  ASSERT_TRUE(PixelOf(remove, x, y));
  ASSERT_EQ(session->MoveMouse(x, y), 1);
  EXPECT_EQ(title->GetText(), "Delete Front detail");
  // Built-in rows have neither a delete button nor its title.
  QORVidCtlLabel* builtInTitle = QORSysDynamicCast<QORVidCtlLabel>(view->FindRowElement(1, "DeleteTooltip"));
  ASSERT_NE(builtInTitle, nullptr);
  EXPECT_EQ(builtInTitle->GetVisibleFlag(), 0);

  // A new camera named like a standard view is marked refused until a unique name is given.
  ASSERT_EQ(Click("SaveCamera"), 1);
  QORVidCtlLineEditor* name = QORSysDynamicCast<QORVidCtlLineEditor>(view->FindRowElement(8, "CameraNameEditor"));
  QORVidCtl* mark = QORSysDynamicCast<QORVidCtl>(view->FindRowElement(8, "IncorrectNameMark"));
  ASSERT_NE(name, nullptr);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->GetVisibleFlag(), 0);
  ASSERT_EQ(TypeInto(name, "TOP"), 3);
  EXPECT_EQ(mark->GetVisibleFlag(), 1);
  ASSERT_EQ(TypeInto(name, "Overview"), 8);
  EXPECT_EQ(mark->GetVisibleFlag(), 0);
  auto* saved = client->Last<QOR3DAppVNavBarCameraActionNotif>();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->GetCameraName(), "Overview");
}

TEST_F(QOR3DAppVNavBarUserTest, TheCameraListKeepsActingOnARebuiltView) {
  MakeBar({"A", "B"});
  QORBaseUnknown_WR first(List()->GetItemsView());
  ASSERT_FALSE(first.IsNull());
  // The list's look applied again builds a new view; the old one goes.
  ASSERT_TRUE(SUCCEEDED(List()->ApplyTemplate()));
  session->EndTransaction();
  QORVidCtlAbstractItemsView* view = List()->GetItemsView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(first.Peek(), nullptr);
  EXPECT_EQ(view->GetPossibleDnDEffects(), 2);
  // A click on a saved camera still reaches the client once after the delay, and a drop among
  // the built-in rows is still refused.
  ASSERT_EQ(Click("Camera"), 1);
  ASSERT_EQ(ClickRow(8), 1);
  session->AdvanceTime(100);
  ASSERT_EQ(client->received.size(), 1u);
  auto* selected = client->Last<QOR3DAppVNavBarCameraActionNotif>();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->GetCameraName(), "B");
  EXPECT_EQ(selected->GetCameraListIndex(), 8);
  const std::vector<QORUnicodeString> names = List()->GatherCameraNames();
  ASSERT_TRUE(DragRow(8, 2, false));
  EXPECT_EQ(List()->GatherCameraNames(), names);
  // Applying it again without a new view hands out no second set of handlers.
  List()->TemplateDataUpdated();
  client->received.clear();
  ASSERT_EQ(ClickRow(7), 1);
  session->AdvanceTime(100);
  EXPECT_EQ(client->received.size(), 1u);
}
