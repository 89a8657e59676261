// Controls built from their style templates: the widget tree, named children, handlers, bindings and re-templating.
#include "QORCheck.h"
#include "QORFillDictionary.h"
#include "QORGetEnv.h"
#include "QORISYPIntrospectable.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventSlot.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSYPStyle.h"
#include "QORVidColor.h"
#include "QORVidCtl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A widget of the templates: a routed event, a label and a colour.
class QORTestButton : public QORVidWidget {
  QOR_DECLARE_CLASS(QORTestButton)

 public:
  // Each call goes through the one static slot, built on the first call, so the code that adds a
  // handler and the code that dispatches name the same event. Its routing bubbles, from the button
  // up through its fathers.
  static QORSYPEvent* Pressed() {
    static QORSYPEventSlot slot;
    return slot.Get(GetEventFactory(), "Pressed", QORSYPRoutingBubble, QORSYPEventArgs::MetaObject(), MetaObject(),
                    __FILE__, __LINE__);
  }
  const QORUnicodeString& GetLabel() const { return _label; }
  // An equal label returns early, so nothing is announced for it. The field is stored before the
  // announcement, so a listener that reads the label back gets the new one.
  void SetLabel(const QORUnicodeString& label) {
    if (label == _label) return;
    _label = label;
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Label");
  }
  QORVidRGBA GetColor() const { return _color; }
  // A plain store with no announcement; the tests read the colour back directly.
  void SetColor(const QORVidRGBA& color) { _color = color; }

 private:
  QORUnicodeString _label{""};
  QORVidRGBA _color;
};
QOR_IMPLEMENT_CLASS(QORTestButton, QORVidWidget, "QORWidgets2DTests")

// A control that sets its style from its constructor, as the library's controls do.
class QORTestPanelCtl : public QORVidCtl {
  QOR_DECLARE_CLASS(QORTestPanelCtl)

 public:
  QORTestPanelCtl() = default;
  // The template is built inside this constructor. The base is complete by then and the member
  // initialisers have run, so TemplateDataUpdated reaches the override below and counts up from a
  // set zero.
  QORTestPanelCtl(QORCommand* father, const QORString& name) : QORVidCtl(father, name) {
    SetCustomStyle("QORTestWidgets.sypstyle", "Default", "");
  }

  QORString GetResourceFilename(int level) const override {
    // Levels of 0 and below answer this class's own name, and each higher level asks the base with
    // one less. Level 1 is thus the base's level 0, and level 2 its level 1.
    return level > 0 ? QORVidCtl::GetResourceFilename(level - 1) : QORString("QORTestPanelCtl");
  }
  // Runs after a template's content is in place, once for each template applied. The Try form is
  // used because a template without an OkButton is allowed: okInHook then becomes null and nothing
  // is reported.
  void TemplateDataUpdated() override {
    ++updates;
    okInHook = QORSysDynamicCast<QORTestButton>(TryRetrieveSypNamedObject("OkButton"));
  }
  // Serves both as the handler the template names and as one a test adds by code. The sender is
  // kept as a plain pointer, for comparison only.
  void OnOk(QORBaseUnknown* sender, QORSYPEventArgs*) {
    ++oks;
    lastSender = sender;
  }

  const QORUnicodeString& GetTitle() const { return _title; }
  // The template binds the button's label to this property, so the announcement is what carries a
  // new title to the button.
  void SetTitle(const QORUnicodeString& title) {
    if (title == _title) return;
    _title = title;
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Title");
  }

  int updates = 0;
  int oks = 0;
  QORTestButton* okInHook = nullptr;
  QORBaseUnknown* lastSender = nullptr;

