// Lines, planes and axes: construction, closest points, crossings, projections, frames.
#include "QORCheck.h"
#include "QORMathAxis.h"
#include "QORMathLine.h"
#include "QORMathPlane.h"
#include "QORMathTestHelpers.h"

#include <gtest/gtest.h>

#include <string>

// Checks lines, planes and axes, above all what happens when the input spans too little: a zero
// direction, parallel plane directions or coplanar axis directions. The setters return E_FAIL and
// leave the object unchanged, while constructors yield an object that is invalid or falls back to
// canonical directions. Line parameters are measured in lengths of the direction, which is not
// normalised, whereas planes and axes store unit directions. Tables of cases drive the
// closest-point, crossing and frame tests, and outputs are preset to odd values to expose unwanted
// writes.
TEST(QORMathLine, DegenerateInputIsRefusedAndLeavesTheLineAsItWas) {
  QORMathLine line(QORMathPoint(1, 2, 3), QORMathVector(0, 0, 2));
  EXPECT_TRUE(line.IsValid());
  EXPECT_EQ(line.Set(QORMathPoint(5, 5, 5), QORMathVector()), E_FAIL);
  EXPECT_EQ(line.Set(QORMathPoint(5, 5, 5), QORMathPoint(5, 5, 5)), E_FAIL);
  EXPECT_EQ(line.GetOrigin(), QORMathPoint(1, 2, 3));
  EXPECT_EQ(line.GetDirection(), QORMathVector(0, 0, 2));

  // Two equal points give no direction. The line is then invalid but keeps its origin, and Project
  // returns that origin with parameter 0.
  QORMathLine none(QORMathPoint(1, 1, 1), QORMathPoint(1, 1, 1));
  EXPECT_FALSE(none.IsValid());
  double t = 7;
  EXPECT_EQ(none.Project(QORMathPoint(4, 5, 6), t), QORMathPoint(1, 1, 1));
  EXPECT_EQ(t, 0.0);
  EXPECT_EQ(none.Intersect(QORMathPlane(), t), E_FAIL);
}

TEST(QORMathLine, ParametersRunFromTheFirstPointToTheSecond) {
  QORMathLine line(QORMathPoint(1, 0, 0), QORMathPoint(3, 4, 0));
  EXPECT_EQ(line.EvalPoint(0), QORMathPoint(1, 0, 0));
  EXPECT_EQ(line.EvalPoint(1), QORMathPoint(3, 4, 0));
  EXPECT_EQ(line.EvalPoint(0.5), QORMathPoint(2, 2, 0));
  double t;
  // The parameter counts direction vectors, not length: the foot is 5 units from the origin of the
  // line, but the direction (2, 4, 0) fits there exactly once. In fact that vector ends at the
  // second point, hence t = 1.
  EXPECT_TRUE(QORMathNear(line.Project(QORMathPoint(3, 4, 7), t), QORMathPoint(3, 4, 0)));
  EXPECT_DOUBLE_EQ(t, 1.0);
  EXPECT_DOUBLE_EQ(line.DistanceTo(QORMathPoint(3, 4, 7)), 7.0);
  // A new line has scale 1.
  EXPECT_EQ(line.GetScale(), 1.0);
}

