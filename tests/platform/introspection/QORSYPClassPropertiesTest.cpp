// Property rows of a class declared apart from its builder: added when its meta-class is made, refused after.
#include "QORCheck.h"
#include "QORFillDictionary.h"
#include "QORIntrospectionTestClasses.h"

#include <gtest/gtest.h>

#include <string>

// A gadget whose "Doubled" properties a second table adds, named anew each time the test runs
// (see QORTestNamed): its meta-class, once made, is the process's.
class QORTestPatchedGadget : public QORTestGadget {
  // Adds nothing to QORTestGadget. The separate class exists so that rows can be attached to a
  // meta-class no other test uses.
  QOR_DECLARE_CLASS(QORTestPatchedGadget)
};
QOR_IMPLEMENT_CLASS(QORTestPatchedGadget, QORTestGadget, QORINTRO_TEST_MODULE)

namespace {
// Both are filled at the start of the test, before the builder is registered and the meta-class is
// made.
std::string g_patchedName;
QORMetaObject* g_patchedClass = nullptr;
// Passes g_patchedClass at the time of the call, so each gadget carries the class made for the
// current run.
QORBaseUnknown* NewPatchedGadget() { return new QORTestNamed<QORTestPatchedGadget>(g_patchedClass); }
}  // namespace

QOR_SYP_META_CLASS_BUILDER_BEGIN_NAMED(QORTestPatchedGadget, g_patchedName.c_str())
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT_WITH(QORTestPatchedGadget, Own, "", GetCount, SetCount)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(&NewPatchedGadget, "QORTestGadget")

namespace {

// Derived value: a count of 3 reads as 6. An object that is not a gadget reads as 0.
int GetDoubledCount(QORBaseUnknown* o) {
  auto* g = QORSysDynamicCast<QORTestGadget>(o);
  return g ? 2 * g->GetCount() : 0;
}
// Integer division drops the odd half: writing 7 stores 3, which reads back as 6. Other objects
// are ignored.
void SetDoubledCount(QORBaseUnknown* o, int value) {
  if (auto* g = QORSysDynamicCast<QORTestGadget>(o)) g->SetCount(value / 2);
}
// Returns a new box whose reference passes to the caller, or null when the object is not a gadget.
QORBaseUnknown* GetDoubledSpeed(QORBaseUnknown* o) {
  auto* g = QORSysDynamicCast<QORTestGadget>(o);
  return g ? QORBoxingOfdouble::Box(2 * g->GetSpeed()) : nullptr;
}

const QORSYPPropertyRow_int kIntRows[] = {QOR_SYP_ROW("DoubledCount", "int", "", 1, &GetDoubledCount, &SetDoubledCount)};
// No setter is given, so the property must come out read-only.
const QORSYPPropertyRow kBoxedRows[] = {QOR_SYP_ROW("DoubledSpeed", "double", "", 0, &GetDoubledSpeed, nullptr)};

TEST(QORSYPClassProperties, RowsGivenBeforeTheMetaClassJoinItAndLaterOnesAreRefused) {
  QORRegisterIntrospectionTestClasses();
  const bool quiet = QORCheckLog::SetQuiet(true);
  QORCheckLog::Clear();
  // A fresh name is needed because a published meta-class refuses further rows, so a second run
  // under the old name would fail.
  g_patchedName = QORTestFreshName("QORTestPatchedGadget");
  g_patchedClass = QORTestNamed<QORTestPatchedGadget>::NewClass(g_patchedName);
  const char* name = g_patchedName.c_str();
  // The key is the fresh class name plus a fixed suffix, and it must be in place before ForName
  // asks for the meta-class.
  ASSERT_EQ(QORFillDictionary::Register((g_patchedName + "SYPMetaClassBuilder").c_str(),
                                        &fctCreateQORTestPatchedGadgetSYPMetaClassBuilder),
            S_OK);
  // Both tables have to come before ForName, which makes the meta-class and closes it to further
  // rows.
  QORSYPMetaClassBuilder::AddClassProperties_int(name, 1, kIntRows);
  QORSYPMetaClassBuilder::AddClassProperties(name, 1, kBoxedRows);
  EXPECT_EQ(QORCheckLog::Count(), 0);

  QORSYPMetaClass* meta = QORSYPMetaClass::ForName(name);
  ASSERT_TRUE(meta);
  // One row from the builder and one from each table: 1 + 1 + 1 = 3.
  ASSERT_EQ(meta->GetPropertyCount(), 3);
  EXPECT_STREQ(meta->GetProperty(0)->GetName(), "Own") << "the builder's rows first";
  EXPECT_STREQ(meta->GetProperty(1)->GetName(), "DoubledCount");
  EXPECT_STREQ(meta->GetProperty(2)->GetName(), "DoubledSpeed");
  EXPECT_TRUE(meta->GetProperty(2)->IsReadOnly());

  QORSmartPtr<QORBaseUnknown> made = QORSmartPtr<QORBaseUnknown>::Adopt(meta->Instantiate());
  QORISYPIntrospectable_var intro(made.Get());
  ASSERT_TRUE(intro);
  QORBaseUnknown_var six = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(6));
  // The 6 goes through SetDoubledCount, which stores 6 / 2 = 3; the next line reads that from the
  // gadget itself.
  EXPECT_EQ(intro->SetProperty("DoubledCount", six.Get()), S_OK);
  EXPECT_EQ(QORSysDynamicCast<QORTestGadget>(made.Get())->GetCount(), 3);

  // The meta-class is published: a late table changes nothing and is reported.
  QORSYPMetaClassBuilder::AddClassProperties(name, 1, kBoxedRows);
  // An empty class name is refused as well, which gives the second of the two reports.
  QORSYPMetaClassBuilder::AddClassProperties("", 1, kBoxedRows);
  EXPECT_EQ(QORCheckLog::Count(), 2);
  EXPECT_EQ(QORSYPMetaClass::ForName(name)->GetPropertyCount(), 3);
  // The log is shared by the tests, so it is emptied and the quiet setting found at the start is
  // put back.
  QORCheckLog::Clear();
  QORCheckLog::SetQuiet(quiet);
}

}  // namespace
