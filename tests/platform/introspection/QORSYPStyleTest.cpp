// Style sheets loaded by name from the test's own resources, and their templates instantiated for gadgets.
#include "QORBoxingOf.h"
#include "QORCheck.h"
#include "QORGetEnv.h"
#include "QORIntrospectionTestClasses.h"
#include "QORFillDictionary.h"
#include "QORSYPLookHost.h"
#include "QORSYPStyle.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The folder that holds resources/styles for these tests, beside this source.
std::string StylesInstall() { return (std::filesystem::path(QOR_INTROSPECTION_TEST_DIR) / "styles").string(); }

// A report counts when its message equals the given one and its detail holds part somewhere. An
// empty part is found in every detail, so passing "" counts all reports of that message; the tests
// use this to compare a narrowed count with the total.
int ReportsContaining(const char* message, const std::string& part) {
  int n = 0;
  for (const QORCheckReport& r : QORCheckLog::Reports())
    if (r.message == message && r.detail.find(part) != std::string::npos) ++n;
  return n;
}

// The install path and the check log are shared by the whole process, so the fixture saves what it
// changes before each test and puts it back afterwards. Tests may therefore change the path
// themselves without restoring it.
class QORSYPStyleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QORRegisterIntrospectionTestClasses();
    const char* previous = QORGetEnvValue("QORInstallPath");
    // Kept apart from the text, because an empty string alone could not tell a variable that was
    // unset from one that was set to nothing.
    _hadInstall = previous != nullptr;
    // Copied before the variable is overwritten below, so that restoring it does not depend on the
    // returned pointer staying valid.
    if (previous) _previousInstall = previous;
    // The first folder has no styles: the search goes along the list.
    const std::string list = StylesInstall() + "/nowhere:" + StylesInstall();
    QORSetEnv("QORInstallPath", list.c_str());
    // SetQuiet hands back the earlier setting, which TearDown needs to restore.
    _quiet = QORCheckLog::SetQuiet(true);
    // Many tests expect an exact number of reports, so each must start from an empty log.
    QORCheckLog::Clear();
  }
  void TearDown() override {
    QORCheckLog::Clear();
    QORCheckLog::SetQuiet(_quiet);
    // A null value stands for no variable at all, so a process that started without the install
    // path ends without it too.
    QORSetEnv("QORInstallPath", _hadInstall ? _previousInstall.c_str() : nullptr);
  }

  // Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value. After a
  // failed load the result is empty, so callers assert it before using it. The smart pointer takes
  // over the reference received through the output.
  QORSmartPtr<QORSYPStyle> Load(const char* name) {
    QORSYPStyle* style = nullptr;
    EXPECT_EQ(QORSYPStyle::Load(name, style), S_OK) << name;
    return QORSmartPtr<QORSYPStyle>::Adopt(style);
  }
  // The expected result is passed in because S_FALSE still comes with data: it means that
  // something was reported and the rest was built. This form gives no outer object, so outer
  // bindings have no source here.
  QORSmartPtr<QORSYPTemplateData> Instantiate(QORSYPStyle* style, const char* tpl, const char* variation,
                                              QORBaseUnknown* owner, HRESULT expected) {
    QORSYPTemplateData* data = nullptr;
    EXPECT_EQ(style->Instantiate(tpl, variation, owner, data), expected) << tpl << "/" << variation;
    return QORSmartPtr<QORSYPTemplateData>::Adopt(data);
  }

  bool _quiet = false;
  bool _hadInstall = false;
  std::string _previousInstall;
};

// Finds an element by name as a gadget. Derived gadgets qualify too, as with Child, which is a
// QORTestDerivedGadget. The pointer carries no reference of its own, so it is to be used only
// while data, or another reference, keeps the element alive.
QORTestGadget* Gadget(QORSYPTemplateData* data, const char* name) {
  return QORSysDynamicCast<QORTestGadget>(data->FindFromName(name));
}

}  // namespace

