// The integer spin box and the label: values kept within the range, user edits raising ValueChanged, and what they announce.
#include "QORCheck.h"
#include "QORISYPIntrospectable.h"
#include "QORSYPMetaClass.h"
#include "QORSYPWRefMethEventHandler.h"
#include "QORVidCtlLabel.h"
#include "QORVidCtlSpinBox.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Counts the field's ValueChanged events and records the announcements of its properties.
class QORTestSpinWatcher : public QORBaseUnknown {
 public:
  // Reads the value from the sender while the event is being raised, so the list shows whether the
  // new value was already in place. The static cast holds because the handler is added to a spin
  // box alone.
  void OnChanged(QORBaseUnknown* sender, QORSYPEventArgs*) {
    values.push_back(static_cast<QORVidCtlSpinBox*>(sender)->GetValue());
  }
  std::vector<int> values;
};

// Two records are kept apart: the watcher's values come from ValueChanged, raised by user edits,
// and announced holds property names, which program changes add to as well. Comparing them tells
// the two kinds of change apart.
class QORVidCtlSpinBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _quiet = QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
    spin = QORSmartPtr<QORVidCtlSpinBox>::Adopt(new QORVidCtlSpinBox(nullptr, "Spin"));
    watcher = QORSmartPtr<QORTestSpinWatcher>::Adopt(new QORTestSpinWatcher());
    QORSYPEventHandler* h = new QORSYPWRefMethEventHandler<QORTestSpinWatcher, QORSYPEventArgs>(
        watcher.Get(), &QORTestSpinWatcher::OnChanged);
    spin->AddHandler(QORVidCtlSpinBox::ValueChanged(), h, 0);
    // Gives up the creator's reference once the handler has been added; the spin box keeps the
    // handler working from then on.
    h->Release();
    QORISYPIntrospectable_var intro(spin.Get());
    ASSERT_TRUE(intro);
    for (const char* property : {"Value", "Minimum", "Maximum"})
      intro->AddPropertyListener(property, [this](QORISYPIntrospectable*, const QORUnicodeString& name, int) {
        announced.push_back(name.str());
      });
  }
  void TearDown() override {
    EXPECT_EQ(QORCheckLog::Count(), 0);
    QORCheckLog::SetQuiet(_quiet);
  }
  QORSmartPtr<QORVidCtlSpinBox> spin;
  QORSmartPtr<QORTestSpinWatcher> watcher;
  std::vector<std::string> announced;
  bool _quiet = false;
};

}  // namespace

TEST_F(QORVidCtlSpinBoxTest, ValuesStayWithinTheRange) {
  spin->SetMinimum(0);
  spin->SetMaximum(255);
  // Drops what setting the bounds announced, so the count below covers the six values alone.
  announced.clear();
  const struct {
    int given;
    int kept;
  } rows[] = {{120, 120}, {300, 255}, {-5, 0}, {INT_MAX, 255}, {INT_MIN, 0}, {0, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.given);
    spin->SetValue(row.given);
    EXPECT_EQ(spin->GetValue(), row.kept);
  }
  // 120, 255, 0, 255, 0, then 0 again: every change announced, the repeat not.
  EXPECT_EQ(announced.size(), 5u);
  EXPECT_TRUE(watcher->values.empty()) << "a value set by program is no user edit";
}

TEST_F(QORVidCtlSpinBoxTest, NewBoundsBringTheValueAndTheOtherBoundAlong) {
  spin->SetMaximum(50);
  spin->SetValue(40);
  announced.clear();
  // The value 40 is above the new maximum, so it comes down to 30. The bound is announced before
  // the value it moved.
  spin->SetMaximum(30);
  EXPECT_EQ(spin->GetValue(), 30);
  EXPECT_EQ(announced, (std::vector<std::string>{"Maximum", "Value"}));
  announced.clear();
  // The new minimum 60 is above the maximum 30, so the maximum is raised to 60 first and the value
  // then follows to 60. The range is never left with its minimum above its maximum.
  spin->SetMinimum(60);
  EXPECT_EQ(spin->GetMaximum(), 60);
  EXPECT_EQ(spin->GetValue(), 60);
  EXPECT_EQ(announced, (std::vector<std::string>{"Minimum", "Maximum", "Value"}));
  // The same from the other side: a maximum of 10 below the minimum of 60 pulls the minimum down
  // to 10, and the value with it.
  spin->SetMaximum(10);
  EXPECT_EQ(spin->GetMinimum(), 10);
  EXPECT_EQ(spin->GetValue(), 10);
}

