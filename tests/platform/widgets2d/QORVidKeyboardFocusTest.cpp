// Typing into the 2D fields by pixel and keys: a press gives a field the focus, characters reach it through its own entry, Return, Tab, Escape and Backspace end, move on, give up and erase, and a press elsewhere finishes the editing.
#include "QOR3DViewer.h"
#include "QORKeyboardDevice.h"
#include "QORMouseDevice.h"
#include "QORTransaction.h"
#include "QORVidContainer.h"
#include "QORVidCtlDoubleSpinBox.h"
#include "QORVidCtlLineEditor.h"
#include "QORVidCtlParmEditor.h"
#include "QORVidCtlSpinBox.h"
#include "QORVidIntValidator.h"
#include "QORVidPointerEditor.h"
#include "QORVidTestLog.h"
#include "QORZulGlobalFunctions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Drives four kinds of field as a user would: a click through the mouse device gives the focus,
// TypeText enters characters, and Tap sends the special keys through the keyboard device. The
// focus object belongs to the viewer's pointer editor and is fetched anew by each call of Focus.
// Typed text is held as edited text first and becomes the field's value on Return or on leaving
// the field, while Escape drops it. The log records the events the fields send, so tests can tell
// a confirmed edit from one given up.
class QORVidKeyboardFocusTest : public QORVidQuietTest {
 protected:
  void SetUp() override {
    QORVidQuietTest::SetUp();
    // Four fields side by side in one panel, in the viewer's upper-left part.
    panel = Make<QORVidContainer>("Panel");
    line = Make<QORVidCtlLineEditor>("Line");
    integer = Make<QORVidCtlSpinBox>("Integer");
    decimal = Make<QORVidCtlDoubleSpinBox>("Decimal");
    parm = Make<QORVidCtlParmEditor>("Parm");
    float x = 10.0f;
    // The fields start at x = 10, 110, 210 and 310 on one row, and this order is also the one Tab
    // follows.
    for (QORVidWidget* field : std::vector<QORVidWidget*>{line.Get(), integer.Get(), decimal.Get(), parm.Get()}) {
      panel->AddChild(field);
      field->SetPosition(x, 10.0f);
      x += 100.0f;
    }
    // The panel is put in the viewer and laid out before any click, because ClickOn aims by the
    // position and dimension of the field.
    panel->SetViewer(viewer.Get());
    panel->UpdateLayout(true);
    // The line editor has two events listened to, so the log shows whether an edit ended by Return
    // or merely by leaving.
    for (QORSYPEvent* e : {QORVidCtlLineEditor::ReturnPressed(), QORVidCtlLineEditor::EditingFinished()})
      log.Listen(line.Get(), e);
    log.Listen(integer.Get(), QORVidCtlSpinBox::ValueChanged());
    log.Listen(decimal.Get(), QORVidCtlDoubleSpinBox::ValueChanged());
    log.Listen(parm.Get(), QORVidCtlParmEditor::ValueChanged());
    length = QORIZulParm_var::Adopt(QORZulGlobalFunctions::GetVolatileFactory()->CreateLength("Length", 0.001));
    length->GetManipulator()->SetRange(0.0, 1, 100.0, 1);
    parm->SetParm(length.Get());
  }
  void TearDown() override {
    // The members outlive TearDown, so the references are dropped by hand; the widgets then go
    // before the transaction ends and the base class finishes.
    panel = nullptr;
    line = nullptr;
    integer = nullptr;
    decimal = nullptr;
    parm = nullptr;
    QORTransaction::End();
    QORVidQuietTest::TearDown();
  }
  QORVidKeyboardFocus& Focus() {
    // Find hands over a reference, which the smart pointer releases on return. The focus returned
    // stays valid only because the viewer keeps its editor.
    QORSmartPtr<QORVidPointerEditor> editor = QORSmartPtr<QORVidPointerEditor>::Adopt(QORVidPointerEditor::Find(viewer.Get()));
    return editor->GetKeyboardFocus();
  }
  // A left click at the middle of widget, as the user aims at it.
  int ClickOn(QORVidWidget* widget) {
    float x = 0.0f, y = 0.0f;
    widget->GetPositionInViewer(x, y);
    return ClickAt(x + widget->GetDimension().GetX() / 2.0f, y + widget->GetDimension().GetY() / 2.0f);
  }
  // Returns the result of the press, 1 if a control took it and 0 if not; the release always
  // follows, so no button stays down between clicks.
  int ClickAt(float x, float y) {
    time += 1000;
    QORMouseDevice* mouse = viewer->GetMouseDevice();
    const int pressed = mouse->PressButton(QORMathPoint2Df(x, y), QORMouseDevice::LeftButton, 0, time);
    mouse->ReleaseButton(QORMathPoint2Df(x, y), QORMouseDevice::LeftButton, 0, time);
    return pressed;
  }
  void Tap(int key) {
    // The clock advances inside the calls: from 1000 the press comes at 1010 and the release at
    // 1020, so times never repeat.
    viewer->GetKeyboardDevice()->PressKey(key, time += 10);
    viewer->GetKeyboardDevice()->ReleaseKey(key, time += 10);
  }