TEST_F(QORSYPStyleTest, LoadsByNameAlongTheInstallPathAndListsTemplates) {
  QORSmartPtr<QORSYPStyle> style = Load("QORTestGadgets.QORSYPStyle");
  ASSERT_TRUE(style);
  EXPECT_EQ(style->GetName(), "QORTestGadgets.QORSYPStyle");
  // The full path shows which folder of the list answered: the first entry ends in nowhere, so the
  // sheet must come from the second.
  EXPECT_EQ(style->GetPath(), QORUnicodeString(StylesInstall() + "/resources/styles/QORTestGadgets.QORSYPStyle"));
  // Stops the test here on a wrong count, since the indices below are chosen for exactly three
  // templates.
  ASSERT_EQ(style->GetTemplateCount(), 3);
  EXPECT_STREQ(style->GetTemplateName(0), "Panel");
  EXPECT_STREQ(style->GetTemplateName(2), "Faulty");
  // Index 3 is one past the last template. The answer is an empty string and not null, which
  // EXPECT_STREQ would tell apart.
  EXPECT_STREQ(style->GetTemplateName(3), "");
  EXPECT_TRUE(style->HasTemplate("Mirror"));
  EXPECT_FALSE(style->HasTemplate("Default"));
  EXPECT_TRUE(style->HasVariation("Panel", "Hidden"));
  // Variations belong to one template: Hidden exists for Panel, but asking Mirror for it must not
  // find it.
  EXPECT_FALSE(style->HasVariation("Mirror", "Hidden"));
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORSYPStyleTest, ElementsAreInstantiatedByClassNameWithTheirValuesAndChildren) {
  QORSmartPtr<QORSYPStyle> style = Load("QORTestGadgets.QORSYPStyle");
  ASSERT_TRUE(style);
  QORSmartPtr<QORTestGadget> owner = QORSmartPtr<QORTestGadget>::Adopt(new QORTestGadget());
  owner->SetLabel("Owner label");
  QORSmartPtr<QORSYPTemplateData> data = Instantiate(style.Get(), "Panel", "", owner.Get(), S_OK);
  ASSERT_TRUE(data);
  EXPECT_EQ(QORCheckLog::Count(), 0);
  EXPECT_EQ(data->GetTemplateName(), "Panel");
  EXPECT_EQ(data->GetVariationName(), "");

  // Document order, parents first, with the tree kept as parent indices.
  ASSERT_EQ(data->GetElementCount(), 3);
  // Expected elements in index order. Child has parent 0, the index of Header, while -1 marks an
  // element at the top of the template. The third row is at the top again although it follows a
  // nested element, so the parent is not simply the preceding index.
  const struct {
    const char* name;
    const char* className;
    int parent;
  } rows[] = {
      {"Header", "QORTestGadget", -1},
      {"Child", "QORTestDerivedGadget", 0},
      {"", "QORTestGadget", -1},
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(data->GetElementName(i), rows[i].name);
    EXPECT_STREQ(data->GetElementClassName(i), rows[i].className);
    EXPECT_EQ(data->GetParentIndex(i), rows[i].parent);
    // Asserted because the next line calls through the pointer.
    ASSERT_TRUE(data->GetElement(i));
    // The name recorded for the element must agree with the class of the object really created, so
    // a base gadget made in place of a derived one would fail here.
    EXPECT_STREQ(data->GetElement(i)->GetMetaObject()->GetClassName(), rows[i].className);
    // IndexOf must undo GetElement for each position.
    EXPECT_EQ(data->IndexOf(data->GetElement(i)), i);
  }
  // Index 3 is one past the end and gives null. The owner is not an element of its own template,
  // so looking it up gives -1.
  EXPECT_EQ(data->GetElement(3), nullptr);
  EXPECT_EQ(data->IndexOf(owner.Get()), -1);

  QORTestGadget* header = Gadget(data.Get(), "Header");
  ASSERT_TRUE(header);
  // The values below cover int, string, double and bool properties, each converted from the text
  // of the sheet to the type of its property.
  EXPECT_EQ(header->GetCount(), 7);
  EXPECT_EQ(header->GetVisibleFlag(), 1);
  EXPECT_EQ(header->GetLabel(), "Title & more");
  EXPECT_DOUBLE_EQ(header->GetSpeed(), 2.5);
  EXPECT_TRUE(header->GetEnabled());
  auto* child = QORSysDynamicCast<QORTestDerivedGadget>(data->FindFromName("Child"));
  ASSERT_TRUE(child);
  EXPECT_EQ(child->GetExtra(), 3);
  EXPECT_EQ(data->FindFromName(""), nullptr) << "an empty name finds nothing, not the unnamed element";
  // The unnamed element can only be reached by its index. Its value also covers a negative number.
  EXPECT_EQ(QORSysDynamicCast<QORTestGadget>(data->GetElement(2))->GetCount(), -12);
  EXPECT_EQ(data->FindFromName("Nobody"), nullptr);
}

