// The simple combo box: lines with images, selection against typed text, removals that move the selection, and its style properties.
#include "QORBoxingOf.h"
#include "QORCheck.h"
#include "QORISYPIntrospectable.h"
#include "QORSYPMetaClass.h"
#include "QORVidCtlSimpleCombo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class QORVidCtlSimpleComboTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
    combo.Reset();
    EXPECT_EQ(QORCheckLog::Count(), 0);
    QORCheckLog::SetQuiet(_quiet);
  }
  // Every line's text, in order.
  std::vector<std::string> Texts() const {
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
    combo->RemoveAllLines();
    Fill({"L0", "L1", "L2", "L3"});
    ASSERT_EQ(combo->SetSelectedIndex(row.selected), S_OK);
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
  QORBaseUnknown_var made = QORBaseUnknown_var::Adopt(QORSYPMetaClass::InstantiateByName("QORVidCtlSimpleCombo"));
  QORVidCtlSimpleCombo* byName = QORSysDynamicCast<QORVidCtlSimpleCombo>(made.Get());
  ASSERT_TRUE(byName);

  QORISYPIntrospectable_var intro(made.Get());
  ASSERT_TRUE(intro);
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
