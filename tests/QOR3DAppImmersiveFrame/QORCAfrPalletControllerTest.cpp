// The pallet controller: panel icons from the workbench's catalogue, the window groups that keep the pallet alive, showing the pallet at the end of view filling in a wanted workbench, and the deferred content-recreation step.
#include "QOR3DAppPalletContentRecreationNotification.h"
#include "QOR3DAppPalletServices.h"
#include "QOR3DAppPalletTestFrame.h"
#include "QORCAfrComponentControllerArg.h"
#include "QORCmdWorkshop.h"
#include "QORFillDictionary.h"
#include "QORBoxingOf.h"
#include "QORGetEnv.h"
#include "QORICAfrComponentController.h"
#include "QORISYPIntrospectable.h"

#include <gtest/gtest.h>

namespace {
// Counts the content-recreation notifications; the tests read the count to tell whether the
// deferred step has run.
class Workshop : public QOREventSubscriber {
 public:
  void OnRecreated(QORCallbackEvent, QORCallbackManager*, QORNotification* n, void*, QORCallback) {
    if (QORSysDynamicCast<QOR3DAppPalletContentRecreationNotification>(n)) ++recreated;
  }
  int recreated = 0;
};

// Follows the controller through its life: MakePallet registers the panels, which subscribes to
// the end of view filling; FillViews() fires that event; RunMainLoopTurn() runs the deferred step,
// which notifies the global workshop and so raises workshop.recreated. The tests check the state
// after each stage, so the order of these calls matters.
class QORCAfrPalletControllerTest : public QOR3DAppPalletTestFrame {
 protected:
  void SetUp() override {
    QOR3DAppPalletTestFrame::SetUp();
    // Subscribed before a test builds its pallet, so no notification can be missed.
    workshop.AddCallback(QORCmdWorkshop::GetGlobal(), QOR3DAppPalletContentRecreationNotification::ClassName(),
                         &Workshop::OnRecreated);
  }
  void TearDown() override {
    // The subscriber is a member of the fixture while the workshop is global, so the callback has
    // to go before the fixture does.
    workshop.RemoveSubscriberCallbacks();
    QOR3DAppPalletTestFrame::TearDown();
  }
  // GetController gives a counted reference and the _var takes one of its own, so the raw one is
  // released here. A null component or one without a controller gives an empty result.
  static QORICAfrComponentController_var ControllerOf(QORICAfrComponent* c) {
    QORICAfrComponentController* raw = nullptr;
    if (c) c->GetController(raw);
    QORICAfrComponentController_var v = raw;
    if (raw) raw->Release();
    return v;
  }
  // What the frame does once it has filled its views.
  void FillViews() { session->GetLayout()->DispatchCallbacks(QORCmdWorkshop::END_OF_FILLVIEWS); }
  // Shows whether the controller is still waiting: 1 after the panels registered, 0 once it has
  // handled the event and dropped its subscription.
  int FillViewsSubscriptions() { return session->GetLayout()->GetSubscriptionCount(QORCmdWorkshop::END_OF_FILLVIEWS); }
  // Calls the controller directly with a hand-made event, so a test can repeat or vary what the
  // frame would send. The component may be null.
  static HRESULT Send(QORICAfrComponentController* controller, const char* event, QORBaseUnknown* component) {
    QORSmartPtr<QORCAfrComponentControllerArg> arg =
        QORSmartPtr<QORCAfrComponentControllerArg>::Adopt(new QORCAfrComponentControllerArg());
    arg->SetEventID(QORString(event));
    arg->SetComponent(component);
    return controller->ProcessEvent(arg.Get());
  }
  Workshop workshop;
};
}  // namespace

TEST_F(QORCAfrPalletControllerTest, IsCreatedByItsNamedCreatorAndRefusesANullArgument) {
  EXPECT_NE(QORObjectDictionary::FindFunctionCreation("QORCAfrPalletController"), nullptr);
  QORSmartPtr<QORICAfrComponent> pallet = MakePallet();
  ASSERT_TRUE(pallet);
  QORICAfrComponentController_var controller = ControllerOf(pallet.Get());
  ASSERT_TRUE(controller);
  EXPECT_STREQ(controller->GetImpl()->IsA(), "QORCAfrPalletController");
  EXPECT_EQ(controller->ProcessEvent(nullptr), E_FAIL);
  // Only a missing argument is a failure. An event the controller doesn't know, or a registration
  // that carries no component, is answered with S_OK.
  EXPECT_EQ(Send(controller.Get(), "SomethingElse", nullptr), S_OK);
  EXPECT_EQ(Send(controller.Get(), "ComponentRegistered", nullptr), S_OK);
}