TEST_F(QORSYPStyleTest, AVariationChangesTheNamedElementsOverTheTemplate) {
  QORSmartPtr<QORSYPStyle> style = Load("QORTestGadgets.QORSYPStyle");
  ASSERT_TRUE(style);
  QORSmartPtr<QORTestGadget> owner = QORSmartPtr<QORTestGadget>::Adopt(new QORTestGadget());
  QORSmartPtr<QORSYPTemplateData> data = Instantiate(style.Get(), "Panel", "Hidden", owner.Get(), S_OK);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->GetVariationName(), "Hidden");
  // The plain template gives 1 for this flag, as the previous test shows, so 0 can only come from
  // the variation.
  EXPECT_EQ(Gadget(data.Get(), "Header")->GetVisibleFlag(), 0);
  EXPECT_EQ(Gadget(data.Get(), "Header")->GetCount(), 7) << "what the variation does not name stays";
  // The variation also reaches a nested element of a derived class: Extra goes from 3 in the plain
  // template to 9.
  EXPECT_EQ(QORSysDynamicCast<QORTestDerivedGadget>(data->FindFromName("Child"))->GetExtra(), 9);

  // An unknown variation: reported, the plain template built.
  QORSmartPtr<QORSYPTemplateData> plain = Instantiate(style.Get(), "Panel", "Upside", owner.Get(), S_FALSE);
  ASSERT_TRUE(plain);
  EXPECT_EQ(ReportsContaining(QORSYPStyle::kUnknownVariation, "Upside"), 1);
  // The data names the variation really applied, not the one asked for, so a caller can see that
  // Upside was dropped.
  EXPECT_EQ(plain->GetVariationName(), "");
  EXPECT_EQ(Gadget(plain.Get(), "Header")->GetVisibleFlag(), 1);
}

