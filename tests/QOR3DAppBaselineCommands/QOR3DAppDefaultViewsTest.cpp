// The default-view tables of the view switch: a degenerate sight never reaches a table, and the
// lookups along a direction.
#include "QOR3DAppDefaultViews.h"

#include <gtest/gtest.h>

#include <limits>

TEST(QOR3DAppDefaultViews, ADegenerateSightHasNoNextViewAndLeavesTheTargets) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Every product with a sight is then not a number, which exceeds nothing.
  const QORMathVector sights[] = {{nan, 0, 0}, {0, nan, 0}, {nan, nan, nan}};
  const QORMathVector right(0, -1, 0), up(0, 0, 1);
  for (const QORMathVector& sight : sights) {
    EXPECT_EQ(GetNearestDefaultViewIndex(sight), -1);
    for (int slidingMode : {-1, 1, 2}) {
      for (int switchMode = 1; switchMode <= 4; ++switchMode) {
        SCOPED_TRACE(::testing::Message() << "sliding " << slidingMode << ", switch " << switchMode);
        EXPECT_EQ(GetNextDefaultViewIndex(sight, right, up, switchMode), -1);
        QORMathDirection sightTarget(0, 1, 0), upTarget(0, 0, -1);
        EXPECT_FALSE(QOR3DAppGetNextDefaultView(sight, right, up, switchMode, slidingMode, sightTarget, upTarget));
        EXPECT_TRUE(sightTarget == QORMathVector(0, 1, 0));
        EXPECT_TRUE(upTarget == QORMathVector(0, 0, -1));
      }
    }
  }
}

TEST(QOR3DAppDefaultViews, LookupsAlongADirectionAndNearestSight) {
  struct Row {
    QORMathVector v;
    int along, nearest;
  };
  const Row rows[] = {
      {{0, 0, -2}, 5, 5},
      {{0, 3, 0}, 3, 3},
      {{-1, 0, 0}, 1, 1},
      {{1, 1e-9, 0}, 0, 0},
      {{1, 1, 0}, -1, 0},         // parallel to no sight; ties go to the lower index
      {{-0.2, -0.9, 0.3}, -1, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "(" << row.v.GetX() << ", " << row.v.GetY() << ", " << row.v.GetZ() << ")");
    EXPECT_EQ(GetDefaultViewIndexAlong(row.v), row.along);
    EXPECT_EQ(GetNearestDefaultViewIndex(row.v), row.nearest);
  }
}