TEST_F(QORCAfrPalletControllerTest, PanelsTakeTheirIconFromTheWorkbenchCatalogue) {
  QORSmartPtr<QORICAfrComponent> pallet = MakePallet();
  QORICAfrComponentController_var controller = ControllerOf(pallet.Get());
  // The template's panel "SculptContainerView" registered already.
  EXPECT_EQ(Impl(Child(pallet.Get(), "SculptContainerView").Get())->GetIconName(), "I_Sculpt");
  const struct {
    const char* name;
    const char* icon;
  } rows[] = {{"AbContainerViewCd", "I_AbCd"},   // removed where it stands, at 2
              {"XContainerView", "I_X"},         // at 1: the whole name is the key
              {"ContainerView", "I_Bare"},       // at 0: likewise
              {"UnknownContainerView", ""}};     // no entry: the icon stays
  // The rows pin down the boundary: "ContainerView" is cut out when it starts at index 2, giving
  // the key "AbCd.IconName", but stays in the name when it starts at 0 or 1. Each panel is
  // registered by an explicit event, and a missing entry is no error.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    QORICAfrComponent* made = nullptr;
    pallet->CreateChildElement(QORString("AfrFraPanel"), QORString(r.name), QORString(""), true, nullptr, made);
    QORSmartPtr<QORICAfrComponent> panel = QORSmartPtr<QORICAfrComponent>::Adopt(made);
    EXPECT_EQ(Send(controller.Get(), "ComponentRegistered", panel.Get()), S_OK);
    EXPECT_EQ(Impl(panel.Get())->GetIconName(), r.icon);
  }
  // With no workbench name the workshop's name names the catalogue.
  session->GetContext()->SetWorkbenchName(QORString(""));
  // The workbench name has to be emptied first, since the workshop's name is only the fallback.
  session->GetContext()->SetWorkshopName(QORString("QORTovelWorkbench"));
  QORICAfrComponent* made = nullptr;
  pallet->CreateChildElement(QORString("AfrFraPanel"), QORString("XContainerView2"), QORString(""), true, nullptr,
                             made);
  QORSmartPtr<QORICAfrComponent> panel = QORSmartPtr<QORICAfrComponent>::Adopt(made);
  // The catalogue has no entry for "XContainerView2", so the icon I_X checked below can only come
  // from the event sent after this renaming.
  Impl(panel.Get())->SetIdentity(QORString("XContainerView"), QORString("AfrFraPanel"));
  Send(controller.Get(), "ComponentRegistered", panel.Get());
  EXPECT_EQ(Impl(panel.Get())->GetIconName(), "I_X");
}

TEST_F(QORCAfrPalletControllerTest, EndOfViewFillingInAWantedWorkbenchShowsThePalletThenRecreatesItsContent) {
  QORSmartPtr<QORICAfrComponent> pallet = MakePallet("QORTovelWorkbench");
  EXPECT_FALSE(Visible(pallet.Get()));
  EXPECT_EQ(FillViewsSubscriptions(), 1);  // the panels registered while waiting
  QORCAfrComponent* p = Impl(pallet.Get());
  QORCAfrComponent* sculpt = Impl(Child(pallet.Get(), "SculptContainerView").Get());
  // Building the pallet may already have shown the panel, so the checks below compare with this
  // count rather than with zero.
  const int sculptShows = sculpt->GetShowCount();

  FillViews();
  EXPECT_TRUE(Visible(pallet.Get()));
  EXPECT_EQ(p->GetViewQueryCount(), 1);
  EXPECT_EQ(FillViewsSubscriptions(), 0);
  EXPECT_EQ(workshop.recreated, 0);  // deferred to the main loop
  const int showsAfterFill = sculpt->GetShowCount();
  EXPECT_EQ(showsAfterFill, sculptShows);  // the first child, MainTabContainerView, is no window

  // The turn reports one step run here and none on the next call: the recreation is deferred once
  // and does not queue itself again.
  EXPECT_EQ(session->RunMainLoopTurn(), 1);
  EXPECT_EQ(workshop.recreated, 1);
  EXPECT_EQ(sculpt->GetShowCount(), showsAfterFill + 1);  // "Sculpt" brought forward
  EXPECT_EQ(session->RunMainLoopTurn(), 0);

  // Activated: a panel that registers now is updated instead of subscribing again.
  QORICAfrComponent* made = nullptr;
  pallet->CreateChildElement(QORString("AfrFraPanel"), QORString("Late"), QORString(""), true, nullptr, made);
  QORSmartPtr<QORICAfrComponent> late = QORSmartPtr<QORICAfrComponent>::Adopt(made);
  // By now the end of view filling has passed, so a new subscription would wait for an event
  // already gone; the panel is updated on the spot instead.
  Send(ControllerOf(pallet.Get()).Get(), "ComponentRegistered", late.Get());
  EXPECT_EQ(Impl(late.Get())->GetUpdateCount(), 1);
  EXPECT_EQ(FillViewsSubscriptions(), 0);
  // And a container told of a new child is updated.
  EXPECT_EQ(Send(ControllerOf(pallet.Get()).Get(), "ChildAppended", late.Get()), S_OK);
  EXPECT_EQ(Impl(late.Get())->GetUpdateCount(), 2);
}

