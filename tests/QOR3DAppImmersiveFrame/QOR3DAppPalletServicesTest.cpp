// The pallet services: tab pages and their binding to their widget, sub-elements by path, attachment to frame windows, visibility, and the pallet's re-display.
#include "QOR3DAppPalletServices.h"

#include "QOR3DAppPalletTestFrame.h"
#include "QORAfrPropertyBundle.h"
#include "QORGetEnv.h"
#include "QORICAfrComponent.h"

#include <gtest/gtest.h>

namespace {
class QOR3DAppPalletServicesTest : public QOR3DAppPalletTestFrame {
 protected:
  // The widget hosted by a page's form item.
  static QORSmartPtr<QORICAfrComponent> sculptOf(QORICAfrComponent* pallet) {
    return Child(pallet, "SculptContainerView");
  }
  // Follows the chain that a page is built with: the page holds Form, that holds FormItem, and the
  // item's element object has the widget as its HandledWidget property. A missing FormItem leaves
  // the object null.
  static QORBaseUnknown_var HostedBy(QORICAfrComponent* page) {
    QORSmartPtr<QORICAfrComponent> item = Child(Child(page, "Form").Get(), "FormItem");
    QORBaseUnknown* object = nullptr;
    if (item) item->GetElementObject(object);
    // GetElementObject hands out a reference, which this pointer owns and releases on return. The
    // raw pointer stays usable until then.
    QORBaseUnknown_var held = QORBaseUnknown_var::Adopt(object);
    QORBaseUnknown* widget = nullptr;
    QORAfrPropertyBundle::GetObjectProperty(object, QORString("HandledWidget"), widget);
    return QORBaseUnknown_var::Adopt(widget);
  }
};
}  // namespace

TEST_F(QOR3DAppPalletServicesTest, AWidgetBecomesATabPageThatFollowsItsVisibility) {
  QORSmartPtr<QORVidWidget> w = Widget("Sketch");
  EXPECT_EQ(QOR3DAppPalletServices::AddWidgetAsTabPage(w.Get(), QORUnicodeString("Sketching"), QORString("I_Sk")), S_OK);
  QORSmartPtr<QORICAfrComponent> page = Get("SketchTabPage");
  ASSERT_TRUE(page);
  QORCAfrComponent* p = Impl(page.Get());
  EXPECT_EQ(p->GetTitle(), "Sketching");
  EXPECT_EQ(p->GetIconName(), "I_Sk");
  EXPECT_TRUE(Visible(page.Get()));
  EXPECT_EQ(p->GetViewQueryCount(), 1);
  EXPECT_EQ(HostedBy(page.Get()).Get(), static_cast<QORBaseUnknown*>(w.Get()));
  // Hiding the widget hides its page through the binding between them, with no call to the
  // services.
  w->SetVisibleFlag(0);
  EXPECT_FALSE(Visible(page.Get()));

  // A second widget of the same name takes the page over: the page exists already (S_FALSE), its
  // visibility is left alone until the binding moves to the new widget, which is visible.
  QORSmartPtr<QORVidWidget> other = Widget("Sketch");
  // The page is hidden at this point because its first widget is. It becomes visible again through
  // the binding to the new widget, and the query count staying at 1 shows that the page was
  // reused, not built again.
  EXPECT_EQ(QOR3DAppPalletServices::AddWidgetAsTabPage(other.Get(), QORUnicodeString("Again"), QORString("")), S_FALSE);
  EXPECT_EQ(p->GetTitle(), "Again");
  EXPECT_EQ(p->GetIconName(), "I_Sk");  // an empty icon name leaves the icon
  EXPECT_EQ(p->GetViewQueryCount(), 1);
  EXPECT_EQ(HostedBy(page.Get()).Get(), static_cast<QORBaseUnknown*>(other.Get()));
  EXPECT_TRUE(Visible(page.Get()));
  // The old widget ends at 1 and the new one at 0. The page being hidden afterwards shows which of
  // the two it follows.
  w->SetVisibleFlag(0);
  w->SetVisibleFlag(1);
  other->SetVisibleFlag(0);
  EXPECT_FALSE(Visible(page.Get()));  // only the new widget drives it

  EXPECT_EQ(QOR3DAppPalletServices::RemoveWidgetPage(other.Get()), S_OK);
  EXPECT_FALSE(Get("SketchTabPage"));
  // The page went with the first call, so there is nothing left to remove and the second call
  // fails.
  EXPECT_EQ(QOR3DAppPalletServices::RemoveWidgetPage(other.Get()), E_FAIL);
  EXPECT_EQ(QOR3DAppPalletServices::AddWidgetAsTabPage(nullptr, QORUnicodeString(""), QORString("")), E_FAIL);
  EXPECT_EQ(QOR3DAppPalletServices::RemoveWidgetPage(nullptr), E_FAIL);
}

