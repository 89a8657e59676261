// The laws widget: its start from the settings, the link coupling and its notifications, drags and synchronisation through its template, the snap header, the step, the knowledge parameters and its delayed destruction.
#include "QOR3DAppLawsWidget.h"

#include "QOR3DAppSessionTest.h"
#include "QOR3DAppVNavSettings.h"
#include "QORCleaner.h"
#include "QORCommandHeader.h"
#include "QORVidCtlButton.h"
#include "QORVidCtlSlider2.h"
#include "QORZulGlobalFunctions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Records what the widget publishes, in order: "begin", "laws U V step link", "end".
class Recorder : public QOREventSubscriber {
 public:
  // Subscribes to this one widget, so it can only be called once the widget exists, and what the
  // widget publishes while being made is not recorded.
  void Follow(QOR3DAppLawsWidget* w) {
    for (const char* n : {QOR3DAppLawBeginNotification::ClassName(), QOR3DAppLawsNotification::ClassName(),
                          QOR3DAppLawEndNotification::ClassName()})
      AddCallback(w, n, &Recorder::On);
  }
  void On(QORCallbackEvent, QORCallbackManager*, QORNotification* n, void*, QORCallback) {
    if (QORSysDynamicCast<QOR3DAppLawBeginNotification>(n)) {
      events.push_back("begin");
    } else if (QOR3DAppLawsNotification* l = QORSysDynamicCast<QOR3DAppLawsNotification>(n)) {
      // The %g format drops trailing zeros: 40.0 becomes "40" and 33.9 stays "33.9", which is the
      // form the expected strings use.
      char text[96];
      std::snprintf(text, sizeof text, "laws %g %g %g %d", l->GetULawValue(), l->GetVLawValue(), l->GetStepValue(),
                    l->GetUVLinkValue());
      events.push_back(text);
      // Kept without a reference, so it may be used only while something else holds the
      // notification.
      last = l;
    } else if (QORSysDynamicCast<QOR3DAppLawEndNotification>(n)) {
      events.push_back("end");
    }
  }
  // Returns the record and empties it in one step, so each check covers only what was published
  // since the one before.
  std::vector<std::string> Take() {
    std::vector<std::string> e;
    e.swap(events);
    return e;
  }
  std::vector<std::string> events;
  QORNotification* last = nullptr;
};
typedef std::vector<std::string> Events;

// Each test calls Make with the settings it wants, then works on the widget through its setters or
// through the named controls of its template, and compares the published events with the
// recorder's text form.
class QOR3DAppLawsWidgetTest : public QOR3DAppSessionTest {
 protected:
  void SetUp() override {
    QOR3DAppSessionTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(session->LoadLibrary("QOR3DAppImmersiveDialog")));
  }
  void TearDown() override {
    recorder.RemoveSubscriberCallbacks();
    // The widget keeps a reference of its own, so resetting the member alone would not destroy it.
    // The request comes first, and the destruction follows when the transaction ends.
    if (widget) widget->RequestDelayedDestruction();
    widget.Reset();
    header.Reset();
    session->EndTransaction();
    // This switch is global. A test that turned it off would otherwise leave the following tests
    // without the facility.
    QORZulGlobalFunctions::SetAvailable(true);
    QOR3DAppSessionTest::TearDown();
  }
  // The settings the widget starts from, then the widget (first constructor).
  void Make(int link, int u, int v, bool withHeader = false) {
    // The settings are written before the widget is made, because it reads them while it starts.
    QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::LawLinkFlag, link);
    QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::LawSliderUValue, u);
    QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::LawSliderVValue, v);
    // The header is made before the widget, so it is already there when the widget starts.
    if (withHeader)
      header = QORSmartPtr<QORCommandHeader>::Adopt(new QORCommandHeader(
          QORString("ManipulatorSnapSwitchHead"), QORString(""), QORListValQORString(), QORCommandHeader::ChecksState));
    QOR3DAppLawsWidget* made = nullptr;
    ASSERT_EQ(QOR3DAppLawsWidget::CreateVidWidget(nullptr, QORString("Laws"), made), S_OK);
    ASSERT_NE(made, nullptr);
    widget = QORSmartPtr<QOR3DAppLawsWidget>(made);  // the widget keeps its own reference
    recorder.Follow(widget.Get());
  }
  // Finds a control of the widget's template by name. The result is null when the named object is
  // not a slider, and the pointer is borrowed from the widget.
  QORVidCtlSlider2* Slider(const char* name) {
    return QORSysDynamicCast<QORVidCtlSlider2>(widget->TryRetrieveSypNamedObject(QORUnicodeString(name)));
  }
  QORVidCtlButton* Button(const char* name) {
    return QORSysDynamicCast<QORVidCtlButton>(widget->TryRetrieveSypNamedObject(QORUnicodeString(name)));
  }
  QORSmartPtr<QOR3DAppLawsWidget> widget;
  QORSmartPtr<QORCommandHeader> header;
  Recorder recorder;
};
}  // namespace

