// Boxed values: round trips, and unboxing as another type failing.
#include "QORBoxingOf.h"
#include "QORCheck.h"

#include <gtest/gtest.h>

namespace {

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
  ExpectRoundTrip<double>(0.1 + 0.2, "QORBoxingOfdouble");
  ExpectRoundTrip<float>(1.25f, "QORBoxingOffloat");
  ExpectRoundTrip<bool>(true, "QORBoxingOfbool");
  ExpectRoundTrip<QORString>(QORString("Front"), "QORBoxingOfQORString");
  ExpectRoundTrip<QORUnicodeString>(QORUnicodeString("Vue de face \xC3\xA9"), "QORBoxingOfQORUnicodeString");
}

TEST(QORBoxing, UnboxingAnotherTypeFailsAndLeavesTheValue) {
  QORBaseUnknown* anInt = QORBoxingOfint::Box(3);
  QORBaseUnknown* aDouble = QORBoxingOfdouble::Box(3.0);
  QORBaseUnknown* aString = QORBoxingOfQORString::Box("3");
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

}  // namespace