 private:
  QORUnicodeString _title{""};
};
QOR_IMPLEMENT_CLASS(QORTestPanelCtl, QORVidCtl, "QORWidgets2DTests")

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORTestButton)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QORTestButton, Color, QORVidRGBA)
QOR_SYP_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QORTestButton, Label)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR_SYP_EVENT(QORTestButton, Pressed)
QOR_SYP_EVENTS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORTestButton), "QORVidWidget")

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORTestPanelCtl)
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QORTestPanelCtl, Title)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QORTestPanelCtl, OnOk, QORSYPEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORTestPanelCtl), "QORVidCtl")

// A control that names its template before its sheet, from its constructor, with no builder of
// its own: it is seen through the control's meta-class.
class QORTestOrderCtl : public QORVidCtl {
  QOR_DECLARE_CLASS(QORTestOrderCtl)

 public:
  QORTestOrderCtl() {
    // No sheet is known yet, so this call only stores the name. The next one brings the file and
    // builds the content.
    SetTemplateName("Other");
    SetCustomStyle("QORTestWidgets.sypstyle", "Other", "");
  }
};
QOR_IMPLEMENT_CLASS(QORTestOrderCtl, QORVidCtl, "QORWidgets2DTests")

namespace {

// Makes the test widgets known by name, points the install path at the test's own styles and
// quiets the check log. These settings are process-wide, so TearDown puts the path and the quiet
// flag back for the tests that follow.
class QORVidCtlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered before a test builds a control, because the templates create these widgets by
    // class name through their meta-classes.
    QORFillDictionary::Register("QORTestButtonSYPMetaClassBuilder", &fctCreateQORTestButtonSYPMetaClassBuilder);
    QORFillDictionary::Register("QORTestPanelCtlSYPMetaClassBuilder", &fctCreateQORTestPanelCtlSYPMetaClassBuilder);
    const char* previous = QORGetEnvValue("QORInstallPath");
    // Kept apart from the value so that a variable that was not set can be told from one set to an
    // empty text. The value is copied into a string because the pointer may not outlast the change
    // below.
    _hadInstall = previous != nullptr;
    if (previous) _previousInstall = previous;
    const std::string install = (std::filesystem::path(QOR_WIDGETS2D_TEST_DIR) / "styles").string();
    QORSetEnv("QORInstallPath", install.c_str());
    _quiet = QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
  }
  void TearDown() override {
    // Several tests here cause reports on purpose and count them themselves, so the log is emptied
    // without being checked.
    QORCheckLog::Clear();
    QORCheckLog::SetQuiet(_quiet);
    QORSetEnv("QORInstallPath", _hadInstall ? _previousInstall.c_str() : nullptr);
  }
  static QORSmartPtr<QORTestPanelCtl> NewPanel() {
    return QORSmartPtr<QORTestPanelCtl>::Adopt(new QORTestPanelCtl(nullptr, "Panel"));
  }

  bool _quiet = false;
  bool _hadInstall = false;
  std::string _previousInstall;
};

// Null both when the template has no object of that name and when the object is not a
// QORTestButton. Neither case adds to the check log, so the counts in the tests stay exact.
QORTestButton* Button(QORVidCtl* ctl, const char* name) {
  return QORSysDynamicCast<QORTestButton>(ctl->TryRetrieveSypNamedObject(name));
}

}  // namespace

