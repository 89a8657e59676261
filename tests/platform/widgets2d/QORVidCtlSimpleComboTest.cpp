// The simple combo box: lines with images, selection against typed text, removals that move the selection, and its style properties.
#include "QOR3DViewer.h"
#include "QORBoxingOf.h"
#include "QORKeyboardDevice.h"
#include "QORMouseDevice.h"
#include "QORTransaction.h"
#include "QORVidCtlButton.h"
#include "QORVidLayStack.h"
#include "QORVidPointerEditor.h"
#include "QORCheck.h"
#include "QORISYPIntrospectable.h"
#include "QORSYPMetaClass.h"
#include "QORVidCtlSimpleCombo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test gets a fresh combo box and a list of the property names it announces, so checks can
// compare the order of the announcements as well as their number. Lines go in by AddLine, AddItems
// or SetLines and are read back by index. The selected index and the text are tied one way:
// selecting a line copies its text, while typing a text clears the index. The last test leaves the
// fixture aside and drives a combo in a viewer by mouse and keyboard, where layout must run before
// positions are read.
class QORVidCtlSimpleComboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The check log is shared, so it is emptied here for TearDown to count this test's reports
    // alone. SetQuiet returns the previous setting, which TearDown puts back.
    _quiet = QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
    combo = QORSmartPtr<QORVidCtlSimpleCombo>::Adopt(new QORVidCtlSimpleCombo(nullptr, "Combo"));
    QORISYPIntrospectable_var intro(combo.Get());
    ASSERT_TRUE(intro);
    for (const char* property : {"SelectedIndex", "Text"})
      intro->AddPropertyListener(property, [this](QORISYPIntrospectable*, const QORUnicodeString& name, int) {
        announced.push_back(name.str());
      });
  }
  void TearDown() override {
    // The combo is released before the count is read, so a check that fails while it is destroyed
    // fails the test too.
    combo.Reset();
    EXPECT_EQ(QORCheckLog::Count(), 0);
    QORCheckLog::SetQuiet(_quiet);
  }
  // Every line's text, in order.
  std::vector<std::string> Texts() const {
    // Also checks that GetLine succeeds for each index below GetLineCount.
    std::vector<std::string> texts;
    for (int i = 0; i < combo->GetLineCount(); ++i) {
      QORUnicodeString text, image;
      EXPECT_EQ(combo->GetLine(i, text, image), S_OK);
      texts.push_back(text.str());
    }
    return texts;
  }
  void Fill(const std::vector<const char*>& texts) {
    QORListValQORUnicodeString list;
    for (const char* t : texts) list.Append(t);
    combo->AddItems(list);
  }

  QORSmartPtr<QORVidCtlSimpleCombo> combo;
  std::vector<std::string> announced;
  bool _quiet = false;
};

}  // namespace

TEST_F(QORVidCtlSimpleComboTest, LinesKeepTheirTextAndImageInOrder) {
  EXPECT_EQ(combo->GetLineCount(), 0);
  combo->AddLine("Default", "I_Default.png");
  Fill({"Night", "Day"});
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Default", "Night", "Day"}));
  QORUnicodeString text, image;
  ASSERT_EQ(combo->GetLine(0, text, image), S_OK);
  EXPECT_EQ(image, "I_Default.png");
  ASSERT_EQ(combo->GetLine(2, text, image), S_OK);
  EXPECT_EQ(image, "") << "lines added as items have no image";

  // Outside the lines nothing is read and the outputs stay as they were.
  for (int index : {-1, 3}) {
    // With three lines the valid indices are 0 to 2, so -1 and 3 are the nearest ones outside on
    // either side.
    SCOPED_TRACE(index);
    text = "kept";
    image = "kept";
    EXPECT_EQ(combo->GetLine(index, text, image), E_INVALIDARG);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(image, "kept");
    EXPECT_EQ(combo->RemoveLine(index), E_INVALIDARG);
  }
  EXPECT_EQ(combo->GetLineCount(), 3);
  EXPECT_TRUE(announced.empty()) << "adding lines selects nothing";
}

