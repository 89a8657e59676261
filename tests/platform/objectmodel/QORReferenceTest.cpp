// Reference counting, smart pointers and weak references.
#include "QORObjectMacros.h"
#include "QORVar.h"
#include "QORWeakRef.h"

#include <gtest/gtest.h>

// Follows a probe object through its counted references: plain AddRef and Release, smart pointers
// that copy, move and adopt, and weak references that empty when the object goes. The probe's
// destructor reports through two shared variables, the number of destructions and whether a
// watched weak reference was already empty. The counter runs on from test to test, so a test that
// reads it sets it to zero first.
static int g_destroyed = 0;
static bool g_watchEmptyInDestructor = false;
class QORRefProbe : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORRefProbe)
 public:
  // Not owned: whoever sets it keeps the weak reference alive until the probe is destroyed.
  QORBaseUnknown_WR* _watch = nullptr;

 protected:
  ~QORRefProbe() override {
    ++g_destroyed;
    if (_watch) g_watchEmptyInDestructor = _watch->IsNull();
  }
};
QOR_IMPLEMENT_CLASS(QORRefProbe, QORBaseUnknown, "RefTests")

TEST(QORReference, LastReleaseDestroysOnce) {
  g_destroyed = 0;
  QORRefProbe* p = new QORRefProbe();
  EXPECT_EQ(p->AddRef(), 2u);
  EXPECT_EQ(p->Release(), 1u);
  EXPECT_EQ(g_destroyed, 0);
  EXPECT_EQ(p->Release(), 0u);
  EXPECT_EQ(g_destroyed, 1);
}

TEST(QORReference, SmartPointerHoldsOneReference) {
  g_destroyed = 0;
  QORRefProbe* p = new QORRefProbe();
  {
    QORSmartPtr<QORRefProbe> a(p);
    EXPECT_EQ(p->GetRefCount(), 2u);
    QORSmartPtr<QORRefProbe> b = a;
    EXPECT_EQ(p->GetRefCount(), 3u);
    // A copy adds a reference; a move hands it over, so the count stays at 3 and b is left empty.
    QORSmartPtr<QORRefProbe> c = std::move(b);
    EXPECT_EQ(p->GetRefCount(), 3u);
    EXPECT_FALSE(b);
    a = nullptr;
    EXPECT_EQ(p->GetRefCount(), 2u);
  }
  EXPECT_EQ(p->GetRefCount(), 1u);
  // Adopt takes over the reference made by new without adding one, so Reset drops the last.
  QORBaseUnknown_var adopted = QORBaseUnknown_var::Adopt(p);
  EXPECT_EQ(p->GetRefCount(), 1u);
  adopted.Reset();
  EXPECT_EQ(g_destroyed, 1);
}

TEST(QORReference, UsingANullSmartPointerThrows) {
  QORBaseUnknown_var none;
  EXPECT_THROW(none->AddRef(), QORNullPointerException);
}

TEST(QORReference, WeakReferenceEmptiesBeforeTheDestructorRuns) {
  QORRefProbe* p = new QORRefProbe();
  QORBaseUnknown_WR weak(p);
  p->_watch = &weak;
  // Get hands out a counted reference, hence 2 below and the Release that must follow.
  QORBaseUnknown* strong = weak.Get();
  ASSERT_EQ(strong, p);
  EXPECT_EQ(p->GetRefCount(), 2u);
  strong->Release();
  p->Release();
  EXPECT_TRUE(g_watchEmptyInDestructor);
  EXPECT_TRUE(weak.IsNull());
  EXPECT_EQ(weak.Get(), nullptr);
}

TEST(QORReference, WeakReferenceRefusesAnExtension) {
  QORRefProbe* p = new QORRefProbe();
  QORBaseExtension* ext = new QORBaseExtension(p);
  p->AttachBound(QORBaseUnknown::MetaObject(), nullptr, ext);
  QORBaseUnknown_WR weak;
  // Refusing ext leaves weak empty and still usable for p.
  EXPECT_FALSE(weak.Set(ext));
  EXPECT_TRUE(weak.IsNull());
  EXPECT_TRUE(weak.Set(p));
  EXPECT_FALSE(weak.IsNull());
  p->Release();
  EXPECT_TRUE(weak.IsNull());
}

TEST(QORReference, TypedWeakReferenceGivesTheTargetClass) {
  QORRefProbe* p = new QORRefProbe();
  QORSysWeakRef<QORRefProbe> weak(p);
  QORRefProbe* got = weak.Get();
  EXPECT_EQ(got, p);
  got->Release();
  p->Release();
  EXPECT_EQ(weak.Get(), nullptr);
}

TEST(QORReference, DynamicCastTestsForNull) {
  QORRefProbe* p = new QORRefProbe();
  QORBaseUnknown* base = p;
  EXPECT_EQ(QORSysDynamicCast<QORRefProbe>(base), p);
  EXPECT_EQ(QORSysDynamicCast<QORBaseExtension>(base), nullptr);
  EXPECT_EQ(QORSysDynamicCast<QORRefProbe>(static_cast<QORBaseUnknown*>(nullptr)), nullptr);
  p->Release();
}

TEST(QORReference, AnObjectIsHeldOnlyByItsReferencesWhileNothingElseFollowsIt) {
  QORSmartPtr<QORRefProbe> p = QORSmartPtr<QORRefProbe>::Adopt(new QORRefProbe());
  EXPECT_TRUE(p->IsHeldOnlyBy(1));
  EXPECT_FALSE(p->IsHeldOnlyBy(2));
  {
    QORSmartPtr<QORRefProbe> other(p.Get());
    EXPECT_FALSE(p->IsHeldOnlyBy(1));
    EXPECT_TRUE(p->IsHeldOnlyBy(2));
  }
  {
    QORBaseUnknown_WR follower(p.Get());
    // The count is still 1 here, yet a weak reference alone is enough for a no.
    EXPECT_FALSE(p->IsHeldOnlyBy(1)) << "a weak reference follows it";
  }
  EXPECT_TRUE(p->IsHeldOnlyBy(1)) << "the weak reference is gone";
}
