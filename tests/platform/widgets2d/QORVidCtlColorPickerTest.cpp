// Colour pickers: picks by the user against colours set by program, the composite picker's pages, parts and custom colours, its factory, and introspection.
#include "QORBoxingOf.h"
#include "QORSYP.h"
#include "QORSYPMetaClass.h"
#include "QORVidCtlColorCompositePicker.h"
#include "QORVidCtlColorPicker.h"
#include "QORVidTestLog.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Defined in the global namespace rather than the unnamed one below, so that argument-dependent
// lookup from gtest's printer finds it and a failed comparison shows channel values. The casts to
// int keep a byte-sized channel from being streamed as a character.
inline std::ostream& operator<<(std::ostream& out, const QORVidRGBA& c) {
  return out << "(" << int(c.GetRed()) << ", " << int(c.GetGreen()) << ", " << int(c.GetBlue()) << ", "
             << int(c.GetAlpha()) << ")";
}

namespace {
class QORVidCtlColorPickerTest : public QORVidQuietTest {
 protected:
  // Adopt takes over the reference the factory returns, so no test releases a picker by hand.
  // Pickers with one set name see the same custom colours, so a test that checks those colours
  // passes its own set name instead of the default.
  static QORSmartPtr<QORVidCtlColorCompositePicker> Composite(const char* pages, const char* set = "Set", int count = 4) {
    return QORSmartPtr<QORVidCtlColorCompositePicker>::Adopt(
        QORVidCtlColorCompositePicker::CreateColorPicker(nullptr, "Picker", pages, set, count));
  }
  // Reads the names back by index, so a comparison with the result checks their number and their
  // order at once.
  static std::vector<std::string> Pages(QORVidCtlColorCompositePicker* p) {
    std::vector<std::string> pages;
    for (int i = 0; i < p->GetPickerCount(); ++i) pages.push_back(p->GetPickerName(i).str());
    return pages;
  }
};
}  // namespace