  QORSmartPtr<QOR3DViewer> viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(500.0f, 300.0f));
  QORSmartPtr<QORVidContainer> panel;
  QORSmartPtr<QORVidCtlLineEditor> line;
  QORSmartPtr<QORVidCtlSpinBox> integer;
  QORSmartPtr<QORVidCtlDoubleSpinBox> decimal;
  QORSmartPtr<QORVidCtlParmEditor> parm;
  QORIZulParm_var length;
  QORVidTestLog log;
  unsigned int time = 0;
};

}  // namespace

TEST_F(QORVidKeyboardFocusTest, EachFieldIsTypedOverAndTakesItsTextOnReturn) {
  integer->SetMaximum(1000);
  // The taken count is in characters: "héllo" counts 5 though it is six bytes in UTF-8, and "4x2"
  // counts 2 because the x is refused. The decimal box keeps "2.5" while it is edited and shows
  // "2.50" once Return has set the value.
  const struct {
    const char* name;
    QORVidWidget* field;
    const char* typed;
    int taken;  // characters the field keeps as they are typed
    const char* edited;
    std::function<std::string()> shown;
    const char* expected;
    const char* event;
  } rows[] = {
      {"line editor", line.Get(), "héllo", 5, "héllo", [this] { return line->GetText().str(); }, "héllo", "event:ReturnPressed"},
      {"integer box, letters refused as typed", integer.Get(), "4x2", 2, "42", [this] { return std::to_string(integer->GetValue()); },
       "42", "event:ValueChanged"},
      {"decimal box", decimal.Get(), "2.5", 3, "2.5", [this] { return decimal->GetLineEditor()->GetText().str(); }, "2.50",
       "event:ValueChanged"},
      {"parameter field", parm.Get(), "25mm", 4, "25mm", [this] { return parm->GetText().str(); }, "25mm", "event:ValueChanged"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Clicking the next field also ends the editing of the previous one, which may add an event of
    // its own, so the row counts just its own event below.
    log.Clear();
    ASSERT_EQ(ClickOn(row.field), 1);
    EXPECT_EQ(Focus().GetFocused(), row.field);
    // With everything selected the first character replaces the old content, so the expected texts
    // need not include it.
    EXPECT_TRUE(Focus().IsAllSelected());
    EXPECT_EQ(Focus().TypeText(row.typed), row.taken);
    EXPECT_EQ(Focus().GetEditedText(), row.edited);
    Tap(QORKeyboardDevice::KeyReturn);
    EXPECT_EQ(row.shown(), row.expected);
    EXPECT_EQ(log.Count(row.event), 1);
    EXPECT_EQ(Focus().GetFocused(), row.field) << "Return keeps the focus";
  }
  // The field was given a length stored as 0.001; "25mm" is converted to metres, 25 / 1000 =
  // 0.025, before it is stored.
  EXPECT_DOUBLE_EQ(length->GetStoredValue(), 0.025);
}

TEST_F(QORVidKeyboardFocusTest, AValidatorJudgesEachKeyStrokeAndBackspaceErases) {
  QORSmartPtr<QORVidIntValidator> digits = QORSmartPtr<QORVidIntValidator>::Adopt(new QORVidIntValidator());
  digits->SetRange(0, 999);
  line->SetValidator(digits.Get());
  // The click selects this 7, so the 1 replaces it and the 2 is appended, giving "12" and not
  // "712".
  line->SetText("7");
  ClickOn(line.Get());
  EXPECT_EQ(Focus().TypeText("1a2"), 2) << "the letter is refused, the digits type over the selected text";
  EXPECT_EQ(line->GetText(), "12");
  EXPECT_EQ(Focus().TypeText("3-"), 1) << "a sign after digits is no integer on its way";
  EXPECT_EQ(line->GetText(), "123");
  // After typing nothing is selected, so one press takes off just the last character, from "123"
  // to "12".
  Tap(QORKeyboardDevice::KeyBackspace);
  EXPECT_EQ(line->GetText(), "12");
  // A click selects the whole text again: Backspace then clears it.
  ClickOn(line.Get());
  Tap(QORKeyboardDevice::KeyBackspace);
  EXPECT_EQ(line->GetText(), "");
  // Setting, typing and erasing text send neither of the two events, and a second click on the
  // same field does not count as leaving it.
  EXPECT_EQ(log.Entries(), std::vector<std::string>{}) << "nothing was confirmed";
}

TEST_F(QORVidKeyboardFocusTest, LeavingAFieldFinishesItsEditingAndEscapeGivesItUp) {
  line->SetText("before");
  ClickOn(line.Get());
  Focus().TypeText("after");
  // Tab: the editing ends and the next field of the panel takes the focus.
  Tap(QORKeyboardDevice::KeyTab);
  // Comparing the whole log also proves that Tab did not send ReturnPressed.
  EXPECT_EQ(log.Entries(), std::vector<std::string>{"event:EditingFinished"});
  EXPECT_EQ(Focus().GetFocused(), integer.Get());
  Focus().TypeText("9");
  // A press beside every field: the box takes its text and nothing has the focus.
  EXPECT_EQ(ClickAt(450.0f, 250.0f), 0) << "the press itself goes on to the other editors";
  EXPECT_EQ(integer->GetValue(), 9);
  EXPECT_EQ(Focus().GetFocused(), nullptr);
  // A count of kept characters cannot be negative, so -1 tells that no field has the focus.
  EXPECT_EQ(Focus().TypeText("1"), -1);
  // Escape: what was typed is given up and nothing is confirmed.
  log.Clear();
  ClickOn(line.Get());
  Focus().TypeText("typed");
  ClickOn(decimal.Get());
  EXPECT_EQ(log.Entries(), std::vector<std::string>{"event:EditingFinished"}) << "a click on another field leaves this one";
  Focus().TypeText("abc");
  Tap(QORKeyboardDevice::KeyEscape);
  // The shown text is made again from the unchanged value 0, with two decimals.
  EXPECT_EQ(decimal->GetLineEditor()->GetText(), "0.00");
  EXPECT_EQ(decimal->GetValue(), 0.0);
  EXPECT_EQ(Focus().GetFocused(), nullptr);
  // Pressed again before Return, a field keeps what was typed, selected whole.
  ClickOn(integer.Get());
  Focus().TypeText("7");
  // A second click in the focused field only selects again; the 7 is still waiting to be confirmed
  // by the Return below.
  ClickOn(integer.Get());
  EXPECT_TRUE(Focus().IsAllSelected());
  Tap(QORKeyboardDevice::KeyReturn);
  EXPECT_EQ(integer->GetValue(), 7);
  // A known value that none of the refused texts could produce, so any of them getting through
  // would show.
  integer->SetValue(9);
  // A text that is no number, or a number the integer box cannot hold, is refused on Return.
  for (const char* refused : {"-", "5000", "99999999999"}) {
    SCOPED_TRACE(refused);
    ClickOn(integer.Get());
    Focus().TypeText(refused);
    Tap(QORKeyboardDevice::KeyReturn);
    EXPECT_EQ(integer->GetValue(), 9);
  }
}

TEST_F(QORVidKeyboardFocusTest, AFocusedFieldThatDiesLeavesTheViewerWithoutFocus) {
  ClickOn(parm.Get());
  ASSERT_EQ(Focus().GetFocused(), parm.Get());
  // The panel and the test each hold the field, so both must let go before it can die; the focus
  // must not keep it alive or go on naming it.
  panel->RemoveChild(parm.Get());
  parm = nullptr;
  QORTransaction::End();
  EXPECT_EQ(Focus().GetFocused(), nullptr);
  EXPECT_EQ(Focus().TypeText("1"), -1);
  // Nothing is checked after this key: Return without a focused field only has to pass without
  // harm.
  Tap(QORKeyboardDevice::KeyReturn);
  // A disabled field is not given the focus.
  line->SetEnableFlag(0);
  // The press is not taken at all, so it goes on to the viewer's other editors as if the field
  // were not there.
  EXPECT_EQ(ClickOn(line.Get()), 0);
  EXPECT_EQ(Focus().GetFocused(), nullptr);
}

TEST_F(QORVidKeyboardFocusTest, ADecimalBoxsButtonsAreHeldAtTheirPixelsBesideItsField) {
  // A step of 0.5 differs from whole numbers, so the values below show that this setting is the
  // one used.
  decimal->SetSingleStep(0.5);
  for (QORSYPEvent* e : {QORVidCtlAbstractSpinBox::UpOrDownButtonPressed(), QORVidCtlAbstractSpinBox::UpOrDownButtonReleased()})
    log.Listen(decimal.Get(), e);
  float x = 0.0f, y = 0.0f;
  decimal->GetPositionInViewer(x, y);
  const QORMathVector2Df size = decimal->GetDimension();
  ASSERT_GT(size.GetX(), decimal->GetLineEditor()->GetDimension().GetX()) << "the buttons stand beside the field";
  // The buttons fill the right edge of the box, so half a button's width back from that edge is
  // the middle of their column.
  const float column = x + size.GetX() - QORVidCtlAbstractSpinBox::ButtonWidth / 2.0f;
  // Each row starts from the value the last one left: 0 to 0.5, to 1.0, then back to 0.5. The
  // upper half steps up and the lower half down, so a box 20 high is pressed at 5 and at 15 below
  // its top.
  const struct {
    const char* name;
    float y;
    double value;
  } rows[] = {{"up", y + size.GetY() * 0.25f, 0.5}, {"up again", y + size.GetY() * 0.25f, 1.0},
              {"down", y + size.GetY() * 0.75f, 0.5}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    log.Clear();
    EXPECT_EQ(ClickAt(column, row.y), 1);
    EXPECT_DOUBLE_EQ(decimal->GetValue(), row.value);
    EXPECT_FALSE(decimal->IsUpOrDownButtonHeld());
    // The order shows that the value changes while the button is down, between the press and its
    // release, and just once for a short click.
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"event:UpOrDownButtonPressed", "event:ValueChanged",
                                                        "event:UpOrDownButtonReleased"}));
  }
  EXPECT_EQ(Focus().GetFocused(), nullptr) << "a button steps the box without typing into it";
}
