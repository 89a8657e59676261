// Template elements that show a command container: their object's properties from the template, read whole, and the container's starters shown in it.
#include "QORAfrCustomizeServices.h"
#include "QORCAfrComponent.h"
#include "QORCAfrComponentServices.h"
#include "QORCheck.h"
#include "QORCmdContainer.h"
#include "QORCmdWorkshop.h"
#include "QORGetEnv.h"
#include "QORICAfrComponent.h"
#include "QORTransaction.h"
#include "QORVidCtlCollection.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {
class QORCAfrContainerElementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
    // The workshop is one object for the whole process, so containers added by another test would
    // still be in it. TearDown empties it again for the same reason.
    QORCmdWorkshop::GetGlobal()->RemoveAllChildren();
    dir = std::filesystem::temp_directory_path() / ("qorcafr-container-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "resources/styles");
    QORSetEnv("QORInstallPath", dir.c_str());
  }
  void TearDown() override {
    QORCAfrComponentServices::DeleteAllComponents();
    QORTransaction::End();
    QORCmdWorkshop::GetGlobal()->RemoveAllChildren();
    std::filesystem::remove_all(dir);
  }
  // A menu component whose one element shows the container "Tools", with one property row.
  QORVidCtlCollection* MakeMenu(const std::string& propertyValue, const char* property = "EventDispatchEnabledFlag") {
    // Rewrites the file on each call. Both texts go into the XML unescaped, so they must not
    // contain quotes, ampersands or angle brackets.
    std::ofstream(dir / "resources/styles/Menus.xml")
        << "<UITemplates><Component Name=\"Menus\" Type=\"AfrFraPanel\">"
           "<Element Name=\"ToolsContainerView\" Type=\"QORCAfrFormItem\" Object=\"QORVidCtlCollection\""
           " ItemObject=\"QORVidCtlButton\"><Property Name=\""
        << property << "\" Value=\"" << propertyValue << "\"/></Element></Component></UITemplates>";
    // The component name is the same on every call. If the previous one were still registered,
    // instantiating would answer it and the new template would have no effect.
    QORCAfrComponentServices::DeleteAllComponents();
    QORICAfrComponent* c = nullptr;
    QORCAfrComponentServices::QORCAfrInstantiateComponent(c, QORString("Menus.xml"), QORString("Menus"),
                                                          QORString("Menus"));
    // Kept in the fixture so that the tree outlives this method, as the pointer returned below is
    // borrowed from it.
    component = QORSmartPtr<QORICAfrComponent>::Adopt(c);
    if (!component) return nullptr;
    QORICAfrComponent* child = nullptr;
    component->FindChild(QORString("ToolsContainerView"), child);
    QORSmartPtr<QORICAfrComponent> element = QORSmartPtr<QORICAfrComponent>::Adopt(child);
    QORBaseUnknown* object = nullptr;
    if (element) element->GetElementObject(object);
    // Gives back the reference that came with the object. The caller gets a pointer it must not
    // release and must not use once the component is gone or MakeMenu has been called again.
    QORBaseUnknown_var held = QORBaseUnknown_var::Adopt(object);
    return object ? QORSysDynamicCast<QORVidCtlCollection>(object->GetImpl()) : nullptr;
  }

  std::filesystem::path dir;
  QORSmartPtr<QORICAfrComponent> component;
};
}  // namespace

TEST_F(QORCAfrContainerElementTest, APropertyValueIsReadWholeAndInRangeOrReported) {
  // Each value begins with 0 or is unusable, while the flag is 1 unless the template changes it. A
  // reader that accepted the leading digit of "0abc" would leave 0, so a flag of 1 shows that the
  // value was refused as a whole.
  const struct {
    const char* name;
    std::string value;
    const char* property;
    int flag;
    const char* report;
  } rows[] = {
      {"a whole number", "0", "EventDispatchEnabledFlag", 0, nullptr},
      {"trailing text", "0abc", "EventDispatchEnabledFlag", 1, "Element object property value refused"},
      {"empty", "", "EventDispatchEnabledFlag", 1, "Element object property value refused"},
      {"beyond an int", "99999999999", "EventDispatchEnabledFlag", 1, "Element object property value refused"},
      {"no such property", "0", "NoSuchProperty", 1, "Unknown element object property"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QORCheckLog::Clear();
    QORVidCtlCollection* menu = MakeMenu(row.value, row.property);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetEventDispatchEnabledFlag(), row.flag);
    // The total is checked as well as the text, so a bad value gives its one report and nothing
    // besides, and a good one gives none.
    EXPECT_EQ(QORCheckLog::Count(), row.report ? 1 : 0);
    if (row.report) {
      EXPECT_EQ(QORCheckLog::Count(row.report), 1);
    }
  }
}

TEST_F(QORCAfrContainerElementTest, TheElementShowsItsContainerAndLetsGoOfItsViewWithTheComponent) {
  QORSmartPtr<QORCmdContainer> tools = QORSmartPtr<QORCmdContainer>::Adopt(new QORCmdContainer(QORString("Tools")));
  // The container has to be in the workshop before the menu is made, because the element looks it
  // up while it is built. Its name, "ToolsContainerView", is the container's name followed by
  // "ContainerView".
  ASSERT_EQ(QORCmdWorkshop::GetGlobal()->AddChild(tools.Get()), S_OK);
  ASSERT_EQ(QORAfrCustomizeServices::AddCommand(tools.Get(), QORString("Cut"), nullptr, nullptr, 1.0, QORString("")),
            S_OK);
  QORVidCtlCollection* menu = MakeMenu("1");
  ASSERT_NE(menu, nullptr);
  // The container has one starter, Cut, so the element's collection has one item. Its name is put
  // together in the same way: "Cut" and "StarterView".
  ASSERT_EQ(menu->GetCount(), 1);
  QORVidWidget* shown = QORSysDynamicCast<QORVidWidget>(menu->GetItem(0).Get());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetName(), "CutStarterView");
  EXPECT_EQ(tools->GetViewCount(), 1);
  // The element goes away in three steps: the services let go of it, the fixture drops its own
  // reference, and the end of the transaction releases what the deletion put off. The container
  // survives through tools, so its view count can still be read, and it must be back at 0.
  QORCAfrComponentServices::DeleteAllComponents();
  component.Reset();
  QORTransaction::End();
  EXPECT_EQ(tools->GetViewCount(), 0);
}
