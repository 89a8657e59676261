// The library's module: loaded by name, its registration table runs once, in its own order,
// from read-only memory, and every row it made is the row the library promises its clients.
#include "QORCheck.h"
#include "QORFillDictionary.h"
#include "QOROMModule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {
const char* const kModule = "QOR3DAppImmersiveDialog";

const QOROMModule* LibraryModule() {
  for (const QOROMModule* m : QOROMModule::LoadedModules())
    if (std::string(m->GetName()) == kModule) return m;
  return nullptr;
}

// One dictionary row as a client relies on it. For an interface implementation, name is the
// implementation class, itf the interface, kind and extended its meta-class's; for an
// interface identifier, name is the interface and iid its identifier.
struct Expected {
  QORDictionaryKind kind;
  std::string name;
  std::string itf = "";
  int metaKind = 0;
  std::string extended = "";
  bool withoutBase = false;
  std::string iid = "";
};
Expected Class(const char* name) { return {QORDictionaryKind::ClassByName, name}; }
Expected Builder(const char* cls) { return {QORDictionaryKind::ClassByName, std::string(cls) + "SYPMetaClassBuilder"}; }
Expected Impl(const char* itf, const char* cls) {
  return {QORDictionaryKind::InterfaceImplementation, cls, itf, QORMetaImplementation, "QORNull"};
}
Expected Ext(const char* itf, const char* cls, const char* extended, bool withoutBase = false) {
  return {QORDictionaryKind::InterfaceImplementation, cls, itf, QORMetaExtension, extended, withoutBase};
}
Expected Id(const char* itf, const char* iid) {
  return {QORDictionaryKind::InterfaceIdentifier, itf, "", 0, "", false, iid};
}
Expected Creator(const char* name) { return {QORDictionaryKind::NamedCreator, name}; }