TEST_F(QOR3DAppPalletServicesTest, WhileRecordingOrReplayingWithTheHidingVariableANewPageStartsHidden) {
  QORSetEnv("KUV_HIDE_PALLET", "1");
  struct Row {
    const char* name;
    int capture, replay;
  };
  // Either state is enough together with the variable: the first row records without replaying and
  // the second replays without recording.
  for (const Row& row : {Row{"Capture", 1, 0}, Row{"Replay", 0, 1}}) {
    SCOPED_TRACE(row.name);
    QORRecord::GetMain()->SetCapture(row.capture);
    QORRecord::GetMain()->SetReplay(row.replay);
    QORSmartPtr<QORVidWidget> w = Widget(row.name);
    // The widget must be visible here, so that the hidden page below can't be explained by the
    // widget's own flag.
    ASSERT_EQ(w->GetVisibleFlag(), 1);
    EXPECT_EQ(QOR3DAppPalletServices::AddWidgetAsTabPage(w.Get(), QORUnicodeString("Page"), QORString("")), S_OK);
    QORSmartPtr<QORICAfrComponent> page = Get((std::string(row.name) + "TabPage").c_str());
    ASSERT_TRUE(page);
    EXPECT_FALSE(Visible(page.Get()));
    // From then on the page follows its widget.
    w->SetVisibleFlag(0);
    // The widget was already at 1, so it is taken to 0 first to give the page a change to follow.
    w->SetVisibleFlag(1);
    EXPECT_TRUE(Visible(page.Get()));
  }
}

