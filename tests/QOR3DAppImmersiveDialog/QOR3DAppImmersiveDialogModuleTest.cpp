// The library's module: loaded by name, its registration table runs once, every row it made
// carries the library's module name.
#include "QORCheck.h"
#include "QORFillDictionary.h"
#include "QOROMModule.h"

#include <gtest/gtest.h>

#include <string>

namespace {
const QOROMModule* LibraryModule() {
  for (const QOROMModule* m : QOROMModule::LoadedModules())
    if (std::string(m->GetName()) == "QOR3DAppImmersiveDialog") return m;
  return nullptr;
}
}  // namespace

TEST(QOR3DAppImmersiveDialogModule, LoadsByNameAndRunsItsTableOnce) {
  ASSERT_EQ(QORLoadModule("QOR3DAppImmersiveDialog"), S_OK);
  const QOROMModule* m = LibraryModule();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->HasRun());
  const QOROMModuleInfo& info = m->GetInfo();
  ASSERT_NE(info.first, nullptr);
  ASSERT_LT(info.first, info.end);
  EXPECT_EQ(*info.first, nullptr);
  EXPECT_EQ(*info.end, nullptr);

  int rows = 0;
  for (QORDictionaryKind k : {QORDictionaryKind::ClassByName, QORDictionaryKind::InterfaceImplementation,
                              QORDictionaryKind::InterfaceIdentifier, QORDictionaryKind::NamedCreator})
    rows += QORObjectDictionary::Count(k, "QOR3DAppImmersiveDialog");
  // One dictionary row per entry of the table.
  EXPECT_EQ(rows, m->GetEntryCount());
  for (const QORRegistrationFunction* p = info.first + 1; p < info.end; ++p) EXPECT_NE(*p, nullptr);

  EXPECT_EQ(QORLoadModule("QOR3DAppImmersiveDialog"), S_FALSE);
}