// The 66 entries as the library documents them, module by module in the library's layout,
// within a module classes, builders, interface implementations, identifiers, named creators.
const std::vector<Expected>& DocumentedTable() {
  static const std::vector<Expected> table = {
      // Baseline commands.
      Class("QOR3DAppEmptyCSOCmd"),
      Class("QOR3DAppViewSwitchCmd"),
      // Colour management.
      Class("QOR3DAppColorCustomizationCommand"),
      Class("QOR3DAppVidCtlColorPicker"),
      Builder("QOR3DAppColorCustomizationPropertiesHandler"),
      Builder("QOR3DAppColorCustomizationWidget"),
      Builder("QOR3DAppVidCtlColorPicker"),
      Ext("QORISYPIntrospectable", "QOR3DAppColorCustomizationPropertiesHandlerSYPIntro",
          "QOR3DAppColorCustomizationPropertiesHandler"),
      // Handle graphics.
      Ext("QORI3DGeoVisu", "QOR3DAppExt3DVisuISO", "QOR3DApp3DISO", true),
      Id("QORI3DAppMouseMenuAvailability", "{B55A85E4-CDCE-4D81-8F86-834ADCCAD6C0}"),
      Id("QORI3DAppMouseMenuServices", "{9688CDB9-246B-4397-BED5-DCD46E07B1FF}"),
      // Immersive frame.
      Class("QOR3DAppCAfrLawsComponent"),
      Class("QOR3DAppMouseMenu"),
      Class("QOR3DAppMouseMenuServicesImpl"),
      Class("QOR3DAppVidCtlBase"),
      Builder("QOR3DAppCAfrLawsComponent"),
      Builder("QOR3DAppCAfrWidgetComponent"),
      Builder("QOR3DAppCtlGroupContent"),
      Builder("QOR3DAppCtlMouseMenuButton"),
      Builder("QOR3DAppCtlPalletButton"),
      Builder("QOR3DAppLawsWidget"),
      Builder("QOR3DAppMouseMenuController"),
      Builder("QOR3DAppMouseMenu"),
      Builder("QOR3DAppPalletExpander"),
      Builder("QOR3DAppVidCtlBase"),
      Builder("QORCAfrPalletController"),
      Impl("QORICAfrElementBehaviors", "QOR3DAppCAfrLawsComponent"),
      Ext("QORISYPIntrospectable", "QOR3DAppCAfrLawsComponentSYPIntro", "QOR3DAppCAfrLawsComponent"),
      Impl("QORICAfrComponentController", "QOR3DAppCAfrLawsController"),
      Impl("QORICAfrElementBehaviors", "QOR3DAppCAfrWidgetComponent"),
      Ext("QORISYPIntrospectable", "QOR3DAppCAfrWidgetComponentSYPIntro", "QOR3DAppCAfrWidgetComponent"),
      Impl("QORIMouseEditor", "QOR3DAppMouseEditorWrapper"),
      Impl("QORISYPCollection", "QOR3DAppMouseMenu"),
      Impl("QORIVisuEventListener", "QOR3DKeyboardListener"),
      Impl("QORICAfrComponentController", "QOR3DAppMouseMenuController"),
      Ext("QORISYPIntrospectable", "QOR3DAppMouseMenuControllerSYPIntro", "QOR3DAppMouseMenuController"),
      Impl("QORI3DAppMouseMenuServices", "QOR3DAppMouseMenuServicesImpl"),
      Impl("QORISYPCollection", "QOR3DAppPalletExpander"),
      Impl("QORISYPPresenter", "QOR3DAppPalletExpander"),
      Impl("QORICAfrComponentController", "QORCAfrPalletController"),
      Ext("QORISYPIntrospectable", "QORCAfrPalletControllerSYPIntro", "QORCAfrPalletController"),
      Creator("QOR3DAppCAfrLawsController"),
      Creator("QORCAfrPalletController"),
      // Indicators.
      Builder("QOR3DAppDefaultButtonsBar"),
      Builder("QOR3DAppIndicatorFlag"),
      Builder("QOR3DAppMacroInputFlag"),
      // Robots, navigation cube and handle colours.
      Builder("QOR3DAppContextualRobot"),
      Builder("QOR3DAppCtlRobotBase"),
      Builder("QOR3DAppCtlRobot"),
      Builder("QOR3DAppCtlVNavFace"),
      Builder("QOR3DAppCtlVNavImpl"),
      Builder("QOR3DAppCtlVNavLabel"),
      Builder("QOR3DAppNUVRobot"),
      Builder("QOR3DAppNUVWXRobot"),
      Builder("QOR3DAppRobotDefineWidget"),
      Builder("QOR3DAppRobotFeedbackWidget"),
      Builder("QORV3DCtlHandleDynamicColors"),
      Builder("QORV3DCtlHandleRotationDynamicColors"),
      Builder("QORV3DCtlHandleScaleDynamicColors"),
      Builder("QORV3DCtlHandleTranslationDynamicColors"),
      // View control.
      Builder("QOR3DAppCameraListSubWidget"),
      Builder("QOR3DAppCameraPropertiesHandler"),
      Builder("QOR3DAppVNavBarWidget"),
      Ext("QORISYPIntrospectable", "QOR3DAppCameraPropertiesHandlerSYPIntro", "QOR3DAppCameraPropertiesHandler"),
      Impl("QORIMouseEditor", "QOR3DAppVNavBarMouseEditor"),
      Ext("QORI3DGeoVisu", "QORE3DAppMirrorInstanceVisu", "QOR3DAppMirrorInstance"),
  };
  return table;
}

const char* KindName(QORDictionaryKind k) {
  switch (k) {
    case QORDictionaryKind::ClassByName: return "created by name";
    case QORDictionaryKind::InterfaceImplementation: return "interface implementation";
    case QORDictionaryKind::InterfaceIdentifier: return "interface identifier";
    case QORDictionaryKind::NamedCreator: return "named creator";
  }
  return "?";
}

// The permissions of the mapping of this process that holds address, "" when none does.
std::string MappingPermissions(const void* address) {
  const auto at = static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(address));
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    unsigned long from = 0, to = 0;
    char perms[5] = {};
    if (std::sscanf(line.c_str(), "%lx-%lx %4s", &from, &to, perms) == 3 && at >= from && at < to) return perms;
  }
  return "";
}

struct QOR3DAppImmersiveDialogModuleFixture : ::testing::Test {
  // S_FALSE when an earlier test of this process loaded it.
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(QORLoadModule(kModule)));
    module = LibraryModule();
    ASSERT_NE(module, nullptr);
  }
  const QOROMModule* module = nullptr;
};
}  // namespace