TEST_F(QORSYPStyleTest, ARoutedEventOfAnElementReachesTheTemplatedObjectsHandler) {
  QORSmartPtr<QORSYPStyle> style = Load("QORTestGadgets.QORSYPStyle");
  ASSERT_TRUE(style);
  QORSmartPtr<QORTestGadget> owner = QORSmartPtr<QORTestGadget>::Adopt(new QORTestGadget());
  QORSmartPtr<QORSYPTemplateData> data = Instantiate(style.Get(), "Panel", "", owner.Get(), S_OK);
  QORTestGadget* header = Gadget(data.Get(), "Header");
  ASSERT_TRUE(header);

  // The same argument object is dispatched again at the end of the test, after the owner is gone.
  QORSmartPtr<QORSYPEventArgs> args = QORSmartPtr<QORSYPEventArgs>::Adopt(new QORSYPEventArgs(QORTestGadget::Changed()));
  // The result of 1 stands for the one handler bound to this event on the header.
  EXPECT_EQ(header->Dispatch(args.Get()), 1);
  EXPECT_EQ(owner->GetPressCount(), 1);
  EXPECT_EQ(owner->GetLastSender(), header);
  EXPECT_EQ(header->GetPressCount(), 0) << "the handler is the templated object's, not the element's";

  // Another event of the element is not bound.
  QORSmartPtr<QORSYPEventArgs> other = QORSmartPtr<QORSYPEventArgs>::Adopt(new QORTestPressArgs(QORTestGadget::Pressed()));
  header->Dispatch(other.Get());
  // Still 1 from the first dispatch: the Pressed event did not reach the handler bound to Changed.
  EXPECT_EQ(owner->GetPressCount(), 1);

  // The handler refers to its target weakly: once the owner is gone the event does nothing.
  owner = nullptr;
  // The result stays 1 although the target is gone, so it counts the handler bound to the element
  // and does not prove that a target ran.
  EXPECT_EQ(header->Dispatch(args.Get()), 1);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORSYPStyleTest, BoundPropertiesFollowTheirSources) {
  QORSmartPtr<QORSYPStyle> style = Load("QORTestGadgets.QORSYPStyle");
  ASSERT_TRUE(style);
  QORSmartPtr<QORTestGadget> owner = QORSmartPtr<QORTestGadget>::Adopt(new QORTestGadget());
  owner->SetLabel("First");
  QORSmartPtr<QORSYPTemplateData> data = Instantiate(style.Get(), "Panel", "", owner.Get(), S_OK);
  QORTestGadget* header = Gadget(data.Get(), "Header");
  auto* child = QORSysDynamicCast<QORTestDerivedGadget>(data->FindFromName("Child"));
  // Both pointers are used directly below, so a missing element must end the test here.
  ASSERT_TRUE(header && child);

  // At once, then on every change: from the templated object, and from a sibling element.
  EXPECT_EQ(child->GetLabel(), "First");
  // The 7 is the header's own Count from the sheet, already carried over when Instantiate returns.
  EXPECT_EQ(child->GetCount(), 7);
  owner->SetLabel("Second");
  header->SetCount(11);
  EXPECT_EQ(child->GetLabel(), "Second");
  EXPECT_EQ(child->GetCount(), 11);
  // One way only.
  child->SetCount(5);
  // The child was set to 5, yet the header keeps the 11 it was given before, because a one-way
  // binding does not write back to its source.
  EXPECT_EQ(header->GetCount(), 11);

  // Two ways: both sides follow each other.
  QORSmartPtr<QORSYPTemplateData> mirror = Instantiate(style.Get(), "Mirror", "", owner.Get(), S_OK);
  QORTestGadget* m = Gadget(mirror.Get(), "Mirror");
  ASSERT_TRUE(m);
  // Each direction gets its own value, 3.0 from the owner and 4.5 from the element, so a binding
  // that works one way only would fail one of the two checks.
  owner->SetSpeed(3.0);
  EXPECT_DOUBLE_EQ(m->GetSpeed(), 3.0);
  m->SetSpeed(4.5);
  EXPECT_DOUBLE_EQ(owner->GetSpeed(), 4.5);

  // The template outliving its owner: the bindings do nothing.
  owner = nullptr;
  // The owner's last reference has just been dropped, so this write has no other side to reach. It
  // must still change the element itself.
  m->SetSpeed(1.0);
  EXPECT_DOUBLE_EQ(m->GetSpeed(), 1.0);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORSYPStyleTest, EveryFaultOfATemplateIsReportedAndTheRestBuilt) {
  QORSmartPtr<QORSYPStyle> style = Load("QORTestGadgets.QORSYPStyle");
  ASSERT_TRUE(style);
  QORSmartPtr<QORTestGadget> owner = QORSmartPtr<QORTestGadget>::Adopt(new QORTestGadget());
  // Drops anything logged so far, so that the counts below belong to the instantiation alone.
  QORCheckLog::Clear();
  QORSmartPtr<QORSYPTemplateData> data = Instantiate(style.Get(), "Faulty", "Broken", owner.Get(), S_FALSE);
  ASSERT_TRUE(data);

  // Each row is a message and a piece of its detail. Several rows share a message, so it is the
  // detail that singles out one report. The last row comes from the variation and the others from
  // the template's elements.
  const struct {
    const char* message;
    const char* detail;
  } reports[] = {
      {QORSYPStyle::kUnknownClass, "element Ghost: QORNoSuchClass"},
      {QORSYPStyle::kUnknownClass, "element NoCreator: QORTestHandlerObject"},
      {QORSYPStyle::kUnknownProperty, "no property NoSuchProperty"},
      {QORSYPStyle::kBadValue, "Count (int) refuses \"seven\""},
      {QORSYPStyle::kBadValue, "Serial (int) refuses \"1\": read-only"},
      {QORSYPStyle::kBadValue, "Speed (double) refuses \"fast\""},
      {QORSYPStyle::kUnknownEvent, "no routed event NoSuchEvent"},
      {QORSYPStyle::kUnknownHandler, "no handler method NoSuchHandler"},
      {QORSYPStyle::kBindingRefused, "Count from NoSuchSource: not bound"},
      {QORSYPStyle::kBindingRefused, "Count has no source element Ghost"},
      {QORSYPStyle::kUnknownElement, "variation Broken names no element Nobody"},
  };
  for (const auto& r : reports) {
    SCOPED_TRACE(r.detail);
    // Both counts being equal means that every report of this message mentions Faulty, so whoever
    // reads the log can tell which template is meant.
    EXPECT_EQ(ReportsContaining(r.message, std::string("Faulty")), ReportsContaining(r.message, ""));
    EXPECT_EQ(ReportsContaining(r.message, r.detail), 1);
  }
  // Two and not three: GhostChild, inside the unknown Ghost, brings no report of its own because
  // it is dropped with its parent.
  EXPECT_EQ(ReportsContaining(QORSYPStyle::kUnknownClass, ""), 2);

  // The element of an unknown class is left out with its children; the survivor keeps its
  // good value and the defaults of the refused ones.
  EXPECT_EQ(data->FindFromName("Ghost"), nullptr);
  EXPECT_EQ(data->FindFromName("GhostChild"), nullptr);
  // NoCreator is left out like Ghost and its child, which leaves Survivor as the only element.
  ASSERT_EQ(data->GetElementCount(), 1);
  QORTestGadget* survivor = Gadget(data.Get(), "Survivor");
  ASSERT_TRUE(survivor);
  EXPECT_EQ(survivor->GetLabel(), "kept");
  // The text "seven" was refused and so were the bindings meant for Count, so the value a new
  // gadget starts with remains.
  EXPECT_EQ(survivor->GetCount(), 0);
  EXPECT_DOUBLE_EQ(survivor->GetSpeed(), 0.0);
}