TEST(QORMathLine, ClosestPointsOfSkewParallelAndCrossingLines) {
  struct Row {
    const char* name;
    QORMathLine a, b;
    double ta, tb, distance;
  };
  // Parameters are in units of each line's own direction. In "skew, orthogonal" the closest points
  // are (2, 0, 0) at 2 and (2, 3, 0) at -0.5, since the second direction has length 2. Parallel
  // lines have no single closest pair; the origin of the first line is then taken, with parameter
  // 0, and projected onto the other: 5 - 2 * 2.5 = 0.
  const Row rows[] = {
      {"skew, orthogonal", {{0, 0, 0}, QORMathVector(1, 0, 0)}, {{2, 3, 1}, QORMathVector(0, 0, 2)}, 2.0, -0.5, 3.0},
      {"skew, oblique", {{-1, -1, 0}, QORMathVector(1, 1, 0)}, {{2, -2, 1}, QORMathVector(1, -1, 0)}, 1.0, -2.0, 1.0},
      {"crossing", {{0, 0, 0}, QORMathVector(1, 0, 0)}, {{3, -1, 0}, QORMathVector(0, 1, 0)}, 3.0, 1.0, 0.0},
      {"parallel, opposite senses", {{0, 0, 0}, QORMathVector(1, 0, 0)}, {{5, 2, 0}, QORMathVector(-2, 0, 0)}, 0.0,
       2.5, 2.0},
      {"the same line", {{0, 0, 0}, QORMathVector(0, 1, 0)}, {{0, 4, 0}, QORMathVector(0, 2, 0)}, 0.0, -2.0, 0.0},
      {"an invalid line is its origin", {{1, 2, 0}, QORMathVector()}, {{0, 0, 0}, QORMathVector(1, 0, 0)}, 0.0, 1.0,
       2.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    double ta = 99, tb = 99;
    EXPECT_NEAR(r.a.Distance(r.b, ta, tb), r.distance, 1e-12);
    EXPECT_NEAR(ta, r.ta, 1e-12);
    EXPECT_NEAR(tb, r.tb, 1e-12);
    // Asked the other way round, the parameters swap (for lines with a single closest pair).
    if (!r.a.GetDirection().IsParallel(r.b.GetDirection())) {
      double ub, ua;
      // The outputs follow the order of the operands: the called line first, then the argument.
      r.b.Distance(r.a, ub, ua);
      EXPECT_NEAR(ua, r.ta, 1e-12);
      EXPECT_NEAR(ub, r.tb, 1e-12);
      // The segment between the closest points is orthogonal to both lines.
      QORMathVector gap = r.b.EvalPoint(tb) - r.a.EvalPoint(ta);
      EXPECT_NEAR(gap * r.a.GetDirection(), 0.0, 1e-12);
      EXPECT_NEAR(gap * r.b.GetDirection(), 0.0, 1e-12);
    }
  }
}

TEST(QORMathLine, CrossingWithAPlaneOrNoneWhenParallel) {
  struct Row {
    const char* name;
    QORMathLine line;
    QORMathPlane plane;
    HRESULT hr;
    double t;
  };
  const QORMathPlane z2(QORMathPoint(0, 0, 2), QORMathK);
  // The parameter solves for the plane's height. With direction (0, 0, 4) the plane z = 2 is
  // reached at 0.5, from z = 5 it is reached backwards at -3, and with a slope of 1e-3 it takes 2
  // / 1e-3 = 2000. A line lying in the plane counts as parallel and has no crossing.
  const Row rows[] = {
      {"orthogonal", {{1, 1, 0}, QORMathVector(0, 0, 4)}, z2, S_OK, 0.5},
      {"oblique", {{0, 0, 0}, QORMathPoint(1, 1, 1)}, {{1, 1, 1}, QORMathVector(1, 1, 1)}, S_OK, 1.0},
      {"behind the origin", {{0, 0, 5}, QORMathVector(0, 0, 1)}, z2, S_OK, -3.0},
      {"nearly parallel, above the tolerance", {{0, 0, 0}, QORMathVector(1, 0, 1e-3)}, z2, S_OK, 2000.0},
      {"parallel", {{0, 0, 0}, QORMathVector(1, 0, 0)}, z2, E_FAIL, 0},
      {"in the plane", {{0, 0, 2}, QORMathVector(1, 1, 0)}, z2, E_FAIL, 0},
      {"parallel within the tolerance", {{0, 0, 0}, QORMathVector(1, 0, 1e-9)}, z2, E_FAIL, 0},
      {"invalid plane", {{0, 0, 0}, QORMathVector(0, 0, 1)}, {{0, 0, 2}, QORMathVector()}, E_FAIL, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    double t = -777;
    QORMathPoint p(-7, -7, -7);
    EXPECT_EQ(r.line.Intersect(r.plane, t), r.hr);
    // The overload that returns the point must agree with the one that returns the parameter, in
    // its result code and in leaving the output alone on failure.
    EXPECT_EQ(r.line.Intersect(r.plane, p), r.hr);
    if (r.hr == S_OK) {
      EXPECT_NEAR(t, r.t, 1e-9);
      EXPECT_TRUE(QORMathNear(p, r.line.EvalPoint(r.t)));
      EXPECT_NEAR(r.plane.DistanceTo(p), 0.0, 1e-9);
    } else {
      EXPECT_EQ(t, -777);  // no garbage handed out
      EXPECT_EQ(p, QORMathPoint(-7, -7, -7));
    }
  }
  // The middle value, 1e-2, exceeds the slope 1e-3 of the line below. The line that crossed at
  // 2000 under the default tolerance therefore counts as parallel here.
  QORTolerance loose(1e-6, 1e-2, 1e-9);
  double t;
  EXPECT_EQ(QORMathLine(QORMathO, QORMathVector(1, 0, 1e-3)).Intersect(z2, t, loose), E_FAIL);
}

TEST(QORMathPlane, BuiltFromANormalHasAnOrthonormalRightHandedFrame) {
  // The list covers the three coordinate axes, a reversed and unnormalised normal and one almost
  // along z, because a frame built from a normal alone must find a first direction that is not
  // parallel to it.
  const QORMathVector normals[] = {QORMathK, QORMathI, QORMathJ, {1, 1, 1}, {0, 0, -3}, {1e-3, 0, 1}, {-2, 5, 0.1}};
  for (const QORMathVector& n : normals) {
    SCOPED_TRACE(QORMathText(n));
    QORMathPlane plane(QORMathPoint(1, 2, 3), n);
    ASSERT_TRUE(plane.IsValid());
    const QORMathVector &f = plane.GetFirstDirection(), &s = plane.GetSecondDirection();
    QORMathVector unit = n;
    unit.Normalize();
    EXPECT_NEAR(f.Norm(), 1.0, 1e-15);
    EXPECT_NEAR(s.Norm(), 1.0, 1e-15);
    EXPECT_NEAR(f * s, 0.0, 1e-15);
    EXPECT_TRUE(QORMathNear(plane.GetNormal(), unit, 1e-15));
    // The first direction crossed with the second gives the normal; swapping them would flip the
    // plane.
    EXPECT_TRUE(QORMathNear(f ^ s, unit, 1e-15));
    EXPECT_EQ(plane.GetOrigin(), QORMathPoint(1, 2, 3));
  }
  QORMathPlane xy(QORMathO, QORMathK);
  // For the normal z the frame is the canonical one, which makes this plane equal to a default
  // plane.
  EXPECT_EQ(xy.GetFirstDirection(), QORMathI);
  EXPECT_EQ(xy.GetSecondDirection(), QORMathJ);
  EXPECT_EQ(xy, QORMathPlane());
}

TEST(QORMathPlane, DirectionsAreOrthonormalisedAndParallelOnesRefused) {
  QORMathPlane plane;
  // The first direction keeps its sense and is scaled to unit length. The second loses its part
  // along the first: (1, 1, 0) - (1, 0, 0) = (0, 1, 0).
  EXPECT_EQ(plane.Set(QORMathPoint(0, 0, 1), QORMathVector(2, 0, 0), QORMathVector(1, 1, 0)), S_OK);
  QORMathVector d1, d2;
  plane.GetDirections(d1, d2);
  EXPECT_TRUE(QORMathNear(d1, QORMathI, 1e-15));
  EXPECT_TRUE(QORMathNear(d2, QORMathJ, 1e-15));
  EXPECT_TRUE(QORMathNear(plane.GetNormal(), QORMathK, 1e-15));

  // Taken after the successful Set, so it also shows that the origin (9, 9, 9) of a refused call
  // is not stored.
  const QORMathPlane before = plane;
  EXPECT_EQ(plane.SetDirections(QORMathVector(1, 1, 0), QORMathVector(-2, -2, 0)), E_FAIL);
  EXPECT_EQ(plane.Set(QORMathPoint(9, 9, 9), QORMathVector(1, 0, 0), QORMathVector()), E_FAIL);
  EXPECT_EQ(plane.Set(QORMathPoint(9, 9, 9), QORMathVector()), E_FAIL);
  EXPECT_EQ(plane, before);

  QORMathPlane invalid(QORMathO, QORMathVector());
  EXPECT_FALSE(invalid.IsValid());
  // Without a normal there is nothing to project along, so the point comes back unchanged.
  EXPECT_EQ(invalid.Project(QORMathPoint(1, 2, 3)), QORMathPoint(1, 2, 3));
}

TEST(QORMathPlane, ProjectsPointsAndVectors) {
  // The normal is neither unit nor pointing up, and neither matters: distances are unsigned, |9 -
  // 2| = 7 and |-1 - 2| = 3.
  QORMathPlane plane(QORMathPoint(0, 0, 2), QORMathVector(0, 0, -5));
  EXPECT_TRUE(QORMathNear(plane.Project(QORMathPoint(3, 4, 9)), QORMathPoint(3, 4, 2)));
  // A vector has no position, so the plane's origin plays no part: z becomes 0, not 2.
  EXPECT_TRUE(QORMathNear(plane.Project(QORMathVector(3, 4, 9)), QORMathVector(3, 4, 0)));
  EXPECT_DOUBLE_EQ(plane.DistanceTo(QORMathPoint(3, 4, 9)), 7.0);
  EXPECT_DOUBLE_EQ(plane.DistanceTo(QORMathPoint(3, 4, -1)), 3.0);

  QORMathPlane tilted(QORMathPoint(1, 0, 0), QORMathVector(1, 1, 0));
  // From the origin to the point is (2, 2, 5). Its part along the normal is (2, 2, 0), of length
  // sqrt(8), and removing it leaves (1, 0, 5).
  QORMathPoint foot = tilted.Project(QORMathPoint(3, 2, 5));
  EXPECT_TRUE(QORMathNear(foot, QORMathPoint(1, 0, 5)));
  EXPECT_NEAR(tilted.DistanceTo(QORMathPoint(3, 2, 5)), std::sqrt(8.0), 1e-12);
}

TEST(QORMathAxis, FramesMustSpanSpace) {
  struct Row {
    const char* name;
    QORMathVector a, b, c;
    HRESULT hr;
  };
  // What counts is that the three directions are independent. Handedness, length and right angles
  // are not required, so the left-handed frame is accepted.
  const Row rows[] = {
      {"canonical", QORMathI, QORMathJ, QORMathK, S_OK},
      {"left-handed", -QORMathI, -QORMathJ, QORMathK * -1.0, S_OK},
      {"not unit, not orthogonal", {2, 0, 0}, {1, 1, 0}, {0, 0, 5}, S_OK},
      {"coplanar", {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, E_FAIL},
      {"two equal", {0, 1, 0}, {0, 1, 0}, {0, 0, 1}, E_FAIL},
      {"a zero direction", {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, E_FAIL},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // This origin differs from the one passed to Set, so a refused call that had stored part of
    // its input would show.
    QORMathAxis axis(QORMathPoint(7, 7, 7));
    EXPECT_EQ(axis.Set(QORMathPoint(1, 2, 3), r.a, r.b, r.c), r.hr);
    if (r.hr == S_OK) {
      EXPECT_EQ(axis.GetOrigin(), QORMathPoint(1, 2, 3));
      QORMathVector ua = r.a;
      ua.Normalize();
      EXPECT_TRUE(QORMathNear(axis.GetFirstDirection(), ua, 1e-15));
      EXPECT_NEAR(axis.GetSecondDirection().Norm(), 1.0, 1e-15);
      EXPECT_NEAR(axis.GetThirdDirection().Norm(), 1.0, 1e-15);
    } else {
      EXPECT_EQ(axis, QORMathAxis(QORMathPoint(7, 7, 7)));  // untouched
    }
  }
}

TEST(QORMathAxis, ConstructorReportsADegenerateFrameAndKeepsTheCanonicalDirections) {
  // The log is shared state: the quiet setting is saved here and restored below, and the count is
  // cleared so that earlier reports do not add to it.
  bool quiet = QORCheckLog::SetQuiet(true);
  QORCheckLog::Clear();
  // A constructor has no result code, so the repeated direction is reported in the log. The origin
  // is still taken; the directions fall back to the canonical ones.
  QORMathAxis bad(QORMathPoint(1, 1, 1), QORMathI, QORMathI, QORMathK);
  EXPECT_EQ(QORCheckLog::Count(), 1);
  EXPECT_EQ(bad, QORMathAxis(QORMathPoint(1, 1, 1)));
  QORMathAxis good(QORMathPoint(1, 1, 1), QORMathJ, QORMathK, QORMathI);
  EXPECT_EQ(QORCheckLog::Count(), 1);
  EXPECT_EQ(good.GetFirstDirection(), QORMathJ);
  QORCheckLog::SetQuiet(quiet);

  EXPECT_EQ(QORMathOIJK.GetOrigin(), QORMathO);
  EXPECT_EQ(QORMathOIJK.GetThirdDirection(), QORMathK);
  // A copy, because SetVectors changes the axis in place. It replaces the directions and keeps the
  // origin.
  QORMathAxis moved = QORMathOIJK;
  EXPECT_EQ(moved.SetVectors(QORMathK, QORMathI, QORMathJ), S_OK);
  EXPECT_EQ(moved.GetOrigin(), QORMathO);
  EXPECT_EQ(moved.GetSecondDirection(), QORMathI);
}
