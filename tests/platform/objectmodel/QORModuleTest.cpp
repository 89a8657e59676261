// Loading a module by name: its table runs once, its rows serve creation by name and
// interface queries (object-served, tie, extension), identifiers and named creators.
#include "QORCheck.h"
#include "QORFillDictionary.h"
#include "QOROMModule.h"
#include "QORTestInterfaces.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
const QOROMModule* TestModule() {
  for (const QOROMModule* m : QOROMModule::LoadedModules())
    if (std::string(m->GetName()) == "QORTestModule") return m;
  return nullptr;
}
struct QORModuleFixture : ::testing::Test {
  void SetUp() override {
    QORCheckLog::SetQuiet(true);
    // S_FALSE when an earlier test of this process loaded it.
    ASSERT_TRUE(SUCCEEDED(QORLoadModule("QORTestModule")));
  }
};
}  // namespace

TEST_F(QORModuleFixture, TableRunsOnceBetweenItsNullEnds) {
  const QOROMModule* m = TestModule();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->HasRun());
  const QOROMModuleInfo& info = m->GetInfo();
  EXPECT_EQ(*info.first, nullptr);
  EXPECT_EQ(*info.end, nullptr);
  EXPECT_EQ(m->GetEntryCount(), 9);
  EXPECT_EQ(QORObjectDictionary::Count(QORDictionaryKind::ClassByName, "QORTestModule"), 4);
  EXPECT_EQ(QORObjectDictionary::Count(QORDictionaryKind::InterfaceImplementation, "QORTestModule"), 3);
  EXPECT_EQ(QORObjectDictionary::Count(QORDictionaryKind::InterfaceIdentifier, "QORTestModule"), 1);
  EXPECT_EQ(QORObjectDictionary::Count(QORDictionaryKind::NamedCreator, "QORTestModule"), 1);

  // Loading again neither reloads nor re-runs anything.
  EXPECT_EQ(QORLoadModule("QORTestModule"), S_FALSE);
  EXPECT_EQ(QOROMModule::RunPendingModules("again"), 0);
  EXPECT_EQ(QORObjectDictionary::Count(QORDictionaryKind::ClassByName, "QORTestModule"), 4);
}

TEST_F(QORModuleFixture, EveryEntryReturnsTheModuleObject) {
  const QOROMModule* m = TestModule();
  ASSERT_NE(m, nullptr);
  for (const QORRegistrationFunction* p = m->GetInfo().first + 1; p < m->GetInfo().end; ++p) {
    ASSERT_NE(*p, nullptr);
    EXPECT_EQ((*p)(), m);
  }
  // Rows by name are not duplicated by running an entry again.
  EXPECT_EQ(QORObjectDictionary::Count(QORDictionaryKind::ClassByName, "QORTestModule"), 4);
}

TEST_F(QORModuleFixture, CreatesRegisteredClassesByName) {
  QORBaseUnknown* o = QORObjectDictionary::CreateObject("QORTestCommand");
  ASSERT_NE(o, nullptr);
  EXPECT_STREQ(o->IsA(), "QORTestCommand");
  EXPECT_EQ(o->GetRefCount(), 1u);
  EXPECT_STREQ(o->GetMetaObject()->GetModuleName(), "QORTestModule");
  o->Release();
  EXPECT_EQ(QORObjectDictionary::CreateObject("QORNoSuchClass"), nullptr);
  EXPECT_EQ(QORObjectDictionary::CreateObject(nullptr), nullptr);
  QORBaseUnknown* external = QORCreateExternalObject("QORTestCommand", "libQORTestModule");
  ASSERT_NE(external, nullptr);
  external->Release();
}

TEST_F(QORModuleFixture, ObjectServesItsOwnInterface) {
  QORBaseUnknown_var o = QORBaseUnknown_var::Adopt(QORObjectDictionary::CreateObject("QORTestEditorImpl"));
  ASSERT_TRUE(o);
  QORITestEditor_var editor(o.Get());
  ASSERT_TRUE(editor);
  EXPECT_EQ(static_cast<QORBaseUnknown*>(editor.Get()), o.Get());
  EXPECT_EQ(editor->GetPriority(), 7);
  EXPECT_EQ(o->GetRefCount(), 2u);
  QORITestGreeter_var none(o.Get());
  EXPECT_FALSE(none);
}

TEST_F(QORModuleFixture, TieForwardsEachCallAndIsReused) {
  QORBaseUnknown_var o = QORBaseUnknown_var::Adopt(QORObjectDictionary::CreateObject("QORTestGreeterImpl"));
  ASSERT_TRUE(o);
  QORITestGreeter_var g1(o.Get());
  ASSERT_TRUE(g1);
  EXPECT_NE(static_cast<QORBaseUnknown*>(g1.Get()), o.Get());
  QORString out;
  EXPECT_EQ(g1->Greet("cube", out), S_OK);
  EXPECT_EQ(out, "hello cube");
  QORITestGreeter_var g2(o.Get());
  EXPECT_EQ(g1.Get(), g2.Get());
  EXPECT_EQ(g2->GetGreetCount(), 1);
  // The tie's references are the object's, and the tie leads back to it.
  EXPECT_EQ(o->GetRefCount(), 3u);
  EXPECT_EQ(g1->GetImpl(), o.Get());
  void* back = nullptr;
  ASSERT_EQ(g1->QueryInterface(IID_QORBaseUnknown, &back), S_OK);
  EXPECT_EQ(back, static_cast<void*>(o.Get()));
  static_cast<QORBaseUnknown*>(back)->Release();
}

