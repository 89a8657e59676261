// The mouse-menu services on the application's command containers: the headers of a container, the crown-menu container rebuilt from the crown-menu settings, and the refresh of the mouse-menu containers' views.
#include "QOR3DAppMouseMenuTestFrame.h"
#include "QORCAfrComponent.h"
#include "QORCmdStarter.h"
#include "QORCmdWorkshop.h"
#include "QORI3DAppMouseMenuServices.h"
#include "QORICAfrComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Runs the mouse-menu services against small command trees built under the process-wide workshop.
// Container, Starter and Separator build a tree, a service call reads or rebuilds it, and Children
// and Texts flatten the result to strings so that one comparison covers order and content. SetUp
// creates a new services object for each test, and TearDown empties the workshop before the base
// fixture deletes the components.
class QOR3DAppMouseMenuServicesTest : public QOR3DAppMouseMenuTestFrame {
 protected:
  void SetUp() override {
    QOR3DAppMouseMenuTestFrame::SetUp();
    services = QORSmartPtr<QORI3DAppMouseMenuServices>::Adopt(QORCreateQOR3DAppMouseMenuServices());
    ASSERT_TRUE(services);
  }
  void TearDown() override {
    // The workshop is global and containers are looked up by name, so any left here would still be
    // found by the next test.
    QORCmdWorkshop::GetGlobal()->RemoveAllChildren();
    services.Reset();
    QOR3DAppMouseMenuTestFrame::TearDown();
  }
  // Hangs the new container under father, or under the workshop when there is none. The local
  // smart pointer gives up its reference on return, so the result is borrowed and lives only as
  // long as its parent holds it.
  static QORCmdContainer* Container(const char* name, QORCmdAccess* father = nullptr) {
    QORSmartPtr<QORCmdContainer> c = QORSmartPtr<QORCmdContainer>::Adopt(new QORCmdContainer(QORString(name)));
    if (father)
      father->AddChild(c.Get());
    else
      QORCmdWorkshop::GetGlobal()->AddChild(c.Get());
    return c.Get();
  }
  static void Starter(QORCmdAccess* father, const char* name, const char* command) {
    QORSmartPtr<QORCmdStarter> s = QORSmartPtr<QORCmdStarter>::Adopt(new QORCmdStarter(QORString(name), QORString(command)));
    father->AddChild(s.Get());
  }
  // A plain QORCmdAccess fails the cast to QORCmdStarter, which makes it an entry of another kind
  // in the middle of the starters.
  static void Separator(QORCmdAccess* father) {
    QORSmartPtr<QORCmdAccess> s = QORSmartPtr<QORCmdAccess>::Adopt(new QORCmdAccess(QORString("Separator")));
    father->AddChild(s.Get());
  }
  // Gives one "name=command" string per direct child, in sibling order. A child that is not a
  // starter gives "name=?", so a leftover container or separator shows up in the comparison.
  static std::vector<std::string> Children(QORCmdAccess* container) {
    std::vector<std::string> out;
    for (QORCmdAccess* c = container->GetFirstChild(); c; c = c->GetNext()) {
      auto* starter = QORSysDynamicCast<QORCmdStarter>(c);
      out.push_back(c->GetName().str() + "=" + (starter ? starter->GetCommand().str() : std::string("?")));
    }
    return out;
  }
  // A failed ASSERT returns from this helper only; the calling test goes on.
  static void StoreCrownHeaders(const char* context, std::vector<const char*> names) {
    QORListValQORUnicodeString list;
    for (const char* n : names) list.Append(QORUnicodeString(n));
    ASSERT_TRUE(SUCCEEDED(QOR3DAppCrownMenuSettings::SetCrownMenuHeaders(QORUnicodeString(context), list)));
  }
  static std::vector<std::string> Texts(const QORListValQORUnicodeString& list) {
    std::vector<std::string> out;
    for (const QORUnicodeString& s : list) out.push_back(s.str());
    return out;
  }

  QORSmartPtr<QORI3DAppMouseMenuServices> services;
};
}  // namespace

// The no-op starter reads back as an empty header, so its place is kept. The separator ends the
// list, which is why ConicView is absent.
TEST_F(QOR3DAppMouseMenuServicesTest, ContainerHeadersListTheStartersUpToTheFirstOtherEntry) {
  QORCmdContainer* tools = Container("Tools");
  Starter(tools, "NoOp", "KUVNoOpHeader");
  Starter(tools, "Reframe", "GeomReframe");
  Separator(tools);
  Starter(tools, "Conic", "ConicView");
  QORListValQORUnicodeString headers;
  // An entry put in beforehand shows that the call replaces the list and does not append to it.
  headers.Append(QORUnicodeString("stale"));
  EXPECT_EQ(services->GetContainerHeaders(QORUnicodeString("Tools"), headers), S_OK);
  EXPECT_EQ(Texts(headers), (std::vector<std::string>{"", "GeomReframe"}));

  // Starters below nested containers are reached through the first children.
  QORCmdContainer* outer = Container("Outer");
  QORCmdContainer* inner = Container("Inner", outer);
  Starter(inner, "A", "CmdA");
  Starter(inner, "B", "CmdB");
  EXPECT_EQ(services->GetContainerHeaders(QORUnicodeString("Outer"), headers), S_OK);
  EXPECT_EQ(Texts(headers), (std::vector<std::string>{"CmdA", "CmdB"}));

  // The list still holds CmdA and CmdB here. A container without starters gives 1 and an unknown
  // name gives E_FAIL, and both leave the list empty.
  Container("Empty");
  EXPECT_EQ(services->GetContainerHeaders(QORUnicodeString("Empty"), headers), 1);
  EXPECT_TRUE(headers.IsEmpty());
  EXPECT_EQ(services->GetContainerHeaders(QORUnicodeString("Missing"), headers), E_FAIL);
  EXPECT_TRUE(headers.IsEmpty());
}

