// What the component framework tells the layer that presents its windows, and the windows letting go of a deleted page.
#include "QORCAfrComponent.h"
#include "QORCAfrComponentServices.h"
#include "QORCheck.h"
#include "QORGetEnv.h"
#include "QORICAfrComponent.h"
#include "QORTransaction.h"
#include "QORWeakRef.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
// Records what it is told, by component name ("*" for everything).
class RecordingPresenter : public QORCAfrComponent::Presenter {
 public:
  void WindowShown(QORCAfrComponent* window) override { told.push_back("shown:" + window->Name().str()); }
  void ComponentChanged(QORCAfrComponent* c) override { told.push_back("changed:" + (c ? c->Name().str() : "*")); }
  std::vector<std::string> told;
};

// Puts a small template file on disk for each test and instantiates from it a pallet with a dock
// window and a page that is a window of its own. The tests attach the page to the dock.
class QORCAfrWindowPresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QORCheckLog::SetQuiet(true);
    // The process id keeps test processes that run side by side out of one another's folder.
    dir = std::filesystem::temp_directory_path() / ("qorcafr-presenter-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "resources/styles");
    // The unnamed stream is destroyed at the end of this statement, which closes the file, so its
    // text is complete on disk before Instantiate asks for the templates.
    std::ofstream(dir / "resources/styles/Frame.xml") << R"(<?xml version="1.0"?>
<UITemplates>
  <Component Name="Pallet" Type="AfrFraPanel">
    <Element Name="Dock" Type="AfrFraWindow" Window="1"/>
  </Component>
  <Component Name="Page" Type="AfrFraPanel" Window="1">
    <Element Name="Form" Type="AfrForm"/>
  </Component>
</UITemplates>
)";
    // Must come before the first Instantiate, which names "Frame.xml" without its folder.
    QORSetEnv("QORInstallPath", dir.c_str());
    pallet = Instantiate("Pallet", "MainPallet");
    page = Instantiate("Page", "APage");
    QORICAfrComponent* child = nullptr;
    pallet->FindChild(QORString("Dock"), child);
    dock = QORSmartPtr<QORICAfrComponent>::Adopt(child);
    ASSERT_TRUE(dock);
  }
  void TearDown() override {
    // The presenter of a test is a local of its body and is gone by now. The pointer is cleared
    // first, so that the deletions below have nobody to report to.
    QORCAfrComponent::SetPresenter(nullptr);
    dock.Reset();
    page.Reset();
    pallet.Reset();
    QORCAfrComponentServices::DeleteAllComponents();
    // Comes after the references and components are given up, so that what waits for the end of
    // the transaction goes before the folder does.
    QORTransaction::End();
    QORSetEnv("QORInstallPath", nullptr);
    std::filesystem::remove_all(dir);
  }
  static QORSmartPtr<QORICAfrComponent> Instantiate(const char* templ, const char* name) {
    QORICAfrComponent* c = nullptr;
    QORCAfrComponentServices::QORCAfrInstantiateComponent(c, QORString("Frame.xml"), QORString(templ), QORString(name));
    return QORSmartPtr<QORICAfrComponent>::Adopt(c);
  }
  static QORCAfrComponent* Impl(QORICAfrComponent* c) { return QORSysDynamicCast<QORCAfrComponent>(c->GetImpl()); }

  std::filesystem::path dir;
  QORSmartPtr<QORICAfrComponent> pallet, page, dock;
};
}  // namespace

// The log is compared as a whole, so order and repeats count. Dock is shown, then changed by the
// attachment; APage changes three times, by title, icon and visibility; Form changes twice, as
// Item is created and removed; deleting the page gives its last entry, and deleting everything
// gives a single "*".
TEST_F(QORCAfrWindowPresenterTest, ThePresenterIsToldOfShowsAndOfEveryChangeAWindowMayShow) {
  RecordingPresenter presenter;
  QORCAfrComponent::SetPresenter(&presenter);
  QORCAfrComponent* d = Impl(dock.Get());
  QORCAfrComponent* p = Impl(page.Get());
  d->Show();
  d->AttachComponent(page.Get(), 6);
  p->SetTitle(QORUnicodeString("A title"));
  p->SetIconName(QORUnicodeString("I_A"));
  page->SetVisibility(true);
  page->SetVisibility(true);  // no change, nothing told
  QORICAfrComponent* form = nullptr;
  page->FindChild(QORString("Form"), form);
  QORSmartPtr<QORICAfrComponent> held = QORSmartPtr<QORICAfrComponent>::Adopt(form);
  QORICAfrComponent* item = nullptr;
  form->CreateChildElement(QORString("QORCAfrFormItem"), QORString("Item"), QORString(""), true, nullptr, item);
  QORSmartPtr<QORICAfrComponent> made = QORSmartPtr<QORICAfrComponent>::Adopt(item);
  form->RemoveChildElement(QORString("Item"));
  QORCAfrComponentServices::QORCAfrDeleteComponent(page.Get());
  QORCAfrComponentServices::DeleteAllComponents();
  EXPECT_EQ(presenter.told, (std::vector<std::string>{"shown:Dock", "changed:Dock", "changed:APage", "changed:APage",
                                                      "changed:APage", "changed:Form", "changed:Form", "changed:APage",
                                                      "changed:*"}));
}

TEST_F(QORCAfrWindowPresenterTest, ADeletedPageLeavesTheWindowsItWasAttachedToAndDies) {
  QORCAfrComponent* d = Impl(dock.Get());
  ASSERT_EQ(d->AttachComponent(page.Get(), 6), S_OK);
  // Watches the page without keeping it alive, so it can tell below whether something else still
  // does.
  QORBaseUnknown_WR weak(Impl(page.Get()));
  EXPECT_EQ(QORCAfrComponentServices::QORCAfrDeleteComponent(page.Get()), S_OK);
  EXPECT_TRUE(d->GetAttachedComponents().empty());
  // Gives up the fixture's own reference. Until then the page would live whatever the window did.
  page.Reset();
  QORTransaction::End();
  EXPECT_TRUE(weak.IsNull()) << "the window no longer keeps it";
}
