// The views of command containers shown by widget collections: one button per starter, started by a click, rebuilt with the container, followed weakly.
#include "QORAfrCustomizeServices.h"
#include "QORCmdContainer.h"
#include "QORCmdStarter.h"
#include "QORCmdWorkshop.h"
#include "QORCommandHeader.h"
#include "QORFillDictionary.h"
#include "QORVidCmdContainerView.h"
#include "QORVidCtlButton.h"
#include "QORVidCtlCollection.h"
#include "QORVidTestLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
class QORVidCmdContainerViewTest : public QORVidQuietTest {
 protected:
  void SetUp() override {
    QORVidQuietTest::SetUp();
    // The workshop is shared by the whole process, so it is emptied before each test and again
    // afterwards; otherwise containers and starters would carry over.
    QORCmdWorkshop::GetGlobal()->RemoveAllChildren();
    tools = QORSmartPtr<QORCmdContainer>::Adopt(new QORCmdContainer(QORString("Tools")));
    ASSERT_EQ(QORCmdWorkshop::GetGlobal()->AddChild(tools.Get()), S_OK);
    for (const char* name : {"Alpha", "Beta"}) {
      // The vector keeps the headers alive and in order, Alpha at 0 and Beta at 1, so that the
      // tests can read their start counts.
      headers.push_back(QORSmartPtr<QORCommandHeader>::Adopt(new QORCommandHeader(
          QORString(name), QORString(""), QORListValQORString(), QORCommandHeader::ChecksState)));
      ASSERT_EQ(QORAfrCustomizeServices::AddCommand(tools.Get(), QORString(name), nullptr, nullptr, 1.0, QORString("")),
                S_OK);
    }
    // A separator between the starters is no command and shows nothing.
    QORSmartPtr<QORCmdAccess> separator = QORSmartPtr<QORCmdAccess>::Adopt(new QORCmdAccess(QORString("Sep")));
    tools->AddChild(separator.Get(), tools->GetFirstChild()->GetNext());
    menu = Make<QORVidCtlCollection>("ToolsMenu");
  }
  void TearDown() override {
    QORCmdWorkshop::GetGlobal()->RemoveAllChildren();
    QORVidQuietTest::TearDown();
  }
  // The view as the frame makes it: by class name, then presented by the menu.
  QORSmartPtr<QORCmdContainerView> MakeView(const char* container = "Tools") {
    QORBaseUnknown* made = QORObjectDictionary::CreateObject("QORVidCmdContainerView");
    // The smart pointer takes a reference of its own, unlike Adopt, so the one from creation is
    // released separately. That happens even when the cast fails, and the object does not leak.
    QORSmartPtr<QORCmdContainerView> view(QORSysDynamicCast<QORCmdContainerView>(made));
    if (made) made->Release();
    if (!view) return view;
    view->SetContainerName(QORString(container));
    EXPECT_EQ(view->Present(menu.Get(), QORString("QORVidCtlButton"), QORString(""), QORString("")), S_OK);
    // Comes last because adding the view may build it at once, and building needs the container
    // name and the presenter set above.
    EXPECT_EQ(QORCmdWorkshop::GetGlobal()->AddContainerView(view.Get()), S_OK);
    return view;
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    for (int i = 0; i < menu->GetCount(); ++i)
      if (QORVidWidget* w = QORSysDynamicCast<QORVidWidget>(menu->GetItem(i).Get())) names.push_back(w->GetName().str());
    return names;
  }
  // The index counts items in the menu. It matches the index in headers at first only because the
  // separator shows nothing.
  QORVidCtlButton* Button(int index) const { return QORSysDynamicCast<QORVidCtlButton>(menu->GetItem(index).Get()); }

  QORSmartPtr<QORCmdContainer> tools;
  std::vector<QORSmartPtr<QORCommandHeader>> headers;
  QORSmartPtr<QORVidCtlCollection> menu;
};
}  // namespace