TEST_F(QOR3DAppPalletServicesTest, SubElementPathsNameTwoLevelsOfContainers) {
  QORSmartPtr<QORICAfrComponent> pallet = MakePallet();
  ASSERT_TRUE(pallet);
  QORSmartPtr<QORICAfrComponent> tools = Child(Child(pallet.Get(), "SculptContainerView").Get(), "ToolsContainerView");
  ASSERT_TRUE(tools);
  QORSmartPtr<QORVidWidget> w = Widget("Brush");
  // A path needs a dot with something after it, so "ab", "a." and "NoDotHere" fail. A well-formed
  // path whose containers don't exist returns S_OK although nothing is added; callers that need to
  // know must ask IsWidgetASubElement.
  const struct {
    const char* path;
    HRESULT result;
    bool added;
  } rows[] = {{"Sculpt.Tools", S_OK, true},  {"Sculpt.Nothing", S_OK, false}, {"No.Tools", S_OK, false},
              {"ab", E_FAIL, false},         {"a.", E_FAIL, false},            {"NoDotHere", E_FAIL, false},
              {".Tools", S_OK, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.path);
    // The form item is named after the widget with FormItem appended. Removing it first keeps an
    // item added by an earlier row from passing as the result of this one.
    tools->RemoveChildElement(QORString("BrushFormItem"));
    EXPECT_EQ(QOR3DAppPalletServices::AddWidgetAsSubElement(w.Get(), QORString(r.path)), r.result);
    QORString path(r.path);
    EXPECT_EQ(QOR3DAppPalletServices::IsWidgetASubElement(w.Get(), path), r.added);
    EXPECT_EQ(static_cast<bool>(Child(tools.Get(), "BrushFormItem")), r.added);
  }

  // Twice: one form item; its content hosts the widget and the container was told.
  const int updatesBefore = Impl(tools.Get())->GetViewQueryCount();
  EXPECT_EQ(QOR3DAppPalletServices::AddWidgetAsSubElement(w.Get(), QORString("Sculpt.Tools")), S_OK);
  EXPECT_EQ(QOR3DAppPalletServices::AddWidgetAsSubElement(w.Get(), QORString("Sculpt.Tools")), S_OK);
  // The container is updated on both calls, also on the second one that finds its form item in
  // place.
  EXPECT_EQ(Impl(tools.Get())->GetViewQueryCount(), updatesBefore + 2);
  int items = 0;
  // The children are counted one by one because a lookup by name returns a single component and
  // would not reveal a duplicate.
  for (int i = 0; i < Impl(tools.Get())->GetChildCount(); ++i)
    if (Impl(tools.Get())->GetChildComponent(i)->Name() == "BrushFormItem") ++items;
  EXPECT_EQ(items, 1);
  QORSmartPtr<QORICAfrComponent> item = Child(tools.Get(), "BrushFormItem");
  QORBaseUnknown* host = nullptr;
  item->GetElementObject(host);
  QORBaseUnknown_var held = QORBaseUnknown_var::Adopt(host);
  ASSERT_NE(host, nullptr);
  EXPECT_STREQ(host->IsA(), "QOR3DAppCAfrWidgetComponent");

  // A leading dot names the first-level container "ContainerView"; a second dot stays in the
  // second-level name.
  QORICAfrComponent* made = nullptr;
  // With nothing before the dot, the first-level name is ContainerView alone. The ".Tools" row
  // above added nothing because this container did not exist yet. The out pointer is reused for
  // each child, so each result is adopted before the next call.
  pallet->CreateChildElement(QORString("AfrFraPanel"), QORString("ContainerView"), QORString(""), true, nullptr, made);
  QORSmartPtr<QORICAfrComponent> bare = QORSmartPtr<QORICAfrComponent>::Adopt(made);
  bare->CreateChildElement(QORString("AfrWindowGroup"), QORString("ToolsContainerView"), QORString(""), true, nullptr,
                           made);
  QORSmartPtr<QORICAfrComponent> bareTools = QORSmartPtr<QORICAfrComponent>::Adopt(made);
  // The path is split at its first dot, so "Sculpt.Tools.X" gives "Sculpt" and "Tools.X", and the
  // second level becomes Tools.XContainerView.
  Impl(sculptOf(pallet.Get()).Get())->CreateChildElement(QORString("AfrWindowGroup"), QORString("Tools.XContainerView"),
                                                         QORString(""), true, nullptr, made);
  QORSmartPtr<QORICAfrComponent> dotted = QORSmartPtr<QORICAfrComponent>::Adopt(made);
  EXPECT_EQ(QOR3DAppPalletServices::AddWidgetAsSubElement(w.Get(), QORString(".Tools")), S_OK);
  EXPECT_TRUE(Child(bareTools.Get(), "BrushFormItem"));
  EXPECT_EQ(QOR3DAppPalletServices::AddWidgetAsSubElement(w.Get(), QORString("Sculpt.Tools.X")), S_OK);
  EXPECT_TRUE(Child(dotted.Get(), "BrushFormItem"));

  QORString path("Sculpt.Tools");
  EXPECT_EQ(QOR3DAppPalletServices::RemoveWidgetAsSubElement(w.Get(), path), S_OK);
  EXPECT_FALSE(QOR3DAppPalletServices::IsWidgetASubElement(w.Get(), path));
  // Removal is stricter than adding: it fails when the item is already gone or the container
  // doesn't exist, while adding to an unknown container returns S_OK.
  EXPECT_EQ(QOR3DAppPalletServices::RemoveWidgetAsSubElement(w.Get(), path), E_FAIL);
  EXPECT_EQ(QOR3DAppPalletServices::RemoveWidgetAsSubElement(w.Get(), QORString("No.Tools")), E_FAIL);
  EXPECT_EQ(QOR3DAppPalletServices::AddWidgetAsSubElement(nullptr, path), E_FAIL);
}

