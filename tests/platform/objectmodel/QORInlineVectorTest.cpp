// The inline vector: its first elements in place, the rest on the heap, in order either way, and what an element
// held let go as soon as it is taken out.
#include "QORInlineVector.h"
#include "QORVar.h"
#include "QORWeakRef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(QORInlineVector, KeepsItsElementsInOrderInPlaceAndBeyond) {
  for (int count : {0, 1, 4, 5, 13}) {
    SCOPED_TRACE(count);
    QORInlineVector<int, 4> v;
    for (int i = 0; i < count; ++i) v.push_back(i * 10);
    ASSERT_EQ(v.size(), static_cast<size_t>(count));
    EXPECT_EQ(v.empty(), count == 0);
    std::vector<int> seen(v.begin(), v.end());
    std::vector<int> expected;
    for (int i = 0; i < count; ++i) expected.push_back(i * 10);
    EXPECT_EQ(seen, expected);
    std::reverse(v.begin(), v.end());
    if (count > 0) {
      EXPECT_EQ(v[0], (count - 1) * 10);
    }
    v.Truncate(2);
    EXPECT_EQ(v.size(), static_cast<size_t>(std::min(count, 2)));
    v.clear();
    EXPECT_TRUE(v.empty());
  }
}

TEST(QORInlineVector, WhatAnElementHeldGoesWhenTheElementIsTakenOut) {
  for (int count : {3, 9}) {
    SCOPED_TRACE(count);
    std::vector<QORBaseUnknown_WR> followed;
    QORInlineVector<QORSmartPtr<QORBaseUnknown>, 4> v;
    for (int i = 0; i < count; ++i) {
      QORSmartPtr<QORBaseUnknown> o = QORSmartPtr<QORBaseUnknown>::Adopt(new QORBaseUnknown());
      followed.emplace_back(o.Get());
      v.push_back(o);
    }
    for (const QORBaseUnknown_WR& f : followed) EXPECT_FALSE(f.IsNull());
    v.pop_back();
    EXPECT_TRUE(followed.back().IsNull());
    v.Truncate(1);
    for (int i = 1; i < count; ++i) EXPECT_TRUE(followed[i].IsNull()) << i;
    EXPECT_FALSE(followed[0].IsNull());
  }
}