TEST_F(QOR3DAppLawsWidgetTest, StartsFromTheSettingsThroughItsOwnSetters) {
  // Linked values move by the same amount. From equal starting values, setting U to 30 brings V to
  // 30 as well; setting V to 70 then moves V by 40 and U with it, which gives 70 and 70. Without
  // the link both settings stand as written.
  const struct {
    const char* name;
    int link, u, v;
    double endU, endV;
  } rows[] = {{"linked: each value moves the other", 1, 30, 70, 70.0, 70.0},
              {"not linked", 0, 30, 70, 30.0, 70.0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    if (widget) widget->RequestDelayedDestruction();
    Make(r.link, r.u, r.v);
    EXPECT_EQ(widget->GetControlLinkLawsState(), r.link);
    EXPECT_DOUBLE_EQ(widget->GetSliderLawUValue(), r.endU);
    EXPECT_DOUBLE_EQ(widget->GetSliderLawVValue(), r.endV);
    // The sliders are read as well as the widget, which shows that the starting values reached the
    // controls of the template.
    EXPECT_DOUBLE_EQ(Slider("SliderLawU")->GetValue(), r.endU);
    EXPECT_DOUBLE_EQ(Slider("SliderLawV")->GetValue(), r.endV);
    EXPECT_DOUBLE_EQ(widget->GetStep(), 1.0);
  }
  // The builder's widget: its own defaults, then the same settings.
  QORSmartPtr<QOR3DAppLawsWidget> plain = QORSmartPtr<QOR3DAppLawsWidget>::Adopt(new QOR3DAppLawsWidget());
  // The expected values are those written for the last row: link 0, U 30 and V 70.
  EXPECT_EQ(plain->GetControlLinkLawsState(), 0);
  EXPECT_DOUBLE_EQ(plain->GetSliderLawUValue(), 30.0);
  EXPECT_DOUBLE_EQ(plain->GetSliderLawVValue(), 70.0);
  EXPECT_EQ(plain->GetResourceFilename(0), "QOR3DAppLawsWidget");
}

TEST_F(QOR3DAppLawsWidgetTest, LinkedValuesMoveTogetherAndPublishBeginLawsEnd) {
  // Made without the link so that the two values start 40 apart; with it, both would have started
  // at 70.
  Make(0, 30, 70);
  widget->SetControlLinkLawsState(1);
  recorder.Take();
  // U goes from 30 to 40, so V moves by the same 10 from 70 to 80. Both changes are published as
  // one laws event between one begin and one end.
  widget->SetSliderLawUValue(40.0);
  EXPECT_DOUBLE_EQ(widget->GetSliderLawVValue(), 80.0);
  EXPECT_DOUBLE_EQ(Slider("SliderLawV")->GetValue(), 80.0);
  EXPECT_EQ(recorder.Take(), (Events{"begin", "laws 40 80 1 1", "end"}));
  widget->SetSliderLawVValue(120.0);  // V is not limited, and U follows
  // V went from 80 to 120, a move of 40, which takes U from 40 to 80.
  EXPECT_DOUBLE_EQ(widget->GetSliderLawUValue(), 80.0);
  EXPECT_EQ(recorder.Take(), (Events{"begin", "laws 80 120 1 1", "end"}));
  widget->SetSliderLawVValue(120.0);  // unchanged: nothing
  EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(QOR3DAppLawsWidgetTest, ADragPublishesLawsPerMoveAndStoresTruncatedValuesAtItsEnd) {
  Make(0, 50, 50);
  // Saving has to be switched on here; a widget from Make does not store its values, as the next
  // test shows.
  widget->SetSaveSettings(true);
  QORVidCtlSlider2* u = Slider("SliderLawU");
  ASSERT_NE(u, nullptr);
  // The begin event belongs to the start of the drag and the end event to its end, so the two
  // moves in between publish a laws event each without a pair of their own.
  u->PerformDragStart();
  EXPECT_TRUE(widget->IsDragging());
  u->PerformDragTo(40.0);
  u->PerformDragTo(33.9);
  EXPECT_EQ(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::LawSliderUValue), 50);  // not yet
  u->PerformDragEnd();
  EXPECT_FALSE(widget->IsDragging());
  EXPECT_EQ(recorder.Take(), (Events{"begin", "laws 40 50 1 0", "laws 33.9 50 1 0", "end"}));
  EXPECT_DOUBLE_EQ(widget->GetSliderLawUValue(), 33.9);
  EXPECT_EQ(Reopened("QOR3DAppVNavSettings") != nullptr, true);
  // The setting is an int and the fraction is cut off: 33.9 is stored as 33, not as 34. The widget
  // itself keeps 33.9.
  EXPECT_EQ(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::LawSliderUValue), 33);
  EXPECT_EQ(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::LawSliderVValue), 50);
}

