// The laws component and controller: the controller made with its laws widget by its named creator, the widget handed to the laws component at registration, the law events, and the relay of the widget's notifications to the command workshop.
#include "QOR3DAppLawsWidget.h"

#include "QOR3DAppSessionTest.h"
#include "QORAfrPropertyBundle.h"
#include "QORBoxingOf.h"
#include "QORCAfrComponentControllerArg.h"
#include "QORCAfrComponentServices.h"
#include "QORCmdWorkshop.h"
#include "QORFillDictionary.h"
#include "QORICAfrComponent.h"
#include "QORICAfrComponentController.h"
#include "QORICAfrElementBehaviors.h"
#include "QORISYPCollection.h"
#include "QORISYPIntrospectable.h"

#include <gtest/gtest.h>

namespace {
// Collects the names of the events that reach it, in order of arrival. Only names are stored,
// never the notification, so nothing here depends on how long a notification lives.
class Relayed : public QOREventSubscriber {
 public:
  void On(QORCallbackEvent event, QORCallbackManager*, QORNotification*, void*, QORCallback) {
    names.push_back(event);
  }
  std::vector<std::string> names;
};

// Builds a new laws panel from the template for each test and holds references to the panel, its
// controller, the laws component and the widget. Tests push events in through Send and look at the
// widget directly for the effect, while relayed shows what came out at the command workshop. A
// test that expects one of these objects to die must first reset the members that hold it.
class QOR3DAppCAfrLawsControllerTest : public QOR3DAppSessionTest {
 protected:
  void SetUp() override {
    QOR3DAppSessionTest::SetUp();
    // A fatal failure here ends SetUp and skips the test body, but TearDown still runs, so it has
    // to cope with members that are still null.
    ASSERT_TRUE(SUCCEEDED(session->LoadLibrary("QOR3DAppImmersiveDialog")));
    // Subscribed on the workshop and not on the widget, so a recorded name proves that the relay
    // passed it on.
    for (const char* n : {QOR3DAppLawBeginNotification::ClassName(), QOR3DAppLawsNotification::ClassName(),
                          QOR3DAppLawEndNotification::ClassName()})
      relayed.AddCallback(QORCmdWorkshop::GetGlobal(), n, &Relayed::On);
    QORICAfrComponent* made = nullptr;
    ASSERT_EQ(QORCAfrComponentServices::QORCAfrInstantiateComponent(made, QORString("3DAppImmersiveFrameTemplates.xml"),
                                                                     QORString("CAfrLawsComponent"), QORString("Laws")),
              S_OK);
    panel = QORSmartPtr<QORICAfrComponent>::Adopt(made);
    QORICAfrComponentController* raw = nullptr;
    panel->GetController(raw);
    // The assignment takes a reference of its own, so the one GetController handed out is released
    // on the next line. The panel above uses Adopt instead and takes over the reference it was
    // given.
    controller = raw;
    if (raw) raw->Release();
    ASSERT_TRUE(controller);
    // The laws component behind the panel's first element shows the widget.
    QORListPtrQORICAfrComponentElement children;
    panel->GetChildren(children);
    // These lists count from 1, so the single child is children[1].
    ASSERT_EQ(children.Size(), 1);
    QORBaseUnknown* object = nullptr;
    children[1]->GetElementObject(object);
    lawsComponent = QORBaseUnknown_var::Adopt(object);
    ASSERT_TRUE(lawsComponent);
    QORBaseUnknown* w = nullptr;
    QORAfrPropertyBundle::GetObjectProperty(lawsComponent.Get(), QORString("LawWidget"), w);
    widget = QORSmartPtr<QOR3DAppLawsWidget>(QORSysDynamicCast<QOR3DAppLawsWidget>(w));
    // The property read handed out a reference and the widget member holds another. Releasing
    // before the assertion keeps the count right even when the cast gave null.
    if (w) w->Release();
    ASSERT_TRUE(widget);
    // Anything relayed while the panel was being built is dropped, so each test starts from an
    // empty record.
    relayed.names.clear();
  }
  void TearDown() override {
    // Unsubscribing comes first, so nothing published during the takedown is recorded. The members
    // then let go of their objects before the components are deleted, and the transaction ends
    // last because delayed destructions are carried out there.
    relayed.RemoveSubscriberCallbacks();
    widget.Reset();
    lawsComponent.Reset();
    controller.Reset();
    panel.Reset();
    QORCAfrComponentServices::DeleteAllComponents();
    session->EndTransaction();
    QOR3DAppSessionTest::TearDown();
  }
  // Passes one event through ProcessEvent, the controller's single entry, and returns its result.
  // With keep, the caller gets the argument object together with its reference and has to adopt
  // it; that is how a test reads what the controller wrote into the argument.
  HRESULT Send(const char* event, QORBaseUnknown* value, QORCAfrComponentControllerArg** keep = nullptr,
               QORBaseUnknown* component = nullptr) {
    QORSmartPtr<QORCAfrComponentControllerArg> arg =
        QORSmartPtr<QORCAfrComponentControllerArg>::Adopt(new QORCAfrComponentControllerArg());
    arg->SetEventID(QORString(event));
    arg->SetValue(value);
    arg->SetComponent(component);
    const HRESULT hr = controller->ProcessEvent(arg.Get());
    // Detach gives up the reference without releasing it. When keep is null, the argument is
    // released as this function returns.
    if (keep) *keep = arg.Detach();
    return hr;
  }
  // Adopt takes over the reference of the new box. In a call such as Send(e, Int(0).Get()) the
  // temporary lives until the end of the full expression, so the raw pointer stays valid for the
  // whole call.
  static QORBaseUnknown_var Int(int v) { return QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(v)); }
  static QORBaseUnknown_var Double(double v) { return QORBaseUnknown_var::Adopt(QORBoxingOfdouble::Box(v)); }

