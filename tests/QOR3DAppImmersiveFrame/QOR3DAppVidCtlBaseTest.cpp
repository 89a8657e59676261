// The control base: created by name, seen through a meta-class that only names its base, its resource file
// and defaults suffix, and the time of the last text edit that a capture or a replay hands out once.
#include "QOR3DAppVidCtlBase.h"

#include "QOR3DAppSessionTest.h"
#include "QORFillDictionary.h"
#include "QORRecord.h"
#include "QORSYPMetaClass.h"
#include "QORVar.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// A control that edits text, as the library's clients write them: it records when an edit finished.
class QOR3DAppTestTextControl : public QOR3DAppVidCtlBase {
 public:
  // The time is a static of the control base, not of one control, so a value written here is what
  // the next GetLastEditingFinishedTime() reads, and it outlives the test that wrote it.
  static void FinishEditing(TimePoint at) { _lastEditingFinished = at; }
};

// The library is loaded before each test because the tests look the control and its meta-class up
// by name. The shared edit time goes back to its default afterwards, so the tests can run in any
// order.
class QOR3DAppVidCtlBaseTest : public QOR3DAppSessionTest {
 protected:
  void SetUp() override {
    QOR3DAppSessionTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(session->LoadLibrary("QOR3DAppImmersiveDialog")));
  }
  void TearDown() override {
    // Puts back the default-constructed time even when a test stopped half way; the edit-time test
    // starts by expecting exactly that value.
    QOR3DAppTestTextControl::FinishEditing(QOR3DAppVidCtlBase::TimePoint{});
    QOR3DAppSessionTest::TearDown();
  }
};

}  // namespace

TEST_F(QOR3DAppVidCtlBaseTest, IsCreatedByNameWithoutFatherOrName) {
  EXPECT_TRUE(QORObjectDictionary::IsRegistered("QOR3DAppVidCtlBase"));
  // Creation hands over a reference, which Adopt takes without adding another, so the control goes
  // when `made` does.
  QORBaseUnknown_var made = QORBaseUnknown_var::Adopt(QORObjectDictionary::CreateObject("QOR3DAppVidCtlBase"));
  QOR3DAppVidCtlBase* control = QORSysDynamicCast<QOR3DAppVidCtlBase>(made.Get());
  ASSERT_NE(control, nullptr);
  EXPECT_STREQ(control->IsA(), "QOR3DAppVidCtlBase");
  EXPECT_TRUE(control->IsAKindOf("QORVidCtl"));
  EXPECT_EQ(control->GetFather(), nullptr);
  EXPECT_EQ(control->GetName(), "");
  EXPECT_EQ(control->GetDefaultsSuffix(), "");
  EXPECT_EQ(QOR3DAppVidCtlBase::MetaObject()->GetBaseMetaObject(), QORVidCtl::MetaObject());
  EXPECT_STREQ(QOR3DAppVidCtlBase::MetaObject()->GetModuleName(), "QOR3DAppImmersiveDialog");
  // The static creator answers null although the dictionary has just made an instance by name, so
  // a caller must not take its null to mean that the class can't be created.
  EXPECT_EQ(QOR3DAppVidCtlBase::CreateItself(), nullptr);

  // Declared before the control that points to it: locals are destroyed in reverse order, so the
  // father outlives its child.
  QORSmartPtr<QORCommand> father = QORSmartPtr<QORCommand>::Adopt(new QORCommand());
  QORSmartPtr<QOR3DAppVidCtlBase> named =
      QORSmartPtr<QOR3DAppVidCtlBase>::Adopt(new QOR3DAppVidCtlBase(father.Get(), QORString("Spinner")));
  EXPECT_EQ(named->GetFather(), father.Get());
  EXPECT_EQ(named->GetName(), "Spinner");
  named->SetDefaultsSuffix("Robot");
  EXPECT_EQ(named->GetDefaultsSuffix(), "Robot");
}