TEST_F(QORVidCtlTest, TheCustomStyleBuildsTheWidgetTreeBeforeTheHook) {
  QORSmartPtr<QORTestPanelCtl> panel = NewPanel();
  EXPECT_EQ(QORCheckLog::Count(), 0);
  ASSERT_TRUE(panel->GetTemplateData());
  EXPECT_EQ(panel->GetTemplateName(), "Default");
  EXPECT_EQ(panel->GetCustomStyleFile(), "QORTestWidgets.sypstyle");
  // One update already, made during construction: naming the sheet and template together applies
  // the template once.
  EXPECT_EQ(panel->updates, 1);

  QORTestButton* ok = Button(panel.Get(), "OkButton");
  ASSERT_TRUE(ok);
  EXPECT_EQ(panel->okInHook, ok) << "named children are found from TemplateDataUpdated";

  // The widget tree follows the template: Body and Status in the panel, the button in Body.
  auto* body = QORSysDynamicCast<QORVidContainer>(panel->TryRetrieveSypNamedObject("Body"));
  auto* status = QORSysDynamicCast<QORVidWidget>(panel->TryRetrieveSypNamedObject("Status"));
  ASSERT_TRUE(body && status);
  ASSERT_EQ(panel->GetChildWidgetCount(), 2);
  EXPECT_EQ(panel->GetChildWidget(0), body);
  EXPECT_EQ(panel->GetChildWidget(1), status);
  ASSERT_EQ(body->GetChildWidgetCount(), 1);
  EXPECT_EQ(body->GetChildWidget(0), ok);
  EXPECT_EQ(ok->GetFatherWidget(), body);
  EXPECT_EQ(body->GetFatherWidget(), panel.Get());
  EXPECT_EQ(status->GetFatherWidget(), panel.Get());

  // Values from the template, the colour through the toolkit's converter.
  EXPECT_EQ(ok->GetVisibleFlag(), 0);
  EXPECT_EQ(status->GetVisibleFlag(), 1);
  EXPECT_EQ(ok->GetColor(), QORVidRGBA(10, 20, 30, 255));

  // Missing names: null, silently with Try, reported otherwise.
  EXPECT_EQ(panel->TryRetrieveSypNamedObject("Nothing"), nullptr);
  EXPECT_EQ(QORCheckLog::Count(), 0);
  EXPECT_EQ(panel->RetrieveSypNamedObject("Nothing"), nullptr);
  EXPECT_EQ(QORCheckLog::Count("Named object not found in the template"), 1);
  EXPECT_EQ(panel->RetrieveSypNamedObject("Body"), body);
}