  QORSmartPtr<QORICAfrComponent> panel;
  QORICAfrComponentController_var controller;
  QORBaseUnknown_var lawsComponent;
  QORSmartPtr<QOR3DAppLawsWidget> widget;
  Relayed relayed;
};
}  // namespace

TEST_F(QOR3DAppCAfrLawsControllerTest, TheNamedCreatorMakesAControllerWithASavingLawsWidget) {
  EXPECT_NE(QORObjectDictionary::FindFunctionCreation("QOR3DAppCAfrLawsController"), nullptr);
  EXPECT_STREQ(controller->GetImpl()->IsA(), "QOR3DAppCAfrLawsController");
  EXPECT_EQ(widget->GetName(), "LawsWidget");
  EXPECT_TRUE(widget->GetSaveSettings());
  // A null argument is an error, whereas an event with an unknown name is answered with S_OK.
  EXPECT_EQ(controller->ProcessEvent(nullptr), E_FAIL);
  EXPECT_STREQ(lawsComponent->IsA(), "QOR3DAppCAfrLawsComponent");
  QORICAfrElementBehaviors_var behaviors = QORQueryInterface<QORICAfrElementBehaviors>(lawsComponent.Get());
  ASSERT_TRUE(behaviors);
  // The list starts with an entry of its own, so the comparison shows that the call replaces the
  // content and does not append to it.
  QORListValQORString names{QORString("Old")};
  behaviors->GetDisplayedProperties(names);
  EXPECT_EQ(names, (QORListValQORString{QORString("LawWidget")}));
  // The framework's view of the panel is the widget.
  QORBaseUnknown* view = nullptr;
  panel->QueryView(view);
  QORBaseUnknown_var held = QORBaseUnknown_var::Adopt(view);
  // The view is a collection whose items count from 0, unlike the lists above. Both sides are
  // compared as QORBaseUnknown pointers, so this checks identity and not equal content.
  EXPECT_EQ(QORQueryInterface<QORISYPCollection>(view)->GetItem(0).Get(), static_cast<QORBaseUnknown*>(widget.Get()));
}

