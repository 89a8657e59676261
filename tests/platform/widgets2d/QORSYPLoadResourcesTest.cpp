// A widget loading its resources by its resource names: its style sheet and the labels of its message catalogues, a base's texts overridden by its own, and what is missing or refused reported once.
#include "QORBoxingOf.h"
#include "QORCheck.h"
#include "QORGetEnv.h"
#include "QORISYPIntrospectable.h"
#include "QORSYP.h"
#include "QORVidCtlButton.h"
#include "QORVidCtlLabel.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

// A control class with resources of its own over its base's, as the library's controls have.
class QORTestResourcePanelCtl : public QORVidCtl {
  QOR_DECLARE_CLASS(QORTestResourcePanelCtl)

 public:
  // Level 0 is the class's own name and higher levels go to the base, counted down by one. Level 1
  // therefore gives whatever SetResourceFilename stored in the base at its level 0.
  QORString GetResourceFilename(int level) const override {
    return level > 0 ? QORVidCtl::GetResourceFilename(level - 1) : QORString("QORTestResourcePanel");
  }
};
QOR_IMPLEMENT_CLASS(QORTestResourcePanelCtl, QORVidCtl, "QORWidgets2DTests")

namespace {
// An installation of its own, with the panel's sheet and catalogue and its base's catalogue.
class QORSYPLoadResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be a writable array: mkdtemp replaces the X's in place, and root is then taken from it.
    char pattern[] = "/tmp/QORLoadResourcesXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    fs::create_directories(root / "resources/styles");
    fs::create_directories(root / "resources/msgcatalog");
    // The old value is copied before the variable is overwritten. The flag is kept apart from the
    // text so that TearDown can tell an unset variable from an empty one.
    if (const char* previous = QORGetEnvValue("QORInstallPath")) {
      _hadInstall = true;
      _previousInstall = previous;
    }
    QORSetEnv("QORInstallPath", root.c_str());
    // Keeps the earlier quiet setting, so that TearDown puts back what it found and not a fixed
    // value.
    _quiet = QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();

    WriteInstallation();
  }
  // The panel's sheet and catalogue and its base's catalogue, as shipped.
  void WriteInstallation() {
    // The element names are the link to the catalogues: "StepLabel.Text" sets Text on the element
    // named StepLabel.
    Write("styles/QORTestResourcePanel.sypstyle",
          "<Style><Template Name=\"Main\">"
          "<Element Class=\"QORVidCtlLabel\" Name=\"StepLabel\"/>"
          "<Element Class=\"QORVidCtlButton\" Name=\"ApplyButton\"/>"
          "</Template></Style>");
    // The last two entries name no element of the sheet. Loading must pass over them without a
    // report, since a catalogue also holds messages that are not labels.
    Write("msgcatalog/QORTestResourcePanel.QORMsg",
          "StepLabel.Text = Step size\n"
          "ApplyButton.Label = Apply now\n"
          "Error.NotANumber = Type a number\n"
          "QORTestResourcePanel.Status.Title = Ready\n");
    // ApplyButton.Label is in both catalogues, to show which one wins, and ApplyButton.Icon only
    // in this one, to show that the base is read at all.
    Write("msgcatalog/QORTestResourceBase.QORMsg",
          "ApplyButton.Label = Apply\n"
          "ApplyButton.Icon = I_Apply\n");
  }
  void TearDown() override {
    QORCheckLog::Clear();
    QORCheckLog::SetQuiet(_quiet);
    QORSetEnv("QORInstallPath", _hadInstall ? _previousInstall.c_str() : nullptr);
    fs::remove_all(root);
  }
  void Write(const std::string& file, const std::string& content) {
    // The temporary stream closes at the end of the statement, so the content is in the file
    // before anything loads it.
    std::ofstream(root / "resources" / file, std::ios::binary) << content;
  }
  static QORSmartPtr<QORTestResourcePanelCtl> NewPanel() {
    auto panel = QORSmartPtr<QORTestResourcePanelCtl>::Adopt(new QORTestResourcePanelCtl());
    panel->SetResourceFilename("QORTestResourceBase");  // its base's resource name, one level up
    return panel;
  }
  static QORVidCtlLabel* Label(QORVidCtl* c) {
    return QORSysDynamicCast<QORVidCtlLabel>(c->TryRetrieveSypNamedObject("StepLabel"));
  }
  static QORVidCtlButton* Button(QORVidCtl* c) {
    return QORSysDynamicCast<QORVidCtlButton>(c->TryRetrieveSypNamedObject("ApplyButton"));
  }
  // The detail of the one report of message; "" when there is not exactly one.
  static std::string OnlyDetail(const char* message) {
    std::string detail;
    int count = 0;
    // The comma keeps the count and the detail under the one condition.
    for (const QORCheckReport& r : QORCheckLog::Reports())
      if (r.message == message) ++count, detail = r.detail;
    // With no report, or with several, the text is empty. A search in it then fails, so a repeated
    // report breaks a test just as a missing one does.
    return count == 1 ? detail : std::string();
  }

  fs::path root;
  bool _quiet = false;
  bool _hadInstall = false;
  std::string _previousInstall;
};
}  // namespace

