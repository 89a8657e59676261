// The decimal spin box: rounded values within the range, its line editor's text, the held up and down buttons and their events, the focus, and styles' view of it.
#include "QORCheck.h"
#include "QORISYPIntrospectable.h"
#include "QORSYPMetaClass.h"
#include "QORSYPWRefMethEventHandler.h"
#include "QORVidCtlDoubleSpinBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Records the box's routed events in the order they came, with the value at that moment.
class QORTestDoubleSpinWatcher : public QORBaseUnknown {
 public:
  // Reads the value while the event is being handled, so an entry shows whether the event came
  // before or after the change. std::to_string writes six decimals, which gives entries such as
  // "ValueChanged 1.500000".
  void OnEvent(QORBaseUnknown*, QORSYPEventArgs* args) {
    events.push_back(std::string(args->GetEvent()->GetName()) + " " + std::to_string(box->GetValue()));
  }
  // A plain pointer that owns nothing. It must be set before the first event arrives, because
  // OnEvent uses it without a check.
  QORVidCtlDoubleSpinBox* box = nullptr;
  std::vector<std::string> events;
};

class QORVidCtlDoubleSpinBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The previous setting is kept so that TearDown can put it back for the tests that follow.
    _quiet = QORCheckLog::SetQuiet(true);
    // Entries left by an earlier test would otherwise fail the count in TearDown.
    QORCheckLog::Clear();
    box = QORSmartPtr<QORVidCtlDoubleSpinBox>::Adopt(new QORVidCtlDoubleSpinBox(nullptr, "Spin"));
    watcher = QORSmartPtr<QORTestDoubleSpinWatcher>::Adopt(new QORTestDoubleSpinWatcher());
    watcher->box = box.Get();
    for (QORSYPEvent* event : {QORVidCtlDoubleSpinBox::ValueChanged(), QORVidCtlAbstractSpinBox::UpOrDownButtonPressed(),
                               QORVidCtlAbstractSpinBox::UpOrDownButtonReleased()}) {
      QORSYPEventHandler* h = new QORSYPWRefMethEventHandler<QORTestDoubleSpinWatcher, QORSYPEventArgs>(
          watcher.Get(), &QORTestDoubleSpinWatcher::OnEvent);
      box->AddHandler(event, h, 0);
      // Drops the reference that came with new; from here on the handler lives by the box's
      // registration.
      h->Release();
    }
    QORISYPIntrospectable_var intro(box.Get());
    ASSERT_TRUE(intro);
    for (const char* property : {"Value", "Minimum", "Maximum", "SingleStep", "Decimals"})
      intro->AddPropertyListener(property, [this](QORISYPIntrospectable*, const QORUnicodeString& name, int) {
        announced.push_back(name.str());
      });
  }
  void TearDown() override {
    // Applies to each test of the fixture: refused values, texts and button presses must not be
    // logged as failed checks.
    EXPECT_EQ(QORCheckLog::Count(), 0);
    QORCheckLog::SetQuiet(_quiet);
  }
  QORSmartPtr<QORVidCtlDoubleSpinBox> box;
  QORSmartPtr<QORTestDoubleSpinWatcher> watcher;
  std::vector<std::string> announced;
  bool _quiet = false;
};

}  // namespace