TEST_F(QOR3DAppCAfrLawsControllerTest, LawEventsSetTheWidgetAndARequestReadsItBack) {
  // The link is switched on before the first event. Without it, an unchanged V would prove
  // nothing, because there would be no coupling to hold back.
  widget->SetControlLinkLawsState(1);
  const double v0 = widget->GetSliderLawVValue();
  EXPECT_EQ(Send("ULawEvent", Double(12.0).Get()), S_OK);
  EXPECT_DOUBLE_EQ(widget->GetSliderLawUValue(), 12.0);
  EXPECT_DOUBLE_EQ(widget->GetSliderLawVValue(), v0);  // not coupled during the event
  EXPECT_TRUE(relayed.names.empty());                  // nor published
  // The event leaves the widget reacting again, so later edits through its setters still couple
  // and publish.
  EXPECT_TRUE(widget->GetReactOnLinkState());
  EXPECT_EQ(Send("VLawEvent", Double(34.0).Get()), S_OK);
  EXPECT_DOUBLE_EQ(widget->GetSliderLawVValue(), 34.0);
  EXPECT_DOUBLE_EQ(widget->GetSliderLawUValue(), 12.0);
  // The step is not checked here; the read-back below has to return 2.5 for it.
  EXPECT_EQ(Send("StepLawEvent", Double(2.5).Get()), S_OK);
  EXPECT_EQ(Send("UVLinkLawsEvent", Int(0).Get()), S_OK);
  EXPECT_EQ(widget->GetControlLinkLawsState(), 0);

  QORCAfrComponentControllerArg* arg = nullptr;
  // The answer travels back inside the argument, so it is kept. Its items are U, V, step and link,
  // in that order and counted from 1.
  EXPECT_EQ(Send("GetLawsRequestEvent", nullptr, &arg), S_OK);
  QORSmartPtr<QORCAfrComponentControllerArg> held = QORSmartPtr<QORCAfrComponentControllerArg>::Adopt(arg);
  const QORListValQORBaseUnknown_var& items = arg->GetItems();
  ASSERT_EQ(items.Size(), 4);
  double u = 0, v = 0, step = 0;
  // Starts at a value the widget should not report, since the expected link state is 0 and an
  // untouched variable would otherwise pass.
  int link = -1;
  EXPECT_EQ(QORBoxingOfdouble::Unbox(items[1].Get(), u), S_OK);
  EXPECT_EQ(QORBoxingOfdouble::Unbox(items[2].Get(), v), S_OK);
  EXPECT_EQ(QORBoxingOfdouble::Unbox(items[3].Get(), step), S_OK);
  EXPECT_EQ(QORBoxingOfint::Unbox(items[4].Get(), link), S_OK);
  EXPECT_DOUBLE_EQ(u, 12.0);
  EXPECT_DOUBLE_EQ(v, 34.0);
  EXPECT_DOUBLE_EQ(step, 2.5);
  EXPECT_EQ(link, 0);
}

// The rows run in order on one widget. The 2 follows a 1, so it has to switch the widget off and
// cannot pass by being ignored; the last 1 shows that it can be switched on again.
TEST_F(QOR3DAppCAfrLawsControllerTest, OnlyOneActivatesTheWidget) {
  const struct {
    int value;
    int enabled;
  } rows[] = {{0, 0}, {1, 1}, {2, 0}, {1, 1}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.value);
    EXPECT_EQ(Send("ActivateLawsEvent", Int(r.value).Get()), S_OK);
    EXPECT_EQ(widget->GetEnableFlag(), r.enabled);
  }
}

// Sends each value event a box of the wrong type and then no value at all, and checks that the
// widget keeps its state throughout. ULawEvent still answers S_OK for the wrong type, while the
// other four answer E_FAIL.
TEST_F(QOR3DAppCAfrLawsControllerTest, AValueThatDoesNotUnboxLeavesTheWidgetAndTellsWhich) {
  const double u = widget->GetSliderLawUValue(), v = widget->GetSliderLawVValue();
  QORBaseUnknown_var wrong = Int(5);
  const struct {
    const char* event;
    HRESULT result;
  } rows[] = {{"ULawEvent", S_OK}, {"VLawEvent", E_FAIL}, {"StepLawEvent", E_FAIL}, {"UVLinkLawsEvent", E_FAIL},
              {"ActivateLawsEvent", E_FAIL}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.event);
    // An int where a double is wanted, and a double where an int is.
    QORBaseUnknown_var value = std::string(r.event) == "UVLinkLawsEvent" || std::string(r.event) == "ActivateLawsEvent"
                                   ? Double(1.0)
                                   : wrong;
    EXPECT_EQ(Send(r.event, value.Get()), r.result);
    EXPECT_EQ(Send(r.event, nullptr), S_OK);  // no value: nothing, the earlier result
  }
  EXPECT_DOUBLE_EQ(widget->GetSliderLawUValue(), u);
  EXPECT_DOUBLE_EQ(widget->GetSliderLawVValue(), v);
  // The step event was sent a boxed int 5. Had it been converted, the step would now be 5.
  EXPECT_DOUBLE_EQ(widget->GetStep(), 1.0);
  EXPECT_EQ(widget->GetEnableFlag(), 1);
  EXPECT_EQ(Send("UnknownEvent", nullptr), S_OK);
}

