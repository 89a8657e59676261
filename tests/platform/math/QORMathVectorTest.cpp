// Vectors, points and directions: arithmetic, normalisation, parallelism, angles, float forms.
#include "QORMathDirection.h"
#include "QORMathDirectionf.h"
#include "QORMathConstants.h"
#include "QORMathPoint.h"
#include "QORMathPointf.h"
#include "QORMathTestHelpers.h"
#include "QORMathVectorf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(QORMathVector, PointsAndVectorsCombine) {
  QORMathPoint a(1, 2, 3), b(4, 6, 3);
  QORMathVector d = b - a;
  EXPECT_EQ(d, QORMathVector(3, 4, 0));
  EXPECT_EQ(a + d, b);
  EXPECT_EQ(b - d, a);
  EXPECT_DOUBLE_EQ(a.DistanceTo(b), 5.0);
  EXPECT_DOUBLE_EQ(a.SquareDistanceTo(b), 25.0);
  EXPECT_DOUBLE_EQ(d.Norm(), 5.0);
  EXPECT_DOUBLE_EQ(d * QORMathVector(1, 1, 1), 7.0);
  EXPECT_EQ(QORMathI ^ QORMathJ, QORMathK);
  EXPECT_EQ(QORMathJ ^ QORMathK, QORMathI);
  EXPECT_EQ(QORMathK ^ QORMathI, QORMathJ);
  EXPECT_EQ(QORMathVector(a), QORMathVector(1, 2, 3));
  EXPECT_EQ(QORMathPoint(d), QORMathPoint(3, 4, 0));
  EXPECT_EQ(QORMathO, QORMathPoint(0, 0, 0));
}