TEST_F(QOR3DAppImmersiveDialogModuleFixture, LoadsByNameAndRunsItsTableOnce) {
  EXPECT_TRUE(module->HasRun());
  EXPECT_TRUE(QORIsModuleLoaded(kModule));
  const QOROMModuleInfo& info = module->GetInfo();
  ASSERT_NE(info.first, nullptr);
  ASSERT_LT(info.first, info.end);
  EXPECT_EQ(*info.first, nullptr);
  EXPECT_EQ(*info.end, nullptr);
  EXPECT_EQ(info.end - info.first, 67);
  for (const QORRegistrationFunction* p = info.first + 1; p < info.end; ++p) EXPECT_NE(*p, nullptr);
  // One dictionary row per entry of the table.
  EXPECT_EQ(QORObjectDictionary::Rows(kModule).size(), static_cast<size_t>(module->GetEntryCount()));
  EXPECT_EQ(QORLoadModule(kModule), S_FALSE);
  EXPECT_EQ(QORObjectDictionary::Rows(kModule).size(), static_cast<size_t>(module->GetEntryCount()));
}

// Nothing may rewrite an entry between loading and running it: once relocated, the table is
// read-only.
TEST_F(QOR3DAppImmersiveDialogModuleFixture, TheTableIsReadOnlyOnceLoaded) {
  const QOROMModuleInfo& info = module->GetInfo();
  for (const void* end : {static_cast<const void*>(info.first), static_cast<const void*>(info.end)}) {
    const std::string perms = MappingPermissions(end);
    SCOPED_TRACE(perms);
    ASSERT_EQ(perms.size(), 4u);
    EXPECT_EQ(perms[0], 'r');
    EXPECT_EQ(perms[1], '-');
  }
}

// Every row, in table order: its kind, name, interface, class, meta-class kind, extended class
// and module, against the documented table.
TEST_F(QOR3DAppImmersiveDialogModuleFixture, EveryRowIsTheDocumentedOneInTheDocumentedOrder) {
  const std::vector<QORDictionaryRow> rows = QORObjectDictionary::Rows(kModule);
  const std::vector<Expected>& table = DocumentedTable();
  ASSERT_EQ(rows.size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    const Expected& want = table[i];
    const QORDictionaryRow& row = rows[i];
    SCOPED_TRACE("entry " + std::to_string(i + 1) + ": " + KindName(want.kind) + " " + want.name + " " + want.itf);
    EXPECT_EQ(row.kind, want.kind);
    EXPECT_EQ(row.name, want.name);
    EXPECT_EQ(row.module, kModule);
    switch (want.kind) {
      case QORDictionaryKind::ClassByName:
        EXPECT_NE(row.create, nullptr);
        break;
      case QORDictionaryKind::NamedCreator:
        EXPECT_NE(row.function, nullptr);
        break;
      case QORDictionaryKind::InterfaceIdentifier:
        ASSERT_NE(row.interfaceMeta, nullptr);
        EXPECT_STREQ(row.interfaceMeta->GetClassName(), want.name.c_str());
        EXPECT_TRUE(row.interfaceMeta->IsInterface());
        EXPECT_STREQ(row.interfaceMeta->GetModuleName(), kModule);
        EXPECT_EQ(QORFormatIID(row.iid), want.iid);
        EXPECT_EQ(QORObjectDictionary::FindInterface(row.iid), row.interfaceMeta);
        break;
      case QORDictionaryKind::InterfaceImplementation:
        ASSERT_NE(row.implementation, nullptr);
        ASSERT_NE(row.interfaceMeta, nullptr);
        EXPECT_NE(row.creator, nullptr);
        EXPECT_STREQ(row.interfaceMeta->GetClassName(), want.itf.c_str());
        EXPECT_TRUE(row.interfaceMeta->IsInterface());
        EXPECT_STREQ(row.implementation->GetClassName(), want.name.c_str());
        EXPECT_EQ(row.implementation->GetKind(), want.metaKind);
        EXPECT_STREQ(row.implementation->GetExtendedClassName(), want.extended.c_str());
        EXPECT_STREQ(row.implementation->GetModuleName(), kModule);
        if (want.withoutBase) {
          EXPECT_EQ(row.implementation->GetBaseMetaObject(), nullptr);
        }
        break;
    }
  }
}

// The mouse-menu controller's creator is entered by a static initialiser of the frame, outside
// the table: it is there once the library is loaded, but no row of the table.
TEST_F(QOR3DAppImmersiveDialogModuleFixture, TheMouseMenuControllerCreatorIsEnteredOutsideTheTable) {
  EXPECT_NE(QORObjectDictionary::FindFunctionCreation("QOR3DAppMouseMenuController"), nullptr);
  for (const QORDictionaryRow& row : QORObjectDictionary::Rows(kModule))
    EXPECT_FALSE(row.kind == QORDictionaryKind::NamedCreator && row.name == "QOR3DAppMouseMenuController");
}