TEST_F(QOR3DAppVidCtlBaseTest, ItsMetaClassAddsNothingToTheControlsOwn) {
  EXPECT_TRUE(QORObjectDictionary::IsRegistered("QOR3DAppVidCtlBaseSYPMetaClassBuilder"));
  QORSYPMetaClass* meta = QORSYPMetaClass::ForName("QOR3DAppVidCtlBase");
  ASSERT_NE(meta, nullptr);
  EXPECT_STREQ(meta->GetClassName(), "QOR3DAppVidCtlBase");
  EXPECT_STREQ(meta->GetNamespaceName(), "");
  EXPECT_STREQ(meta->GetNamespacePrefix(), "");
  EXPECT_STREQ(meta->GetBaseClassName(), "QORVidCtl");
  // The three counts cover only what the class declares itself. Zero here does not mean that
  // nothing is found: FindProperty below still reaches the members of QORVidCtl.
  EXPECT_EQ(meta->GetPropertyCount(), 0);
  EXPECT_EQ(meta->GetEventCount(), 0);
  EXPECT_EQ(meta->GetEventHandlerCount(), 0);
  EXPECT_TRUE(meta->IsAKindOf("QORVidCtl"));
  // The base's members are found through it.
  EXPECT_NE(meta->FindProperty("TemplateName"), nullptr);
  EXPECT_NE(meta->FindProperty("VisibleFlag"), nullptr);

  QORBaseUnknown_var made = QORBaseUnknown_var::Adopt(meta->Instantiate());
  EXPECT_NE(QORSysDynamicCast<QOR3DAppVidCtlBase>(made.Get()), nullptr);
  // Looking up by name and looking up by object must lead to the same meta-class instance, hence
  // the comparison of pointers.
  EXPECT_EQ(QORSYPMetaClass::ForObject(made.Get()), meta);
}

TEST_F(QOR3DAppVidCtlBaseTest, ResourceFileIsItsOwnAtLevelZeroAndTheWidgetsAbove) {
  QORSmartPtr<QOR3DAppVidCtlBase> control = QORSmartPtr<QOR3DAppVidCtlBase>::Adopt(new QOR3DAppVidCtlBase());
  control->SetResourceFilename("QOR3DAppTestTexts");
  const struct {
    int level;
    const char* name;
  } rows[] = {
      {-1, "QOR3DAppVidCtlBase"},
      {0, "QOR3DAppVidCtlBase"},
      {1, "QOR3DAppTestTexts"},  // the widget base's answer at level 0
      {2, ""},
  };
  // The name set above never replaces the class's own: it is found one level up, at 1, and level 2
  // has nothing left to answer. A negative level is treated like 0.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.level);
    EXPECT_EQ(control->GetResourceFilename(row.level), row.name);
  }
}

TEST_F(QOR3DAppVidCtlBaseTest, LastEditingFinishedTimeIsHandedOutOnceWhileCapturingOrReplaying) {
  typedef QOR3DAppVidCtlBase::TimePoint TimePoint;
  const TimePoint epoch{};
  // The default time stands for "no edit recorded"; a read that follows a hand-out gives the same
  // value.
  EXPECT_EQ(QOR3DAppVidCtlBase::GetLastEditingFinishedTime(), epoch);

  const TimePoint edited = TimePoint(std::chrono::nanoseconds(123456789));
  QORRecord* record = QORRecord::GetMain();
  ASSERT_NE(record, nullptr);
  const struct {
    const char* name;
    int capture, replay;
    bool kept;  // whether the second read still finds the time
  } rows[] = {
      {"live", 0, 0, true},
      {"capturing", 1, 0, false},
      {"replaying", 0, 1, false},
      {"both", 1, 1, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Both switches are set in each row, so none carries over from the row before. In "capturing"
    // the two reads give `edited`, then `epoch`; in "live" they give `edited` twice.
    record->SetCapture(row.capture);
    record->SetReplay(row.replay);
    QOR3DAppTestTextControl::FinishEditing(edited);
    EXPECT_EQ(QOR3DAppVidCtlBase::GetLastEditingFinishedTime(), edited);
    EXPECT_EQ(QOR3DAppVidCtlBase::GetLastEditingFinishedTime(), row.kept ? edited : epoch);
    // A later edit is handed out again.
    const TimePoint later = edited + std::chrono::seconds(2);
    // In the live row this overwrites a time that is still kept, in the others it follows one
    // already handed out; both must give the new time, two seconds after the first.
    QOR3DAppTestTextControl::FinishEditing(later);
    EXPECT_EQ(QOR3DAppVidCtlBase::GetLastEditingFinishedTime(), later);
  }
  // The record is the main one, shared beyond this test, so capture and replay must not stay on.
  record->SetCapture(0);
  record->SetReplay(0);
}