TEST_F(QORVidCtlDoubleSpinBoxTest, ValuesAreRoundedAndKeptWithinTheRange) {
  box->SetMinimum(-10.0);
  box->SetMaximum(10.0);
  // Drops what setting the range announced, so that only the rows below are counted.
  announced.clear();
  // The rows share one box, so each starts from the value before it. The last row expects 10
  // because the infinite value was cut to the maximum and the refused one leaves that in place.
  const struct {
    const char* name;
    double given;
    double kept;
    const char* text;
  } rows[] = {
      {"inside", 2.5, 2.5, "2.50"},
      {"rounded to the decimals", 1.23456, 1.23, "1.23"},
      {"above", 12.0, 10.0, "10.00"},
      {"below", -12.0, -10.0, "-10.00"},
      {"infinite", std::numeric_limits<double>::infinity(), 10.0, "10.00"},
      {"not a number: refused", std::nan(""), 10.0, "10.00"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    box->SetValue(row.given);
    EXPECT_DOUBLE_EQ(box->GetValue(), row.kept);
    EXPECT_EQ(box->GetLineEditor()->GetText(), row.text);
  }
  // 2.5, 1.23, 10, -10, 10, then nothing for the refused value.
  EXPECT_EQ(announced, (std::vector<std::string>(5, "Value")));
  EXPECT_TRUE(watcher->events.empty()) << "a value set by program is no user edit";

  // Without decimals the text loses its point as well, so 10.00 is shown as 10.
  box->SetDecimals(0);
  EXPECT_EQ(box->GetLineEditor()->GetText(), "10");
  // The number of decimals has a ceiling of 10, and a larger request is cut to it rather than
  // refused.
  box->SetDecimals(40);
  EXPECT_EQ(box->GetDecimals(), 10);
}

TEST_F(QORVidCtlDoubleSpinBoxTest, NewBoundsBringTheValueAndTheOtherBoundAlong) {
  box->SetValue(50.0);
  announced.clear();
  // The value 50 no longer fits and follows the bound down to 30. The bound is announced first,
  // then the value.
  box->SetMaximum(30.0);
  EXPECT_DOUBLE_EQ(box->GetValue(), 30.0);
  EXPECT_EQ(announced, (std::vector<std::string>{"Maximum", "Value"}));
  announced.clear();
  // A minimum of 60 lies above the maximum of 30, so it pushes the maximum up to 60 and the value
  // with it. The bound that was set is announced first, then the other bound, then the value.
  box->SetMinimum(60.0);
  EXPECT_DOUBLE_EQ(box->GetMaximum(), 60.0);
  EXPECT_DOUBLE_EQ(box->GetValue(), 60.0);
  EXPECT_EQ(announced, (std::vector<std::string>{"Minimum", "Maximum", "Value"}));
}

TEST_F(QORVidCtlDoubleSpinBoxTest, UserEditsRaiseValueChangedOnlyWhenTheValueChanges) {
  box->SetSingleStep(0.5);
  // The rows build on each other with a step of 0.5. From 7.25, two steps up give 8.25; a hundred
  // steps down would give -41.75 and stop at the minimum of 0, which still counts as a change; one
  // more step down changes nothing.
  const struct {
    const char* name;
    // The lambdas capture nothing, so they convert to plain function pointers and the table needs
    // no std::function.
    bool (*edit)(QORVidCtlDoubleSpinBox*);
    double value;
    bool raised;
  } rows[] = {
      {"typed", [](QORVidCtlDoubleSpinBox* s) { return s->EnterValue(4.0); }, 4.0, true},
      {"typed again", [](QORVidCtlDoubleSpinBox* s) { return s->EnterValue(4.0); }, 4.0, false},
      {"typed as text", [](QORVidCtlDoubleSpinBox* s) { return s->EnterText("7.25 "); }, 7.25, true},
      {"a text that is no number", [](QORVidCtlDoubleSpinBox* s) { return s->EnterText("7,5"); }, 7.25, false},
      {"an empty text", [](QORVidCtlDoubleSpinBox* s) { return s->EnterText(""); }, 7.25, false},
      {"stepped up", [](QORVidCtlDoubleSpinBox* s) { return s->StepBy(2); }, 8.25, true},
      {"stepped below the minimum", [](QORVidCtlDoubleSpinBox* s) { return s->StepBy(-100); }, 0.0, true},
      {"stepped down at the minimum", [](QORVidCtlDoubleSpinBox* s) { return s->StepBy(-1); }, 0.0, false},
  };
  size_t expected = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.edit(box.Get()), row.raised);
    EXPECT_DOUBLE_EQ(box->GetValue(), row.value);
    if (row.raised) ++expected;
    // An assertion rather than an expectation, so that back() below is not reached on an empty
    // list.
    ASSERT_EQ(watcher->events.size(), expected);
    if (row.raised) {
      EXPECT_EQ(watcher->events.back(), "ValueChanged " + std::to_string(row.value))
          << "the event comes after the value is in place";
    }
  }
}