TEST_F(QORCAfrPalletControllerTest, InAnotherWorkbenchThePalletStaysHiddenButTheContentIsStillRecreated) {
  QORSmartPtr<QORICAfrComponent> pallet = MakePallet("SomeOtherWorkbench");
  // Before activation a container told of a child is not updated.
  QORSmartPtr<QORICAfrComponent> sculpt = Child(pallet.Get(), "SculptContainerView");
  // The same event that updates a container in an activated pallet has no effect here, because the
  // views have not been filled yet.
  Send(ControllerOf(pallet.Get()).Get(), "ChildAppended", sculpt.Get());
  EXPECT_EQ(Impl(sculpt.Get())->GetUpdateCount(), 0);
  FillViews();
  EXPECT_FALSE(Visible(pallet.Get()));
  EXPECT_EQ(FillViewsSubscriptions(), 0);
  session->RunMainLoopTurn();
  // The workbench decides only whether the pallet is shown. Dropping the subscription and
  // recreating the content happen either way.
  EXPECT_EQ(workshop.recreated, 1);
}

TEST_F(QORCAfrPalletControllerTest, HidePalletDuringAReplayHidesItOnceAndDefersNothing) {
  QORSmartPtr<QORICAfrComponent> pallet = MakePallet("KUVClassAWorkbench");
  // The replay and the variable must both be in place before FillViews(), and they stay on for the
  // second call too. What differs between the two calls is therefore the state the controller kept
  // from the first.
  QORRecord::GetMain()->SetReplay(1);
  QORSetEnv("KUV_HIDE_PALLET", "");
  // Shown by hand first; otherwise the pallet would be hidden from the start and the check after
  // FillViews() would prove nothing.
  pallet->SetVisibility(true);
  FillViews();
  EXPECT_FALSE(Visible(pallet.Get()));
  EXPECT_EQ(FillViewsSubscriptions(), 1);  // left in place
  session->RunMainLoopTurn();
  EXPECT_EQ(workshop.recreated, 0);
  FillViews();  // activated now: removes the subscription and defers the step
  EXPECT_EQ(FillViewsSubscriptions(), 0);
  session->RunMainLoopTurn();
  EXPECT_EQ(workshop.recreated, 1);
}

