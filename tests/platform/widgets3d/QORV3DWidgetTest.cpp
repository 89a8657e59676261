// The 3D widget base: a command with a visible flag that styles see as a property of its introspection meta-class.
#include "QORBoxingOf.h"
#include "QORCheck.h"
#include "QORFillDictionary.h"
#include "QORISYPIntrospectable.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSYPMetaClass.h"
#include "QORTransaction.h"
#include "QORV3DWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Runs each widget test with a quiet check log that starts empty, so a count of 0 at the end of a
// test covers that test alone. SetUp keeps what SetQuiet returns and TearDown hands it back, which
// stops the quiet setting from leaking into other tests of the same program.
class QORV3DWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _quiet = QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
  }
  void TearDown() override {
    // The transaction ends before the log is cleared, so anything logged while ending it is
    // dropped too.
    QORTransaction::End();
    QORCheckLog::Clear();
    QORCheckLog::SetQuiet(_quiet);
  }
  bool _quiet = false;
};
}  // namespace

TEST_F(QORV3DWidgetTest, IsACommandOfTheWidgetTree) {
  QORSmartPtr<QORCommand> father = QORSmartPtr<QORCommand>::Adopt(new QORCommand(nullptr, "Father"));
  // The widget takes its father as a raw pointer. Because father is declared first, its smart
  // pointer is destroyed after that of w.
  QORSmartPtr<QORV3DWidget> w = QORSmartPtr<QORV3DWidget>::Adopt(new QORV3DWidget(father.Get(), "Robot"));
  EXPECT_STREQ(w->IsA(), "QORV3DWidget");
  EXPECT_TRUE(w->IsAKindOf("QORCommand"));
  EXPECT_EQ(QORV3DWidget::MetaObject()->GetBaseMetaObject(), QORCommand::MetaObject());
  EXPECT_STREQ(QORV3DWidget::MetaObject()->GetModuleName(), "QORWidgets3D");
  EXPECT_EQ(w->GetFather(), father.Get());
  EXPECT_EQ(w->GetName(), "Robot");
  // The constructor argument alone puts the widget among the father's children; no separate call
  // adds it.
  ASSERT_EQ(father->GetChildren().Size(), 1);
  // The cast starts from the static base type, so it has to find the class at run time, and it
  // must give back the same object.
  EXPECT_EQ(QORSysDynamicCast<QORV3DWidget>(static_cast<QORBaseUnknown*>(w.Get())), w.Get());
}

TEST_F(QORV3DWidgetTest, VisibleFlagIsABooleanPropertyThatAnnouncesItsChanges) {
  QORSmartPtr<QORV3DWidget> w = QORSmartPtr<QORV3DWidget>::Adopt(new QORV3DWidget());
  EXPECT_EQ(w->GetVisibleFlag(), 1);
  QORISYPIntrospectable_var intro(w.Get());
  ASSERT_TRUE(intro);
  std::vector<std::string> heard;
  // The listener holds heard by reference and is not removed, so the flag must not change once
  // heard is out of scope.
  intro->AddPropertyListener("VisibleFlag",
                             [&heard](QORISYPIntrospectable*, const QORUnicodeString& n, int) { heard.push_back(n.str()); });

  // The rows build on each other and their order matters: announcements is the running total, not
  // the count for one row. From the default 1, setting 7 reads 1 and stays silent, 0 gives the
  // first announcement, 0 again adds none, and -3 reads 1 and gives the second.
  const struct {
    const char* name;
    int given;
    int read;
    size_t announcements;
  } rows[] = {
      {"non-zero is 1: no change", 7, 1, 0},
      {"hidden", 0, 0, 1},
      {"hidden again: no change", 0, 0, 1},
      {"negative shows it", -3, 1, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    w->SetVisibleFlag(row.given);
    EXPECT_EQ(w->GetVisibleFlag(), row.read);
    EXPECT_EQ(heard.size(), row.announcements);
  }

  // Through the meta-class, as a style sets it.
  QORBaseUnknown_var zero = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(0));
  EXPECT_EQ(intro->SetProperty("VisibleFlag", zero.Get()), S_OK);
  EXPECT_EQ(w->GetVisibleFlag(), 0);
  QORBaseUnknown* value = nullptr;
  ASSERT_EQ(intro->GetProperty("VisibleFlag", value), S_OK);
  // Starting at -1 shows that the 0 checked below was written by Unbox.
  int visible = -1;
  EXPECT_EQ(QORBoxingOfint::Unbox(value, visible), S_OK);
  EXPECT_EQ(visible, 0);
  // GetProperty fills a raw pointer whose reference belongs to the caller, so it is released by
  // hand.
  value->Release();
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORV3DWidgetTest, ItsMetaClassIsBuiltByNameAndMakesDefaultWidgets) {
  EXPECT_TRUE(QORObjectDictionary::IsRegistered("QORV3DWidgetSYPMetaClassBuilder"));
  QORSYPMetaClass* meta = QORSYPMetaClass::ForName("QORV3DWidget");
  ASSERT_NE(meta, nullptr);
  EXPECT_STREQ(meta->GetBaseClassName(), "");
  for (const char* flag : {"VisibleFlag", "EnableFlag", "GhostFlag"}) {
    SCOPED_TRACE(flag);
    const QORSYPProperty* property = meta->FindProperty(flag);
    ASSERT_NE(property, nullptr);
    EXPECT_STREQ(property->GetTypeName(), "int");
    // The subtype marks the flag as a boolean while its value travels as an int, which is why the
    // styles' path boxes an int.
    EXPECT_STREQ(property->GetSubTypeName(), "bool");
    EXPECT_EQ(property->GetAccess(), 1);
  }
  // The exact count closes the list above: a property added to the meta-class fails here until
  // this test names it.
  EXPECT_EQ(meta->GetPropertyCount(), 3);

  QORBaseUnknown_var made = QORBaseUnknown_var::Adopt(QORSYPMetaClass::InstantiateByName("QORV3DWidget"));
  // w is borrowed from made and is valid only as long as made holds the object.
  QORV3DWidget* w = QORSysDynamicCast<QORV3DWidget>(made.Get());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetVisibleFlag(), 1);
  EXPECT_EQ(w->GetEnableFlag(), 1);
  EXPECT_EQ(w->GetGhostFlag(), 0);
  EXPECT_EQ(w->GetFather(), nullptr);
}

TEST_F(QORV3DWidgetTest, ADerivedWidgetFindsTheBaseMetaClass) {
  // A toolkit class without a builder of its own is seen through the base's.
  class QORV3DTestWidget : public QORV3DWidget {};
  QORSmartPtr<QORV3DTestWidget> w = QORSmartPtr<QORV3DTestWidget>::Adopt(new QORV3DTestWidget());
  // Comparing pointers shows that the derived object shares the base's meta-class object, not an
  // equal copy.
  EXPECT_EQ(QORSYPMetaClass::ForObject(w.Get()), QORSYPMetaClass::ForName("QORV3DWidget"));
  w->SetVisibleFlag(0);
  EXPECT_EQ(w->GetVisibleFlag(), 0);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}
