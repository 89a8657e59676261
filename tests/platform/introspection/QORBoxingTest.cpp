// Boxed values: round trips, unboxing as another type failing, and a box lent for reuse.
#include "QORBoxingOf.h"
#include "QORCheck.h"

#include <gtest/gtest.h>

namespace {

// Box hands its caller an object with one reference, which the caller has to release. T needs a
// default value to unbox into and an == for the comparison.
template <class T>
void ExpectRoundTrip(const T& value, const char* className) {
  SCOPED_TRACE(className);
  QORBaseUnknown* box = QORBoxingOf<T>::Box(value);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetRefCount(), 1u);
  EXPECT_STREQ(box->IsA(), className);
  EXPECT_TRUE(box->IsAKindOf("QORBaseUnknown"));
  T out{};
  EXPECT_EQ(QORBoxingOf<T>::Unbox(box, out), S_OK);
  EXPECT_EQ(out, value);
  box->Release();
}

TEST(QORBoxing, EveryBasicTypeRoundTrips) {
  ExpectRoundTrip<int>(-17, "QORBoxingOfint");
  // This sum is not exactly 0.3 as a double, so a detour through float or rounded text would
  // change it.
  ExpectRoundTrip<double>(0.1 + 0.2, "QORBoxingOfdouble");
  ExpectRoundTrip<float>(1.25f, "QORBoxingOffloat");
  ExpectRoundTrip<bool>(true, "QORBoxingOfbool");
  ExpectRoundTrip<QORString>(QORString("Front"), "QORBoxingOfQORString");
  // The last two bytes are one accented letter in UTF-8, so text outside ASCII is covered too.
  ExpectRoundTrip<QORUnicodeString>(QORUnicodeString("Vue de face \xC3\xA9"), "QORBoxingOfQORUnicodeString");
}

TEST(QORBoxing, UnboxingAnotherTypeFailsAndLeavesTheValue) {
  QORBaseUnknown* anInt = QORBoxingOfint::Box(3);
  QORBaseUnknown* aDouble = QORBoxingOfdouble::Box(3.0);
  QORBaseUnknown* aString = QORBoxingOfQORString::Box("3");
  // The outputs start with values that the boxes do not hold, so a failed unboxing that wrote
  // anything would show. The box with 3 is not converted to 3.0 either: the type has to match.
  double d = -1.0;
  EXPECT_EQ(QORBoxingOfdouble::Unbox(anInt, d), E_FAIL);
  EXPECT_EQ(d, -1.0);
  int i = -1;
  EXPECT_EQ(QORBoxingOfint::Unbox(aDouble, i), E_FAIL);
  EXPECT_EQ(QORBoxingOfint::Unbox(nullptr, i), E_FAIL);
  EXPECT_EQ(i, -1);
  bool b = false;
  EXPECT_EQ(QORBoxingOfbool::Unbox(anInt, b), E_FAIL);
  QORUnicodeString u("kept");
  EXPECT_EQ(QORBoxingOfQORUnicodeString::Unbox(aString, u), E_FAIL);
  EXPECT_EQ(u, "kept");
  EXPECT_EQ(QORBoxingOfint::MetaObject(), anInt->GetMetaObject());
  EXPECT_NE(QORBoxingOfint::MetaObject(), QORBoxingOfdouble::MetaObject());
  anInt->Release();
  aDouble->Release();
  aString->Release();
}

TEST(QORBoxing, ABoxHoldsItsOwnCopy) {
  QORUnicodeString text("before");
  QORBaseUnknown* box = QORBoxingOfQORUnicodeString::Box(text);
  text = "after";
  QORUnicodeString out;
  ASSERT_EQ(QORBoxingOfQORUnicodeString::Unbox(box, out), S_OK);
  EXPECT_EQ(out, "before");
  box->Release();
}

// A box lent while its holder alone holds it is made over by the first box of its type, and by
// no other; a box someone else holds keeps its value.
TEST(QORBoxing, ALentBoxIsMadeOverOnlyByTheFirstBoxOfItsTypeWhileOnlyItsHolderHoldsIt) {
  QORBaseUnknown* kept = QORBoxingOfdouble::Box(1.0);
  double d = 0.0;
  {
    QORBoxing::Reuse lend(kept);
    // A box of another type neither takes the lent box nor ends the loan, so the next double still
    // gets it.
    QORBaseUnknown* anInt = QORBoxingOfint::Box(3);
    EXPECT_NE(anInt, kept);
    QORBaseUnknown* first = QORBoxingOfdouble::Box(2.0);
    // The loan was used up by the box before, so this one has to be new; otherwise first and
    // second would share one value.
    QORBaseUnknown* second = QORBoxingOfdouble::Box(4.0);
    EXPECT_EQ(first, kept);
    EXPECT_NE(second, kept);
    ASSERT_EQ(QORBoxingOfdouble::Unbox(kept, d), S_OK);
    EXPECT_EQ(d, 2.0);
    ASSERT_EQ(QORBoxingOfdouble::Unbox(second, d), S_OK);
    EXPECT_EQ(d, 4.0);
    anInt->Release();
    first->Release();
    second->Release();
  }
  // Making the lent box over gave its taker a reference of its own, which first->Release()
  // returned. The holder's reference is the one left.
  EXPECT_EQ(kept->GetRefCount(), 1u);
  QORBaseUnknown* after = QORBoxingOfdouble::Box(5.0);
  EXPECT_NE(after, kept) << "a box stays lent after the lending ended";
  after->Release();

  QORBaseUnknown* other = kept;
  // With a second reference the box has another holder, who would see its value change, so lending
  // it must not lead to reuse.
  other->AddRef();
  {
    QORBoxing::Reuse lend(kept);
    QORBaseUnknown* fresh = QORBoxingOfdouble::Box(6.0);
    EXPECT_NE(fresh, kept);
    fresh->Release();
  }
  ASSERT_EQ(QORBoxingOfdouble::Unbox(other, d), S_OK);
  EXPECT_EQ(d, 2.0) << "a box someone else holds was made over";
  other->Release();
  kept->Release();
}

TEST(QORBoxing, LendingsNestEachLendingItsOwnBox) {
  QORBaseUnknown* outer = QORBoxingOfint::Box(1);
  QORBaseUnknown* inner = QORBoxingOfint::Box(2);
  QORBoxing::Reuse lendOuter(outer);
  {
    QORBoxing::Reuse lendInner(inner);
    QORBaseUnknown* b = QORBoxingOfint::Box(20);
    EXPECT_EQ(b, inner);
    b->Release();
  }
  // With the inner lending over, the outer one is in force again and still unused. Had Box(10)
  // gone to the inner box, the 20 read below would be gone.
  QORBaseUnknown* b = QORBoxingOfint::Box(10);
  EXPECT_EQ(b, outer);
  int i = 0;
  EXPECT_EQ(QORBoxingOfint::Unbox(inner, i), S_OK);
  EXPECT_EQ(i, 20);
  b->Release();
  outer->Release();
  inner->Release();
}

}  // namespace