TEST_F(QORVidCmdContainerViewTest, AShownContainerGivesOneButtonPerStarterAndAClickStartsItsCommand) {
  QORSmartPtr<QORCmdContainerView> view = MakeView();
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->IsBuilt()) << "the container's views stand, so a new view is built at once";
  EXPECT_EQ(Shown(), (std::vector<std::string>{"AlphaStarterView", "BetaStarterView"}));
  EXPECT_EQ(tools->GetViewCount(), 1);

  ASSERT_EQ(Button(1)->PerformClick(), 1);
  EXPECT_EQ(headers[1]->GetStartCount(), 1);
  EXPECT_EQ(headers[0]->GetStartCount(), 0);

  // Neither a disabled button nor one whose header is not available starts anything.
  Button(0)->SetEnableFlag(0);
  EXPECT_EQ(Button(0)->PerformClick(), 0);
  Button(0)->SetEnableFlag(1);
  headers[0]->SetAvailable(0);
  // The click itself succeeds, since the button is enabled, but the command does not start. A
  // disabled button refuses the click and returns 0.
  EXPECT_EQ(Button(0)->PerformClick(), 1);
  EXPECT_EQ(headers[0]->GetStartCount(), 0);
}

TEST_F(QORVidCmdContainerViewTest, DeletingAndCreatingTheViewsRebuildsThemFromTheContainerAsItIsNow) {
  QORSmartPtr<QORCmdContainerView> view = MakeView();
  // Names a container that is not in the workshop, so this view must stay unbuilt throughout.
  QORSmartPtr<QORCmdContainerView> otherContainer = MakeView("Elsewhere");
  tools->DeleteViews(0);
  EXPECT_FALSE(tools->HasViews());
  EXPECT_FALSE(view->IsBuilt());
  EXPECT_TRUE(Shown().empty());
  // The first child is Alpha's starter. The change is made while the views are down, so the menu
  // can learn of it only by being rebuilt.
  ASSERT_EQ(QORAfrCustomizeServices::RemoveCommand(QORSysDynamicCast<QORCmdStarter>(tools->GetFirstChild())), S_OK);
  ASSERT_EQ(QORAfrCustomizeServices::AddCommand(tools.Get(), QORString("Gamma"), nullptr, nullptr, 1.0,
                                                QORString("CrownId2")),
            S_OK);
  tools->CreateViews(nullptr);
  EXPECT_TRUE(Shown().empty()) << "no document, no views";
  // Any object serves as the document here; CreateViews is only shown to need one that is not
  // null.
  QORSmartPtr<QORBaseUnknown> document = QORSmartPtr<QORBaseUnknown>::Adopt(new QORCmdAccess(QORString("Doc")));
  tools->CreateViews(document.Get());
  EXPECT_TRUE(tools->HasViews());
  // The view takes its name from the starter's identifier when one is given, hence "CrownId2" and
  // not "Gamma". Gamma has no header, yet its button is shown.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"BetaStarterView", "CrownId2StarterView"}));
  EXPECT_FALSE(otherContainer->IsBuilt()) << "only the views of that container";
}

TEST_F(QORVidCmdContainerViewTest, AStarterOrAPresenterThatGoesLeavesNothingDangling) {
  QORSmartPtr<QORCmdContainerView> view = MakeView();
  // A reference of its own keeps the button usable while its starter is removed.
  QORSmartPtr<QORVidCtlButton> alpha(Button(0));
  ASSERT_TRUE(alpha);
  ASSERT_EQ(QORAfrCustomizeServices::RemoveCommand(QORSysDynamicCast<QORCmdStarter>(tools->GetFirstChild())), S_OK);
  EXPECT_EQ(alpha->GetStarter(), nullptr);
  EXPECT_EQ(alpha->PerformClick(), 1);
  EXPECT_EQ(headers[0]->GetStartCount(), 0) << "the starter is gone";

  // Both references go, so that the presenter is gone before the views are deleted and created
  // again; the view must notice this and show nothing.
  menu.Reset();
  alpha.Reset();
  QORSmartPtr<QORBaseUnknown> document = QORSmartPtr<QORBaseUnknown>::Adopt(new QORCmdAccess(QORString("Doc")));
  tools->DeleteViews(0);
  tools->CreateViews(document.Get());
  // The cast holds because MakeView creates the view under exactly this class name.
  EXPECT_EQ(static_cast<QORVidCmdContainerView*>(view.Get())->GetShownCount(), 0);
  view.Reset();
  EXPECT_EQ(tools->GetViewCount(), 0) << "the workshop follows its views weakly";
}
