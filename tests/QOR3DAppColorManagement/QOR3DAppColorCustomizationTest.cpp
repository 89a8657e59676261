// The colour customisation command and panel: opening and closing, one row per colour role with its label, editing a colour through its row, and the template combo's load and save.
#include "QOR3DAppColorFactory.h"
#include "QOR3DAppColorRoleRegistry.h"
#include "QOR3DAppColorSettings.h"
#include "QOR3DAppColorTestSupport.h"
#include "QORBoxingOf.h"
#include "QORCommandHeader.h"
#include "QORFillDictionary.h"
#include "QORISYPIntrospectable.h"
#include "QORMsgCatalog.h"
#include "QORSYPMetaClass.h"
#include "QORSYPStyle.h"
#include "QORVidCtlAbstractItemsView.h"
#include "QORVidCtlButton.h"
#include "QORVidCtlLabel.h"
#include "QORVidCtlSimpleCombo.h"
#include "QORVidCtlSpinBox.h"
#include "QORVidFraPanel.h"
#include "QORVidMdlStandardList.h"
#include "QORWeakRef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {
typedef QOR3DAppColorFactory F;
typedef QOR3DAppColorRoleRegistry R;

// Finding the panel by this window name is how the helpers below reach everything inside it.
const char* const kPanelName = "QOR3DAppColorCustomizationPanel";

// A boxed property of an introspectable object, as a template reads it.
int IntProperty(QORBaseUnknown* object, const char* name) {
  QORBaseUnknown* value = nullptr;
  // Stays -1 when the property cannot be read, a value no colour channel can have, so a failed
  // read shows up in the comparison instead of passing as 0.
  int v = -1;
  if (QORISYPIntrospectable_var(object)->GetProperty(name, value) == S_OK && value) {
    QORBoxingOfint::Unbox(value, v);
    // GetProperty hands the caller a reference to the box, which has to be released once the value
    // has been copied out.
    value->Release();
  }
  return v;
}
std::string StringProperty(QORBaseUnknown* object, const char* name) {
  QORBaseUnknown* value = nullptr;
  // The marker tells an unreadable property apart from one that really holds an empty string.
  QORUnicodeString v("<unread>");
  if (QORISYPIntrospectable_var(object)->GetProperty(name, value) == S_OK && value) {
    QORBoxingOfQORUnicodeString::Unbox(value, v);
    value->Release();
  }
  return v.str();
}
HRESULT SetIntProperty(QORBaseUnknown* object, const char* name, int v) {
  // Box returns a new reference. Adopt takes it over without adding another, so the box is
  // released when this function returns, whatever SetProperty answers.
  QORBaseUnknown_var box = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(v));
  return QORISYPIntrospectable_var(object)->SetProperty(name, box.Get());
}
// Calls a handler method of object by name, as an event bound to it in a template would.
void RaiseHandler(QORBaseUnknown* object, const char* handler) {
  QORSYPEventHandler* h = QORISYPIntrospectable_var(object)->CreateEventHandler(handler);
  // A failed assertion leaves only this helper, and the calling test goes on. Stopping here keeps
  // the null handler from being used.
  ASSERT_TRUE(h) << handler;
  // The button's click event merely supplies arguments to pass; object itself is the sender. Both
  // the handler and the arguments are owned here and released after the call.
  QORSYPEventArgs* args = new QORSYPEventArgs(QORVidCtlButton::Click());
  h->HandleEvent(object, args);
  args->Release();
  h->Release();
}
// Counts the announcements of some properties of an object.
struct QORAnnouncements {
  QORAnnouncements(QORBaseUnknown* object, std::vector<const char*> properties) {
    QORISYPIntrospectable_var intro(object);
    for (const char* p : properties)
      intro->AddPropertyListener(
          p, [this](QORISYPIntrospectable*, const QORUnicodeString& name, int) { names.push_back(name.str()); });
  }
  std::vector<std::string> names;
};