TEST_F(QOR3DAppMouseMenuServicesTest, TheCrownContainerIsLeftWhenItMatchesTheSettingsAndRebuiltOtherwise) {
  // The empty header corresponds to a starter named CrownId1 with the no-op command, so the
  // container built below already matches.
  StoreCrownHeaders("DemoCrown", {"", "ConicView"});
  QORCmdContainer* crown = Container("DemoCrown");
  Starter(crown, "CrownId1", "KUVNoOpHeader");
  Starter(crown, "ConicView", "ConicView");
  EXPECT_EQ(services->SynchronizeCrownMenu(QORUnicodeString("DemoCrown")), S_OK);
  EXPECT_EQ(crown->GetDeleteViewsCount(), 0) << "up to date: nothing changes";

  // With CrownId1 replaced by a nested container the content no longer matches, which forces the
  // rebuild.
  crown->RemoveChild(crown->GetFirstChild());
  QORSmartPtr<QORCmdContainer> group = QORSmartPtr<QORCmdContainer>::Adopt(new QORCmdContainer(QORString("Group")));
  crown->AddChild(group.Get(), crown->GetFirstChild());
  EXPECT_EQ(services->SynchronizeCrownMenu(QORUnicodeString("DemoCrown")), S_OK);
  EXPECT_EQ(Children(crown), (std::vector<std::string>{"CrownId1=KUVNoOpHeader", "ConicView=ConicView"}));
  // The test's own reference keeps the removed group alive, so its cleared father can still be
  // read.
  EXPECT_EQ(group->GetFather(), nullptr);
}

TEST_F(QOR3DAppMouseMenuServicesTest, ARebuildRefreshesTheMouseMenuViews) {
  session->CreateViewer(400, 300);
  QORICAfrComponent* raw = nullptr;
  ASSERT_EQ(QORCAfrComponentServices::QORCAfrInstantiateComponent(raw, QORString("QOR3DAppMouseMenuTemplates.xml"),
                                                                  QORString("QOR3DAppMouseMenu"),
                                                                  QORString("QOR3DAppMouseMenu")),
            S_OK);
  QORSmartPtr<QORICAfrComponent> component = QORSmartPtr<QORICAfrComponent>::Adopt(raw);
  QORCAfrComponent* impl = QORSysDynamicCast<QORCAfrComponent>(component->GetImpl());
  StoreCrownHeaders("CrownMenuDemo", {"GeomReframe"});
  QORCmdContainer* crown = Container("CrownMenuDemo");
  QORCmdContainer* other = Container("Toolbar");
  Starter(crown, "Old", "OldCommand");
  // Taken just before the call, so that refreshes made while the component was set up do not
  // count.
  const int refreshes = impl->GetViewRefreshCount();
  EXPECT_EQ(services->SynchronizeCrownMenu(QORUnicodeString("CrownMenuDemo")), S_OK);
  EXPECT_EQ(Children(crown), (std::vector<std::string>{"GeomReframe=GeomReframe"}));
  EXPECT_EQ(impl->GetViewRefreshCount(), refreshes + 1);
  // Removing Old and adding GeomReframe costs one deletion and one creation of views for the whole
  // rebuild, not one for each child.
  EXPECT_EQ(crown->GetDeleteViewsCount(), 1);
  EXPECT_EQ(crown->GetCreateViewsCount(), 1);
  EXPECT_EQ(other->GetDeleteViewsCount(), 0) << "only mouse-menu and crown-menu containers";

  // A direct refresh recreates the views even though the container has not changed.
  services->RefreshMouseMenuContainers();
  EXPECT_EQ(crown->GetDeleteViewsCount(), 2);
  EXPECT_EQ(crown->GetCreateViewsCount(), 2);
}

// No headers are stored under this name, so the read fails before the container is touched and its
// old starter survives.
TEST_F(QOR3DAppMouseMenuServicesTest, AFailedHeaderReadStopsTheSynchronisation) {
  QORCmdContainer* crown = Container("NoSuchContext");
  Starter(crown, "Kept", "KeptCommand");
  EXPECT_EQ(services->SynchronizeCrownMenu(QORUnicodeString("NoSuchContext")), E_FAIL);
  EXPECT_EQ(Children(crown), (std::vector<std::string>{"Kept=KeptCommand"}));
  // Settings without a container of that name change nothing either.
  StoreCrownHeaders("Elsewhere", {"GeomReframe"});
  // A missing container counts as success here, unlike in GetContainerHeaders, which returns
  // E_FAIL for it.
  EXPECT_EQ(services->SynchronizeCrownMenu(QORUnicodeString("Elsewhere")), S_OK);
}
