// Representations and graphic attribute sets: identity, the colour a representation keeps, the two words of a set.
#include "QORGraphicAttributeSet.h"
#include "QORRep.h"
#include "QORVar.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// Checks how a representation and an attribute set store colour, with one table of channel
// patterns driving both. The ColorOf overloads read either object into this comparable struct, so
// that one assertion covers all four channels. The rep tests cover its identity, its default
// colour and its count of colour changes; the set tests cover the memory layout of its two words
// and that changing one part leaves the rest alone.
struct QORRGBA {
  unsigned int r, g, b, a;
  bool operator==(const QORRGBA&) const = default;
};

QORRGBA ColorOf(const QORRep& rep) {
  QORRGBA c{};
  rep.GetColorRGBA(c.r, c.g, c.b, c.a);
  return c;
}

QORRGBA ColorOf(const QORGraphicAttributeSet& set) {
  QORRGBA c{};
  set.GetColorRGBA(c.r, c.g, c.b, c.a);
  return c;
}

// One row per channel pattern: what is given, the word it packs to, what reads back.
struct QORColorRow {
  QORRGBA given;
  uint32_t word;
  QORRGBA read;
};
// Red takes the highest byte and alpha the lowest: 18, 52, 86, 120 are 0x12, 0x34, 0x56, 0x78 and
// pack to 0x12345678. In the last row 256 keeps 0 and 300, which is 0x12C, keeps 0x2C, or 44.
constexpr QORColorRow kColorRows[] = {
    {{255, 0, 0, 255}, 0xFF0000FFu, {255, 0, 0, 255}},
    {{0, 0, 0, 0}, 0x00000000u, {0, 0, 0, 0}},
    {{1, 2, 3, 4}, 0x01020304u, {1, 2, 3, 4}},
    {{18, 52, 86, 120}, 0x12345678u, {18, 52, 86, 120}},
    {{256, 511, 0x1FF, 300}, 0x00FFFF2Cu, {0, 255, 255, 44}},  // each channel keeps its low byte
};
}  // namespace

TEST(QORRepTest, IsAReferenceCountedObjectWithAMetaClass) {
  QORSmartPtr<QORRep> rep = QORSmartPtr<QORRep>::Adopt(new QORRep());
  EXPECT_STREQ(rep->IsA(), "QORRep");
  EXPECT_TRUE(rep->IsAKindOf("QORBaseUnknown"));
  EXPECT_EQ(rep->GetMetaObject(), QORRep::MetaObject());
  // A count of 1 shows that Adopt took over the reference made by new and did not add its own.
  EXPECT_EQ(rep->GetRefCount(), 1u);
  EXPECT_EQ(QORSysDynamicCast<QORRep>(static_cast<QORBaseUnknown*>(rep.Get())), rep.Get());
}

TEST(QORRepTest, ReadsOpaqueWhiteUntilAColourIsGiven) {
  QORSmartPtr<QORRep> rep = QORSmartPtr<QORRep>::Adopt(new QORRep());
  EXPECT_FALSE(rep->HasColor());
  // The white read below is a default and not a stored colour, so it counts as no change.
  EXPECT_EQ(rep->GetColorChangeCount(), 0);
  EXPECT_EQ(ColorOf(*rep), (QORRGBA{255, 255, 255, 255}));
}

TEST(QORRepTest, KeepsTheLastColourGivenChannelByChannel) {
  QORSmartPtr<QORRep> rep = QORSmartPtr<QORRep>::Adopt(new QORRep());
  int calls = 0;
  // One rep goes through all the rows, so each colour must fully replace the one before, and the
  // change count rises by one with each call.
  for (const QORColorRow& row : kColorRows) {
    SCOPED_TRACE(row.word);
    rep->SetColorRGBA(row.given.r, row.given.g, row.given.b, row.given.a);
    EXPECT_TRUE(rep->HasColor());
    EXPECT_EQ(rep->GetColorChangeCount(), ++calls);
    EXPECT_EQ(ColorOf(*rep), row.read);
  }
}

TEST(QORGraphicAttributeSetTest, IsBuiltFromItsTwoWordsInLayoutOrder) {
  constexpr QORGraphicAttributeSet set{0xFD040400u, 0x000000FFu};
  static_assert(set.GetAttributeWord() == 0xFD040400u && set.GetColorWord() == 0x000000FFu);
  static_assert(set.GetColorMode() == 0xFD);
  // The colour word is the 32 bits that follow the first four bytes.
  uint32_t words[2] = {};
  // Copying the bytes shows the real order in memory, which the getters alone could not prove.
  std::memcpy(words, &set, sizeof(words));
  EXPECT_EQ(words[0], 0xFD040400u);
  EXPECT_EQ(words[1], 0x000000FFu);
  EXPECT_EQ(QORGraphicAttributeSet(), QORGraphicAttributeSet(0, 0));
}

TEST(QORGraphicAttributeSetTest, ColourModeIsTheHighestByteOfTheAttributeWordAlone) {
  QORGraphicAttributeSet set{0xFD042400u, 0x11223344u};
  set.SetColorMode(0xFF);
  EXPECT_EQ(set.GetAttributeWord(), 0xFF042400u);
  EXPECT_EQ(set.GetColorWord(), 0x11223344u);
  // Zero must clear the top byte and not merely be merged into it; the lower three bytes stay.
  set.SetColorMode(0x00);
  EXPECT_EQ(set.GetAttributeWord(), 0x00042400u);
  EXPECT_EQ(set.GetColorMode(), 0x00);
}

TEST(QORGraphicAttributeSetTest, ColourChannelsPackIntoTheColourWordOnly) {
  for (const QORColorRow& row : kColorRows) {
    SCOPED_TRACE(row.word);
    // The colour word starts with bits set in each byte, so a channel that was merged in rather
    // than replaced would show in the result.
    QORGraphicAttributeSet set{0xFD040400u, 0xDEADBEEFu};
    set.SetColorRGBA(row.given.r, row.given.g, row.given.b, row.given.a);
    EXPECT_EQ(set.GetColorWord(), row.word);
    EXPECT_EQ(set.GetAttributeWord(), 0xFD040400u);
    EXPECT_EQ(ColorOf(set), row.read);
    // Giving the packed word directly must read back the same channels as giving them one by one.
    set.SetColorWord(row.word);
    EXPECT_EQ(ColorOf(set), row.read);
  }
}

TEST(QORGraphicAttributeSetTest, SetsAreEqualWhenBothWordsAre) {
  const QORGraphicAttributeSet a{0xFF040400u, 0xFF0000FFu};
  EXPECT_EQ(a, (QORGraphicAttributeSet{0xFF040400u, 0xFF0000FFu}));
  // Each unequal pair differs in one word only, so a comparison that ignored either word would
  // fail.
  EXPECT_NE(a, (QORGraphicAttributeSet{0xFD040400u, 0xFF0000FFu}));
  EXPECT_NE(a, (QORGraphicAttributeSet{0xFF040400u, 0xFF0000FEu}));
}