TEST_F(QORCAfrPalletControllerTest, TheActiveTabVariableChoosesTheTabBroughtForward) {
  // The returned pointer is dropped on purpose: the pallet lives on under the name "MainPallet",
  // by which the loop deletes it.
  MakePallet();
  QORSmartPtr<QORVidWidget> organize = Widget("QOR3DAppOrganizeWidget");
  QORSmartPtr<QORVidWidget> other = Widget("Other");
  QOR3DAppPalletServices::AddWidgetAsTabPage(organize.Get(), QORUnicodeString("O"), QORString(""));
  QOR3DAppPalletServices::AddWidgetAsTabPage(other.Get(), QORUnicodeString("X"), QORString(""));
  const struct {
    const char* name;
    const char* value;          // null: unset
    bool displayModesTab;
    const char* page;           // the page brought forward, null: none
  } rows[] = {{"Organize", "Organize", false, "QOR3DAppOrganizeWidgetTabPage"},
              {"another tab", "Other", false, "OtherTabPage"},
              {"display-modes tab as pallet", "Other", true, nullptr}};
  int recreated = 0;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // A fresh pallet, so a fresh controller waiting for the end of view filling.
    QORCAfrComponentServices::QORCAfrDeleteComponent(QORString("MainPallet"));
    // Ends the transaction between deleting and rebuilding, so that work put off until then is
    // done before a new pallet takes the same name.
    session->EndTransaction();
    QORICAfrComponent* made = nullptr;
    QORCAfrComponentServices::QORCAfrInstantiateComponent(made, QORString("TestFrame.xml"), QORString("Pallet"),
                                                          QORString("MainPallet"));
    QORSmartPtr<QORICAfrComponent> pallet = QORSmartPtr<QORICAfrComponent>::Adopt(made);
    // Set after the pallet is built and before the views are filled, so the controller must read
    // the variables at the fill or later. "Other" leads to "OtherTabPage", "Organize" to the page
    // of QOR3DAppOrganizeWidget, and the display-modes variable overrules the choice, so neither
    // page comes forward.
    QORSetEnv("KUV_TRX_ACTIVE_TAB", r.value);
    QORSetEnv("KUV_USE_DISPLAY_MODES_TAB_AS_PALLET", r.displayModesTab ? "" : nullptr);
    QORCAfrComponent* organizePage = Impl(Get("QOR3DAppOrganizeWidgetTabPage").Get());
    QORCAfrComponent* otherPage = Impl(Get("OtherTabPage").Get());
    // Show counts add up over the rows, so each row compares with its own starting values.
    const int organizeShows = organizePage->GetShowCount(), otherShows = otherPage->GetShowCount();
    FillViews();
    session->RunMainLoopTurn();
    // The counter is never reset, so the expected value grows with the rows and reaches 3 after
    // the last: the step runs in each of them, even when no page is brought forward.
    EXPECT_EQ(workshop.recreated, ++recreated);
    // The null test comes first because a std::string must not be built from a null pointer.
    const bool organizeForward = r.page && std::string(r.page) == "QOR3DAppOrganizeWidgetTabPage";
    const bool otherForward = r.page && std::string(r.page) == "OtherTabPage";
    EXPECT_EQ(organizePage->GetShowCount() - organizeShows, organizeForward ? 1 : 0);
    EXPECT_EQ(otherPage->GetShowCount() - otherShows, otherForward ? 1 : 0);
  }
}

TEST_F(QORCAfrPalletControllerTest, AWindowGroupLosingItsLastChildDeletesThePallet) {
  QORSmartPtr<QORICAfrComponent> pallet = MakePallet();
  QORSmartPtr<QORICAfrComponent> tools = Child(Child(pallet.Get(), "SculptContainerView").Get(), "ToolsContainerView");
  QORISYPIntrospectable_var introspectable = QORQueryInterface<QORISYPIntrospectable>(ControllerOf(pallet.Get())->GetImpl());
  ASSERT_TRUE(introspectable);
  QORBaseUnknown* flag = nullptr;
  // The property comes back boxed with a reference that belongs to the caller, hence the Release()
  // once the number is unboxed. It reads 1 while the group still has its "Hammer".
  introspectable->GetProperty(QORUnicodeString("HasChildFlag"), flag);
  int value = 0;
  EXPECT_EQ(QORBoxingOfint::Unbox(flag, value), S_OK);
  EXPECT_EQ(value, 1);
  flag->Release();

  QORSmartPtr<QORVidWidget> w = Widget("Brush");
  // Each part of the path names an element without its "ContainerView" ending: "Sculpt.Tools" is
  // ToolsContainerView inside SculptContainerView. The widget "Brush" becomes the child
  // "BrushFormItem" there, next to "Hammer".
  QOR3DAppPalletServices::AddWidgetAsSubElement(w.Get(), QORString("Sculpt.Tools"));
  EXPECT_EQ(tools->RemoveChildElement(QORString("Hammer")), S_OK);
  EXPECT_TRUE(Get("MainPallet"));  // the group still holds the form item
  // The group goes from two children to one to none, and only the last step deletes the pallet.
  // Its name is then no longer found, although `pallet` and `tools` still hold references.
  EXPECT_EQ(tools->RemoveChildElement(QORString("BrushFormItem")), S_OK);
  EXPECT_FALSE(Get("MainPallet"));
  session->EndTransaction();
}