TEST_F(QOR3DAppLawsWidgetTest, WithoutSavingADragEndWritesNothing) {
  Make(0, 50, 50);
  QORVidCtlSlider2* v = Slider("SliderLawV");
  v->PerformDragStart();
  v->PerformDragTo(20.0);
  v->PerformDragEnd();
  EXPECT_DOUBLE_EQ(widget->GetSliderLawVValue(), 20.0);
  EXPECT_EQ(Reopened("QOR3DAppVNavSettings") != nullptr, true);
  // The setting still has the 50 that Make wrote, although the widget now holds 20.
  EXPECT_EQ(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::LawSliderVValue), 50);
}

TEST_F(QOR3DAppLawsWidgetTest, SynchronisingCopiesTheValueEditedLastAndStoresOnlyTheCopy) {
  Make(0, 50, 50);
  widget->SetSaveSettings(true);
  // Setting values through the setters stores nothing even with saving on, which is why the V
  // setting still reads 50 at the end although V is 64.
  widget->SetSliderLawUValue(20.0);
  widget->SetSliderLawVValue(64.0);
  recorder.Take();
  QORVidCtlButton* sync = Button("SyncLaws");
  ASSERT_NE(sync, nullptr);
  sync->PerformClick();
  // V was edited last, so its 64 goes to U. The direction depends only on the order of the edits,
  // not on which value is larger.
  EXPECT_DOUBLE_EQ(widget->GetSliderLawUValue(), 64.0);
  EXPECT_DOUBLE_EQ(Slider("SliderLawU")->GetValue(), 64.0);
  EXPECT_EQ(recorder.Take(), (Events{"begin", "laws 64 64 1 0", "end"}));
  EXPECT_EQ(Reopened("QOR3DAppVNavSettings") != nullptr, true);
  EXPECT_EQ(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::LawSliderUValue), 64);
  EXPECT_EQ(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::LawSliderVValue), 50);  // V was not written
}

// Switches reacting off while the link is on. U can then move to 40 with V staying at 50, and
// neither this nor the new step is published. The synchronising button still copies the last
// edited value and publishes, and its laws event is the first to show step 2.
TEST_F(QOR3DAppLawsWidgetTest, WithoutReactingSettersNeitherCoupleNorPublishButSyncStillDoes) {
  Make(1, 50, 50);
  widget->SetReactOnLinkState(false);
  recorder.Take();
  widget->SetSliderLawUValue(40.0);
  EXPECT_DOUBLE_EQ(widget->GetSliderLawVValue(), 50.0);
  widget->SetStep(2.0);
  EXPECT_TRUE(recorder.Take().empty());
  Button("SyncLaws")->PerformClick();
  EXPECT_DOUBLE_EQ(widget->GetSliderLawVValue(), 40.0);
  EXPECT_EQ(recorder.Take(), (Events{"begin", "laws 40 40 2 1", "end"}));
}

TEST_F(QOR3DAppLawsWidgetTest, TheLinkButtonDrivesTheLinkStateAndPublishesTheLaws) {
  Make(0, 50, 50);
  QORVidCtlButton* link = Button("ControlLinkLaws");
  ASSERT_NE(link, nullptr);
  link->PerformClick();
  EXPECT_EQ(widget->GetControlLinkLawsState(), 1);
  // A click on the link publishes the laws event alone, with no begin and end around it.
  EXPECT_EQ(recorder.Take(), (Events{"laws 50 50 1 1"}));
  widget->SetControlLinkLawsState(0);
  // The setter updates the button too, but publishes nothing, unlike the click.
  EXPECT_EQ(link->GetCheckState(), 0);
  EXPECT_TRUE(recorder.Take().empty());
  EXPECT_EQ(Reopened("QOR3DAppVNavSettings") != nullptr, true);
  EXPECT_EQ(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::LawLinkFlag), 0);  // never written
}

TEST_F(QOR3DAppLawsWidgetTest, TheStepIsRefusedWhenUnchangedOrNotPositive) {
  Make(0, 50, 50);
  recorder.Take();
  // The widget starts with step 1.0, so the first value is unchanged and the other two are not
  // positive. An accepted step publishes a laws event, so the empty record confirms that none was
  // taken.
  for (double s : {1.0, 0.0, -3.0}) widget->SetStep(s);
  EXPECT_DOUBLE_EQ(widget->GetStep(), 1.0);
  EXPECT_TRUE(recorder.Take().empty());
  widget->SetStep(5.0);
  EXPECT_EQ(recorder.Take(), (Events{"laws 50 50 5 0"}));
}