TEST(QORMathVector, NormalizeMakesUnitOrReportsFailure) {
  struct Row { QORMathVector in; HRESULT hr; QORMathVector out; };
  const double tiny = 1e-200, huge = 1e200, inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Row rows[] = {
      {{3, 0, 4}, S_OK, {0.6, 0, 0.8}},
      {{0, -2, 0}, S_OK, {0, -1, 0}},
      {{tiny, tiny, 0}, S_OK, {std::sqrt(0.5), std::sqrt(0.5), 0}},  // the squared norm underflows
      {{huge, 0, huge}, S_OK, {std::sqrt(0.5), 0, std::sqrt(0.5)}},  // the squared norm overflows
      {{0, 0, 0}, E_FAIL, {0, 0, 0}},
      {{inf, 0, 0}, E_FAIL, {inf, 0, 0}},
      {{1, nan, 0}, E_FAIL, {1, nan, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(QORMathText(r.in));
    QORMathVector v = r.in;
    EXPECT_EQ(v.Normalize(), r.hr);
    if (r.hr == S_OK) {
      EXPECT_TRUE(QORMathNear(v, r.out, 1e-15));
      EXPECT_NEAR(v.Norm(), 1.0, 1e-15);
    } else {
      for (int i = 0; i < 3; ++i)  // untouched: a NaN input stays NaN, a sound one never becomes NaN
        EXPECT_TRUE(v[i] == r.out[i] || (std::isnan(v[i]) && std::isnan(r.out[i]))) << i;
    }
  }
}

TEST(QORMathDirection, StaysUnitWhateverItIsGiven) {
  QORMathDirection d(0, 3, 4);
  EXPECT_TRUE(QORMathNear(d, QORMathVector(0, 0.6, 0.8), 1e-15));
  EXPECT_EQ(QORMathDirection(), QORMathVector(1, 0, 0));
  EXPECT_EQ(QORMathDirection(0, 0, 0), QORMathVector(1, 0, 0));  // nothing to point along: the default
  EXPECT_EQ(d.Set(QORMathVector()), E_FAIL);
  EXPECT_TRUE(QORMathNear(d, QORMathVector(0, 0.6, 0.8), 1e-15));  // a failed set keeps the value
  EXPECT_EQ(d.SetCoord(-2, 0, 0), S_OK);
  EXPECT_EQ(d, QORMathVector(-1, 0, 0));
  QORMathDirection opposite = -d;
  EXPECT_EQ(opposite, QORMathVector(1, 0, 0));
  // A direction is read as a vector; arithmetic on it gives vectors.
  QORMathVector twice = 2.0 * opposite;
  EXPECT_EQ(twice, QORMathVector(2, 0, 0));
}

TEST(QORMathVector, ParallelAndOrthogonalTests) {
  struct Row { QORMathVector a, b; bool parallel, orthogonal; };
  const double small = 1e-8, large = 1e-4;  // sines below and above the default angular tolerance
  const Row rows[] = {
      {{1, 0, 0}, {5, 0, 0}, true, false},
      {{1, 0, 0}, {-2, 0, 0}, true, false},  // either sense
      {{1, 0, 0}, {1, small, 0}, true, false},
      {{1, 0, 0}, {1, large, 0}, false, false},
      {{1, 0, 0}, {0, 3, 0}, false, true},
      {{1, 0, 0}, {small, 1, 0}, false, true},
      {{1, 2, 3}, {0, 0, 0}, true, true},  // the zero vector has no direction to differ
          {{1e-300, 0, 0}, {0, 1e-300, 0}, false, true},  // tiny but not zero
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(QORMathText(r.a) + " and " + QORMathText(r.b));
    EXPECT_EQ(r.a.IsParallel(r.b), r.parallel);
    EXPECT_EQ(r.b.IsParallel(r.a), r.parallel);
    EXPECT_EQ(r.a.IsOrthogonal(r.b), r.orthogonal);
  }
  QORTolerance loose(1e-6, 1e-3, 1e-9);
  EXPECT_TRUE(QORMathI.IsParallel(QORMathVector(1, large, 0), loose));
}

TEST(QORMathVector, UnsignedAngleStaysPreciseNearZeroAndHalfTurn) {
  const double angles[] = {0.0, 1e-9, 1e-4, 0.5, QORPI / 2, 3.0, QORPI - 1e-9, QORPI};
  for (double a : angles) {
    SCOPED_TRACE(a);
    QORMathVector v(std::cos(a), std::sin(a), 0);
    EXPECT_NEAR(QORMathI.GetAngleTo(v), a, 1e-15);
    EXPECT_NEAR((3.0 * v).GetAngleTo(QORMathI), a, 1e-15);
  }
  EXPECT_EQ(QORMathI.GetAngleTo(QORMathVector()), 0.0);
}

// The oriented angle over the full circle, for references along the rotation axis, against it
// and oblique to the plane of the vectors.
TEST(QORMathVector, OrientedAngleCoversTheFullCircle) {
  const QORMathVector axes[] = {QORMathK, QORMathVector(1, 2, 2) / 3.0, QORMathVector(-2, 0, 1)};
  for (const QORMathVector& rawAxis : axes) {
    QORMathVector n = rawAxis;
    n.Normalize();
    QORMathVector u = QORMathVector(3, -1, 2) ^ n;  // orthogonal to the axis
    u.Normalize();
    QORMathVector w = n ^ u;
    for (int step = 0; step < 24; ++step) {
      double a = step * QOR2PI / 24.0;
      SCOPED_TRACE(QORMathText(n) + " at " + std::to_string(a));
      QORMathVector v = std::cos(a) * u + std::sin(a) * w;  // u turned by a about n
      EXPECT_NEAR(u.GetAngleTo(v, n), a, 1e-12);
      // About the opposite reference the same turn is the rest of the circle.
      double rest = step == 0 ? 0.0 : QOR2PI - a;
      EXPECT_NEAR(u.GetAngleTo(v, -n), rest, 1e-12);
      // A reference tilted towards the plane orients the same way while it keeps its side.
      EXPECT_NEAR(u.GetAngleTo(v, n + 0.5 * u), a, 1e-12);
      double r = u.GetAngleTo(v, n);
      EXPECT_GE(r, 0.0);
      EXPECT_LT(r, QOR2PI);
    }
  }
}

TEST(QORMathVector, OrientedAngleOfParallelVectorsIgnoresRoundingOfTheCrossProduct) {
  // 3a is rounded component by component, so a ^ 3a is rounding noise, not zero; about a
  // reference against that noise the angle must still be about zero, not a full turn.
  QORMathVector a(0.1, 0.2, 0.3), b = 3.0 * a;
  QORMathVector noise = a ^ b;
  ASSERT_GT(noise.SquareNorm(), 0.0);
  EXPECT_LT(a.GetAngleTo(b, -noise), 1e-12);
  EXPECT_LT(a.GetAngleTo(b, noise), 1e-12);
  EXPECT_NEAR(QORMathI.GetAngleTo(-QORMathI, QORMathK), QORPI, 1e-15);
}

TEST(QORMathFloat, ConversionsRoundAndWidenExactly) {
  QORMathPoint p(0.1, -2.5, 1e10);
  QORMathPointf pf(p);
  EXPECT_EQ(pf.GetX(), 0.1f);
  EXPECT_EQ(pf.GetY(), -2.5f);
  EXPECT_EQ(pf.GetZ(), 1e10f);
  EXPECT_EQ(pf.GetValue(), QORMathPoint(double(0.1f), -2.5, double(1e10f)));
  EXPECT_EQ(QORMathPointf(pf.GetValue()), pf);  // float -> double -> float is exact

  QORMathVectorf vf(QORMathVector(1.0 / 3.0, 2, 0));
  EXPECT_EQ(vf.GetX(), 1.0f / 3.0f);
  EXPECT_EQ(vf.GetValue(), QORMathVector(double(1.0f / 3.0f), 2, 0));
  EXPECT_FLOAT_EQ((QORMathPointf(1, 1, 1) - QORMathOf).Norm(), std::sqrt(3.0f));
  EXPECT_EQ(QORMathPointf(1, 2, 3) + QORMathVectorf(1, 1, 1), QORMathPointf(2, 3, 4));
}

TEST(QORMathFloat, FloatDirectionsAreUnitInBothPrecisions) {
  QORMathDirectionf df(QORMathVector(1, 1, 0));
  EXPECT_FLOAT_EQ(df.GetX(), std::sqrt(0.5f));
  QORMathDirection d = df.GetValue();
  EXPECT_NEAR(d.Norm(), 1.0, 1e-15);  // normalised again in double
  EXPECT_TRUE(QORMathNear(d, QORMathVector(std::sqrt(0.5), std::sqrt(0.5), 0), 1e-7));
  EXPECT_EQ(QORMathDirectionf(), QORMathVectorf(1, 0, 0));
  EXPECT_EQ(QORMathDirectionf(0, 0, 0), QORMathVectorf(1, 0, 0));
  QORMathDirectionf e(0, 0, 2);
  EXPECT_EQ(e.SetCoord(0, 0, 0), E_FAIL);
  EXPECT_EQ(e, QORMathVectorf(0, 0, 1));
  EXPECT_EQ(-e, QORMathVectorf(0, 0, -1));
  EXPECT_EQ(QORMathDirectionf(QORMathDirection(0, -5, 0)).GetValue(), QORMathVector(0, -1, 0));
}
