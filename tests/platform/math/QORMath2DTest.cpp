// 2D points, vectors, lines and boxes.
#include "QORMathBox2D.h"
#include "QORMathConstants.h"
#include "QORMathLine2D.h"
#include "QORMathPoint2Df.h"
#include "QORMathTestHelpers.h"
#include "QORMathVector2Df.h"

#include <gtest/gtest.h>

#include <cmath>

// Checks the 2D types with small integer shapes whose results can be worked out by hand. Points
// and vectors are tested first, then the signed angle between vectors, line crossings by
// parameter, and boxes with their empty state. Degenerate input, such as a zero vector, a line of
// one point or an inverted box, has a defined outcome here, and callers may depend on it.
TEST(QORMath2D, PointsAndVectors) {
  QORMathPoint2Df a(1, 2), b(4, 6);
  QORMathVector2Df v = b - a;
  EXPECT_EQ(v, QORMathVector2Df(3, 4));
  EXPECT_FLOAT_EQ(v.Norm(), 5.0f);
  EXPECT_FLOAT_EQ(a.DistanceTo(b), 5.0f);
  EXPECT_EQ(a + v, b);
  EXPECT_EQ(b - v, a);
  EXPECT_FLOAT_EQ(v * QORMathVector2Df(1, -1), -1.0f);
  // Normalising works in place and reports through its result; (3, 4) has length 5 and becomes
  // (0.6, 0.8). A zero vector fails and stays zero.
  EXPECT_EQ(v.Normalize(), S_OK);
  EXPECT_TRUE(QORMathNear(v, QORMathVector2Df(0.6f, 0.8f), 1e-7));
  QORMathVector2Df zero;
  EXPECT_EQ(zero.Normalize(), E_FAIL);
  EXPECT_EQ(zero, QORMathVector2Df(0, 0));
}

TEST(QORMath2D, SignedAngleLiesInTheHalfOpenRangeAboveMinusPi) {
  struct Row { QORMathVector2Df from, to; double angle; };
  const Row rows[] = {
      {{1, 0}, {0, 1}, QORPI / 2},      // from +x towards +y is positive
      {{1, 0}, {0, -1}, -QORPI / 2},
      {{1, 0}, {-1, 0}, QORPI},         // opposite: +pi
      {{-1, 0}, {1, 0}, QORPI},         // a negative-zero cross product: still +pi, not -pi
      {{0, 1}, {0, -1}, QORPI},
      {{1, 1}, {1, 1}, 0.0},
      {{-1, 0}, {-1, -1}, QORPI / 4},
      {{-1, 0}, {-1, 1}, -QORPI / 4},
      {{1, 0}, {0, 0}, 0.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(QORMathText(r.from) + " to " + QORMathText(r.to));
    // The sign follows the cross product. From (-1, 0) to (-1, -1) cross and dot are both 1,
    // giving +pi / 4. A zero vector has no direction and yields 0.
    EXPECT_NEAR(r.from.AngleTo(r.to), r.angle, 1e-7);
    EXPECT_GT(r.from.AngleTo(r.to), -QORPI);
  }
}

TEST(QORMath2D, LinesCrossWithTheParameterOfTheCalledLineSecond) {
  QORMathLine2D diagonal(QORMathPoint2Df(0, 0), QORMathPoint2Df(4, 4));
  QORMathLine2D edge(0, 1, 10, 1);  // y = 1 from x = 0 to x = 10
  double onEdge = -1, onDiagonal = -1;
  // The first output belongs to the line passed in, the second to the line called. The diagonal
  // reaches y = 1 at 4t = 1, so t = 0.25 and x = 1; on the edge x = 1 is 1 / 10 of the way.
  ASSERT_EQ(diagonal.Intersect(edge, onEdge, onDiagonal), 1);
  EXPECT_DOUBLE_EQ(onDiagonal, 0.25);
  EXPECT_DOUBLE_EQ(onEdge, 0.1);
  double x, y;
  diagonal.EvalPoint(onDiagonal, x, y);
  EXPECT_DOUBLE_EQ(x, 1.0);
  EXPECT_DOUBLE_EQ(y, 1.0);
  edge.EvalPoint(onEdge, x, y);
  EXPECT_DOUBLE_EQ(x, 1.0);

  double t1 = -1, t2 = -1;
  // The point (3, 3) lies on the diagonal, so the result 0 comes from its missing direction and
  // not from a miss.
  QORMathLine2D parallel(0, 2, 10, 2), point(3, 3, 3, 3);
  EXPECT_EQ(edge.Intersect(parallel, t1, t2), 0);
  EXPECT_EQ(diagonal.Intersect(point, t1, t2), 0);
  EXPECT_EQ(point.Intersect(diagonal, t1, t2), 0);
  EXPECT_EQ(t1, -1);  // untouched
  EXPECT_EQ(t2, -1);
}

TEST(QORMath2D, BoxesContainIntersectAndMove) {
  QORMathBox2D empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_FALSE(empty.IsContaining(0, 0));

  QORMathBox2D a(0, 0, 10, 5);
  EXPECT_FALSE(a.IsEmpty());
  EXPECT_TRUE(a.IsContaining(QORMathPoint2Df(10, 5)));  // borders included
  EXPECT_FALSE(a.IsContaining(10.01, 5));

  struct Row { const char* name; QORMathBox2D other; bool empty; double lx, ly, hx, hy; };
  const Row rows[] = {
      {"overlap", {5, 2, 20, 20}, false, 5, 2, 10, 5},
      {"inside", {1, 1, 2, 2}, false, 1, 1, 2, 2},
      {"touching", {10, 0, 12, 5}, false, 10, 0, 10, 5},
      {"apart", {11, 0, 12, 5}, true, 0, 0, 0, 0},
      {"empty", QORMathBox2D(), true, 0, 0, 0, 0},
      {"inverted corners", {8, 4, 2, 1}, true, 0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    QORMathBox2D i;
    // The result runs from the larger lows to the smaller highs: for "overlap" from (5, 2) to (10,
    // 5). Boxes that touch give a box of zero width, which is not empty.
    i.SetToIntersection(a, r.other);
    EXPECT_EQ(i.IsEmpty(), r.empty);
    if (!r.empty) {
      EXPECT_EQ(i.GetLowX(), r.lx);
      EXPECT_EQ(i.GetLowY(), r.ly);
      EXPECT_EQ(i.GetHighX(), r.hx);
      EXPECT_EQ(i.GetHighY(), r.hy);
    }
    QORMathBox2D inPlace = a;
    // Here the box is both operand and result.
    inPlace.SetToIntersection(r.other);
    EXPECT_EQ(inPlace.IsEmpty(), r.empty);
  }

  QORMathBox2D inverted(8, 4, 2, 1);
  EXPECT_FALSE(inverted.IsEmpty());  // marked as given
  // (5, 2) lies between the swapped corners, yet no x satisfies 8 <= x <= 2.
  EXPECT_FALSE(inverted.IsContaining(5, 2));

  a.Translate(-1, 2);
  EXPECT_EQ(a.GetLowX(), -1);
  EXPECT_EQ(a.GetHighY(), 7);
  // Moving an empty box must not turn it into a real one.
  empty.Translate(5, 5);
  EXPECT_TRUE(empty.IsEmpty());
  a.SetToEmpty();
  EXPECT_TRUE(a.IsEmpty());
}