TEST_F(QORSYPStyleTest, UnreadableOrMissingStylesAreReportedWithoutStyle) {
  // A null message means that no report at all is expected. A bad name is answered by E_INVALIDARG
  // alone, while a missing or malformed file is also reported. The name with ../ would lead to a
  // sheet that exists, so it shows that the name itself is refused and not that the file was not
  // found.
  const struct {
    const char* file;
    HRESULT result;
    const char* message;
    const char* detail;
  } rows[] = {
      {"QORTestMalformed.sypstyle", E_FAIL, QORSYPStyle::kMalformedFile, "QORTestMalformed.sypstyle: "},
      {"QORTestWrongRoot.sypstyle", E_FAIL, QORSYPStyle::kMalformedFile, "is <Sheet>, not <Style>"},
      {"QORNoSuchStyle.sypstyle", E_FAIL, QORSYPStyle::kFileNotFound, "QORNoSuchStyle.sypstyle"},
      {"../styles/QORTestGadgets.QORSYPStyle", E_INVALIDARG, nullptr, nullptr},
      {"", E_INVALIDARG, nullptr, nullptr},
  };
  // A real style gives the output a value other than null before each call. This smart pointer
  // keeps the reference; the raw copy in the loop owns nothing, so losing it when the output is
  // overwritten leaks nothing.
  QORSmartPtr<QORSYPStyle> sentinel = Load("QORTestGadgets.QORSYPStyle");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    QORCheckLog::Clear();
    QORSYPStyle* style = sentinel.Get();  // an output never left as it was
    EXPECT_EQ(QORSYPStyle::Load(row.file, style), row.result);
    EXPECT_EQ(style, nullptr);
    if (row.message)
      EXPECT_EQ(ReportsContaining(row.message, row.detail), 1);
    else
      EXPECT_EQ(QORCheckLog::Count(), 0);
  }

  // No install path at all: not found.
  QORSetEnv("QORInstallPath", nullptr);
  // Cleared after the loop so that the single report expected below is the one from this load.
  QORCheckLog::Clear();
  QORSYPStyle* style = nullptr;
  EXPECT_EQ(QORSYPStyle::Load("QORTestGadgets.QORSYPStyle", style), E_FAIL);
  EXPECT_EQ(style, nullptr);
  EXPECT_EQ(QORCheckLog::Count(QORSYPStyle::kFileNotFound), 1);
}

TEST_F(QORSYPStyleTest, EveryIncompleteOrUnknownItemIsReportedAndTheSheetLoadsNothing) {
  // One load must report all the parts listed for its sheet, so reading goes on after the first
  // incomplete item. The load still fails as a whole and gives no partial style.
  const struct {
    const char* file;
    std::vector<const char*> parts;
  } sheets[] = {
      {"QORTestIncomplete.sypstyle",
       {"a Template without Name", "an Element without Class", "a Property without Name or Value",
        "a Handler without Event or Method", "a Bind without Property or Source", "unexpected <Colour> in <Element>"}},
      {"QORTestBadScope.sypstyle",
       {"element Half: a Style or Variation without Template", "a Bind of an unknown SourceScope"}},
  };
  for (const auto& sheet : sheets) {
    SCOPED_TRACE(sheet.file);
    QORCheckLog::Clear();
    QORSYPStyle* style = nullptr;
    EXPECT_EQ(QORSYPStyle::Load(sheet.file, style), E_FAIL);
    EXPECT_EQ(style, nullptr);
    for (const char* part : sheet.parts) {
      SCOPED_TRACE(part);
      EXPECT_EQ(ReportsContaining(QORSYPStyle::kMalformedFile, part), 1);
    }
    // The total must match as well, six for the first sheet and two for the second, so no item is
    // reported twice and none causes a further report.
    EXPECT_EQ(QORCheckLog::Count(), static_cast<int>(sheet.parts.size()));
  }

  // Unknown and empty template names.
  QORSmartPtr<QORSYPStyle> style = Load("QORTestGadgets.QORSYPStyle");
  ASSERT_TRUE(style);
  QORCheckLog::Clear();
  // Only a pointer that is not null, to prove that the output is reset. It is never followed, so
  // its wrong type does not matter.
  QORSYPTemplateData* none = reinterpret_cast<QORSYPTemplateData*>(style.Get());
  EXPECT_EQ(style->Instantiate("Missing", "", nullptr, none), E_FAIL);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(ReportsContaining(QORSYPStyle::kUnknownTemplate, "no template Missing"), 1);
  // An empty name is a wrong argument, unlike an unknown name, which gives E_FAIL and a report.
  EXPECT_EQ(style->Instantiate("", "", nullptr, none), E_INVALIDARG);
}

TEST_F(QORSYPStyleTest, HandlersAndBindingsWithoutTemplatedObjectAreReported) {
  QORSmartPtr<QORSYPStyle> style = Load("QORTestGadgets.QORSYPStyle");
  ASSERT_TRUE(style);
  // The same template gives S_OK with an owner. Without one, its handler and its Label binding
  // have nothing to refer to, which makes the result S_FALSE, but the elements are still built.
  QORSmartPtr<QORSYPTemplateData> data = Instantiate(style.Get(), "Panel", "", nullptr, S_FALSE);
  ASSERT_TRUE(data);
  EXPECT_EQ(ReportsContaining(QORSYPStyle::kUnknownHandler, "OnPress"), 1);
  EXPECT_EQ(ReportsContaining(QORSYPStyle::kBindingRefused, "Label has no source (no templated object)"), 1);
  // The binding between elements needs no templated object.
  EXPECT_EQ(Gadget(data.Get(), "Child")->GetCount(), 7);
}

