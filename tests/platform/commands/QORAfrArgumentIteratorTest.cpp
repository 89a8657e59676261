// The argument iterator of command headers: how argument texts split, and the walk.
#include "QORAfrArgumentIterator.h"

#include <gtest/gtest.h>

#include <string>

// Each row makes a list of a single argument, so First must land on index 0 and the following Next
// must already report the end with -1.
TEST(QORAfrArgumentIteratorTest, EachTextSplitsAtItsFirstEqualSign) {
  struct Row {
    const char* text;
    const char* identifier;
    const char* value;
  };
  // In "Expression=a=b" the split falls after "Expression" and the second equal sign stays in the
  // value. Without an equal sign the value is empty, as it is for "Empty=", and spaces are kept on
  // both sides.
  const Row rows[] = {
      {"Reframe", "Reframe", ""},
      {"SwitchToView=NextTopView", "SwitchToView", "NextTopView"},
      {"Expression=a=b", "Expression", "a=b"},
      {"Empty=", "Empty", ""},
      {"=orphan", "", "orphan"},
      {" Spaced = kept ", " Spaced ", " kept "},
      {"Vue=Côté", "Vue", "Côté"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    QORAfrArgumentIterator it(QORListValQORString{row.text});
    ASSERT_EQ(it.First(), 0);
    EXPECT_STREQ(it.GetIdentifier().ConvertToChar(), row.identifier);
    EXPECT_STREQ(it.GetValue().ConvertToChar(), row.value);
    EXPECT_EQ(it.Next(), -1);
  }
}

TEST(QORAfrArgumentIteratorTest, TheWalkVisitsEveryArgumentInOrderAndReadsEmptyOutsideThem) {
  QORAfrArgumentIterator it(QORListValQORString{"A=1", "B", "C=3"});
  EXPECT_EQ(it.GetCount(), 3);
  // Before First and after the end, nothing is current.
  EXPECT_TRUE(it.GetIdentifier().IsEmpty());
  // Next does not start a walk by itself; First has to come before it.
  EXPECT_EQ(it.Next(), -1);
  std::string walk;
  // First and Next return the index of the current argument, so 0 is a valid step and only a
  // negative result ends the loop.
  for (int rc = it.First(); rc >= 0; rc = it.Next())
    walk += std::string(it.GetIdentifier().ConvertToChar()) + "(" + it.GetValue().ConvertToChar() + ")";
  EXPECT_EQ(walk, "A(1)B()C(3)");
  EXPECT_TRUE(it.GetIdentifier().IsEmpty());
  EXPECT_TRUE(it.GetValue().IsEmpty());
  EXPECT_EQ(it.Next(), -1);
  // First starts over.
  ASSERT_EQ(it.First(), 0);
  EXPECT_STREQ(it.GetIdentifier().ConvertToChar(), "A");

  QORAfrArgumentIterator none{QORListValQORString{}};
  // With no arguments First itself reports the end, so the loop form above also works for an empty
  // list.
  EXPECT_EQ(none.First(), -1);
  EXPECT_EQ(none.Next(), -1);
  EXPECT_TRUE(none.GetIdentifier().IsEmpty());
}
