// Builders registered by a module's table: handlers bound to handler names call their target
// while it lives, do nothing once it is gone, and refuse to refer to an extension.
#include "QORCheck.h"
#include "QORFillDictionary.h"
#include "QOROMModule.h"
#include "QORSYPEventArgs.h"
#include "QORSYPEventHandler.h"
#include "QORSYPMetaClass.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {
struct QORModuleHandlerFixture : ::testing::Test {
  void SetUp() override {
    QORCheckLog::SetQuiet(true);
    // S_FALSE when an earlier test of the same run loaded it already.
    const HRESULT loaded = QORLoadModule("QORTestHandlerModule");
    ASSERT_TRUE(loaded == S_OK || loaded == S_FALSE) << loaded;
    handle = dlopen("libQORTestHandlerModule.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    presses = reinterpret_cast<int (*)()>(dlsym(handle, "QORTestHandlerModulePresses"));
    newExtension = reinterpret_cast<QORBaseUnknown* (*)(QORBaseUnknown**)>(dlsym(handle, "QORTestHandlerModuleNewExtension"));
    ASSERT_NE(presses, nullptr);
    ASSERT_NE(newExtension, nullptr);
    QORCheckLog::Clear();
  }
  void TearDown() override {
    if (handle) dlclose(handle);
  }
  QORSYPEventHandler* HandlerFor(const char* className, QORBaseUnknown* object) {
    QORSYPMetaClass* meta = QORSYPMetaClass::ForName(className);
    if (!meta) return nullptr;
    QORSYPEventHandlerFactory factory = meta->FindEventHandlerFactory("OnPress");
    return factory ? factory(object) : nullptr;
  }
  void* handle = nullptr;
  int (*presses)() = nullptr;
  QORBaseUnknown* (*newExtension)(QORBaseUnknown**) = nullptr;
};
}  // namespace

TEST_F(QORModuleHandlerFixture, BuildersAreRegisteredByTheTable) {
  EXPECT_EQ(QORObjectDictionary::Count(QORDictionaryKind::ClassByName, "QORTestHandlerModule"), 3);
  EXPECT_TRUE(QORObjectDictionary::IsRegistered("QORTestPressTargetSYPMetaClassBuilder"));
  QORBaseUnknown* instance = QORSYPMetaClass::InstantiateByName("QORTestPressTarget");
  ASSERT_NE(instance, nullptr);
  EXPECT_STREQ(instance->IsA(), "QORTestPressTarget");
  instance->Release();
}

TEST_F(QORModuleHandlerFixture, HandlerCallsItsTargetUntilTheTargetDies) {
  QORBaseUnknown* target = QORObjectDictionary::CreateObject("QORTestPressTarget");
  ASSERT_NE(target, nullptr);
  QORSYPEventHandler* handler = HandlerFor("QORTestPressTarget", target);
  ASSERT_NE(handler, nullptr);
  const int pressesBefore = presses();  // the module's count lives as long as the process
  QORSYPEventArgs* args = new QORSYPEventArgs();
  handler->HandleEvent(nullptr, args);
  EXPECT_EQ(presses() - pressesBefore, 1);
  EXPECT_FALSE(handler->IsTargetNull());
  // The handler does not keep its target alive.
  target->Release();
  EXPECT_TRUE(handler->IsTargetNull());
  handler->HandleEvent(nullptr, args);
  EXPECT_EQ(presses() - pressesBefore, 1);
  EXPECT_EQ(QORCheckLog::Count(), 0);
  args->Release();
  handler->Release();
}

TEST_F(QORModuleHandlerFixture, HandlerOfAnExtensionIsMadeWithAnEmptyReference) {
  QORBaseUnknown* target = nullptr;
  QORBaseUnknown* extension = newExtension(&target);
  const int pressesBefore = presses();  // an earlier test of the process may have pressed
  QORSYPEventHandler* handler = HandlerFor("QORTestPressExtension", extension);
  ASSERT_NE(handler, nullptr);
  ASSERT_EQ(QORCheckLog::Count("i_pObj->GetImpl() == i_pObj"), 1);
  EXPECT_EQ(QORCheckLog::Reports().back().detail,
            "i_pObj may be an extension; referencing an extension with a weak-ref is not possible.");
  EXPECT_TRUE(handler->IsTargetNull());
  QORSYPEventArgs* args = new QORSYPEventArgs();
  handler->HandleEvent(nullptr, args);
  EXPECT_EQ(presses(), pressesBefore);
  args->Release();
  handler->Release();
  target->Release();
}