TEST_F(QORVidCtlTest, TemplateEventsReachThePanelsHandlerAndBubbleThroughTheTree) {
  QORSmartPtr<QORTestPanelCtl> panel = NewPanel();
  QORTestButton* ok = Button(panel.Get(), "OkButton");
  ASSERT_TRUE(ok);
  // The one handler comes from the template; the test has added none yet.
  EXPECT_EQ(ok->GetHandlerCount(QORTestButton::Pressed()), 1);

  // The 1 returned is not the number of handlers run: the second dispatch below also gives 1
  // although two handlers run.
  EXPECT_EQ(ok->DispatchNewEvent(QORTestButton::Pressed()), 1);
  EXPECT_EQ(panel->oks, 1);
  EXPECT_EQ(panel->lastSender, ok);

  // A handler added on the panel sees the button's bubbling event after the button's own.
  QORSYPEventHandler* atPanel = QORSYPWRefMethEventHandler<QORTestPanelCtl, QORSYPEventArgs>::CreateHandler(
      panel.Get(), &QORTestPanelCtl::OnOk, __FILE__, __LINE__);
  ASSERT_TRUE(atPanel);
  // OnOk is now reached twice for each press, first at the button and then at the panel, so oks
  // goes from 1 to 3 with the next dispatch. The sender is the element whose handler is running,
  // which is how lastSender shows the order.
  EXPECT_EQ(panel->AddHandler(QORTestButton::Pressed(), atPanel, 0), 1);
  atPanel->Release();
  EXPECT_EQ(ok->DispatchNewEvent(QORTestButton::Pressed()), 1);
  EXPECT_EQ(panel->oks, 3);
  EXPECT_EQ(panel->lastSender, panel.Get()) << "the outermost stop runs last";
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORVidCtlTest, BoundTemplatePropertiesFollowThePanel) {
  QORSmartPtr<QORTestPanelCtl> panel = NewPanel();
  QORTestButton* ok = Button(panel.Get(), "OkButton");
  auto* status = QORSysDynamicCast<QORVidWidget>(panel->TryRetrieveSypNamedObject("Status"));
  ASSERT_TRUE(ok && status);
  panel->SetTitle("Apply");
  EXPECT_EQ(ok->GetLabel(), "Apply");
  // Switched off and on again, so a status that took the flag only once, when it was built, would
  // fail.
  panel->SetEnableFlag(0);
  EXPECT_EQ(status->GetEnableFlag(), 0);
  panel->SetEnableFlag(1);
  EXPECT_EQ(status->GetEnableFlag(), 1);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORVidCtlTest, ANewTemplateOrVariationReplacesTheOldContent) {
  QORSmartPtr<QORTestPanelCtl> panel = NewPanel();
  // A reference of the test's own, so the old button outlives the template it came from and can be
  // asked for its father afterwards.
  QORSmartPtr<QORTestButton> oldOk(Button(panel.Get(), "OkButton"));
  ASSERT_TRUE(oldOk);

  // Setting the name builds the new content at once, since the sheet is already known. The hook
  // runs a second time and finds no OkButton in this template.
  panel->SetTemplateName("Other");
  EXPECT_EQ(panel->updates, 2);
  EXPECT_EQ(panel->okInHook, nullptr);
  EXPECT_EQ(panel->TryRetrieveSypNamedObject("OkButton"), nullptr);
  QORTestButton* cancel = Button(panel.Get(), "CancelButton");
  ASSERT_TRUE(cancel);
  // One child where the first template gave two, so the old children were removed and not merely
  // joined by the new one.
  ASSERT_EQ(panel->GetChildWidgetCount(), 1);
  EXPECT_EQ(panel->GetChildWidget(0), cancel);
  // A colour channel out of range is refused and reported; the element keeps its default.
  EXPECT_EQ(QORCheckLog::Count(QORSYPStyle::kBadValue), 1);
  EXPECT_EQ(cancel->GetColor(), QORVidRGBA());

  // The old content left the tree: its container is gone and the button has no father left.
  EXPECT_EQ(oldOk->GetFather(), nullptr);
  oldOk = nullptr;

  // The same template again applies nothing; a variation does.
  EXPECT_EQ(panel->SetCustomStyle("QORTestWidgets.sypstyle", "Other", ""), S_FALSE);
  EXPECT_EQ(panel->updates, 2);
  // The variation changes values within the same named content: Status is now hidden where plain
  // Default shows it, and the button's colour is 1, 2, 3, 4 in place of 10, 20, 30, 255.
  EXPECT_EQ(panel->SetCustomStyle("QORTestWidgets.sypstyle", "Default", "Compact"), S_OK);
  EXPECT_EQ(panel->updates, 3);
  EXPECT_EQ(panel->GetCustomStyleVariation(), "Compact");
  auto* status = QORSysDynamicCast<QORVidWidget>(panel->TryRetrieveSypNamedObject("Status"));
  ASSERT_TRUE(status);
  EXPECT_EQ(status->GetVisibleFlag(), 0);
  EXPECT_EQ(Button(panel.Get(), "OkButton")->GetColor(), QORVidRGBA(1, 2, 3, 4));
}

TEST_F(QORVidCtlTest, AStyleThatCannotBeUsedLeavesTheControlAsItWas) {
  QORSmartPtr<QORTestPanelCtl> plain = QORSmartPtr<QORTestPanelCtl>::Adopt(new QORTestPanelCtl());
  EXPECT_EQ(plain->GetTemplateData(), nullptr) << "the default constructor sets no style";

  // Template name first, then the sheet (as some controls do): applied once both are known.
  plain->SetTemplateName("Default");
  EXPECT_EQ(plain->updates, 0);
  // The file fails to load, so nothing is built and the hook does not run, yet the template name
  // set earlier is kept for the next sheet.
  EXPECT_EQ(plain->SetCustomStyle("QORNoSuchStyle.sypstyle", "", ""), E_FAIL);
  EXPECT_EQ(QORCheckLog::Count(QORSYPStyle::kFileNotFound), 1);
  EXPECT_EQ(plain->GetTemplateData(), nullptr);
  EXPECT_EQ(plain->updates, 0);
  EXPECT_EQ(plain->TryRetrieveSypNamedObject("OkButton"), nullptr);

  // The empty template name leaves the one set before in force, so "Default" is built from this
  // sheet.
  EXPECT_EQ(plain->SetCustomStyle("QORTestWidgets.sypstyle", "", ""), S_OK);
  EXPECT_EQ(plain->GetTemplateName(), "Default");
  EXPECT_EQ(plain->updates, 1);
  ASSERT_TRUE(Button(plain.Get(), "OkButton"));

  // An unknown template: reported, the content built before stays.
  plain->SetTemplateName("Missing");
  EXPECT_EQ(QORCheckLog::Count(QORSYPStyle::kUnknownTemplate), 1);
  EXPECT_EQ(plain->updates, 1);
  EXPECT_TRUE(Button(plain.Get(), "OkButton"));
}