TEST_F(QORVidCtlDoubleSpinBoxTest, AHeldButtonRaisesItsPressStepsAndRelease) {
  box->SetSingleStep(1.5);
  EXPECT_EQ(box->RepeatStep(), 0) << "no button held";
  EXPECT_EQ(box->ReleaseUpOrDownButton(), 0);
  // The press takes a step of its own: its event is raised while the value is still 0, then the
  // value goes to 1.5. The repeat adds another 1.5, and the release leaves 3 as it is.
  ASSERT_EQ(box->PressUpOrDownButton(true), 1);
  EXPECT_TRUE(box->IsUpOrDownButtonHeld());
  EXPECT_EQ(box->PressUpOrDownButton(false), 0) << "one button at a time";
  EXPECT_EQ(box->RepeatStep(), 1);
  EXPECT_EQ(box->ReleaseUpOrDownButton(), 1);
  EXPECT_FALSE(box->IsUpOrDownButtonHeld());
  EXPECT_EQ(watcher->events, (std::vector<std::string>{"UpOrDownButtonPressed 0.000000", "ValueChanged 1.500000",
                                                       "ValueChanged 3.000000", "UpOrDownButtonReleased 3.000000"}));

  watcher->events.clear();
  // A press of the down button takes 3 back to 1.5. With no repeat in between there are three
  // events: press, value change and release.
  box->PressUpOrDownButton(false);
  box->ReleaseUpOrDownButton();
  EXPECT_DOUBLE_EQ(box->GetValue(), 1.5);
  EXPECT_EQ(watcher->events.size(), 3u);

  watcher->events.clear();
  box->SetEnableFlag(0);
  // The refused press neither steps nor raises its event, so the list stays empty.
  EXPECT_EQ(box->PressUpOrDownButton(true), 0) << "a disabled box ignores its buttons";
  EXPECT_TRUE(watcher->events.empty());
}

TEST_F(QORVidCtlDoubleSpinBoxTest, OneBoxHasTheFocusAndSelectAllLastsUntilTheTextChanges) {
  QORSmartPtr<QORVidCtlDoubleSpinBox> other =
      QORSmartPtr<QORVidCtlDoubleSpinBox>::Adopt(new QORVidCtlDoubleSpinBox(nullptr, "Other"));
  EXPECT_FALSE(box->HasFocus());
  box->SetFocus();
  EXPECT_TRUE(box->HasFocus());
  other->SetFocus();
  EXPECT_FALSE(box->HasFocus());
  EXPECT_TRUE(other->HasFocus());
  // Losing the focus does not lower the count, which still shows the one time this box received
  // it.
  EXPECT_EQ(box->GetFocusCount(), 1);

  EXPECT_FALSE(box->IsAllSelected());
  box->SelectAll();
  EXPECT_TRUE(box->IsAllSelected());
  // The value moves from 0 to 3, which rewrites the editor's text and so ends the selection.
  box->SetValue(3.0);
  EXPECT_FALSE(box->IsAllSelected()) << "a new text is not selected";
  // The other box goes away while it has the focus, and the focus does not fall back to the box
  // that had it before.
  other = nullptr;
  EXPECT_FALSE(box->HasFocus());
}

TEST_F(QORVidCtlDoubleSpinBoxTest, StylesSeeTheBoxByName) {
  QORSYPMetaClass* meta = QORSYPMetaClass::ForName("QORVidCtlDoubleSpinBox");
  ASSERT_TRUE(meta);
  EXPECT_TRUE(meta->IsAKindOf("QORVidCtlAbstractSpinBox"));
  EXPECT_TRUE(meta->IsAKindOf("QORVidCtl"));
  // Compares the event objects themselves, so a style that looks an event up by name gets the one
  // the class raises.
  EXPECT_TRUE(meta->FindEvent("ValueChanged") == QORVidCtlDoubleSpinBox::ValueChanged());
  EXPECT_TRUE(meta->FindEvent("UpOrDownButtonPressed") == QORVidCtlAbstractSpinBox::UpOrDownButtonPressed());
  EXPECT_TRUE(meta->FindEvent("UpOrDownButtonReleased") == QORVidCtlAbstractSpinBox::UpOrDownButtonReleased());
  for (const char* property : {"Value", "Minimum", "Maximum", "SingleStep", "Decimals"})
    EXPECT_TRUE(meta->FindProperty(property)) << property;
  QORBaseUnknown_var made = QORBaseUnknown_var::Adopt(QORSYPMetaClass::InstantiateByName("QORVidCtlDoubleSpinBox"));
  QORVidCtlDoubleSpinBox* made2 = QORSysDynamicCast<QORVidCtlDoubleSpinBox>(made.Get());
  ASSERT_TRUE(made2);
  // An instance made by name, without a father or a name passed in, already has its line editor,
  // and that editor has the box as its father.
  EXPECT_TRUE(made2->GetLineEditor());
  EXPECT_EQ(made2->GetLineEditor()->GetFatherWidget(), made2);
}