TEST_F(QORVidCtlSpinBoxTest, UserEditsRaiseValueChangedOnlyWhenTheValueChanges) {
  spin->SetMaximum(255);
  // The rows run in order on one field, each starting from the value the last one left: "stepped
  // down" gets 250 from 255 - 5. No minimum is set here, so the final 0 also shows the default
  // lower bound. The lambdas capture nothing, which lets them be stored as plain function
  // pointers.
  const struct {
    const char* name;
    bool (*edit)(QORVidCtlSpinBox*);
    int value;
    bool raised;
  } rows[] = {
      {"typed", [](QORVidCtlSpinBox* s) { return s->EnterValue(42); }, 42, true},
      {"typed again", [](QORVidCtlSpinBox* s) { return s->EnterValue(42); }, 42, false},
      {"typed past the maximum", [](QORVidCtlSpinBox* s) { return s->EnterValue(900); }, 255, true},
      {"stepped up at the maximum", [](QORVidCtlSpinBox* s) { return s->StepBy(1); }, 255, false},
      {"stepped down", [](QORVidCtlSpinBox* s) { return s->StepBy(-5); }, 250, true},
      {"stepped far down", [](QORVidCtlSpinBox* s) { return s->StepBy(INT_MIN); }, 0, true},
  };
  // The events expected so far, growing only in rows that change the value; after the last row it
  // holds 42, 255, 250, 0. Comparing the whole list in each row also catches an event raised
  // twice.
  std::vector<int> raised;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.edit(spin.Get()), row.raised);
    EXPECT_EQ(spin->GetValue(), row.value);
    if (row.raised) raised.push_back(row.value);
    EXPECT_EQ(watcher->values, raised) << "the event comes after the value is in place";
  }
}

TEST_F(QORVidCtlSpinBoxTest, StylesSeeTheFieldAndTheLabelByName) {
  QORSYPMetaClass* spinMeta = QORSYPMetaClass::ForName("QORVidCtlSpinBox");
  ASSERT_TRUE(spinMeta);
  EXPECT_TRUE(spinMeta->IsAKindOf("QORVidCtl"));
  // Looking the event up by name must give the very object the static accessor returns, since
  // handlers are added with that pointer.
  EXPECT_TRUE(spinMeta->FindEvent("ValueChanged") == QORVidCtlSpinBox::ValueChanged());
  for (const char* property : {"Value", "Minimum", "Maximum"})
    EXPECT_TRUE(spinMeta->FindProperty(property)) << property;

  QORBaseUnknown_var made = QORBaseUnknown_var::Adopt(QORSYPMetaClass::InstantiateByName("QORVidCtlLabel"));
  QORVidCtlLabel* label = QORSysDynamicCast<QORVidCtlLabel>(made.Get());
  ASSERT_TRUE(label);
  int announcements = 0;
  // The interface pointer is a temporary, gone at the end of this statement. The listener still
  // hears SetText below, so it belongs to the label and not to that pointer.
  QORISYPIntrospectable_var(made.Get())
      ->AddPropertyListener("Text", [&](QORISYPIntrospectable*, const QORUnicodeString&, int) { ++announcements; });
  label->SetText("First axis");
  // The same text a second time, which must not be announced, hence one announcement for two
  // calls.
  label->SetText("First axis");
  EXPECT_EQ(label->GetText(), "First axis");
  EXPECT_EQ(announcements, 1);
}
