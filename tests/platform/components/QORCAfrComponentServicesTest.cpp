// The component framework: instantiation from a UI template file, the element tree and its properties, windows, form items and their views, controllers and their registration events, deletion.
#include "QORAdapterCAfrComponentController.h"
#include "QORAfrPropertyBundle.h"
#include "QORCAfrComponent.h"
#include "QORCAfrComponentControllerArg.h"
#include "QORCAfrComponentServices.h"
#include "QORCheck.h"
#include "QORFillDictionary.h"
#include "QORGetEnv.h"
#include "QORICAfrElementBehaviors.h"
#include "QORISYPCollection.h"
#include "QORSYP.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORTransaction.h"
#include "QORVidWidget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
// A controller that records the events it is sent.
class RecordingController : public QORAdapterCAfrComponentController {
 public:
  // Records "event:component", such as "ComponentRegistered:MainPallet". The name stays empty if
  // the component does not serve QORICAfrComponent.
  HRESULT ProcessEvent(QORCAfrComponentControllerArg* arg) override {
    QORString name("");
    if (QORICAfrComponent_var c = QORQueryInterface<QORICAfrComponent>(arg->GetComponent())) c->GetName(name);
    events.push_back(arg->GetEventID().str() + ":" + name.str());
    return S_OK;
  }
  // Static because the framework creates the controller from its registered name and the tests
  // never hold the instance. It outlives each test, so SetUp clears it.
  static std::vector<std::string> events;
};
std::vector<std::string> RecordingController::events;
QORBaseUnknown* CreateRecordingController() { return new RecordingController(); }

// An element object that displays one widget through its "Shown" property.
class Hosting : public QORBaseUnknown {
 public:
  QORMetaObject* GetMetaObject() const override;
  static QORMetaObject* MetaObject() {
    // A local static, so the meta-object is retrieved once, on the first call, and every later
    // call returns the same pointer. The name given here is the one the template uses in its
    // Object attribute.
    static QORMetaObject* m = fct_RetrieveMetaObject("QORTestHosting", QORMetaImplementation,
                                                     QORBaseUnknown::MetaObject(), QORNull, "Test", sizeof(Hosting));
    return m;
  }
  static QORBaseUnknown* CreateItself() { return nullptr; }
  QORVidWidget* GetShown() const { return _shown.Get(); }
  void SetShown(QORVidWidget* w) { _shown = w; }
  // The list is emptied first, so names the caller left in it do not mix with the answer. Each
  // name must be a property declared in the builder below, since the view reads the widget through
  // it.
  HRESULT GetDisplayedProperties(QORListValQORString& names) {
    names.RemoveAll();
    names.Append(QORString("Shown"));
    return S_OK;
  }

 private:
  QORSmartPtr<QORVidWidget> _shown;
};
QORMetaObject* Hosting::GetMetaObject() const { return MetaObject(); }
}  // namespace

// Makes Shown reachable by name through GetShown and SetShown. The creation function takes its
// name from the C++ class, Hosting, while the meta-class is known as QORTestHosting, and the
// registration below has to use both.
QOR_SYP_META_CLASS_BUILDER_BEGIN_NAMED(Hosting, "QORTestHosting")
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_OBJECT(Hosting, Shown, QORVidWidget)
QOR_SYP_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(Hosting), nullptr)

namespace {
// The lambda runs during static initialisation, so the registrations are in place before the first
// test. The bool exists just to give it something to initialise.
const bool g_rows = [] {
  // The key is the meta-class name followed by "SYPMetaClassBuilder", so it has to change together
  // with that name.
  QORFillDictionary::Register("QORTestHostingSYPMetaClassBuilder", &fctCreateHostingSYPMetaClassBuilder);
  // Hosting does not derive from QORICAfrElementBehaviors. This row attaches the interface from
  // outside, through a TIE that forwards to methods of the same name such as
  // GetDisplayedProperties.
  QORFillDictionary::Register(Hosting::MetaObject(), QORICAfrElementBehaviors::MetaObject(),
                              &QORCreateTIE<TIEQORICAfrElementBehaviors<Hosting>, QORICAfrElementBehaviors, Hosting>,
                              nullptr, 1);
  // The key must equal the Controller attribute in the template. The table stores every creator as
  // one function type, hence the cast.
  QORFillDictionary::RegisterFunctionCreation("RecordingController",
                                              reinterpret_cast<QORFunctionCreation>(&CreateRecordingController));
  return true;
}();

// Pallet nests elements under one controller and has a window element, Dock. Page is a window
// itself and holds a form item with an object. BadController names a creator that is never
// registered, so it can be used to provoke the report.
const char* kTemplates = R"(<?xml version="1.0"?>
<UITemplates>
  <Component Name="Pallet" Type="AfrFraPanel" Controller="RecordingController">
    <Element Name="GroupContainerView" Type="AfrWindowGroup">
      <Element Name="ItemContainerView" Type="AfrFraPanel"/>
    </Element>
    <Element Name="Dock" Type="AfrFraWindow" Window="1"/>
  </Component>
  <Component Name="Page" Type="AfrFraPanel" Window="1">
    <Element Name="Form" Type="AfrForm">
      <Element Name="FormItem" Type="QORCAfrFormItem" Object="QORTestHosting"/>
    </Element>
  </Component>
  <Component Name="BadController" Controller="NoSuchCreator"/>
</UITemplates>
)";

class QORCAfrComponentServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
    RecordingController::events.clear();
    // The process id keeps test processes running side by side out of each other's directory.
    dir = std::filesystem::temp_directory_path() / ("qorcafr-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "resources/styles");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before anything reads it.
    std::ofstream(dir / "resources/styles/Test.xml") << kTemplates;
    std::ofstream(dir / "resources/styles/Broken.xml") << "<UITemplates><Component";
    // Tests pass bare file names such as "Test.xml", which are found under resources/styles of
    // this install path.
    QORSetEnv("QORInstallPath", dir.c_str());
  }
  // Deleting components puts their release off to the end of the transaction, so the transaction
  // has to end after the deletion and not before it.
  void TearDown() override {
    QORCAfrComponentServices::DeleteAllComponents();
    QORTransaction::End();
    std::filesystem::remove_all(dir);
  }
  // The out parameter comes with a reference that the smart pointer takes over, so callers never
  // release by hand. On failure the result is empty, and hr tells why if the caller asked for it.
  static QORSmartPtr<QORICAfrComponent> Instantiate(const char* templ, const char* name, HRESULT* hr = nullptr) {
    QORICAfrComponent* c = nullptr;
    HRESULT r = QORCAfrComponentServices::QORCAfrInstantiateComponent(c, QORString("Test.xml"), QORString(templ),
                                                                      QORString(name));
    if (hr) *hr = r;
    return QORSmartPtr<QORICAfrComponent>::Adopt(c);
  }
  // The result code is not looked at. The pointer starts as null, so a name that is not found
  // gives an empty result, which the tests check for.
  static QORSmartPtr<QORICAfrComponent> Child(QORICAfrComponent* c, const char* name) {
    QORICAfrComponent* child = nullptr;
    c->FindChild(QORString(name), child);
    return QORSmartPtr<QORICAfrComponent>::Adopt(child);
  }
  std::filesystem::path dir;
};
}  // namespace

TEST_F(QORCAfrComponentServicesTest, InstantiatesTheTreeAndRegistersEachComponentWithItsController) {
  HRESULT hr = E_FAIL;
  QORSmartPtr<QORICAfrComponent> pallet = Instantiate("Pallet", "MainPallet", &hr);
  ASSERT_EQ(hr, S_OK);
  ASSERT_TRUE(pallet);
  QORString type;
  pallet->GetTypeName(type);
  EXPECT_EQ(type, "AfrFraPanel");
  // Starts as the opposite of what is expected, so the false checked below must have come from the
  // call.
  bool visible = true;
  pallet->GetVisibility(visible);
  EXPECT_FALSE(visible);  // the owner shows it
  // Parents come before their children and siblings follow in template order. Only the top
  // component names a controller, yet it hears of all four elements.
  EXPECT_EQ(RecordingController::events,
            (std::vector<std::string>{"ComponentRegistered:MainPallet", "ComponentRegistered:GroupContainerView",
                                      "ComponentRegistered:ItemContainerView", "ComponentRegistered:Dock"}));
  QORSmartPtr<QORICAfrComponent> group = Child(pallet.Get(), "GroupContainerView");
  ASSERT_TRUE(group);
  group->GetVisibility(visible);
  EXPECT_TRUE(visible);
  QORICAfrComponentController* ctrl = nullptr;
  EXPECT_EQ(group->GetController(ctrl), S_OK);  // the nearest one above
  ASSERT_NE(ctrl, nullptr);
  ctrl->Release();

  // The same name again answers the existing component.
  QORSmartPtr<QORICAfrComponent> again = Instantiate("Pallet", "MainPallet", &hr);
  // S_FALSE is still a success code, and the call hands out a further reference, which again takes
  // over.
  EXPECT_EQ(hr, S_FALSE);
  EXPECT_EQ(again.Get(), pallet.Get());
  QORICAfrComponent* found = nullptr;
  EXPECT_EQ(QORCAfrComponentServices::QORCAfrGetComponent(QORString("MainPallet"), found), S_OK);
  EXPECT_EQ(found, pallet.Get());
  found->Release();
}