// Runs the real command through its header and then reaches the panel, widget, combo, buttons and
// rows by name. The helpers look everything up afresh on each call, because a run or a new
// template replaces these objects.
class QOR3DAppColorCustomizationTest : public QOR3DAppColorTest {
 protected:
  void SetUp() override {
    // The base comes first because it provides the session used on the next line. The library must
    // be loaded before the header can start a command that lives in it.
    QOR3DAppColorTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(session->LoadLibrary("QOR3DAppImmersiveDialog")));
    header = QORSmartPtr<QORCommandHeader>::Adopt(
        new QORCommandHeader(QORString("ColorCustomization"), QORString("QOR3DAppColorCustomizationCommand")));
  }
  void TearDown() override {
    // Destruction is only requested here and happens when the transaction ends. Without the
    // EndTransaction inside the loop, GetWindow(0) would keep returning the same window and the
    // loop would not finish.
    while (QORVidFraWindow* w = QORVidFraWindow::GetWindow(0)) {
      w->RequestDelayedDestruction();
      session->EndTransaction();
    }
    header.Reset();
    session->EndTransaction();
    // The base goes last, since the steps above still need the session.
    QOR3DAppColorTest::TearDown();
  }

  // One run of the command, as its header starts it, and the end of that transaction.
  void Run() {
    ASSERT_EQ(header->StartCommand(), S_OK);
    // Ending the transaction carries out the destructions requested during the run, so a panel
    // closed by the command is really gone when Run returns.
    session->EndTransaction();
  }
  // The library's own roles, as its components load them.
  static void LoadLibraryRoles() { ASSERT_TRUE(R::LoadRepositoryMetadata("QOR3DAppColors") >= 0); }

  // Null when no panel is open, which is how the tests tell an opening run from a closing one.
  static QORVidFraPanel* Panel() { return QORSysDynamicCast<QORVidFraPanel>(QORVidFraWindow::FindWindow(kPanelName)); }
  static QORVidCtl* Widget() {
    QORVidFraPanel* panel = Panel();
    return panel ? QORSysDynamicCast<QORVidCtl>(panel->GetApplicativeWidget()) : nullptr;
  }
  static QORVidCtlSimpleCombo* Combo() {
    // Needs an open panel, since the widget is used without a check. The result is null when the
    // template has no element of that name or one of another class. It must be fetched again after
    // a template update, which makes a new combo.
    return QORSysDynamicCast<QORVidCtlSimpleCombo>(Widget()->TryRetrieveSypNamedObject("SelectedTemplate"));
  }
  static QORVidCtlButton* Button(const char* name) {
    return QORSysDynamicCast<QORVidCtlButton>(Widget()->TryRetrieveSypNamedObject(name));
  }
  static QORVidCtlAbstractItemsView* List() {
    return QORSysDynamicCast<QORVidCtlAbstractItemsView>(Widget()->TryRetrieveSypNamedObject("ColorList"));
  }
  // The widget's ListModel, read as the template reads it.
  static QORSmartPtr<QORVidMdlStandardList> Model(QORBaseUnknown* widget) {
    QORBaseUnknown* value = nullptr;
    if (QORISYPIntrospectable_var(widget)->GetProperty("ListModel", value) != S_OK) return nullptr;
    // The smart pointer takes its own reference before the one from GetProperty is released; the
    // other way round, the list could be destroyed in between. An object of another class gives an
    // empty result, and its reference is still released.
    QORSmartPtr<QORVidMdlStandardList> model(QORSysDynamicCast<QORVidMdlStandardList>(value));
    if (value) value->Release();
    return model;
  }
  // The row of the list whose label is label, -1 when none.
  static int RowOf(const char* label) {
    QORSmartPtr<QORVidMdlStandardList> model = Model(Widget());
    // A missing model gives no rows and so -1. Rows are matched by the label shown to the user,
    // and the first match wins.
    for (int r = 0; model && r < model->GetRowCount(); ++r)
      if (StringProperty(model->GetItem(r), "LabelText") == label) return r;
    return -1;
  }
  static std::vector<unsigned> Channels(QORBaseUnknown* row) {
    // An unreadable channel arrives as -1 and becomes the largest unsigned value, so it can never
    // equal a real channel of 0 to 255.
    return {unsigned(IntProperty(row, "IntColorR")), unsigned(IntProperty(row, "IntColorG")),
            unsigned(IntProperty(row, "IntColorB"))};
  }
  // Alpha is left out, because a row shows only red, green and blue; this makes a colour
  // comparable with a row and with a stored attribute.
  static std::vector<unsigned> Channels(const QORVidRGBA& c) { return {c.GetRed(), c.GetGreen(), c.GetBlue()}; }
  static std::vector<std::string> Lines(QORVidCtlSimpleCombo* combo) {
    std::vector<std::string> lines;
    for (int i = 0; i < combo->GetLineCount(); ++i) {
      QORUnicodeString text, image;
      combo->GetLine(i, text, image);
      lines.push_back(text.str());
    }
    return lines;
  }
  QORSmartPtr<QORCommandHeader> header;

 public:
  // The file of a custom template, which the steps of a table remove.
  std::filesystem::path TemplateFile(const std::string& name) const {
    // Public because the step functions of the save test call it through a pointer to this class.
    // The tests are derived classes, and a protected member could not be reached that way from
    // them.
    return user / ("QOR3DAppColors_" + name + ".QORPreferences");
  }
};

}  // namespace

TEST_F(QOR3DAppColorCustomizationTest, TheLibraryRegistersTheCommandTheBuildersAndTheRowsIntrospection) {
  // These names are looked up as strings at run time, so a missing registration would surface only
  // when the command or a template asks for the class.
  for (const char* name : {"QOR3DAppColorCustomizationCommand", "QOR3DAppColorCustomizationWidgetSYPMetaClassBuilder",
                           "QOR3DAppColorCustomizationPropertiesHandlerSYPMetaClassBuilder"}) {
    EXPECT_TRUE(QORObjectDictionary::IsRegistered(name)) << name;
  }
  // This registration is an interface implementation, so the library's dictionary rows are
  // searched for both its kind and its name, and the interface it provides is compared as well.
  bool rowIntrospection = false;
  for (const QORDictionaryRow& row : QORObjectDictionary::Rows("QOR3DAppImmersiveDialog"))
    if (row.kind == QORDictionaryKind::InterfaceImplementation &&
        row.name == "QOR3DAppColorCustomizationPropertiesHandlerSYPIntro")
      rowIntrospection = std::string(row.interfaceMeta->GetClassName()) == "QORISYPIntrospectable";
  EXPECT_TRUE(rowIntrospection);

  QORSYPMetaClass* widget = QORSYPMetaClass::ForName("QOR3DAppColorCustomizationWidget");
  ASSERT_TRUE(widget);
  EXPECT_STREQ(widget->GetBaseClassName(), "QORVidCtl");
  ASSERT_TRUE(widget->FindProperty("ListModel"));
  EXPECT_STREQ(widget->FindProperty("ListModel")->GetTypeName(), "QORVidMdlStandardList");
  EXPECT_TRUE(widget->FindEventHandler("OnLoadTemplate") && widget->FindEventHandler("OnSaveTemplate"));
  EXPECT_EQ(widget->GetEventCount(), 0);

  QORSYPMetaClass* row = QORSYPMetaClass::ForName("QOR3DAppColorCustomizationPropertiesHandler");
  ASSERT_TRUE(row);
  EXPECT_STREQ(row->GetBaseClassName(), "");
  // Count and order are both fixed: the loop below compares the properties by index, so adding or
  // reordering one must be reflected here.
  ASSERT_EQ(row->GetPropertyCount(), 4);
  const char* const properties[] = {"IntColorR", "IntColorG", "IntColorB", "LabelText"};
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(row->GetProperty(i)->GetName(), properties[i]);
  EXPECT_TRUE(row->FindEventHandler("OnChangeColor"));
  // A row needs a colour role to stand for, and creation by name could not supply one.
  EXPECT_EQ(QORSYPMetaClass::InstantiateByName("QOR3DAppColorCustomizationPropertiesHandler"), nullptr)
      << "rows are made by the widget only";
}