TEST_F(QORVidCtlColorPickerTest, OnlyAChangeByTheUserRaisesColorChange) {
  QORSmartPtr<QORVidCtlColorPicker> picker = Make<QORVidCtlColorPicker>("Picker");
  // A new picker starts with opaque black.
  EXPECT_EQ(picker->GetRGBAColor(), QORVidRGBA(0, 0, 0, 255));
  QORVidTestLog log;
  // Property changes and events go into one log, so the comparisons below also check that the
  // property is announced before the event is raised.
  log.Watch(picker.Get(), {"RGBAColor"});
  log.Listen(picker.Get(), QORVidCtlColorPicker::ColorChange());

  picker->SetRGBAColor(QORVidRGBA(1, 2, 3, 4));
  EXPECT_EQ(log.Entries(), (std::vector<std::string>{"property:RGBAColor"}));
  log.Clear();

  // The rows run in order on one picker. The second repeats the colour the first left behind, and
  // the third picks a colour that would be a change, so only the cleared enable flag can refuse
  // it.
  const struct {
    const char* name;
    QORVidRGBA colour;
    int enabled;
    int result;
    std::vector<std::string> log;
  } rows[] = {
      {"a new colour", QORVidRGBA(9, 8, 7, 255), 1, 1, {"property:RGBAColor", "event:ColorChange"}},
      {"the same colour again", QORVidRGBA(9, 8, 7, 255), 1, 0, {}},
      {"a pick while disabled", QORVidRGBA(1, 1, 1, 255), 0, 0, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The flag is set before the log is cleared, so the entries compared below come from the pick
    // alone.
    picker->SetEnableFlag(row.enabled);
    log.Clear();
    EXPECT_EQ(picker->PickColor(row.colour), row.result);
    EXPECT_EQ(log.Entries(), row.log);
  }
  // The refused pick of (1, 1, 1) left nothing behind: the colour is still the one from the first
  // row.
  EXPECT_EQ(picker->GetRGBAColor(), QORVidRGBA(9, 8, 7, 255));
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORVidCtlColorPickerTest, TheFactoryBuildsAPickerOnlyFromPagesAndACount) {
  const struct {
    const char* name;
    // Page names are separated by '|'. "|Palette||Square|" splits into five pieces, of which three
    // are empty, and the two others become pages 0 and 1.
    const char* pages;
    int count;
    bool made;
    std::vector<std::string> names;
  } rows[] = {
      {"three pages", "ColorPaletteVORLANColors|ColorSlidersAndSpinBoxes|ColorSquareH", 10, true,
       {"ColorPaletteVORLANColors", "ColorSlidersAndSpinBoxes", "ColorSquareH"}},
      {"empty names left out", "|Palette||Square|", 0, true, {"Palette", "Square"}},
      {"one page", "Palette", 1, true, {"Palette"}},
      {"no page", "", 10, false, {}},
      {"separators only", "||", 10, false, {}},
      {"negative count", "Palette", -1, false, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Declared before the picker, so it is destroyed after it and the picker never outlives its
    // father within a row.
    QORSmartPtr<QORVidCtlColorCompositePicker> father = Composite("Father");
    QORSmartPtr<QORVidCtlColorCompositePicker> p = QORSmartPtr<QORVidCtlColorCompositePicker>::Adopt(
        QORVidCtlColorCompositePicker::CreateColorPicker(father.Get(), "ColorPicker", row.pages, "VIDColorPicker",
                                                         row.count));
    // Checks both directions: a refused row must give null, and a valid row must give a picker. A
    // count of 0 is valid and means no slots, while -1 is refused.
    ASSERT_EQ(p.Get() != nullptr, row.made);
    if (!p) continue;
    EXPECT_EQ(p->GetFather(), father.Get());
    EXPECT_EQ(p->GetName(), "ColorPicker");
    // The property gives back the string exactly as passed, empty pieces included; only the list
    // of pages leaves them out.
    EXPECT_EQ(p->GetColorPickers(), row.pages);
    EXPECT_EQ(Pages(p.Get()), row.names);
    EXPECT_EQ(p->GetCurrentPicker(), 0);
    EXPECT_EQ(p->GetCustomColorsName(), "VIDColorPicker");
    EXPECT_EQ(p->GetCustomColorCount(), row.count);
    // Every part is shown at first.
    EXPECT_EQ(p->GetShowCustomColors(), 1);
    EXPECT_EQ(p->GetShowHexEditorFlag(), 1);
    EXPECT_EQ(p->GetShowColorComparatorFlag(), 1);
    EXPECT_EQ(p->GetShowReferenceColorFlag(), 1);
    EXPECT_EQ(p->GetShowAlphaEditorFlag(), 1);
  }
}

TEST_F(QORVidCtlColorPickerTest, PagesChangeByProgramQuietlyAndByTheUserWithTheirOwnEvent) {
  QORSmartPtr<QORVidCtlColorCompositePicker> p = Composite("Palette|Sliders|Square");
  QORVidTestLog log;
  log.Watch(p.Get(), {"ColorPickers", "CurrentPicker"});
  log.Listen(p.Get(), QORVidCtlColorCompositePicker::CurrentPickerChange());
  log.Listen(p.Get(), QORVidCtlColorPicker::ColorChange());

  // With three pages the valid indexes are 0 to 2. The first call moves from page 0 to page 2; the
  // next three return 0, one because page 2 is already current and two because the index is out of
  // range.
  EXPECT_EQ(p->SelectPicker(2), 1);
  EXPECT_EQ(p->SelectPicker(2), 0);
  EXPECT_EQ(p->SelectPicker(3), 0);
  EXPECT_EQ(p->SelectPicker(-1), 0);
  EXPECT_EQ(p->GetCurrentPicker(), 2);
  // Four calls leave a single pair of entries, so a refused or repeated selection is silent.
  EXPECT_EQ(log.Entries(), (std::vector<std::string>{"property:CurrentPicker", "event:CurrentPickerChange"}));

  // Each row starts from the page the previous one left, beginning with page 2. Index 2 still fits
  // four pages and stays; it does not fit one page and falls back to 0; an empty list gives -1; a
  // new list then starts at 0 again.
  const struct {
    const char* name;
    const char* pages;
    int current;
    std::vector<std::string> log;
  } rows[] = {
      {"the current page still exists", "Palette|Sliders|Square|Wheel", 2, {"property:ColorPickers"}},
      {"the current page is gone", "Palette", 0, {"property:ColorPickers", "property:CurrentPicker"}},
      {"no page left", "", -1, {"property:ColorPickers", "property:CurrentPicker"}},
      {"pages again", "Palette|Square", 0, {"property:ColorPickers", "property:CurrentPicker"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    log.Clear();
    // The list is announced before the page that changes because of it, and CurrentPickerChange
    // stays out of the log even when the page moves, since no user chose it.
    p->SetColorPickers(row.pages);
    EXPECT_EQ(p->GetCurrentPicker(), row.current);
    EXPECT_EQ(log.Entries(), row.log);
  }
  log.Clear();
  // Of these two calls only the first is announced: with two pages, index 5 is ignored and page 1
  // stays current.
  p->SetCurrentPicker(1);
  p->SetCurrentPicker(5);
  EXPECT_EQ(p->GetCurrentPicker(), 1);
  // Page 0 exists and is not current, so the disabled state is the only reason for the refusal
  // that follows.
  p->SetEnableFlag(0);
  EXPECT_EQ(p->SelectPicker(0), 0);
  EXPECT_EQ(log.Entries(), (std::vector<std::string>{"property:CurrentPicker"}));
}

TEST_F(QORVidCtlColorPickerTest, PartsAreSwitchedAndAnnounced) {
  QORSmartPtr<QORVidCtlColorCompositePicker> p = Composite("Palette");
  const struct {
    const char* property;
    // Member pointers let one loop run the same steps on each switch with its own setter and
    // getter.
    void (QORVidCtlColorCompositePicker::*set)(int);
    int (QORVidCtlColorCompositePicker::*get)() const;
  } rows[] = {
      {"ShowHexEditorFlag", &QORVidCtlColorCompositePicker::SetShowHexEditorFlag,
       &QORVidCtlColorCompositePicker::GetShowHexEditorFlag},
      {"ShowColorComparatorFlag", &QORVidCtlColorCompositePicker::SetShowColorComparatorFlag,
       &QORVidCtlColorCompositePicker::GetShowColorComparatorFlag},
      {"ShowReferenceColorFlag", &QORVidCtlColorCompositePicker::SetShowReferenceColorFlag,
       &QORVidCtlColorCompositePicker::GetShowReferenceColorFlag},
      {"ShowAlphaEditorFlag", &QORVidCtlColorCompositePicker::SetShowAlphaEditorFlag,
       &QORVidCtlColorCompositePicker::GetShowAlphaEditorFlag},
      {"ShowCustomColors", &QORVidCtlColorCompositePicker::SetShowCustomColors,
       &QORVidCtlColorCompositePicker::GetShowCustomColors},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.property);
    QORVidTestLog log;
    log.Watch(p.Get(), {row.property});
    ((*p).*row.set)(0);
    ((*p).*row.set)(0);
    EXPECT_EQ(((*p).*row.get)(), 0);
    // The part starts shown, so the first 0 is a change and is announced; the second 0 changes
    // nothing and stays silent.
    EXPECT_EQ(log.Count(std::string("property:") + row.property), 1);
  }
  // The flags are 0 or 1; the custom-colour switch keeps the value given.
  p->SetShowHexEditorFlag(5);
  EXPECT_EQ(p->GetShowHexEditorFlag(), 1);
  p->SetShowCustomColors(2);
  EXPECT_EQ(p->GetShowCustomColors(), 2);
}

TEST_F(QORVidCtlColorPickerTest, CustomColoursAreSharedByTheirSetNameMostRecentFirst) {
  QORSmartPtr<QORVidCtlColorCompositePicker> a = Composite("Palette", "Shared", 3);
  // Uses the same set as the picker above but with only two slots, to tell what the set holds from
  // what one picker shows of it.
  QORSmartPtr<QORVidCtlColorCompositePicker> b = Composite("Palette", "Shared", 2);
  QORSmartPtr<QORVidCtlColorCompositePicker> other = Composite("Palette", "Other", 3);
  const QORVidRGBA c1(10, 0, 0, 255), c2(0, 20, 0, 255), c3(0, 0, 30, 255), c4(1, 1, 1, 255);
  // The shared list grows as c1, then c2 c1, then c1 c2 when c1 is kept again, then c3 c1 c2.
  for (const QORVidRGBA& c : {c1, c2, c1, c3}) {
    // AddCustomColor takes no argument and keeps the picker's current colour, so the colour has to
    // be set first.
    a->SetRGBAColor(c);
    EXPECT_EQ(a->AddCustomColor(), S_OK);
  }
  EXPECT_EQ(a->GetCustomColors(), (std::vector<QORVidRGBA>{c3, c1, c2})) << "a colour kept again moves to the front";
  // The second picker sees colours it never added, cut to its own two slots.
  EXPECT_EQ(b->GetCustomColors(), (std::vector<QORVidRGBA>{c3, c1}));
  EXPECT_TRUE(other->GetCustomColors().empty());

  // The oldest colour leaves the set when it is full.
  a->SetRGBAColor(c4);
  EXPECT_EQ(a->AddCustomColor(), S_OK);
  // With three slots taken, c4 enters at the front and c2, at the end, drops out.
  EXPECT_EQ(a->GetCustomColors(), (std::vector<QORVidRGBA>{c4, c3, c1}));

  // Nothing is kept while the row is hidden, without slots, or by a disabled picker.
  const struct {
    const char* name;
    int show;
    int count;
    int enabled;
  } refused[] = {{"custom colours hidden", 0, 3, 1}, {"no slot", 1, 0, 1}, {"disabled", 1, 3, 0}};
  // In each row one condition alone stands against keeping the colour. The picker joins the shared
  // set, so a colour kept by mistake would show up in the first picker's list.
  for (const auto& row : refused) {
    SCOPED_TRACE(row.name);
    QORSmartPtr<QORVidCtlColorCompositePicker> p = Composite("Palette", "Shared", 3);
    p->SetShowCustomColors(row.show);
    p->SetCustomColorCount(row.count);
    p->SetEnableFlag(row.enabled);
    p->SetRGBAColor(QORVidRGBA(99, 99, 99, 255));
    EXPECT_EQ(p->AddCustomColor(), E_FAIL);
    EXPECT_EQ(a->GetCustomColors(), (std::vector<QORVidRGBA>{c4, c3, c1}));
  }
  // A negative count is ignored and the previous one stays.
  a->SetCustomColorCount(-2);
  EXPECT_EQ(a->GetCustomColorCount(), 3);
}

TEST_F(QORVidCtlColorPickerTest, CompositePickersAreSeenByNameAndBoundByTheirColour) {
  QORSYPMetaClass* meta = QORSYPMetaClass::ForName("QORVidCtlColorCompositePicker");
  ASSERT_TRUE(meta);
  EXPECT_STREQ(meta->GetBaseClassName(), "QORVidCtlColorPicker");
  EXPECT_TRUE(meta->IsAKindOf("QORVidCtl"));
  for (const char* p : {"RGBAColor", "ColorPickers", "ShowCustomColors", "ShowHexEditorFlag", "ShowColorComparatorFlag",
                        "ShowReferenceColorFlag", "ShowAlphaEditorFlag", "CurrentPicker", "CustomColorsName",
                        "CustomColorCount"}) {
    SCOPED_TRACE(p);
    EXPECT_TRUE(meta->FindProperty(p));
  }
  EXPECT_STREQ(meta->FindProperty("RGBAColor")->GetTypeName(), "QORVidRGBA");
  // The event is declared by the base class, yet it is found through the composite picker's meta
  // class as the very same object.
  EXPECT_EQ(meta->FindEvent("ColorChange"), QORVidCtlColorPicker::ColorChange());
  EXPECT_EQ(meta->FindEvent("CurrentPickerChange"), QORVidCtlColorCompositePicker::CurrentPickerChange());

  // The variable owns the new instance; the pointer taken from it below is only borrowed and is
  // valid as long as this variable lives.
  QORBaseUnknown_var made = QORBaseUnknown_var::Adopt(QORSYPMetaClass::InstantiateByName("QORVidCtlColorCompositePicker"));
  QORVidCtlColorCompositePicker* p = QORSysDynamicCast<QORVidCtlColorCompositePicker>(made.Get());
  ASSERT_TRUE(p);
  // An instance made by name has no pages yet, a state the factory refuses to build, so its
  // current page is -1.
  EXPECT_EQ(p->GetPickerCount(), 0);
  EXPECT_EQ(p->GetCurrentPicker(), -1);

  // Two pickers bound both ways follow each other; a pick in one raises ColorChange there only.
  QORSmartPtr<QORVidCtlColorCompositePicker> q = Composite("Palette");
  // One connection carries the colour one way only, so following each other takes a second one
  // with the ends swapped.
  ASSERT_EQ(QORSYP::Connect(p, "RGBAColor", q.Get(), "RGBAColor", 1), S_OK);
  ASSERT_EQ(QORSYP::Connect(q.Get(), "RGBAColor", p, "RGBAColor", 1), S_OK);
  QORVidTestLog log;
  log.Listen(p, QORVidCtlColorPicker::ColorChange());
  log.Listen(q.Get(), QORVidCtlColorPicker::ColorChange());
  EXPECT_EQ(q->PickColor(QORVidRGBA(5, 6, 7, 8)), 1);
  EXPECT_EQ(p->GetRGBAColor(), QORVidRGBA(5, 6, 7, 8));
  // Both pickers are listened to, so a count of 1 shows that the colour arriving over the binding
  // counts as set by program.
  EXPECT_EQ(log.Count("event:ColorChange"), 1);
  // A value that is not a QORVidRGBA is refused.
  QORISYPIntrospectable_var intro(q.Get());
  QORBaseUnknown_var wrong = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(3));
  EXPECT_EQ(intro->SetProperty("RGBAColor", wrong.Get()), E_FAIL);
  EXPECT_EQ(q->GetRGBAColor(), QORVidRGBA(5, 6, 7, 8));
  EXPECT_EQ(QORCheckLog::Count(), 0);
}