TEST_F(QORCAfrComponentServicesTest, UnusableTemplatesAreReportedAndGiveNothing) {
  const struct {
    const char* name;
    const char* file;
    const char* templ;
    HRESULT expected;
    const char* report;
  } rows[] = {{"missing file", "None.xml", "Page", E_FAIL, "UI template file not found"},
              {"malformed file", "Broken.xml", "Page", E_FAIL, "Malformed UI template file"},
              {"unknown template", "Test.xml", "Nope", E_FAIL, "Unknown UI template"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    QORCheckLog::Clear();
    // A non-null marker that is never dereferenced. The null check below then proves that a
    // failing call clears the output itself.
    QORICAfrComponent* c = reinterpret_cast<QORICAfrComponent*>(1);
    EXPECT_EQ(QORCAfrComponentServices::QORCAfrInstantiateComponent(c, QORString(r.file), QORString(r.templ),
                                                                     QORString("X")),
              r.expected);
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(QORCheckLog::Count(r.report), 1);
  }
  QORICAfrComponent* c = nullptr;
  // The template is usable here, so the empty component name alone is refused, with a code
  // different from that of the template errors.
  EXPECT_EQ(QORCAfrComponentServices::QORCAfrInstantiateComponent(c, QORString("Test.xml"), QORString("Page"),
                                                                   QORString("")),
            E_INVALIDARG);
  QORSmartPtr<QORICAfrComponent> bad = Instantiate("BadController", "Bad");
  EXPECT_TRUE(bad);  // built without its controller, which is reported
  // Counting by text leaves out the report of the last table row, which is still in the log.
  EXPECT_EQ(QORCheckLog::Count("Unknown component controller"), 1);
}

TEST_F(QORCAfrComponentServicesTest, PropertiesAreReachedThroughTheBundleAndBindings) {
  QORSmartPtr<QORICAfrComponent> page = Instantiate("Page", "APage");
  EXPECT_EQ(QORAfrPropertyBundle::SetQORUnicodeStringProperty(page.Get(), QORString("Title"), QORUnicodeString("T")),
            S_OK);
  QORUnicodeString title;
  EXPECT_EQ(QORAfrPropertyBundle::GetQORUnicodeStringProperty(page.Get(), QORString("Title"), title), S_OK);
  EXPECT_EQ(title, "T");
  // The property is a bool behind an int setter, so 1 arrives as true. The component was hidden
  // when it was instantiated.
  EXPECT_EQ(QORAfrPropertyBundle::SetIntProperty(page.Get(), QORString("Visibility"), 1), S_OK);
  bool visible = false;
  page->GetVisibility(visible);
  EXPECT_TRUE(visible);
  // The two failures can be told apart: E_INVALIDARG for an unknown property name, E_FAIL for a
  // missing element.
  EXPECT_EQ(QORAfrPropertyBundle::SetIntProperty(page.Get(), QORString("NoSuch"), 1), E_INVALIDARG);
  EXPECT_EQ(QORAfrPropertyBundle::SetIntProperty(nullptr, QORString("Visibility"), 1), E_FAIL);

  // A widget's visibility drives the page's.
  QORSmartPtr<QORVidWidget> w = QORSmartPtr<QORVidWidget>::Adopt(new QORVidWidget());
  w->SetVisibleFlag(0);
  // Connecting carries the present value over at once. The flag was set to 0 beforehand while the
  // page was visible, so the page turns invisible here with no further change to the widget.
  EXPECT_EQ(QORSYP::Connect(w.Get(), QORUnicodeString("VisibleFlag"), page.Get(), QORUnicodeString("Visibility"), 1),
            S_OK);
  page->GetVisibility(visible);
  EXPECT_FALSE(visible);
  w->SetVisibleFlag(1);
  page->GetVisibility(visible);
  EXPECT_TRUE(visible);
}

TEST_F(QORCAfrComponentServicesTest, FormItemsHostObjectsWhoseDisplayedWidgetsMakeTheView) {
  QORSmartPtr<QORICAfrComponent> page = Instantiate("Page", "APage");
  QORSmartPtr<QORICAfrComponent> form = Child(page.Get(), "Form");
  QORSmartPtr<QORICAfrComponent> item = Child(form.Get(), "FormItem");
  ASSERT_TRUE(item);
  QORBaseUnknown* object = nullptr;
  ASSERT_EQ(item->GetElementObject(object), S_OK);
  QORBaseUnknown_var held = QORBaseUnknown_var::Adopt(object);
  QORSmartPtr<QORVidWidget> w = QORSmartPtr<QORVidWidget>::Adopt(new QORVidWidget());
  // Goes through the property declared by the builder above, not through SetShown directly.
  EXPECT_EQ(QORAfrPropertyBundle::SetObjectProperty(object, QORString("Shown"), w.Get()), S_OK);

  QORBaseUnknown* view = nullptr;
  // The view is gathered downwards: the page's form, its form item, the item's object, the
  // property that object lists as displayed, and finally the widget in it. One item with one
  // widget makes a count of 1.
  ASSERT_EQ(page->QueryView(view), S_OK);
  QORISYPCollection_var shown = QORQueryInterface<QORISYPCollection>(view);
  // The collection pointer holds its own reference, so the one that came with the query can go
  // right away.
  view->Release();
  ASSERT_TRUE(shown);
  ASSERT_EQ(shown->GetCount(), 1);
  EXPECT_EQ(shown->GetItem(0).Get(), w.Get());

  // A new form item made by class name hosts content; other elements refuse it.
  QORICAfrComponent* made = nullptr;
  ASSERT_EQ(form->CreateChildElement(QORString("QORCAfrFormItem"), QORString("Second"), QORString(""), true, nullptr,
                                     made),
            S_OK);
  QORSmartPtr<QORICAfrComponent> second = QORSmartPtr<QORICAfrComponent>::Adopt(made);
  EXPECT_EQ(second->SetFormItemContent(object), S_OK);
  EXPECT_EQ(form->SetFormItemContent(object), E_FAIL);
  // Names are unique among the children of an element, so a second "Second" is refused.
  EXPECT_EQ(form->CreateChildElement(QORString("QORCAfrFormItem"), QORString("Second"), QORString(""), true, nullptr,
                                     made),
            E_FAIL);
  // Has the view take in the item added since the last query. Both items host the same object, so
  // its one widget appears twice and the count is 2.
  page->RefreshView();
  ASSERT_EQ(page->QueryView(view), S_OK);
  EXPECT_EQ(QORQueryInterface<QORISYPCollection>(view)->GetCount(), 2);
  view->Release();
  EXPECT_EQ(form->RemoveChildElement(QORString("Second")), S_OK);
  EXPECT_EQ(form->RemoveChildElement(QORString("Second")), E_FAIL);
}

TEST_F(QORCAfrComponentServicesTest, OnlyWindowsServeTheWindowInterface) {
  QORSmartPtr<QORICAfrComponent> pallet = Instantiate("Pallet", "MainPallet");
  QORSmartPtr<QORICAfrComponent> page = Instantiate("Page", "APage");
  QORSmartPtr<QORICAfrComponent> dock = Child(pallet.Get(), "Dock");
  // The pallet's template has no Window attribute, while Dock has Window="1", and that decides
  // whether the interface is served.
  EXPECT_FALSE(QORQueryInterface<QORICAfrWindow>(pallet.Get()));
  QORICAfrWindow_var window = QORQueryInterface<QORICAfrWindow>(dock.Get());
  ASSERT_TRUE(window);
  EXPECT_EQ(window->Show(), S_OK);
  EXPECT_EQ(window->AttachComponent(page.Get(), 6), S_OK);
  EXPECT_EQ(window->AttachComponent(nullptr, 6), E_INVALIDARG);
  // GetImpl leads from the interface to the implementing object, whose counters the checks below
  // read.
  QORCAfrComponent* d = QORSysDynamicCast<QORCAfrComponent>(dock->GetImpl());
  EXPECT_EQ(d->GetShowCount(), 1);
  // Just the page is attached, so the refused null left no entry behind.
  ASSERT_EQ(d->GetAttachedComponents().size(), 1u);
  EXPECT_EQ(d->GetLastPlacement(), 6);
}

TEST_F(QORCAfrComponentServicesTest, DeletionTakesComponentsOutAndReleasesThemAtTransactionEnd) {
  QORSmartPtr<QORICAfrComponent> pallet = Instantiate("Pallet", "MainPallet");
  QORCAfrComponent* impl = QORSysDynamicCast<QORCAfrComponent>(pallet->GetImpl());
  EXPECT_EQ(impl->GetHasChildFlag(), 1);
  // The name is taken out at once, so lookup and a second deletion fail below although the object
  // itself is still alive.
  EXPECT_EQ(QORCAfrComponentServices::QORCAfrDeleteComponent(QORString("MainPallet")), S_OK);
  QORICAfrComponent* found = nullptr;
  EXPECT_EQ(QORCAfrComponentServices::QORCAfrGetComponent(QORString("MainPallet"), found), E_FAIL);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(QORCAfrComponentServices::QORCAfrDeleteComponent(QORString("MainPallet")), E_FAIL);
  // Must be made before the test drops its own reference, so that it can follow the object
  // afterwards.
  QORBaseUnknown_WR weak(impl);
  pallet.Reset();
  EXPECT_FALSE(weak.IsNull());  // still usable until the transaction ends
  // Releases the reference kept by the deletion. It was the last one, since pallet has been reset.
  QORTransaction::End();
  EXPECT_TRUE(weak.IsNull());
}