// No pallet is made here, so the calls have nothing to work on. Attaching is the exception among
// the failures: it answers S_FALSE without a pallet, and keeps E_FAIL for an unknown name when
// there is one.
TEST_F(QOR3DAppPalletServicesTest, WithoutThePalletOperationsFail) {
  QORSmartPtr<QORVidWidget> w = Widget("Brush");
  QORString path("Sculpt.Tools");
  EXPECT_EQ(QOR3DAppPalletServices::IsAPalletComponentSupported(), 0);
  EXPECT_EQ(QOR3DAppPalletServices::AddWidgetAsSubElement(w.Get(), path), E_FAIL);
  EXPECT_EQ(QOR3DAppPalletServices::RemoveWidgetAsSubElement(w.Get(), path), E_FAIL);
  EXPECT_FALSE(QOR3DAppPalletServices::IsWidgetASubElement(w.Get(), path));
  EXPECT_EQ(QOR3DAppPalletServices::AttachWindowToPallet(QORString("Sculpt")), S_FALSE);
  EXPECT_EQ(QOR3DAppPalletServices::ChangeObjectVisibility(QORString("Sculpt"), nullptr), E_FAIL);
  EXPECT_EQ(QOR3DAppPalletServices::EnsureVisibleObject(QORString("Sculpt"), true), E_FAIL);
  EXPECT_EQ(QOR3DAppPalletServices::EnsureVisibleObject(QORString("Sculpt"), false), E_FAIL);
  EXPECT_EQ(QOR3DAppPalletServices::RedisplayPallet(QORString("")), E_FAIL);
}

TEST_F(QOR3DAppPalletServicesTest, AttachingDocksContainersAndPagesInThePalletsLastWindow) {
  QORSmartPtr<QORICAfrComponent> pallet = MakePallet();
  EXPECT_EQ(QOR3DAppPalletServices::IsAPalletComponentSupported(), 1);
  QORCAfrComponent* window = Impl(Child(pallet.Get(), "PalletWindow").Get());
  QORSmartPtr<QORVidWidget> a = Widget("A"), b = Widget("B");
  QOR3DAppPalletServices::AddWidgetAsTabPage(a.Get(), QORUnicodeString("A"), QORString(""));
  QOR3DAppPalletServices::AddWidgetAsTabPage(b.Get(), QORUnicodeString("B"), QORString(""));

  EXPECT_EQ(QOR3DAppPalletServices::AttachWindowToPallet(QORString("A")), S_OK);
  EXPECT_EQ(QOR3DAppPalletServices::AttachWindowToPallet(QORString("B")), S_OK);
  EXPECT_EQ(QOR3DAppPalletServices::AttachWindowToPallet(QORString("A")), S_OK);
  // Attaching A again moves it to the end and does not list it twice: A, then A and B, then B and
  // A.
  EXPECT_EQ(QOR3DAppPalletServices::GetAttachedTabs(), (QORListValQORString{QORString("BTabPage"), QORString("ATabPage")}));
  EXPECT_EQ(window->GetLastPlacement(), 6);
  EXPECT_EQ(QOR3DAppPalletServices::AttachWindowToPallet(QORString("Sculpt")), S_OK);  // a container
  // The three are the two pages and the container. The repeated attachment of A did not add a
  // fourth.
  EXPECT_EQ(window->GetAttachedComponents().size(), 3u);
  EXPECT_EQ(QOR3DAppPalletServices::AttachWindowToPallet(QORString("Nothing")), E_FAIL);

  // Removing a page also takes it off the list of attached tabs, so no separate detaching is
  // needed.
  EXPECT_EQ(QOR3DAppPalletServices::RemoveWidgetPage(a.Get()), S_OK);
  EXPECT_EQ(QOR3DAppPalletServices::GetAttachedTabs(), (QORListValQORString{QORString("BTabPage")}));
}