TEST_F(QORVidCtlSimpleComboTest, SelectingALineShowsItsTextAndTypingSelectsNone) {
  Fill({"Default", "High Contrast", "Night"});
  EXPECT_EQ(combo->GetSelectedIndex(), -1);
  ASSERT_EQ(combo->SetSelectedIndex(2), S_OK);
  EXPECT_EQ(combo->GetText(), "Night");
  EXPECT_EQ(announced, (std::vector<std::string>{"SelectedIndex", "Text"}));

  // Typing a text, even one that is a line's, leaves no line selected.
  announced.clear();
  combo->SetText("Default");
  EXPECT_EQ(combo->GetSelectedIndex(), -1);
  EXPECT_EQ(combo->GetText(), "Default");
  EXPECT_EQ(announced, (std::vector<std::string>{"SelectedIndex", "Text"}));

  // A refused index changes nothing; -1 clears the selection and keeps the text.
  announced.clear();
  // -1 is a valid argument meaning no line, so the first refused value below the range is -2. With
  // three lines, 3 is the first one above it.
  for (int index : {-2, 3}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(combo->SetSelectedIndex(index), E_INVALIDARG);
  }
  EXPECT_TRUE(announced.empty());
  ASSERT_EQ(combo->SetSelectedIndex(1), S_OK);
  ASSERT_EQ(combo->SetSelectedIndex(-1), S_OK);
  EXPECT_EQ(combo->GetText(), "High Contrast");
  // The same index again announces nothing.
  announced.clear();
  ASSERT_EQ(combo->SetSelectedIndex(-1), S_OK);
  EXPECT_TRUE(announced.empty());
}