TEST_F(QORVidCtlTest, ControlsAreInstantiatedByNameAndAnswerTheirResourceFiles) {
  QORBaseUnknown_var made = QORBaseUnknown_var::Adopt(QORSYPMetaClass::InstantiateByName("QORVidCtl"));
  ASSERT_TRUE(QORSysDynamicCast<QORVidCtl>(made.Get()));
  QORSYPMetaClass* meta = QORSYPMetaClass::ForName("QORTestPanelCtl");
  ASSERT_TRUE(meta);
  EXPECT_TRUE(meta->IsAKindOf("QORVidCtl"));
  EXPECT_TRUE(meta->IsAKindOf("QORVidContainer"));
  EXPECT_TRUE(meta->IsAKindOf("QORVidWidget"));
  // VisibleFlag and TemplateName are not in the builder of QORTestPanelCtl, so finding them shows
  // that the lookup goes on to the base meta-classes.
  EXPECT_TRUE(meta->FindProperty("VisibleFlag"));
  EXPECT_TRUE(meta->FindProperty("TemplateName"));
  EXPECT_TRUE(meta->FindRoutedEventEntries());

  QORSmartPtr<QORTestPanelCtl> panel = NewPanel();
  // Sets the name the base class answers at its level 0, which the panel's override reaches as
  // level 1. At level 2 the base is asked for its level 1 and has nothing more to give, hence the
  // empty name.
  panel->SetResourceFilename("QORVidBase");
  const struct {
    int level;
    const char* name;
  } rows[] = {{-1, "QORTestPanelCtl"}, {0, "QORTestPanelCtl"}, {1, "QORVidBase"}, {2, ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.level);
    EXPECT_EQ(panel->GetResourceFilename(row.level), row.name);
  }

  // The template name is a property: set by name, it re-templates the control.
  QORISYPIntrospectable_var intro(panel.Get());
  ASSERT_TRUE(intro);
  // Properties set by name take their value boxed as an object. Adopt takes over the new box's
  // reference, so it is freed at the end of the test.
  QORBaseUnknown_var other = QORBaseUnknown_var::Adopt(QORBoxingOfQORUnicodeString::Box("Other"));
  EXPECT_EQ(intro->SetProperty("TemplateName", other.Get()), S_OK);
  EXPECT_TRUE(panel->TryRetrieveSypNamedObject("CancelButton"));
}

TEST_F(QORVidCtlTest, AConstructorMayNameItsTemplateBeforeItsSheet) {
  QORSmartPtr<QORTestOrderCtl> ctl = QORSmartPtr<QORTestOrderCtl>::Adopt(new QORTestOrderCtl());
  EXPECT_TRUE(QORSysDynamicCast<QORTestButton>(ctl->TryRetrieveSypNamedObject("CancelButton")));
  EXPECT_EQ(ctl->GetTemplateName(), "Other");
  // Only the colour the template gives out of range is reported.
  EXPECT_EQ(QORCheckLog::Count(), 1);
  EXPECT_EQ(QORCheckLog::Count(QORSYPStyle::kBadValue), 1);
}