TEST_F(QOR3DAppLawsWidgetTest, TheCheckedSnapHeaderSnapsValuesToItsStep) {
  Make(0, 40, 70, true);
  ASSERT_DOUBLE_EQ(widget->GetSliderLawUValue(), 40.0);
  header->SetCmdState(3);
  EXPECT_DOUBLE_EQ(widget->GetStep(), 16.666667);
  // Snapping takes the nearest multiple of the step: 40 / 16.666667 is 2.4, which gives 2 steps,
  // and 70 / 16.666667 is 4.2, which gives 4.
  EXPECT_DOUBLE_EQ(widget->GetSliderLawUValue(), 2 * 16.666667);
  EXPECT_DOUBLE_EQ(widget->GetSliderLawVValue(), 4 * 16.666667);
  header->SetCmdState(0);
  EXPECT_DOUBLE_EQ(widget->GetStep(), 1.0);
  // Switching the snap off brings back the step of 1.0 but not the earlier values; U stays where
  // it was snapped and does not return to 40.
  EXPECT_DOUBLE_EQ(widget->GetSliderLawUValue(), 2 * 16.666667);

  // Once asked for its delayed destruction the widget no longer follows the header.
  widget->RequestDelayedDestruction();
  QOR3DAppLawsWidget* gone = widget.Get();
  // The transaction has not ended, so the widget still exists and can be read. Had it still
  // followed the header, its step would be 16.666667 again.
  header->SetCmdState(3);
  EXPECT_DOUBLE_EQ(gone->GetStep(), 1.0);
}

TEST_F(QOR3DAppLawsWidgetTest, ValuesAreMirroredIntoKnowledgeParameters) {
  Make(1, 50, 50);
  QORIZulParm_var u = widget->GetULawZulParm(), v = widget->GetVLawZulParm();
  ASSERT_TRUE(u && v);
  EXPECT_EQ(u->GetName(), "ZulULawValue");
  EXPECT_EQ(v->GetName(), "ZulVLawValue");
  // The link is on and both values start at 50, so moving U to 60 takes V to 60, and both
  // parameters have to show it.
  widget->SetSliderLawUValue(60.0);
  EXPECT_DOUBLE_EQ(u->GetStoredValue(), 60.0);
  EXPECT_DOUBLE_EQ(v->GetStoredValue(), 60.0);

  // A parameter given from outside sets the value directly, rounded, without any announcement.
  QORIZulParm_var mine = QORIZulParm_var::Adopt(
      QORZulGlobalFunctions::GetVolatileFactory()->CreateReal(QORString("Mine"), 12.6));
  recorder.Take();
  widget->SetULawZulParm(mine);
  // 12.6 is rounded to 13, while a value stored in the settings is cut off and would give 12.
  EXPECT_DOUBLE_EQ(widget->GetSliderLawUValue(), 13.0);
  EXPECT_EQ(widget->GetULawZulParm().Get(), mine.Get());
  EXPECT_TRUE(recorder.Take().empty());
  widget->SetULawZulParm(QORIZulParm_var());  // ignored
  // A null parameter does not clear the one in use, so the widget stays tied to the parameter it
  // was given before.
  EXPECT_EQ(widget->GetULawZulParm().Get(), mine.Get());
}

TEST_F(QOR3DAppLawsWidgetTest, WithoutTheKnowledgeFacilityTheValuesAreNotMirrored) {
  // Switched off before the widget is made, so that it starts without the facility. Its values
  // still work; only the parameters are absent.
  QORZulGlobalFunctions::SetAvailable(false);
  Make(0, 50, 50);
  widget->SetSliderLawUValue(10.0);
  EXPECT_DOUBLE_EQ(widget->GetSliderLawUValue(), 10.0);
  EXPECT_FALSE(widget->GetULawZulParm());
}

TEST_F(QOR3DAppLawsWidgetTest, DelayedDestructionHandsTheKeptNotificationsToTheCleaner) {
  Make(0, 50, 50);
  // This change makes the widget publish, which gives the recorder a laws notification to watch.
  widget->SetSliderLawUValue(10.0);
  ASSERT_NE(recorder.last, nullptr);
  QORBaseUnknown_WR kept(recorder.last);
  widget->RequestDelayedDestruction();
  // The request passes the notification to the cleaner, which keeps it until the transaction ends.
  // That is why the recorder's bare pointer can still be used here, and why the weak reference is
  // checked only afterwards.
  EXPECT_TRUE(QORCleaner::IsPending(recorder.last));
  widget.Reset();
  session->EndTransaction();
  EXPECT_TRUE(kept.IsNull());
}
