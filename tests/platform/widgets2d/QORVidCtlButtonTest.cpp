// Buttons and headered controls: the user's clicks and their events, the check state, the recorded icon colour, and their introspection.
#include "QORBoxingOf.h"
#include "QORSYPMetaClass.h"
#include "QORVidCtlButton.h"
#include "QORVidCtlHeaderedContent.h"
#include "QORVidTestLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Adds nothing to its base; it gives these tests a suite name of their own.
class QORVidCtlButtonTest : public QORVidQuietTest {};
}  // namespace

TEST_F(QORVidCtlButtonTest, ClicksRaiseTheirEventAndTurnOnlyACheckButtonOver) {
  enum Kind { Left, Double, Right };
  // The log column is compared in full and in order, so it also shows what must not happen: a
  // disabled button logs nothing, and double and right clicks leave the check state alone.
  const struct {
    const char* name;
    Kind kind;
    int checkable;
    int enabled;
    int result;
    int checkAfter;
    std::vector<std::string> log;
  } rows[] = {
      {"push button click", Left, 0, 1, 1, 0, {"event:Click"}},
      {"check button click", Left, 1, 1, 1, 1, {"property:CheckState", "event:Click"}},
      {"check button double click", Double, 1, 1, 1, 0, {"event:DoubleClick"}},
      {"check button right click", Right, 1, 1, 1, 0, {"event:RightClick"}},
      {"disabled check button click", Left, 1, 0, 0, 0, {}},
      {"disabled double click", Double, 0, 0, 0, 0, {}},
      {"disabled right click", Right, 0, 0, 0, 0, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A new button for each case, so the check state starts at 0 and nothing carries over.
    QORSmartPtr<QORVidCtlButton> button = Make<QORVidCtlButton>("Button");
    button->SetCheckableFlag(row.checkable);
    button->SetEnableFlag(row.enabled);
    // Listening starts after the flags are set, so the preparation leaves no entries.
    QORVidTestLog log;
    log.Watch(button.Get(), {"CheckState"});
    for (QORSYPEvent* e : {QORVidCtlButton::Click(), QORVidCtlButton::DoubleClick(), QORVidCtlButton::RightClick()})
      log.Listen(button.Get(), e);
    const int result = row.kind == Left     ? button->PerformClick()
                       : row.kind == Double ? button->PerformDoubleClick()
                                            : button->PerformRightClick();
    EXPECT_EQ(result, row.result);
    EXPECT_EQ(button->GetCheckState(), row.checkAfter);
    // For a check button the property entry precedes the click entry: a Click handler that reads
    // the check state already gets the new one.
    EXPECT_EQ(log.Entries(), row.log);
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORVidCtlButtonTest, ASecondClickUnchecksAndProgramChangesRaiseNoEvent) {
  QORSmartPtr<QORVidCtlButton> button = Make<QORVidCtlButton>("Button");
  // Any nonzero flag is stored as 1, so callers can compare the getter's result with 1.
  button->SetCheckableFlag(7);
  EXPECT_EQ(button->GetCheckableFlag(), 1);
  QORVidTestLog log;
  log.Listen(button.Get(), QORVidCtlButton::Click());
  button->PerformClick();
  button->PerformClick();
  // The first click takes the state from 0 to 1 and the second back to 0, while both raise Click.
  EXPECT_EQ(button->GetCheckState(), 0);
  EXPECT_EQ(log.Count("event:Click"), 2);

  log.Clear();
  log.Watch(button.Get(), {"CheckState"});
  // The 2 is reduced to 1, a change from 0 that is announced. The following 1 is then no change,
  // which leaves a single entry. The log still listens for Click, so its absence shows that
  // setting the state raises no event.
  button->SetCheckState(2);
  EXPECT_EQ(button->GetCheckState(), 1);
  button->SetCheckState(1);
  EXPECT_EQ(log.Entries(), (std::vector<std::string>{"property:CheckState"}));

  // The events bubble: a father widget sees the click too.
  QORSmartPtr<QORVidContainer> father = Make<QORVidContainer>("Father");
  ASSERT_EQ(father->AddChild(button.Get()), S_OK);
  // A separate log on the father, so its entry can come only from an event that travelled up. The
  // button's change of check state is missing because this log does not watch it.
  QORVidTestLog outer;
  outer.Listen(father.Get(), QORVidCtlButton::Click());
  button->PerformClick();
  EXPECT_EQ(outer.Entries(), (std::vector<std::string>{"event:Click"}));
}

TEST_F(QORVidCtlButtonTest, EveryIconColouringIsRecordedAndAChangedColourAnnounced) {
  QORSmartPtr<QORVidCtlButton> button = Make<QORVidCtlButton>("Button");
  EXPECT_EQ(button->GetColorizeIconBlackPixelCount(), 0);
  EXPECT_EQ(button->GetColorizeIconBlackPixelTo(), QORVidColor());
  QORVidTestLog log;
  log.Watch(button.Get(), {"ColorizeIconBlackPixelTo"});

  const QORVidColor red(QORVidRGBA(255, 0, 0, 255));
  button->SetColorizeIconBlackPixelTo(red);
  // The same colour again: the count of colourings goes up to 2, but the property is announced
  // once, since its value did not change.
  button->SetColorizeIconBlackPixelTo(red);
  EXPECT_EQ(button->GetColorizeIconBlackPixelCount(), 2);
  EXPECT_EQ(button->GetColorizeIconBlackPixelTo(), red);
  EXPECT_EQ(log.Count("property:ColorizeIconBlackPixelTo"), 1);

  // The colour is read back through introspection with every member.
  QORISYPIntrospectable_var intro(button.Get());
  ASSERT_TRUE(intro);
  QORBaseUnknown* value = nullptr;
  ASSERT_EQ(intro->GetProperty("ColorizeIconBlackPixelTo", value), S_OK);
  // Takes over the reference from GetProperty, so it is given back even if an assertion below
  // leaves the test early.
  QORBaseUnknown_var held = QORBaseUnknown_var::Adopt(value);
  // Starts as the default colour, whose first integer component is 1; the 0 checked at the end
  // must therefore come from the button's red.
  QORVidColor read;
  ASSERT_EQ(QORBoxingOfQORVidColor::Unbox(value, read), S_OK);
  EXPECT_EQ(read, red);
  EXPECT_EQ(read.GetIntComponent1(), 0);
}

TEST_F(QORVidCtlButtonTest, ButtonsAndHeaderedControlsAreSeenByName) {
  QORSYPMetaClass* meta = QORSYPMetaClass::ForName("QORVidCtlButton");
  ASSERT_TRUE(meta);
  // The base class name is the direct parent, while IsAKindOf also accepts more distant ancestors
  // such as QORVidWidget.
  EXPECT_STREQ(meta->GetBaseClassName(), "QORVidCtl");
  EXPECT_TRUE(meta->IsAKindOf("QORVidWidget"));
  for (const char* p : {"CheckableFlag", "CheckState", "Label", "Icon", "ColorizeIconBlackPixelTo", "TemplateName"}) {
    SCOPED_TRACE(p);
    EXPECT_TRUE(meta->FindProperty(p));
  }
  // Events are compared by address: the lookup by name must return the very object that the static
  // accessor gives, or handlers added one way would not match events found the other way.
  EXPECT_EQ(meta->FindEvent("Click"), QORVidCtlButton::Click());
  EXPECT_EQ(meta->FindEvent("DoubleClick"), QORVidCtlButton::DoubleClick());
  EXPECT_EQ(meta->FindEvent("RightClick"), QORVidCtlButton::RightClick());
  EXPECT_NE(QORVidCtlButton::Click(), QORVidCtlButton::RightClick());

  // The created object comes with a reference that made takes over. The button pointer below is
  // borrowed from it and is valid as long as made lives.
  QORBaseUnknown_var made = QORBaseUnknown_var::Adopt(QORSYPMetaClass::InstantiateByName("QORVidCtlButton"));
  QORVidCtlButton* button = QORSysDynamicCast<QORVidCtlButton>(made.Get());
  ASSERT_TRUE(button);
  QORISYPIntrospectable_var intro(made.Get());
  ASSERT_TRUE(intro);
  // Introspection takes values in boxes, so the text is boxed first and the typed getter then
  // shows that it was unpacked into the right member.
  QORBaseUnknown_var label = QORBaseUnknown_var::Adopt(QORBoxingOfQORUnicodeString::Box("Apply"));
  EXPECT_EQ(intro->SetProperty("Label", label.Get()), S_OK);
  EXPECT_EQ(button->GetLabel(), "Apply");
  QORBaseUnknown_var icon = QORBaseUnknown_var::Adopt(QORBoxingOfQORUnicodeString::Box("I_Apply"));
  EXPECT_EQ(intro->SetProperty("Icon", icon.Get()), S_OK);
  EXPECT_EQ(button->GetIcon(), "I_Apply");

  QORSYPMetaClass* headered = QORSYPMetaClass::ForName("QORVidCtlHeaderedContent");
  ASSERT_TRUE(headered);
  EXPECT_STREQ(headered->GetBaseClassName(), "QORVidCtl");
  QORBaseUnknown_var box = QORBaseUnknown_var::Adopt(QORSYPMetaClass::InstantiateByName("QORVidCtlHeaderedContent"));
  QORVidCtlHeaderedContent* content = QORSysDynamicCast<QORVidCtlHeaderedContent>(box.Get());
  ASSERT_TRUE(content);
  QORVidTestLog log;
  log.Watch(content, {"Header"});
  content->SetHeader("Colour");
  // The repeated header is no change, so one announcement is expected for the two calls.
  content->SetHeader("Colour");
  EXPECT_EQ(content->GetHeader(), "Colour");
  EXPECT_EQ(log.Count("property:Header"), 1);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}