TEST_F(QOR3DAppPalletServicesTest, VisibilityIsToggledOrSetAndShownWindowsComeForward) {
  QORSmartPtr<QORICAfrComponent> pallet = MakePallet();
  QORSmartPtr<QORICAfrComponent> sculpt = Child(pallet.Get(), "SculptContainerView");
  QORCAfrComponent* s = Impl(sculpt.Get());
  ASSERT_TRUE(Visible(sculpt.Get()));
  const bool on = true, off = false;
  // The rows depend on their order, each starting from the state the previous one left: visible,
  // toggled off, toggled on, set on while already on, then set off. A null value means toggle.
  const struct {
    const char* name;
    const bool* value;
    bool visible;
  } rows[] = {{"toggle off", nullptr, false}, {"toggle on", nullptr, true}, {"set on", &on, true},
              {"set off", &off, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const int shows = s->GetShowCount();
    EXPECT_EQ(QOR3DAppPalletServices::ChangeObjectVisibility(QORString("Sculpt"), r.value), S_OK);
    EXPECT_EQ(Visible(sculpt.Get()), r.visible);
    // The show count must rise even for "set on", where the window was visible already, because
    // showing also brings it forward.
    if (r.visible) {
      EXPECT_GE(s->GetShowCount(), shows + 1);
    }
  }
  EXPECT_EQ(QOR3DAppPalletServices::ChangeObjectVisibility(QORString("Unknown"), nullptr), S_OK);

  const int shows = s->GetShowCount();
  // The last row left the container hidden, so this call starts from a hidden window and shows it
  // exactly once. An unknown name is accepted too.
  EXPECT_EQ(QOR3DAppPalletServices::EnsureVisibleObject(QORString("Sculpt"), true), S_OK);
  EXPECT_EQ(s->GetShowCount(), shows + 1);
  EXPECT_EQ(QOR3DAppPalletServices::EnsureVisibleObject(QORString("Unknown"), true), S_OK);
  // With false the name is looked up among tab pages, and Sculpt is a container, so it isn't
  // found.
  EXPECT_EQ(QOR3DAppPalletServices::EnsureVisibleObject(QORString("Sculpt"), false), E_FAIL);  // pages only
}

TEST_F(QOR3DAppPalletServicesTest, RedisplayShowsVisibleWindowsOrGivesThemTheDisplayModesPresentation) {
  QORSmartPtr<QORICAfrComponent> pallet = MakePallet();
  QORSmartPtr<QORVidWidget> a = Widget("A");
  QOR3DAppPalletServices::AddWidgetAsTabPage(a.Get(), QORUnicodeString("A"), QORString(""));
  QOR3DAppPalletServices::AttachWindowToPallet(QORString("A"));
  QORCAfrComponent* sculpt = Impl(Child(pallet.Get(), "SculptContainerView").Get());
  QORCAfrComponent* page = Impl(Get("ATabPage").Get());
  QORSmartPtr<QORICAfrComponent> mainTab = Child(pallet.Get(), "MainTabContainerView");

  // The counts are taken after the page has been attached, because attaching re-displays the
  // pallet and shows windows on its own.
  const int sculptShows = sculpt->GetShowCount(), pageShows = page->GetShowCount();
  EXPECT_EQ(QOR3DAppPalletServices::RedisplayPallet(QORString("Sculpt")), S_OK);
  EXPECT_TRUE(Visible(pallet.Get()));
  // The re-display makes the pallet visible but leaves its main tab container hidden.
  EXPECT_FALSE(Visible(mainTab.Get()));
  EXPECT_EQ(sculpt->GetShowCount(), sculptShows + 2);  // the walk, then EnsureVisibleObject
  EXPECT_EQ(page->GetShowCount(), pageShows + 1);
  EXPECT_EQ(sculpt->GetDisplayModesPresentationCount(), 0);

  // With the display-modes tab standing for the pallet, nothing re-displays by itself and a
  // direct re-display presents every window that way.
  QORSetEnv("KUV_USE_DISPLAY_MODES_TAB_AS_PALLET", "1");
  const int shows = sculpt->GetShowCount();
  // Attaching would normally trigger a re-display. With the variable set it doesn't, so the
  // presentation count stays at 0 until the direct call below.
  QOR3DAppPalletServices::AttachWindowToPallet(QORString("A"));
  EXPECT_EQ(sculpt->GetDisplayModesPresentationCount(), 0);
  EXPECT_EQ(QOR3DAppPalletServices::RedisplayPallet(QORString("Sculpt")), S_OK);
  EXPECT_EQ(sculpt->GetDisplayModesPresentationCount(), 1);
  EXPECT_EQ(page->GetDisplayModesPresentationCount(), 1);
  // The display-modes presentation takes the place of showing the window, so the show count has
  // not moved since the variable was set.
  EXPECT_EQ(sculpt->GetShowCount(), shows);
}
