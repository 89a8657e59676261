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

// Every class of the library has its entries: classes and builders created by name, interface
// implementations, interface identifiers and named controller creators.
TEST(QOR3DAppImmersiveDialogModule, TheTableHoldsEveryEntryOfTheLibrary) {
  ASSERT_EQ(QORLoadModule("QOR3DAppImmersiveDialog"), S_OK);
  const QOROMModule* m = LibraryModule();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetEntryCount(), 66);
  struct Row {
    const char* name;
    QORDictionaryKind kind;
    int count;
  };
  const Row rows[] = {
      {"created by name (8 classes, 34 builders)", QORDictionaryKind::ClassByName, 42},
      {"interface implementations", QORDictionaryKind::InterfaceImplementation, 20},
      {"interface identifiers", QORDictionaryKind::InterfaceIdentifier, 2},
      {"named controller creators", QORDictionaryKind::NamedCreator, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(QORObjectDictionary::Count(row.kind, "QOR3DAppImmersiveDialog"), row.count);
  }
}