// The command acts as a toggle: each run either opens the panel or closes the one that is open.
// The four runs go through the cycle twice, so that a second opening is tested as well as the
// first.
TEST_F(QOR3DAppColorCustomizationTest, EachRunOpensThePanelOrClosesTheOpenOne) {
  const struct {
    const char* name;
    bool open;
  } runs[] = {{"first run", true}, {"second run", false}, {"third run", true}, {"fourth run", false}};
  // A weak reference, so that watching the panel does not keep it alive. It is empty on the first
  // pass, and on later ones it must have become empty by the time the next run has ended.
  QORSysWeakRef<QORBaseUnknown> previous;
  for (const auto& run : runs) {
    SCOPED_TRACE(run.name);
    Run();
    EXPECT_EQ(header->GetCmdState(), 0) << "the command is done when its constructor returns";
    EXPECT_EQ(header->GetRunningCommand(), nullptr);
    QORVidFraPanel* panel = Panel();
    ASSERT_EQ(panel != nullptr, run.open);
    EXPECT_EQ(QORVidFraWindow::GetWindowCount(), run.open ? 1 : 0);
    EXPECT_TRUE(previous.IsNull()) << "the panel of the run before is gone";
    // After a closing run there is nothing more to inspect, and previous still refers to the panel
    // of the run before.
    if (!panel) continue;
    // Kept for the next pass, where the closing run must leave it empty.
    previous = panel->GetComponentWeakRef();
    EXPECT_EQ(panel->GetVisibleFlag(), 1);
    EXPECT_EQ(panel->GetTitle(), "Color Customization");
    EXPECT_EQ(panel->GetStyle(), 2);
    EXPECT_EQ(panel->GetStyle2(), 0);
    EXPECT_EQ(panel->GetAutoCloseFlag(), 1);
    EXPECT_EQ(panel->GetCompactFlag(), 0);
    EXPECT_EQ(panel->GetVerticallyCompactFlag(), 0);
    EXPECT_EQ(panel->GetResizableFlag(), 1);
    QORVidCtl* widget = Widget();
    ASSERT_TRUE(widget);
    EXPECT_STREQ(widget->IsA(), "QOR3DAppColorCustomizationWidget");
    EXPECT_EQ(widget->GetName(), "QOR3DAppColorCustomizationWidget");
    EXPECT_EQ(widget->GetFather(), panel);
    EXPECT_EQ(widget->GetResourceFilename(0), "QOR3DAppColorCustomizationWidget");
    // Level 0 is the widget's own resource name and level 1 that of its base class, which answers
    // with an empty name.
    EXPECT_EQ(widget->GetResourceFilename(1), "") << "the base's answer one level up";
    EXPECT_EQ(widget->GetCustomStyleFile(), "QOR3DAppColorCustomizationWidget.sypstyle");
    EXPECT_EQ(widget->GetTemplateName(), "Default");
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorCustomizationTest, APanelTheUserClosedIsGoneForTheNextRun) {
  const struct {
    const char* name;
    bool endTransactionFirst;
  } rows[] = {{"closed in an earlier transaction", true}, {"closed in this transaction", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Run();
    QORSysWeakRef<QORBaseUnknown> closed = Panel()->GetComponentWeakRef();
    Panel()->Close();
    // In the second case the closed panel still awaits destruction when the command starts. The
    // command must not take it for an open panel and merely close it again: one run has to give a
    // new panel.
    if (row.endTransactionFirst) {
      session->EndTransaction();
      EXPECT_TRUE(closed.IsNull());
    }
    Run();
    EXPECT_TRUE(closed.IsNull());
    ASSERT_EQ(QORVidFraWindow::GetWindowCount(), 1) << "a new panel opened at once";
    // Closes the new panel so that the next row starts with no window, and shows that the toggle
    // still works after the user has closed a panel by hand.
    Run();
    EXPECT_EQ(QORVidFraWindow::GetWindowCount(), 0);
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorCustomizationTest, TheListShowsEveryLibraryRoleWithItsTitleAndColour) {
  // The rows are made from the roles loaded at that moment, so this must come before Run.
  LoadLibraryRoles();
  Run();
  ASSERT_TRUE(Widget());
  QORSmartPtr<QORVidMdlStandardList> model = Model(Widget());
  ASSERT_TRUE(model);
  ASSERT_EQ(model->GetRowCount(), F::RoleCount);
  QORVidCtlAbstractItemsView* list = List();
  ASSERT_TRUE(list);
  // The view must be bound to the very model the widget publishes, not to a copy, or later changes
  // to the rows would not reach the screen.
  EXPECT_EQ(list->GetModel(), model.Get());
  ASSERT_EQ(list->GetRowCount(), F::RoleCount);

  QOR3DAppColorSettings settings;
  int r = 0;
  // Walks the registry's roles in step with the rows, so the test fixes the order of the rows as
  // well as their content.
  for (auto role = R::GetRoles().first; role != R::GetRoles().second; ++role, ++r) {
    SCOPED_TRACE(role->GetAttributeName().str());
    QORBaseUnknown* row = model->GetItem(r);
    // Every role of the shipped repository has its title in the shipped catalogue.
    const QORUnicodeString title = QORMsgCatalog::BuildMessage("QOR3DAppColors", role->GetAttributeName() + ".Title");
    EXPECT_FALSE(title.IsEmpty());
    // A row falls back to the attribute name when it finds no title. A title equal to that name
    // would hide a missing catalogue entry, so the two must differ.
    EXPECT_NE(title, role->GetAttributeName().str().c_str());
    EXPECT_EQ(StringProperty(row, "LabelText"), title.str());
    EXPECT_EQ(Channels(row), Channels(settings.GetColor(*role)));
    // The row template shows the same.
    auto* label = QORSysDynamicCast<QORVidCtlLabel>(list->FindRowElement(r, "Label"));
    auto* green = QORSysDynamicCast<QORVidCtlSpinBox>(list->FindRowElement(r, "Green"));
    ASSERT_TRUE(label && green);
    EXPECT_EQ(label->GetText(), title);
    EXPECT_EQ(green->GetValue(), settings.GetColor(*role).GetGreen());
  }
  // A literal text for one row, because the loop takes its expectations from the same catalogue
  // and registry the widget uses and could not notice if both were wrong together.
  EXPECT_EQ(StringProperty(model->GetItem(0), "LabelText"), "Condition satisfied");
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorCustomizationTest, RowsAreGroupedByRepositoryNameAndLabelledFromTheirCatalogueOrTheirAttribute) {
  UseInstallation();
  // Three repositories, loaded in another order than their names'.
  WriteColorMetadata("QORTestColorsC", {"Sky", "Sea"});
  WriteColorMetadata("QORTestColorsA", {"Titled", "Untitled"});
  WriteColorMetadata("QORTestColorsB", {"Grass"});
  // The flag is 1 here, so titles are looked up: "Titled" gets "A title", while "Untitled" has no
  // entry in the catalogue and keeps its attribute name.
  WriteAdminSettings("QORTestColorsA",
                     IntAttr("ResourcesFileExists", 1) + ColorAttr("Titled", 1, 2, 3) + ColorAttr("Untitled", 4, 5, 6));
  // A catalogue without the resources flag, and a flag that is not 1, give attribute names.
  WriteAdminSettings("QORTestColorsB", ColorAttr("Grass", 7, 8, 9));
  WriteAdminSettings("QORTestColorsC",
                     IntAttr("ResourcesFileExists", 2) + ColorAttr("Sky", 10, 11, 12) + ColorAttr("Sea", 13, 14, 15));
  // All three repositories get the same catalogue, with titles for Grass and Sky too. Only the
  // flag can then explain why those two rows still show their attribute names.
  for (const char* repository : {"QORTestColorsA", "QORTestColorsB", "QORTestColorsC"})
    WriteText(Installation() / "resources" / "msgcatalog" / (std::string(repository) + ".QORMsg"),
              "Titled.Title = A title\nGrass.Title = Lawn\nSky.Title = Heaven\n");
  // The last repository has no metadata; its result is ignored, and it must add no row.
  for (const char* repository : {"QORTestColorsC", "QORTestColorsA", "QORTestColorsB", "QORTestColorsEmpty"})
    R::LoadRepositoryMetadata(repository);

  Run();
  QORSmartPtr<QORVidMdlStandardList> model = Model(Widget());
  ASSERT_TRUE(model);
  const struct {
    const char* label;
    std::vector<unsigned> rgb;
  } expected[] = {
      {"A title", {1, 2, 3}}, {"Untitled", {4, 5, 6}}, {"Grass", {7, 8, 9}},
      {"Sky", {10, 11, 12}},  {"Sea", {13, 14, 15}},
  };
  // The library's own roles are not loaded in this test, so the five rows below are all there may
  // be.
  ASSERT_EQ(model->GetRowCount(), int(std::size(expected)));
  for (int r = 0; r < model->GetRowCount(); ++r) {
    SCOPED_TRACE(expected[r].label);
    EXPECT_EQ(StringProperty(model->GetItem(r), "LabelText"), expected[r].label);
    EXPECT_EQ(Channels(model->GetItem(r)), expected[r].rgb);
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorCustomizationTest, EditingARowStoresItsColourAndEveryFollowerSeesIt) {
  LoadLibraryRoles();
  Run();
  const QOR3DAppColorRole& role = Role(F::ViewAligned);
  const int r = RowOf("Aligned with the view");
  ASSERT_GE(r, 0);
  // The temporary model reference ends with this statement. The row stays valid because the widget
  // holds the model and the model holds the row, so it may be used only while the panel is open.
  QORBaseUnknown* row = Model(Widget())->GetItem(r);
  auto* red = QORSysDynamicCast<QORVidCtlSpinBox>(List()->FindRowElement(r, "Red"));
  auto* blue = QORSysDynamicCast<QORVidCtlSpinBox>(List()->FindRowElement(r, "Blue"));
  ASSERT_TRUE(red && blue);

  // A second settings object, independent of the panel's. What it reads and hears shows that an
  // edit in a row goes through the shared store and not just into the widget.
  QOR3DAppColorSettings follower;
  std::vector<std::vector<int>> heard;
  follower.RegisterCallback([&](const std::vector<QOR3DAppColorRole>& roles) { heard.push_back(IdsOf(roles)); });
  const QORVidRGBA before = follower.GetColor(role);

  // The user types a red into the row's field.
  ASSERT_TRUE(red->EnterValue(10));
  // The field edits one channel, but the row stores a whole colour, so green and blue must come
  // through unchanged.
  EXPECT_EQ(Channels(follower.GetColor(role)), (std::vector<unsigned>{10, before.GetGreen(), before.GetBlue()}));
  // One edit gives one notification, naming this role alone.
  EXPECT_EQ(heard, (std::vector<std::vector<int>>{{role.GetID()}}));
  EXPECT_EQ(IntProperty(row, "IntColorR"), 10);
  EXPECT_EQ(Rgb(Repository("QOR3DAppColors"), "ViewAligned"), Channels(follower.GetColor(role))) << "stored";

  // A colour set elsewhere reaches the row and its fields; nothing is written back.
  heard.clear();
  follower.SetColor(role, QORVidRGBA(1, 2, 3));
  // A row that answered the change by storing its colour again while copying it could cause a
  // second notification.
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(Channels(row), (std::vector<unsigned>{1, 2, 3}));
  EXPECT_EQ(red->GetValue(), 1);
  EXPECT_EQ(blue->GetValue(), 3);
  // Other rows keep their colour.
  const int other = RowOf("Controls");
  ASSERT_GE(other, 0);
  EXPECT_EQ(Channels(Model(Widget())->GetItem(other)), Channels(follower.GetColor(Role(F::ControlsDefault))));
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorCustomizationTest, ARowWhoseColourTheServiceRefusesShowsTheColourItHolds) {
  LoadLibraryRoles();
  QOR3DAppColorSettings settings;
  // A colour repository that cannot be opened once its role is listed: the user settings folder
  // goes away before the list is built, so the role's colour is never written.
  UseInstallation();
  WriteColorMetadata("QOR3DAppUnsavedColors", {"Refused"});
  const QOR3DAppColorRole* refused = R::FindRole("QOR3DAppUnsavedColors", "Refused");
  ASSERT_TRUE(refused);
  // Passing null removes the variable. The order matters: the role has to be listed while the
  // folder is still known, and the folder has to be gone before Run builds the rows.
  QORSetEnv("QORUserSettingPath", nullptr);
  Run();
  const int r = RowOf("Refused");
  ASSERT_GE(r, 0);
  QORBaseUnknown* row = Model(Widget())->GetItem(r);
  auto* red = QORSysDynamicCast<QORVidCtlSpinBox>(List()->FindRowElement(r, "Red"));
  ASSERT_TRUE(red);
  // The colour the service holds although it cannot be saved. Everything below is measured against
  // it, so the test does not depend on what that colour is.
  const QORVidRGBA held = settings.GetColor(*refused);
  ASSERT_EQ(Channels(row), Channels(held));

  // The user types a red the service cannot store: the row and its field go back to what it holds.
  const int typed = held.GetRed() == 10 ? 20 : 10;
  red->EnterValue(typed);
  EXPECT_EQ(settings.GetColor(*refused), held);
  EXPECT_EQ(Channels(row), Channels(held));
  // The field has to go back as well as the row, or the user would go on seeing a red that was not
  // stored.
  EXPECT_EQ(red->GetValue(), int(held.GetRed()));

  // A colour the service takes is shown as typed, as ever.
  QORSetEnv("QORUserSettingPath", user.c_str());
  const int other = RowOf("Aligned with the view");
  auto* otherRed = QORSysDynamicCast<QORVidCtlSpinBox>(List()->FindRowElement(other, "Red"));
  ASSERT_TRUE(otherRed);
  // Again chosen to differ from the present red, so that the edit is a real change.
  const int stored = settings.GetColor(Role(F::ViewAligned)).GetRed() == 10 ? 20 : 10;
  ASSERT_TRUE(otherRed->EnterValue(stored));
  EXPECT_EQ(settings.GetColor(Role(F::ViewAligned)).GetRed(), stored);
  EXPECT_EQ(IntProperty(Model(Widget())->GetItem(other), "IntColorR"), stored);
  EXPECT_EQ(otherRed->GetValue(), stored);
}

TEST_F(QOR3DAppColorCustomizationTest, AChannelOutsideItsRangeIsClampedAndPublishedAsStored) {
  LoadLibraryRoles();
  Run();
  const QOR3DAppColorRole& role = Role(F::ConditionOk);
  QORBaseUnknown* row = Model(Widget())->GetItem(RowOf("Condition satisfied"));
  ASSERT_TRUE(row);
  QOR3DAppColorSettings settings;
  const QORVidRGBA stored = settings.GetColor(role);
  QORAnnouncements announced(row, {"IntColorR", "IntColorG", "IntColorB"});
  // The rows run in order, each starting from the green the one before left. 300 is kept as 255
  // and announced; a second 300 and then 255 itself change nothing and stay silent. -20 gives 0,
  // and -70000 gives 0 again, silently.
  const struct {
    const char* name;
    int given;
    int kept;
    bool announced;
  } rows[] = {
      {"above 255", 300, 255, true},     {"above 255 again", 300, 255, false}, {"255 itself", 255, 255, false},
      {"below 0", -20, 0, true},         {"far below 0", -70000, 0, false},    {"in range", 44, 44, true},
      {"in range again", 44, 44, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    announced.names.clear();
    // An out-of-range value still returns S_OK: it is clamped, not refused. A template file's
    // entry with a channel past 255 is skipped instead.
    ASSERT_EQ(SetIntProperty(row, "IntColorG", r.given), S_OK);
    EXPECT_EQ(IntProperty(row, "IntColorG"), r.kept);
    EXPECT_EQ(announced.names, r.announced ? std::vector<std::string>{"IntColorG"} : std::vector<std::string>{});
  }
  EXPECT_EQ(settings.GetColor(role), stored) << "the setters never write to the settings";
  // The handler stores the whole colour as the row holds it.
  RaiseHandler(row, "OnChangeColor");
  // Only the handler writes to the settings. Green is the 44 left by the last table row, while red
  // and blue are still those the row read when it was made.
  EXPECT_EQ(Channels(settings.GetColor(role)), (std::vector<unsigned>{stored.GetRed(), 44, stored.GetBlue()}));
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorCustomizationTest, ARowThatIsCopyingAColourWritesNothingBack) {
  LoadLibraryRoles();
  Run();
  const QOR3DAppColorRole& role = Role(F::FirstAxisDirectionColor);
  QORBaseUnknown* row = Model(Widget())->GetItem(RowOf("First axis (X)"));
  ASSERT_TRUE(row);
  // A template that raises the handler from a binding of the red channel.
  int raised = 0;
  QORISYPIntrospectable_var(row)->AddPropertyListener("IntColorR",
                                                      [&](QORISYPIntrospectable*, const QORUnicodeString&, int) {
                                                        ++raised;
                                                        // Raised from inside the red channel's announcement,
                                                        // while the row is still in the middle of taking
                                                        // over the new colour. This is the moment at which
                                                        // storing the row's colour would do damage.
                                                        RaiseHandler(row, "OnChangeColor");
                                                      });
  QOR3DAppColorSettings settings;
  // Changes the role from outside. The row is notified and copies the channels one after another,
  // which triggers the listener above.
  settings.LoadHighContrastColors();
  // Shows that the handler really was raised during the copy. Without this, the comparisons below
  // would pass even if the situation had never come about.
  EXPECT_EQ(raised, 1);
  // Had the handler written, the role would hold the new red with the old green and blue.
  EXPECT_EQ(settings.GetColor(role), Shipped("QOR3DAppColors_HighContrast", F::FirstAxisDirectionColor));
  EXPECT_EQ(Channels(row), Channels(Shipped("QOR3DAppColors_HighContrast", F::FirstAxisDirectionColor)));
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorCustomizationTest, LoadAppliesTheSelectedOrTypedTemplate) {
  LoadLibraryRoles();
  Run();
  QOR3DAppColorSettings settings;
  const QOR3DAppColorRole& role = Role(F::ViewAligned);
  settings.SetColor(role, QORVidRGBA(200, 100, 50));
  ASSERT_EQ(settings.SaveAsCustomTemplate("Evening"), S_OK);
  // Returns the role to its default, so that loading "Evening" later has a visible effect.
  settings.LoadDefaultColors();
  QORVidCtlSimpleCombo* combo = Combo();
  ASSERT_TRUE(combo && Button("LoadTemplate"));
  // The widget lists templates when its template is built; this one came after, and saving
  // with a built-in line selected saves nothing but refreshes the list.
  ASSERT_EQ(Lines(combo), (std::vector<std::string>{"Default", "High Contrast"}));
  // Selecting a built-in line first keeps the click on save from writing a template; only its
  // refresh of the lines is wanted here.
  combo->SetSelectedIndex(1);
  Button("SaveTemplate")->PerformClick();
  ASSERT_EQ(Lines(combo), (std::vector<std::string>{"Default", "High Contrast", "Evening"}));

  const QORVidRGBA admin = Shipped("QOR3DAppColors", F::ViewAligned);
  const QORVidRGBA high = Shipped("QOR3DAppColors_HighContrast", F::ViewAligned);
  // The order is part of the test: each of the first five rows changes the colour left by the one
  // before. The default line comes back before the typed "Evening", since the same colour is
  // already in place after the custom line. "Nowhere" must then leave both the colour and the
  // selection as they were.
  const struct {
    const char* name;
    int line;  // -1: typed
    const char* typed;
    QORVidRGBA colour;
    int selectedTemplate;
  } rows[] = {
      {"the high-contrast line", 1, "", high, QOR3DAppColorTemplateHighContrast},
      {"the default line", 0, "", admin, QOR3DAppColorTemplateDefault},
      {"a custom line", 2, "", QORVidRGBA(200, 100, 50), QOR3DAppColorTemplateUserDefined},
      {"back to the default line", 0, "", admin, QOR3DAppColorTemplateDefault},
      {"a typed name on disk", -1, "Evening", QORVidRGBA(200, 100, 50), QOR3DAppColorTemplateUserDefined},
      {"a typed name of no template", -1, "Nowhere", QORVidRGBA(200, 100, 50), QOR3DAppColorTemplateUserDefined},
  };
  const int r = RowOf("Aligned with the view");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The two branches are the two ways a user can name a template: picking a line, or typing text
    // that need not match any line.
    if (row.line >= 0) {
      ASSERT_EQ(combo->SetSelectedIndex(row.line), S_OK);
    } else {
      combo->SetText(row.typed);
    }
    // The click reports 1 even for the name of no template, so it says only that the button acted;
    // the checks after it show what was loaded.
    EXPECT_EQ(Button("LoadTemplate")->PerformClick(), 1);
    EXPECT_EQ(settings.GetColor(role), row.colour);
    EXPECT_EQ(settings.GetSelectedTemplate(), row.selectedTemplate);
    EXPECT_EQ(Channels(Model(Widget())->GetItem(r)), Channels(row.colour)) << "the row follows the template";
  }
  EXPECT_EQ(Lines(combo), (std::vector<std::string>{"Default", "High Contrast", "Evening"})) << "loading lists nothing";
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorCustomizationTest, SaveKeepsTheCustomLinesInStepWithTheTemplatesOnDisk) {
  LoadLibraryRoles();
  Run();
  QORVidCtlSimpleCombo* combo = Combo();
  QORVidCtlButton* save = Button("SaveTemplate");
  ASSERT_TRUE(combo && save);
  QOR3DAppColorSettings settings;
  // Asks the settings each time instead of remembering names, so every step is compared with the
  // templates that exist at that moment.
  auto onDisk = [&] {
    std::vector<std::string> names;
    for (const QORUnicodeString& n : settings.GetAvailableCustomTemplates()) names.push_back(n.str());
    std::sort(names.begin(), names.end());
    return names;
  };
  typedef std::vector<std::string> Texts;
  // The steps build on one another: each starts from the files and lines the previous ones left,
  // so they cannot be reordered or run alone.
  const struct {
    const char* name;
    // A plain function pointer, so the step lambdas can capture nothing. The test and the combo
    // are passed in as arguments instead.
    void (*act)(QOR3DAppColorCustomizationTest*, QORVidCtlSimpleCombo*);
    Texts lines;
    Texts disk;
  } steps[] = {
      {"the built-in lines first",
       [](QOR3DAppColorCustomizationTest*, QORVidCtlSimpleCombo*) {},
       {"Default", "High Contrast"},
       {}},
      {"a new name typed",
       [](QOR3DAppColorCustomizationTest*, QORVidCtlSimpleCombo* c) { c->SetText("Evening"); },
       {"Default", "High Contrast", "Evening"},
       {"Evening"}},
      {"the same name again",
       [](QOR3DAppColorCustomizationTest*, QORVidCtlSimpleCombo* c) { c->SetText("Evening"); },
       {"Default", "High Contrast", "Evening"},
       {"Evening"}},
      {"the custom line selected",
       [](QOR3DAppColorCustomizationTest*, QORVidCtlSimpleCombo* c) { c->SetSelectedIndex(2); },
       {"Default", "High Contrast", "Evening"},
       {"Evening"}},
      {"a template saved elsewhere, line 0 selected",
       [](QOR3DAppColorCustomizationTest*, QORVidCtlSimpleCombo* c) {
         QOR3DAppColorSettings().SaveAsCustomTemplate("Night");
         c->SetSelectedIndex(0);
       },
       {"Default", "High Contrast", "Evening", "Night"},
       {"Evening", "Night"}},
      {"a template removed on disk, line 1 selected",
       [](QOR3DAppColorCustomizationTest* t, QORVidCtlSimpleCombo* c) {
         // The file is deleted without telling the settings or the combo; the refresh has to drop
         // the line of a template that no longer exists.
         std::filesystem::remove(t->TemplateFile("Evening"));
         c->SetSelectedIndex(1);
       },
       {"Default", "High Contrast", "Night"},
       {"Night"}},
      {"a reserved name typed",
       [](QOR3DAppColorCustomizationTest*, QORVidCtlSimpleCombo* c) { c->SetText("HighContrast"); },
       {"Default", "High Contrast", "Night"},
       {"Night"}},
      {"a name that is no file name",
       [](QOR3DAppColorCustomizationTest*, QORVidCtlSimpleCombo* c) { c->SetText("../Up"); },
       {"Default", "High Contrast", "Night"},
       {"Night"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.act(this, combo);
    // Also 1 for the reserved and the unusable name, where nothing is saved. A refused save shows
    // only in lines and files that stay the same.
    EXPECT_EQ(save->PerformClick(), 1);
    EXPECT_EQ(Lines(combo), step.lines);
    EXPECT_EQ(onDisk(), step.disk);
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorCustomizationTest, ASecondTemplateUpdateKeepsOneRowPerRoleAndUsesTheNewCombo) {
  LoadLibraryRoles();
  // Saved before the panel opens, so that the first template build already lists it and the second
  // has a custom line to repeat or lose.
  QOR3DAppColorSettings().SaveAsCustomTemplate("Evening");
  Run();
  QORVidCtl* widget = Widget();
  QORSmartPtr<QORVidMdlStandardList> model = Model(widget);
  ASSERT_TRUE(model);
  // A weak reference, so that the test does not itself keep the first combo alive past the
  // template update.
  QORSysWeakRef<QORVidCtlSimpleCombo> firstCombo(Combo());
  QORAnnouncements announced(widget, {"ListModel"});

  // Applies the template again to the same widget. The elements are made anew, while the widget
  // and its model stay, so anything the widget remembers from the old elements must be replaced.
  ASSERT_TRUE(SUCCEEDED(widget->ApplyTemplate()));
  EXPECT_TRUE(firstCombo.IsNull()) << "the first template's combo went with it";
  EXPECT_EQ(Model(widget).Get(), model.Get()) << "the model is made once";
  EXPECT_TRUE(announced.names.empty());
  // If the update added rows without checking for the ones already there, the count would be twice
  // the number of roles.
  EXPECT_EQ(model->GetRowCount(), F::RoleCount);
  ASSERT_TRUE(List());
  EXPECT_EQ(List()->GetRowCount(), F::RoleCount);
  ASSERT_TRUE(Combo());
  EXPECT_EQ(Lines(Combo()), (std::vector<std::string>{"Default", "High Contrast", "Evening"}));

  // The handlers work on the new combo.
  Combo()->SetSelectedIndex(1);
  // Goes through the widget's handler, which must read the line selected in the new combo and not
  // use a pointer to the destroyed one.
  Button("LoadTemplate")->PerformClick();
  EXPECT_EQ(QOR3DAppColorSettings().GetSelectedTemplate(), QOR3DAppColorTemplateHighContrast);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorCustomizationTest, TheListModelPropertyTakesOnlyStandardLists) {
  // Made by name, outside any panel, so no template is applied and ListModel starts empty. That
  // leaves the property free to be set by hand.
  QORBaseUnknown_var made =
      QORBaseUnknown_var::Adopt(QORSYPMetaClass::InstantiateByName("QOR3DAppColorCustomizationWidget"));
  auto* widget = QORSysDynamicCast<QORVidCtl>(made.Get());
  ASSERT_TRUE(widget);
  EXPECT_EQ(widget->GetTemplateData(), nullptr) << "made by name, it has no style";
  EXPECT_FALSE(Model(widget));
  QORISYPIntrospectable_var intro(made.Get());
  QORAnnouncements announced(made.Get(), {"ListModel"});

  QORSmartPtr<QORVidMdlStandardList> list = QORSmartPtr<QORVidMdlStandardList>::Adopt(new QORVidMdlStandardList());
  QORSmartPtr<QORVidCtlLabel> other = QORSmartPtr<QORVidCtlLabel>::Adopt(new QORVidCtlLabel());
  // The announcement counts are running totals: the first list gives 1, the same list again and
  // the refused label leave it at 1, and null gives 2. A refused value must also leave the list
  // held before in place.
  const struct {
    const char* name;
    QORBaseUnknown* value;
    HRESULT result;
    QORVidMdlStandardList* held;
    size_t announcements;
  } rows[] = {
      {"a list", list.Get(), S_OK, list.Get(), 1},
      {"the same list", list.Get(), S_OK, list.Get(), 1},
      {"another kind of object", other.Get(), E_FAIL, list.Get(), 1},
      {"null", nullptr, S_OK, nullptr, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(intro->SetProperty("ListModel", row.value), row.result);
    EXPECT_EQ(Model(made.Get()).Get(), row.held);
    EXPECT_EQ(announced.names.size(), row.announcements);
  }
  // Only the test's own pointer may be left. A higher count would mean that setting null, or
  // setting the same list twice, had left a reference behind.
  EXPECT_EQ(list->GetRefCount(), 1u) << "the widget let go of the list";
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorCustomizationTest, WithoutItsComboTheTemplateOperationsOnlyReport) {
  UseInstallation();
  // Two ways for the combo to be unusable: no element named SelectedTemplate at all, or one with
  // the right name but of another class. The widget must treat both alike.
  WriteText(Installation() / "resources" / "styles" / "QORTestCustomization.sypstyle",
            "<Style>\n"
            "  <Template Name=\"NoCombo\"><Element Class=\"QORVidCtlLabel\" Name=\"Title\"/></Template>\n"
            "  <Template Name=\"OtherKind\"><Element Class=\"QORVidCtlLabel\" Name=\"SelectedTemplate\"/></Template>\n"
            "</Style>\n");
  LoadLibraryRoles();
  for (const char* tpl : {"NoCombo", "OtherKind"}) {
    SCOPED_TRACE(tpl);
    // The counts below are per template, so the messages of the previous pass have to be cleared
    // first.
    QORCheckLog::Clear();
    QORBaseUnknown_var made =
        QORBaseUnknown_var::Adopt(QORSYPMetaClass::InstantiateByName("QOR3DAppColorCustomizationWidget"));
    auto* widget = QORSysDynamicCast<QORVidCtl>(made.Get());
    ASSERT_TRUE(widget);
    // Setting the style applies the template at once, which runs the widget's template update with
    // no combo to fill.
    widget->SetCustomStyle("QORTestCustomization.sypstyle", tpl, "");
    ASSERT_TRUE(widget->GetTemplateData());
    EXPECT_EQ(QORCheckLog::Count("_pComboBox"), 1) << "the template update lists nothing";
    EXPECT_EQ(Model(widget)->GetRowCount(), F::RoleCount) << "the rows are made all the same";

    QOR3DAppColorSettings settings;
    // Selects something other than the default first, so that a handler that loaded a template
    // after all would show as a changed selection.
    settings.LoadHighContrastColors();
    for (const char* handler : {"OnLoadTemplate", "OnSaveTemplate"}) RaiseHandler(made.Get(), handler);
    // One message from the template update and one from each of the two handlers make 3, so each
    // operation reports exactly once.
    EXPECT_EQ(QORCheckLog::Count("_pComboBox"), 3);
    EXPECT_EQ(settings.GetSelectedTemplate(), QOR3DAppColorTemplateHighContrast) << "nothing loaded";
    EXPECT_TRUE(settings.GetAvailableCustomTemplates().empty()) << "nothing saved";
    // Puts the selection back to the default, so that the second pass starts from the same state
    // as the first.
    settings.LoadDefaultColors();
  }
}