namespace {
// A style sheet of one template whose Elements nest depth deep, written to a folder of its
// own that the install path lists first.
class QORSYPStyleDepthTest : public QORSYPStyleTest {
 protected:
  // The base must run first: it saves the earlier install path and sets its own list, which would
  // otherwise replace the one set here.
  void SetUp() override {
    QORSYPStyleTest::SetUp();
    // The process id keeps test processes that run at the same time out of each other's folder.
    _install = std::filesystem::temp_directory_path() / ("QORSYPStyleDepthTest." + std::to_string(::getpid()));
    std::filesystem::create_directories(_install / "resources/styles");
    // The tests' own folder stays in the list, because the end of the test loads an ordinary sheet
    // from it.
    const std::string list = _install.string() + ":" + StylesInstall();
    QORSetEnv("QORInstallPath", list.c_str());
  }
  void TearDown() override {
    // With an error code remove_all reports a failure instead of throwing it, so the base TearDown
    // still runs and restores the install path and the log.
    std::error_code ignored;
    std::filesystem::remove_all(_install, ignored);
    QORSYPStyleTest::TearDown();
  }
  // Writes all opening tags and then as many closing ones, so each element is the only child of
  // the one before. A depth of 2 gives one element inside another.
  void WriteNested(const char* file, int depth) {
    // The stream closes when the function returns, so the whole sheet is in the file before a test
    // loads it.
    std::ofstream out(_install / "resources/styles" / file);
    out << "<Style><Template Name=\"Deep\">\n";
    for (int i = 0; i < depth; ++i) out << "<Element Class=\"QORTestGadget\">";
    for (int i = 0; i < depth; ++i) out << "</Element>";
    out << "\n</Template></Style>\n";
  }
  std::filesystem::path _install;
};
}  // namespace

TEST_F(QORSYPStyleDepthTest, ASheetNestedPastTheLimitIsRefusedAndOneWithinItLoads) {
  // The limit itself is still accepted and one more is refused, which fixes the boundary from both
  // sides. The depth of 20000 checks that a sheet far beyond it is refused in the same way.
  const struct {
    const char* name;
    int depth;
    HRESULT result;
  } rows[] = {
      {"QORTestAtTheLimit.sypstyle", QORSYPStyle::kMaxElementDepth, S_OK},
      {"QORTestOnePast.sypstyle", QORSYPStyle::kMaxElementDepth + 1, E_FAIL},
      {"QORTestVeryDeep.sypstyle", 20000, E_FAIL},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    WriteNested(row.name, row.depth);
    QORCheckLog::Clear();
    QORSYPStyle* loaded = nullptr;
    EXPECT_EQ(QORSYPStyle::Load(row.name, loaded), row.result);
    QORSmartPtr<QORSYPStyle> style = QORSmartPtr<QORSYPStyle>::Adopt(loaded);
    if (row.result != S_OK) {
      EXPECT_FALSE(style);
      EXPECT_EQ(ReportsContaining(QORSYPStyle::kMalformedFile, "nested deeper than"), 1);
      // One report however deep the sheet is, not one for each level past the limit.
      EXPECT_EQ(QORCheckLog::Count(), 1);
      // A refused sheet has nothing to instantiate, and the remaining rows must still run.
      continue;
    }
    ASSERT_TRUE(style);
    EXPECT_EQ(QORCheckLog::Count(), 0);
    // A null owner gives S_OK here, unlike with Panel, because the written sheet has no handlers
    // or bindings that would need one.
    QORSmartPtr<QORSYPTemplateData> data = Instantiate(style.Get(), "Deep", "", nullptr, S_OK);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->GetElementCount(), row.depth);
    // In a single chain each element's parent is the one just before it, so the deepest, at index
    // depth - 1, has parent depth - 2.
    EXPECT_EQ(data->GetParentIndex(row.depth - 1), row.depth - 2);
  }

  // The refusals left nothing behind: an ordinary sheet loads and builds as ever.
  QORSmartPtr<QORSYPStyle> style = Load("QORTestGadgets.QORSYPStyle");
  ASSERT_TRUE(style);
  QORSmartPtr<QORTestGadget> owner = QORSmartPtr<QORTestGadget>::Adopt(new QORTestGadget());
  EXPECT_TRUE(Instantiate(style.Get(), "Panel", "", owner.Get(), S_OK));
}

// A gadget that takes a look of its own, and keeps what the look built.
class QORTestLookGadget : public QORTestGadget, public QORSYPLookHost {
  QOR_DECLARE_CLASS(QORTestLookGadget)