TEST_F(QORModuleFixture, ExtensionIsBuiltOnceAndServesTheInterface) {
  QORBaseUnknown_var o = QORBaseUnknown_var::Adopt(QORObjectDictionary::CreateObject("QORTestExtended"));
  ASSERT_TRUE(o);
  QORITestEditor_var e1(o.Get());
  ASSERT_TRUE(e1);
  EXPECT_EQ(e1->GetPriority(), 3);
  EXPECT_EQ(e1->GetImpl(), o.Get());
  QORITestEditor_var e2(o.Get());
  EXPECT_EQ(e1.Get(), e2.Get());
}

TEST_F(QORModuleFixture, FindsInterfaceByIdentifierAndNamedCreators) {
  const QORMetaObject* itf = QORObjectDictionary::FindInterface(IID_QORITestMarker);
  ASSERT_NE(itf, nullptr);
  EXPECT_STREQ(itf->GetClassName(), "QORITestMarker");
  auto creator = reinterpret_cast<QORTestControllerCreator>(QORObjectDictionary::FindFunctionCreation("QORTestController"));
  ASSERT_NE(creator, nullptr);
  QORBaseUnknown* c = creator(1);
  ASSERT_NE(c, nullptr);
  c->Release();
  EXPECT_EQ(QORObjectDictionary::FindFunctionCreation("QORNoSuchController"), nullptr);
}

TEST(QORModuleLoading, RefusesPathsAndReportsMissingLibraries) {
  QORCheckLog::SetQuiet(true);
  QORCheckLog::Clear();
  struct Row { const char* name; HRESULT expected; };
  const Row rows[] = {
      {"../QORTestModule", E_INVALIDARG},
      {"/tmp/QORTestModule", E_INVALIDARG},
      {"", E_INVALIDARG},
      {nullptr, E_INVALIDARG},
      {"QORNoSuchModule", E_FAIL},
      // Found, but it calls a function that nothing defines: every call is bound at load.
      {"QORTestUnresolvedModule", E_FAIL},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name ? r.name : "(null)");
    EXPECT_EQ(QORLoadModule(r.name), r.expected);
  }
  EXPECT_EQ(QORCheckLog::Count(), 6);
  EXPECT_FALSE(QORIsModuleLoaded("QORNoSuchModule"));
  EXPECT_FALSE(QORIsModuleLoaded("QORTestUnresolvedModule"));
  EXPECT_FALSE(QORObjectDictionary::IsRegistered("QORTestUnresolvedCommand"));
}

TEST(QORDictionary, RejectsIncompleteRowsAndKeepsTheFirstByName) {
  // Rows stay for the life of the process: each run of the test registers a name of its own.
  static int runs = 0;
  const std::string name = "QORDictProbe" + std::to_string(++runs);
  auto make = []() -> QORBaseUnknown* { return nullptr; };
  EXPECT_EQ(QORFillDictionary::Register(name.c_str(), +make), S_OK);
  EXPECT_EQ(QORFillDictionary::Register(name.c_str(), +make), S_FALSE);
  EXPECT_EQ(QORFillDictionary::Register(nullptr, +make), E_INVALIDARG);
  EXPECT_EQ(QORFillDictionary::Register((name + "Incomplete").c_str(), nullptr), E_INVALIDARG);
  EXPECT_FALSE(QORObjectDictionary::IsRegistered((name + "Incomplete").c_str()));
  // A creation function that yields nothing gives null, not a crash.
  EXPECT_EQ(QORObjectDictionary::CreateObject(name.c_str()), nullptr);
}

// The dictionary keeps its own copy of each name: a caller's buffer may be reused or freed once
// the row is entered. Rows come back in the order they were entered, however many there are,
// and a row entered outside any table names no module, whatever module's table ran before.
TEST_F(QORModuleFixture, RowsKeepTheirNamesAndOrderAfterTheCallersBuffersAreGone) {
  static int runs = 0;
  const std::string prefix = "QORDictKept" + std::to_string(++runs) + "_";
  const int moduleRows = QORObjectDictionary::Count(QORDictionaryKind::ClassByName, "QORTestModule");
  auto make = []() -> QORBaseUnknown* { return nullptr; };
  const int count = 300;
  for (int i = 0; i < count; ++i) {
    auto buffer = std::make_unique<std::string>(prefix + std::to_string(i));
    ASSERT_EQ(QORFillDictionary::Register(buffer->c_str(), +make), S_OK);
    buffer->assign(buffer->size(), 'x');
  }
  std::vector<std::string> kept;
  for (const QORDictionaryRow& row : QORObjectDictionary::Rows(""))
    if (row.name.rfind(prefix, 0) == 0) kept.push_back(row.name);
  ASSERT_EQ(kept.size(), static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(kept[i], prefix + std::to_string(i));
    EXPECT_TRUE(QORObjectDictionary::IsRegistered((prefix + std::to_string(i)).c_str()));
  }
  EXPECT_EQ(QORObjectDictionary::Count(QORDictionaryKind::ClassByName, "QORTestModule"), moduleRows);
}