TEST_F(QORVidCtlSimpleComboTest, RemovingLinesMovesOrClearsTheSelection) {
  const struct {
    const char* name;
    int selected;
    int removed;
    int selectedAfter;
  } rows[] = {
      {"a line below the selection", 1, 3, 1},
      {"a line above the selection", 3, 1, 2},
      {"the selected line", 2, 2, -1},
      {"with nothing selected", -1, 0, -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The rows share one combo, so the lines of the row before are removed to make the indices
    // mean L0 to L3 again.
    combo->RemoveAllLines();
    Fill({"L0", "L1", "L2", "L3"});
    ASSERT_EQ(combo->SetSelectedIndex(row.selected), S_OK);
    // Copied before the removal, so the later comparison is with the old text. In the last row no
    // line is selected, and whatever text the combo holds must simply survive.
    const std::string text = combo->GetText().str();
    ASSERT_EQ(combo->RemoveLine(row.removed), S_OK);
    EXPECT_EQ(combo->GetLineCount(), 3);
    EXPECT_EQ(combo->GetSelectedIndex(), row.selectedAfter);
    EXPECT_EQ(combo->GetText(), text.c_str()) << "the text stays what it was";
    if (row.selectedAfter >= 0) {
      QORUnicodeString line, image;
      combo->GetLine(row.selectedAfter, line, image);
      EXPECT_EQ(line, combo->GetText()) << "the selection follows its line";
    }
  }
}

TEST_F(QORVidCtlSimpleComboTest, StylesGiveTheLinesAsOneText) {
  QORSYPMetaClass* meta = QORSYPMetaClass::ForName("QORVidCtlSimpleCombo");
  ASSERT_TRUE(meta);
  EXPECT_TRUE(meta->IsAKindOf("QORVidCtl"));
  // InstantiateByName hands its reference to the caller, and Adopt takes it over without adding
  // another. byName is a plain pointer into the same object, valid as long as made holds it.
  QORBaseUnknown_var made = QORBaseUnknown_var::Adopt(QORSYPMetaClass::InstantiateByName("QORVidCtlSimpleCombo"));
  QORVidCtlSimpleCombo* byName = QORSysDynamicCast<QORVidCtlSimpleCombo>(made.Get());
  ASSERT_TRUE(byName);

  QORISYPIntrospectable_var intro(made.Get());
  ASSERT_TRUE(intro);
  // Each bar ends one line and starts the next, so "A||B" gives three lines with an empty one in
  // the middle. An empty text is the exception: it gives no line at all, not one empty line.
  const struct {
    const char* name;
    const char* lines;
    std::vector<std::string> texts;
  } rows[] = {
      {"two lines", "Default|High Contrast", {"Default", "High Contrast"}},
      {"an empty line between two", "A||B", {"A", "", "B"}},
      {"one line", "Only", {"Only"}},
      {"no line", "", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QORBaseUnknown_var box = QORBaseUnknown_var::Adopt(QORBoxingOfQORUnicodeString::Box(row.lines));
    // The rows run on the same control, so each assignment must replace the lines before it.
    // "Only" leaves one line although the row before left three.
    ASSERT_EQ(intro->SetProperty("Lines", box.Get()), S_OK);
    std::vector<std::string> texts;
    for (int i = 0; i < byName->GetLineCount(); ++i) {
      QORUnicodeString text, image;
      byName->GetLine(i, text, image);
      texts.push_back(text.str());
    }
    EXPECT_EQ(texts, row.texts);
    EXPECT_EQ(byName->GetLines(), row.lines);
  }

  // Lines first, then the selection, as a style lists them.
  byName->SetLines("Default|High Contrast");
  QORBaseUnknown_var one = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(1));
  ASSERT_EQ(intro->SetProperty("SelectedIndex", one.Get()), S_OK);
  EXPECT_EQ(byName->GetSelectedIndex(), 1);
  EXPECT_EQ(byName->GetText(), "High Contrast");
  // Replacing the lines selects nothing.
  byName->SetLines("X|Y");
  EXPECT_EQ(byName->GetSelectedIndex(), -1);
}

TEST(QORVidCtlSimpleComboPointer, ItsButtonDropsItsListWhoseLinesAreClickedAndItsTextIsTyped) {
  QORSmartPtr<QOR3DViewer> viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(400.0f, 300.0f));
  QORSmartPtr<QORVidCtlSimpleCombo> combo = QORSmartPtr<QORVidCtlSimpleCombo>::Adopt(new QORVidCtlSimpleCombo(nullptr, "Modes"));
  combo->SetLines("Off|Slow|Fast");
  combo->SetSelectedIndex(0);
  combo->SetPosition(20.0f, 20.0f);
  combo->SetViewer(viewer.Get());
  // The layout is brought up to date before GetDimension is read, as the click points below are
  // worked out from that size.
  combo->UpdateLayout(true);
  QORMouseDevice* mouse = viewer->GetMouseDevice();
  unsigned int time = 0;
  // Presses and releases at one point and returns what the press answered: 1 when it was taken, 0
  // when not. Time moves on by 1000 before each press, so two clicks at nearly the same place are
  // not close in time.
  auto click = [&](float x, float y) {
    const int taken = mouse->PressButton(QORMathPoint2Df(x, y), QORMouseDevice::LeftButton, 0, time += 1000);
    mouse->ReleaseButton(QORMathPoint2Df(x, y), QORMouseDevice::LeftButton, 0, time);
    return taken;
  };
  const QORMathVector2Df size = combo->GetDimension();
  // The button fills the right end of the combo, so its middle is half a ButtonWidth in from the
  // right edge. The 20s are the position set above.
  const float buttonX = 20.0f + size.GetX() - QORVidCtlSimpleCombo::ButtonWidth / 2.0f, middleY = 20.0f + size.GetY() / 2.0f;
  // The button drops the list down below the combo; the line clicked is selected and the list closes.
  EXPECT_EQ(click(buttonX, middleY), 1);
  // A reference of the test's own, which keeps the window alive after the combo has let it go so
  // that its visible flag can still be read.
  QORSmartPtr<QORVidFraWindow> list(combo->GetList());
  ASSERT_TRUE(list);
  auto* lines = QORSysDynamicCast<QORVidLayStack>(list->GetApplicativeWidget());
  ASSERT_NE(lines, nullptr);
  ASSERT_EQ(lines->GetChildWidgetCount(), 3);
  QORVidWidget* fast = lines->GetChildWidget(2);
  fast->UpdateLayout();
  float x = 0.0f, y = 0.0f;
  fast->GetPositionInViewer(x, y);
  EXPECT_GE(y, 20.0f + size.GetY()) << "the list stands below the combo";
  // Three units in from the line's corner, to land inside the line and not on its edge.
  EXPECT_EQ(click(x + 3.0f, y + 3.0f), 1);
  EXPECT_EQ(combo->GetSelectedIndex(), 2);
  EXPECT_EQ(combo->GetText(), "Fast");
  EXPECT_EQ(combo->GetList(), nullptr);
  EXPECT_EQ(list->GetVisibleFlag(), 0) << "the list's window is gone";
  list = nullptr;
  // Dropped again, a press elsewhere closes it and selects nothing; so does the button again.
  click(buttonX, middleY);
  ASSERT_NE(combo->GetList(), nullptr);
  // The point is inside the 400 by 300 viewer but away from the combo and its list. The press
  // closes the list yet answers 0, so it is not used up by closing it.
  EXPECT_EQ(click(380.0f, 280.0f), 0);
  EXPECT_EQ(combo->GetList(), nullptr);
  click(buttonX, middleY);
  click(buttonX, middleY + 0.5f);
  EXPECT_EQ(combo->GetList(), nullptr);
  EXPECT_EQ(combo->GetSelectedIndex(), 2);
  // Its text is typed: no line selected; Escape gives the line back.
  EXPECT_EQ(click(22.0f, middleY), 1);
  QORSmartPtr<QORVidPointerEditor> editor = QORSmartPtr<QORVidPointerEditor>::Adopt(QORVidPointerEditor::Find(viewer.Get()));
  // TypeText answers how many characters were taken, six here. The text becomes "medium" and not
  // "Fastmedium", so typing replaces what the click found there.
  EXPECT_EQ(editor->GetKeyboardFocus().TypeText("medium"), 6);
  EXPECT_EQ(combo->GetText(), "medium");
  EXPECT_EQ(combo->GetSelectedIndex(), -1);
  viewer->GetKeyboardDevice()->PressKey(QORKeyboardDevice::KeyEscape, time += 10);
  EXPECT_EQ(combo->GetSelectedIndex(), 2);
  EXPECT_EQ(combo->GetText(), "Fast");
  editor = nullptr;
  combo = nullptr;
  QORTransaction::End();
}