 public:
  // The gadget passes itself as the templated object and hands the outer object on, so bindings
  // inside the look can reach both. The result goes back unchanged, which lets a problem in the
  // look show in the result of the template around it.
  HRESULT ApplyLook(QORSYPStyle* style, const QORUnicodeString& templateName, const QORUnicodeString& variation,
                    QORBaseUnknown* outer) override {
    QORSYPTemplateData* made = nullptr;
    const HRESULT hr = style->Instantiate(templateName, variation, this, outer, made);
    // Stored whatever the result was: with S_FALSE there is still a look to keep, and after a
    // failure the member ends up empty.
    look = QORSmartPtr<QORSYPTemplateData>::Adopt(made);
    return hr;
  }
  QORSmartPtr<QORSYPTemplateData> look;
};
QOR_IMPLEMENT_CLASS(QORTestLookGadget, QORTestGadget, QORINTRO_TEST_MODULE)

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORTestLookGadget)
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORTestLookGadget), "QORTestGadget")

namespace {
class QORSYPStyleLookTest : public QORSYPStyleTest {
 protected:
  void SetUp() override {
    QORSYPStyleTest::SetUp();
    // Registers the builder under the class name followed by SYPMetaClassBuilder. This runs before
    // each test of the fixture, so the same name is registered again every time.
    QORFillDictionary::Register("QORTestLookGadgetSYPMetaClassBuilder", &fctCreateQORTestLookGadgetSYPMetaClassBuilder);
  }
  // The gadget named name in data, and the look it was given.
  static QORTestLookGadget* Host(QORSYPTemplateData* data, const char* name) {
    return QORSysDynamicCast<QORTestLookGadget>(data->FindFromName(name));
  }
  // Gives null both for a missing host and for a host without a look, so a test fails on its
  // assertion instead of following a null pointer.
  static QORTestGadget* InLook(QORTestLookGadget* host, const char* name) {
    return host && host->look ? Gadget(host->look.Get(), name) : nullptr;
  }
};
}  // namespace

TEST_F(QORSYPStyleLookTest, AnElementTakesItsOwnLookWithItselfAsTemplatedAndTheOwnerAsOuter) {
  QORSmartPtr<QORSYPStyle> style = Load("QORTestLooks.QORSYPStyle");
  ASSERT_TRUE(style);
  QORSmartPtr<QORTestGadget> owner = QORSmartPtr<QORTestGadget>::Adopt(new QORTestGadget());
  owner->SetLabel("From the owner");
  owner->SetSpeed(1.5);
  QORSmartPtr<QORSYPTemplateData> data = Instantiate(style.Get(), "Owner", "", owner.Get(), S_OK);
  ASSERT_TRUE(data);
  EXPECT_EQ(QORCheckLog::Count(), 0);
  EXPECT_EQ(data->GetElementCount(), 2) << "a look's elements belong to the look, not to the template";

  // A look of the same sheet: its templated object is the element, its outer object the owner.
  QORTestLookGadget* near = Host(data.Get(), "Near");
  QORTestGadget* inner = InLook(near, "Inner");
  ASSERT_TRUE(inner);
  EXPECT_EQ(near->look->GetTemplateName(), "Part");
  EXPECT_EQ(inner->GetCount(), 2) << "the element's own value reached its look";
  EXPECT_EQ(inner->GetLabel(), "From the owner");
  // Changes made after building must arrive too. Count comes from the element that wears the look
  // and Label from the owner outside it, so both sources are checked separately.
  near->SetCount(8);
  owner->SetLabel("Changed");
  EXPECT_EQ(inner->GetCount(), 8);
  EXPECT_EQ(inner->GetLabel(), "Changed");

  // A look of another sheet, with its variation.
  QORTestLookGadget* far = Host(data.Get(), "Far");
  QORTestGadget* remote = InLook(far, "Inner");
  ASSERT_TRUE(remote);
  // The look names the sheet it came from, not the sheet whose template asked for it.
  EXPECT_EQ(far->look->GetStyleName(), "QORTestLookParts.sypstyle");
  EXPECT_EQ(remote->GetCount(), 11);
  // The owner's speed of 1.5 reaches a look from another sheet, so the outer object is passed on
  // across sheets as well.
  EXPECT_DOUBLE_EQ(remote->GetSpeed(), 1.5);

  // The owner dying first leaves the looks standing, their outer bindings idle.
  QORSmartPtr<QORTestGadget> keptInner(inner);
  owner = nullptr;
  // Near is still held by data, so the binding to its own Count keeps working after the owner is
  // gone.
  near->SetCount(4);
  EXPECT_EQ(keptInner->GetCount(), 4);
  // An idle binding leaves the last value it delivered and does not reset the property.
  EXPECT_EQ(keptInner->GetLabel(), "Changed");
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORSYPStyleLookTest, AWrongLookIsReportedOnceWithTheSheetAndTheElementAndTheRestBuilt) {
  QORSmartPtr<QORSYPStyle> style = Load("QORTestLooks.QORSYPStyle");
  ASSERT_TRUE(style);
  QORSmartPtr<QORTestGadget> owner = QORSmartPtr<QORTestGadget>::Adopt(new QORTestGadget());
  QORSmartPtr<QORSYPTemplateData> data = Instantiate(style.Get(), "Faulty", "", owner.Get(), S_FALSE);
  ASSERT_TRUE(data);
  // The details name the template and element that asked for the look. The last row differs: its
  // look is found and built, and the refused binding inside it is reported under the look's own
  // template, OuterLacks.
  const struct {
    const char* message;
    const char* detail;
  } reports[] = {
      {QORSYPStyle::kUnknownTemplate, "template Faulty, element NoTemplate: its look's sheet QORTestLooks.QORSYPStyle has no template Missing"},
      {QORSYPStyle::kUnknownVariation, "template Faulty, element NoVariation: its look's template Part of QORTestLooks.QORSYPStyle has no variation Missing"},
      {QORSYPStyle::kFileNotFound, "template Faulty, element NoSheet: its look's sheet QORNoSuchSheet.sypstyle"},
      {QORSYPStyle::kLookRefused, "template Faulty, element NoHost: QORTestGadget takes no look of its own"},
      {QORSYPStyle::kBindingRefused, "template OuterLacks, element Orphan: Count from the outer Extra: not bound"},
  };
  for (const auto& r : reports) {
    SCOPED_TRACE(r.detail);
    EXPECT_EQ(ReportsContaining(r.message, r.detail), 1);
  }
  EXPECT_EQ(QORCheckLog::Count(), static_cast<int>(std::size(reports))) << "one report per fault, nothing more";

  // The refused looks left their elements without look; the rest of the template stands.
  EXPECT_FALSE(Host(data.Get(), "NoTemplate")->look);
  EXPECT_FALSE(Host(data.Get(), "NoSheet")->look);
  EXPECT_TRUE(data->FindFromName("NoHost"));
  // A refused binding does not cost the look: Lacking keeps it, with Orphan inside.
  EXPECT_TRUE(InLook(Host(data.Get(), "Lacking"), "Orphan"));
  EXPECT_EQ(Gadget(data.Get(), "Survivor")->GetCount(), 5);
}