TEST_F(QOR3DAppCAfrLawsControllerTest, TheWidgetsNotificationsAndNoOthersReachTheWorkshop) {
  // Adding 1.0 guarantees a real change, as the widget publishes nothing when a value is set to
  // what it already is.
  widget->SetSliderLawUValue(widget->GetSliderLawUValue() + 1.0);
  EXPECT_EQ(relayed.names, (std::vector<std::string>{"QOR3DAppLawBeginNotification", "QOR3DAppLawsNotification",
                                                     "QOR3DAppLawEndNotification"}));
  relayed.names.clear();
  QOR3DAppLawsWidget* other = nullptr;
  // A second widget of the same class publishes notifications with the same names, so only the
  // publisher tells the two apart. An empty record shows that the relay is tied to the
  // controller's own widget.
  QOR3DAppLawsWidget::CreateVidWidget(nullptr, QORString("Other"), other);
  ASSERT_NE(other, nullptr);
  other->SetSliderLawUValue(other->GetSliderLawUValue() + 1.0);
  EXPECT_TRUE(relayed.names.empty());
  // No fixture member holds this widget, so the test asks for its destruction itself; it is
  // carried out when TearDown ends the transaction.
  other->RequestDelayedDestruction();
}

TEST_F(QOR3DAppCAfrLawsControllerTest, RegistrationHandsTheWidgetOnlyToALawsComponent) {
  // A component whose first element is no laws component: nothing happens.
  QORICAfrComponent* made = nullptr;
  QORCAfrComponentServices::QORCAfrInstantiateComponent(made, QORString("3DAppImmersiveFrameTemplates.xml"),
                                                       QORString("CAfrWidgetPageComponent"), QORString("Page"));
  QORSmartPtr<QORICAfrComponent> page = QORSmartPtr<QORICAfrComponent>::Adopt(made);
  EXPECT_EQ(Send("ComponentRegistered", nullptr, nullptr, page.Get()), S_OK);
  // Once the widget is gone, registration hands the laws component a null widget.
  QORBaseUnknown_WR weak(widget.Get());
  widget->RequestDelayedDestruction();
  // The request alone is not enough: the test's own reference has to go too before the end of the
  // transaction can destroy the widget. The weak reference then confirms that nothing else kept it
  // alive.
  widget.Reset();
  session->EndTransaction();
  ASSERT_TRUE(weak.IsNull());
  EXPECT_EQ(Send("ComponentRegistered", nullptr, nullptr, panel.Get()), S_OK);
  // Starts as a non-null marker, so reading null afterwards proves that the call wrote the result.
  QORBaseUnknown* w = reinterpret_cast<QORBaseUnknown*>(1);
  QORAfrPropertyBundle::GetObjectProperty(lawsComponent.Get(), QORString("LawWidget"), w);
  EXPECT_EQ(w, nullptr);
  // And the value events do nothing.
  EXPECT_EQ(Send("ULawEvent", Double(3.0).Get()), S_OK);
  QORCAfrComponentControllerArg* arg = nullptr;
  Send("GetLawsRequestEvent", nullptr, &arg);
  QORSmartPtr<QORCAfrComponentControllerArg> held = QORSmartPtr<QORCAfrComponentControllerArg>::Adopt(arg);
  // Without a widget the request is answered with an empty list, not with four default values, so
  // a caller has to check the size before it reads items[1].
  EXPECT_EQ(arg->GetItems().Size(), 0);
}

// Keeps only the laws component while the controller, the panel and the widget go away, then reads
// the property from the survivor.
TEST_F(QOR3DAppCAfrLawsControllerTest, AnElementThatOutlivesItsPanelNoLongerHandsOutTheWidget) {
  QORBaseUnknown_WR weak(widget.Get());
  widget.Reset();
  controller.Reset();
  // The deletion needs the panel pointer, so it comes before the reset. The widget and controller
  // references were dropped earlier so that they do not keep the widget alive.
  QORCAfrComponentServices::QORCAfrDeleteComponent(panel.Get());
  panel.Reset();
  session->EndTransaction();
  ASSERT_TRUE(weak.IsNull());
  QORBaseUnknown* w = reinterpret_cast<QORBaseUnknown*>(1);
  // The read itself still succeeds; a lost widget shows as a null value and not as an error.
  EXPECT_TRUE(SUCCEEDED(QORAfrPropertyBundle::GetObjectProperty(lawsComponent.Get(), QORString("LawWidget"), w)));
  EXPECT_EQ(w, nullptr);
}
