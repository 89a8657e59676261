// Colour values of the 2D toolkit: the default and explicit forms, equality over every member, boxing.
#include "QORVidColor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// The field order is the order of the braced lists in the tests: four channels, the float, then
// the two integers.
struct Components {
  int red, green, blue, alpha;
  float floatComponent;
  int int1, int2;
};
// The checks are non-fatal, so one call reports each member that differs. The float is compared
// exactly, which works because the tests use 1.0f and 0.5f, both exact in binary.
void ExpectComponents(const QORVidColor& c, const Components& e) {
  EXPECT_EQ(c.GetRed(), e.red);
  EXPECT_EQ(c.GetGreen(), e.green);
  EXPECT_EQ(c.GetBlue(), e.blue);
  EXPECT_EQ(c.GetAlpha(), e.alpha);
  EXPECT_EQ(c.GetFloatComponent(), e.floatComponent);
  EXPECT_EQ(c.GetIntComponent1(), e.int1);
  EXPECT_EQ(c.GetIntComponent2(), e.int2);
}
}  // namespace

TEST(QORVidColor, DefaultAndExplicitFormsDifferInTheirIntegerComponents) {
  // The default form carries 1 and 2 in its integer components, while the explicit forms below
  // carry 0 and 0 unless they are given. That alone makes explicit opaque black unequal to the
  // default.
  ExpectComponents(QORVidColor(), {0, 0, 0, 255, 1.0f, 1, 2});
  ExpectComponents(QORVidColor(QORVidRGBA(10, 20, 30, 40)), {10, 20, 30, 40, 1.0f, 0, 0});
  ExpectComponents(QORVidColor(QORVidRGB(50, 140, 60), 125), {50, 140, 60, 125, 1.0f, 0, 0});
  ExpectComponents(QORVidColor(QORVidRGB(1, 2, 3)), {1, 2, 3, 255, 1.0f, 0, 0});
  ExpectComponents(QORVidColor(QORVidRGB(), 255, 0.5f, 7, 8), {0, 0, 0, 255, 0.5f, 7, 8});
  // Black with alpha 255 built explicitly is not the default colour.
  EXPECT_NE(QORVidColor(QORVidRGBA(0, 0, 0, 255)), QORVidColor());
  EXPECT_EQ(QORVidColor(QORVidRGBA(10, 20, 30, 40)).GetRGBA(), QORVidRGBA(10, 20, 30, 40));
}

TEST(QORVidColor, EqualOnlyWhenAllSevenMembersAre) {
  const QORVidColor base(QORVidRGB(10, 20, 30), 40, 1.0f, 0, 0);
  // Seven copies of one base, each then changed in a single member. The traced index names the
  // member an equality test missed: 0 to 2 are red, green and blue, 3 is alpha, 4 the float, 5 and
  // 6 the integers.
  std::vector<QORVidColor> oneDifferent(7, base);
  oneDifferent[0].SetRGB(QORVidRGB(11, 20, 30));
  oneDifferent[1].SetRGB(QORVidRGB(10, 21, 30));
  oneDifferent[2].SetRGB(QORVidRGB(10, 20, 31));
  oneDifferent[3].SetAlpha(41);
  oneDifferent[4].SetFloatComponent(0.5f);
  oneDifferent[5].SetIntComponent1(1);
  oneDifferent[6].SetIntComponent2(2);
  for (size_t i = 0; i < oneDifferent.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(oneDifferent[i], base);
    // Both operators are exercised, since a class may define them separately and they could
    // disagree.
    EXPECT_FALSE(oneDifferent[i] == base);
  }
  EXPECT_EQ(QORVidColor(QORVidRGB(10, 20, 30), 40, 1.0f, 0, 0), base);
}

TEST(QORVidRGBA, ChannelsAndEquality) {
  QORVidRGBA c;
  EXPECT_EQ(c, QORVidRGBA(0, 0, 0, 0));
  // Leaving alpha out gives 255, although a default-built value has alpha 0.
  EXPECT_EQ(QORVidRGBA(1, 2, 3), QORVidRGBA(1, 2, 3, 255));
  c.SetRed(255);
  c.SetAlpha(200);
  EXPECT_EQ(c, QORVidRGBA(255, 0, 0, 200));
  // Each of these differs from (255, 0, 0, 200) by one step in one channel, so an equality that
  // skips a channel fails here.
  for (QORVidRGBA other : {QORVidRGBA(254, 0, 0, 200), QORVidRGBA(255, 1, 0, 200), QORVidRGBA(255, 0, 1, 200),
                           QORVidRGBA(255, 0, 0, 201)})
    EXPECT_NE(c, other);
  EXPECT_EQ(QORVidRGB(1, 2, 3), QORVidRGB(1, 2, 3));
  EXPECT_NE(QORVidRGB(1, 2, 3), QORVidRGB(1, 2, 4));
}

TEST(QORVidColor, BoxesCarryTheWholeValueAndOnlyTheirOwnType) {
  const QORVidColor colour(QORVidRGB(255, 128, 0), 175, 1.0f, 0, 0);
  QORBaseUnknown* box = QORBoxingOfQORVidColor::Box(colour);
  ASSERT_NE(box, nullptr);
  EXPECT_STREQ(box->IsA(), "QORBoxingOfQORVidColor");
  QORVidColor out;
  EXPECT_EQ(QORBoxingOfQORVidColor::Unbox(box, out), S_OK);
  EXPECT_EQ(out, colour);
  QORVidRGBA rgba(9, 9, 9, 9);
  EXPECT_EQ(QORBoxingOfQORVidRGBA::Unbox(box, rgba), E_FAIL);
  // A refused unboxing must leave the output as it was. The nines would reveal a partial write.
  EXPECT_EQ(rgba, QORVidRGBA(9, 9, 9, 9));
  box->Release();

  QORBaseUnknown* rgbaBox = QORBoxingOfQORVidRGBA::Box(QORVidRGBA(1, 2, 3, 4));
  ASSERT_NE(rgbaBox, nullptr);
  EXPECT_STREQ(rgbaBox->IsA(), "QORBoxingOfQORVidRGBA");
  // rgba still holds the nines from the refused call, so 1, 2, 3, 4 can come from this box alone.
  EXPECT_EQ(QORBoxingOfQORVidRGBA::Unbox(rgbaBox, rgba), S_OK);
  EXPECT_EQ(rgba, QORVidRGBA(1, 2, 3, 4));
  QORVidColor untouched;
  EXPECT_EQ(QORBoxingOfQORVidColor::Unbox(rgbaBox, untouched), E_FAIL);
  EXPECT_EQ(untouched, QORVidColor());
  rgbaBox->Release();
  // A null box gives the same error as a box of the wrong type, so callers can pass on a value
  // they failed to get.
  EXPECT_EQ(QORBoxingOfQORVidColor::Unbox(nullptr, out), E_FAIL);
}