TEST_F(QORSYPStyleLookTest, OuterBindingsNeedAnOuterObjectAndALookNamingItselfStops) {
  QORSmartPtr<QORSYPStyle> style = Load("QORTestLooks.QORSYPStyle");
  ASSERT_TRUE(style);
  QORSmartPtr<QORTestGadget> owner = QORSmartPtr<QORTestGadget>::Adopt(new QORTestGadget());

  // A look's template instantiated on its own has no outer object.
  QORSmartPtr<QORSYPTemplateData> part = Instantiate(style.Get(), "Part", "", owner.Get(), S_FALSE);
  ASSERT_TRUE(part);
  EXPECT_EQ(ReportsContaining(QORSYPStyle::kBindingRefused, "Label has no source (no outer templated object)"), 1);
  // Only the outer binding is refused; whatever Part takes from its templated object has the owner
  // as source.
  EXPECT_EQ(QORCheckLog::Count(), 1);

  // Each level builds the next until the nesting limit: one report, a finite tree.
  QORCheckLog::Clear();
  QORSmartPtr<QORSYPTemplateData> loop = Instantiate(style.Get(), "Loop", "", owner.Get(), S_FALSE);
  ASSERT_TRUE(loop);
  // The text holds the limit as a number, while the level count below uses the constant, so
  // changing the limit means changing this string too.
  EXPECT_EQ(ReportsContaining(QORSYPStyle::kLookRefused, "looks nested deeper than 16"), 1);
  EXPECT_EQ(QORCheckLog::Count(), 1);
  // Counts the gadgets named Again, starting in the outermost data and going down through each
  // one's look. The lowest was refused a look, which ends the walk.
  int levels = 0;
  for (QORTestLookGadget* g = Host(loop.Get(), "Again"); g; g = g->look ? Host(g->look.Get(), "Again") : nullptr)
    ++levels;
  EXPECT_EQ(levels, QORSYPStyle::kMaxLookDepth);

  // The limit is per instantiation: the next one builds as ever.
  QORCheckLog::Clear();
  // S_OK requires that the refusal above left no nesting count behind, since Owner needs looks of
  // its own.
  EXPECT_TRUE(Instantiate(style.Get(), "Owner", "", owner.Get(), S_OK));
}