TEST_F(QORSYPLoadResourcesTest, AWidgetLoadsItsSheetAndTakesItsLabelsFromItsCatalogues) {
  const struct {
    const char* name;
    bool throughIntrospection;  // as a caller holding only the widget's introspection interface
  } rows[] = {{"the widget", false}, {"its introspection interface", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QORCheckLog::Clear();
    QORSmartPtr<QORTestResourcePanelCtl> panel = NewPanel();
    QORISYPIntrospectable_var introspectable(panel.Get());
    ASSERT_TRUE(introspectable);
    // The interface is passed as a plain QORBaseUnknown, so LoadResources has to get from it to
    // the widget itself; the checks below look at panel in both rows.
    QORBaseUnknown* given = row.throughIntrospection ? static_cast<QORBaseUnknown*>(introspectable.Get()) : panel.Get();
    EXPECT_EQ(QORSYP::LoadResources(given), S_OK);
    EXPECT_EQ(QORCheckLog::Count(), 0);
    EXPECT_EQ(panel->GetCustomStyleFile(), "QORTestResourcePanel.sypstyle");
    EXPECT_EQ(panel->GetTemplateName(), "Main") << "the sheet's template, the control naming none";
    ASSERT_TRUE(Label(panel.Get()) && Button(panel.Get()));
    EXPECT_EQ(Label(panel.Get())->GetText(), "Step size");
    EXPECT_EQ(Button(panel.Get())->GetLabel(), "Apply now") << "the class's own text over its base's";
    EXPECT_EQ(Button(panel.Get())->GetIcon(), "I_Apply") << "what only the base gives";
  }
}

TEST_F(QORSYPLoadResourcesTest, AControlWithASheetOfItsOwnKeepsItAndTakesItsLabels) {
  // "Own" stands second and only it has a StepLabel, so falling back to the first template would
  // leave the label missing.
  Write("styles/QORTestOwnSheet.sypstyle",
        "<Style><Template Name=\"Other\"/><Template Name=\"Own\">"
        "<Element Class=\"QORVidCtlLabel\" Name=\"StepLabel\"/></Template></Style>");
  // With the class's own sheet gone, any attempt to load it would show up as a report.
  fs::remove(root / "resources/styles/QORTestResourcePanel.sypstyle");
  QORSmartPtr<QORTestResourcePanelCtl> panel = NewPanel();
  ASSERT_EQ(panel->SetCustomStyle("QORTestOwnSheet.sypstyle", "Own", ""), S_OK);
  EXPECT_EQ(QORSYP::LoadResources(panel.Get()), S_OK) << "no sheet wanted, none missing";
  // The catalogues also have entries for ApplyButton, which this sheet lacks; an entry for an
  // absent element is not an error.
  EXPECT_EQ(QORCheckLog::Count(), 0);
  EXPECT_EQ(panel->GetCustomStyleFile(), "QORTestOwnSheet.sypstyle");
  ASSERT_TRUE(Label(panel.Get()));
  EXPECT_EQ(Label(panel.Get())->GetText(), "Step size");
}

TEST_F(QORSYPLoadResourcesTest, WhatIsMissingIsReportedOnceAndTheRestLoads) {
  // One missing kind gives S_FALSE and the other still loads; both missing gives E_FAIL. An empty
  // label means that the template was built but no text came for it, whereas null means that no
  // template was built. In the last row all files are in place, and the name alone makes both
  // count as not found.
  const struct {
    const char* name;
    const char* resourceName;
    bool removeSheet, removeCatalogue;
    HRESULT expected;
    int sheetReports, catalogueReports;
    const char* label;  // null: no template
  } rows[] = {
      {"everything there", "QORTestResourcePanel", false, false, S_OK, 0, 0, "Step size"},
      {"no sheet", "QORTestResourcePanel", true, false, S_FALSE, 1, 0, nullptr},
      {"no catalogue", "QORTestResourcePanel", false, true, S_FALSE, 0, 1, ""},
      {"neither", "QORTestResourcePanel", true, true, E_FAIL, 1, 1, nullptr},
      {"a name that leaves the resources", "../resources/styles/QORTestResourcePanel", false, false, E_FAIL, 1, 1,
       nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Puts back what the previous row removed, so the rows do not depend on their order.
    WriteInstallation();
    QORCheckLog::Clear();
    if (row.removeSheet) fs::remove(root / "resources/styles/QORTestResourcePanel.sypstyle");
    if (row.removeCatalogue) fs::remove(root / "resources/msgcatalog/QORTestResourcePanel.QORMsg");
    // A plain control rather than the panel class, so the row's name is its level 0 name and the
    // base catalogue plays no part.
    auto control = QORSmartPtr<QORVidCtl>::Adopt(new QORVidCtl());
    control->SetResourceFilename(row.resourceName);
    EXPECT_EQ(QORSYP::LoadResources(control.Get()), row.expected);
    EXPECT_EQ(QORCheckLog::Count(QORSYP::kStyleSheetNotFound), row.sheetReports);
    EXPECT_EQ(QORCheckLog::Count(QORSYP::kCatalogueNotFound), row.catalogueReports);
    // The sum leaves no room for a report of any other kind.
    EXPECT_EQ(QORCheckLog::Count(), row.sheetReports + row.catalogueReports);
    if (row.sheetReports) {
      // The report names the sheet with the ending .QORSYPStyle, although the sheet written by the
      // fixture ends in .sypstyle and is found as well.
      EXPECT_NE(OnlyDetail(QORSYP::kStyleSheetNotFound).find(std::string(row.resourceName) + ".QORSYPStyle"),
                std::string::npos);
    }
    if (row.catalogueReports) {
      EXPECT_NE(OnlyDetail(QORSYP::kCatalogueNotFound).find(std::string(row.resourceName) + ".QORMsg"),
                std::string::npos);
    }
    if (row.label) {
      ASSERT_TRUE(Label(control.Get()));
      EXPECT_EQ(Label(control.Get())->GetText(), row.label);
    } else {
      EXPECT_EQ(control->GetTemplateData(), nullptr);
    }
  }
}

TEST_F(QORSYPLoadResourcesTest, LabelsNamingWhatAnElementLacksAreReportedTogetherAndTheOthersApplied) {
  // Replaces the panel's catalogue by one without ApplyButton.Label, so the base's "Apply" comes
  // through. A button does have a check state, yet a catalogue may not set it.
  Write("msgcatalog/QORTestResourcePanel.QORMsg",
        "StepLabel.Colour = red\n"
        "ApplyButton.CheckState = checked\n"
        "StepLabel.Text = Step size\n");
  QORSmartPtr<QORTestResourcePanelCtl> panel = NewPanel();
  EXPECT_EQ(QORSYP::LoadResources(panel.Get()), S_FALSE);
  // Two refused entries share a single report, whose detail lists both.
  EXPECT_EQ(QORCheckLog::Count(), 1);
  const std::string detail = OnlyDetail(QORSYP::kLabelRefused);
  EXPECT_NE(detail.find("StepLabel.Colour"), std::string::npos) << detail;
  EXPECT_NE(detail.find("ApplyButton.CheckState"), std::string::npos) << detail;
  ASSERT_TRUE(Label(panel.Get()) && Button(panel.Get()));
  EXPECT_EQ(Label(panel.Get())->GetText(), "Step size");
  EXPECT_EQ(Button(panel.Get())->GetLabel(), "Apply") << "the base's text, the class's entry being refused";
  EXPECT_EQ(Button(panel.Get())->GetCheckState(), 0);
}

TEST_F(QORSYPLoadResourcesTest, WhatNamesNoResourcesLoadsNothing) {
  EXPECT_EQ(QORSYP::LoadResources(nullptr), E_INVALIDARG);
  EXPECT_EQ(QORCheckLog::Count(), 0) << "an absent widget has nothing to load";

  auto nameless = QORSmartPtr<QORVidCtl>::Adopt(new QORVidCtl());
  // Differs from the boxed number below: a widget with an empty name has nothing to load and stays
  // silent, while an object that cannot name resources at all is an error and is reported.
  EXPECT_EQ(QORSYP::LoadResources(nameless.Get()), S_FALSE);
  EXPECT_EQ(QORCheckLog::Count(), 0) << "a widget naming no resources misses none";
  EXPECT_EQ(nameless->GetTemplateData(), nullptr);

  // Adopt takes over the reference that Box returns, so the number is released with the variable.
  const QORBaseUnknown_var number = QORBaseUnknown_var::Adopt(QORBoxingOf<double>::Box(2.0));
  EXPECT_EQ(QORSYP::LoadResources(number.Get()), E_FAIL);
  EXPECT_EQ(QORCheckLog::Count(QORSYP::kNoResources), 1);
  EXPECT_EQ(QORCheckLog::Count(), 1);
}
