// Transformations: products, inverses, rotations about lines, the rotation test and its
// axis-angle decomposition, frame maps and axis scalings.
#include "QORCheck.h"
#include "QOR4x4Matrix.h"
#include "QORMathConstants.h"
#include "QORMathTestHelpers.h"
#include "QORMathTransformation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {
// Checks affine maps, a 3x3 matrix followed by a translation, through their effect on points,
// vectors, lines and axes. Maps are built from rotations about lines, axis scalings, frame pairs
// or raw coefficients, then composed, inverted or decomposed. The decomposition tests work as a
// loop: a map is built from an angle and a line, IsRotation recovers both, and the map is rebuilt
// and compared. Failures leave outputs untouched or give the identity, and constructors log a
// report for input they cannot use.
QORMathTransformation Rotation(double angle, QORMathPoint through, QORMathVector along) {
  return QORMathTransformation(angle, QORMathLine(through, along));
}

// The columns are multiples of the canonical directions, so a negative factor gives a reflection;
// t is added after the scaling.
QORMathTransformation Diagonal(double x, double y, double z, QORMathVector t = QORMathVector()) {
  return QORMathTransformation(QORMath3x3Matrix(x * QORMathI, y * QORMathJ, z * QORMathK), t);
}

// The origin is among the samples because it moves by the translation alone.
const QORMathPoint kSamples[] = {{0, 0, 0}, {1, 0, 0}, {0, -2, 5}, {3.5, 1, -1}, {-10, 20, 7}};

struct Named {
  const char* name;
  QORMathTransformation t;
};

// Maps with non-zero determinant, chosen so that a shortcut for the inverse would fail somewhere:
// a transposed matrix is right for the rotations but wrong for the scaling and the oblique frame.
std::vector<Named> InvertibleMaps() {
  const double ratios[3] = {2.0, 0.5, 3.0};
  QORMathAxis skewAxis(QORMathPoint(1, 1, 1), QORMathI, QORMathVector(0, 1, 1), QORMathVector(0, -1, 1));
  // Independent but not orthogonal directions, so the map onto this frame also shears.
  QORMathAxis oblique(QORMathPoint(-3, 2, 0), QORMathVector(1, 1, 0), QORMathVector(0, 1, 0), QORMathVector(1, 2, 3));
  return {
      {"identity", QORMathTransformation()},
      {"translation", QORMathTransformation(QORMathVector(1, -2, 3))},
      {"rotation about an offset line", Rotation(0.7, {1, 2, 3}, {1, 1, 0})},
      {"half turn about z", Rotation(QORPI, QORMathO, QORMathK)},
      {"axis scaling", QORMathTransformation(skewAxis, ratios)},
      {"frame map to an oblique frame", QORMathTransformation(QORMathOIJK, oblique)},
      {"reflection with translation", Diagonal(1, -1, 1, QORMathVector(0, 4, 0))},
  };
}
}  // namespace

TEST(QORMathTransformation, ProductsComposeRightToLeft) {
  QORMathTransformation shift(QORMathVector(1, 0, 0));
  QORMathTransformation quarter = Rotation(QORPI / 2, QORMathO, QORMathK);
  // The quarter turn takes (1, 0, 0) to (0, 1, 0), and the shift then gives (1, 1, 0). In the
  // other order the point moves to (2, 0, 0) first and ends at (0, 2, 0).
  EXPECT_TRUE(QORMathNear((shift * quarter) * QORMathPoint(1, 0, 0), QORMathPoint(1, 1, 0)));
  EXPECT_TRUE(QORMathNear((quarter * shift) * QORMathPoint(1, 0, 0), QORMathPoint(0, 2, 0)));
  QORMathTransformation both = shift;
  // Multiplies on the right, so quarter is applied before the shift already held in both.
  both *= quarter;
  EXPECT_TRUE(QORMathSameMap(both, shift * quarter));
  // Vectors see the matrix only.
  EXPECT_TRUE(QORMathNear((shift * quarter) * QORMathVector(1, 0, 0), QORMathVector(0, 1, 0)));
  // A direction stays a unit vector: doubling would make (0, 0.6, 0.8) twice as long, but the
  // result is normalised again.
  EXPECT_TRUE(QORMathNear(Diagonal(2, 2, 2) * QORMathDirection(0, 3, 4), QORMathVector(0, 0.6, 0.8), 1e-15));
}

TEST(QORMathTransformation, InverseUndoesEveryInvertibleMap) {
  for (const Named& n : InvertibleMaps()) {
    SCOPED_TRACE(n.name);
    HRESULT hr = E_FAIL;
    QORMathTransformation inv = n.t.GetInverse(&hr);
    EXPECT_EQ(hr, S_OK);
    // Both orders are checked, since a wrong translation part could cancel in one of them.
    EXPECT_TRUE(QORMathSameMap(n.t * inv, QORMathTransformation(), 1e-12));
    EXPECT_TRUE(QORMathSameMap(inv * n.t, QORMathTransformation(), 1e-12));
    for (const QORMathPoint& p : kSamples) EXPECT_TRUE(QORMathNear(inv * (n.t * p), p, 1e-12));
  }
}

TEST(QORMathTransformation, SingularMapHasNoInverse) {
  const double flat[3] = {1.0, 0.0, 1.0};
  // The ratio 0 along y flattens space onto the plane y = 2 through the axis origin.
  QORMathTransformation squash(QORMathAxis(QORMathPoint(1, 2, 3)), flat);
  QORMathTransformation out(QORMathVector(5, 5, 5));
  EXPECT_EQ(squash.ComputeInverse(out), E_FAIL);
  EXPECT_TRUE(QORMathSameMap(out, QORMathTransformation(QORMathVector(5, 5, 5)), 0.0));  // untouched
  HRESULT hr = S_OK;
  EXPECT_TRUE(squash.GetInverse(&hr).IsIdentity());
  EXPECT_EQ(hr, E_FAIL);
  // A flattened frame moves only its origin.
  QORMathAxis a = squash.ApplyToAxis(QORMathAxis(QORMathPoint(0, 5, 0)));
  EXPECT_TRUE(QORMathNear(a.GetOrigin(), QORMathPoint(0, 2, 0)));
  // The image of y is the zero vector, which cannot be a direction, so the axis keeps the
  // directions it had.
  EXPECT_EQ(a.GetSecondDirection(), QORMathJ);
}

TEST(QORMathTransformation, RotationAboutALineThroughAPoint) {
  const QORMathPoint p(1, 2, 3);
  const QORMathVector along(0, 0, 2);  // not unit: only its direction counts
  QORMathTransformation r = Rotation(QORPI / 2, p, along);
  // The line stays; a point beside it turns counter-clockwise seen from the tip of the direction.
  EXPECT_TRUE(QORMathNear(r * p, p));
  EXPECT_TRUE(QORMathNear(r * (p + QORMathVector(0, 0, 5)), p + QORMathVector(0, 0, 5)));
  EXPECT_TRUE(QORMathNear(r * (p + QORMathVector(1, 0, 0)), p + QORMathVector(0, 1, 0)));
  // The height 7 along the line is kept, while (0, 2) beside it turns to (-2, 0).
  EXPECT_TRUE(QORMathNear(r * (p + QORMathVector(0, 2, 7)), p + QORMathVector(-2, 0, 7)));
  // The degree form is the same rotation.
  QORMathTransformation d(QORMathLine(p, along), 90.0);
  EXPECT_TRUE(QORMathSameMap(d, r, 1e-15));
  // Distances to the line are kept for any point and angle.
  QORMathTransformation odd = Rotation(2.3, QORMathPoint(-1, 4, 0.5), QORMathVector(1, -2, 0.3));
  QORMathLine axis(QORMathPoint(-1, 4, 0.5), QORMathVector(1, -2, 0.3));
  for (const QORMathPoint& s : kSamples) EXPECT_NEAR(axis.DistanceTo(odd * s), axis.DistanceTo(s), 1e-12);
}

TEST(QORMathTransformation, RotationAboutAnInvalidLineIsTheIdentityAndReported) {
  bool quiet = QORCheckLog::SetQuiet(true);
  QORCheckLog::Clear();
  // Two equal points make an invalid line, about which nothing can turn.
  QORMathTransformation r(1.0, QORMathLine(QORMathO, QORMathO));
  EXPECT_TRUE(r.IsIdentity());
  EXPECT_EQ(QORCheckLog::Count(), 1);
  // Null ratios are handled in the same way: the identity and one more report.
  QORMathTransformation s(QORMathOIJK, nullptr);
  EXPECT_TRUE(s.IsIdentity());
  EXPECT_EQ(QORCheckLog::Count(), 2);
  QORCheckLog::SetQuiet(quiet);
}

TEST(QORMathTransformation, IsRotationTellsRotationsFromOtherMaps) {
  QORMathTransformation quarter = Rotation(QORPI / 2, QORMathO, QORMathK);
  // A float round trip leaves the matrix orthonormal only to single precision.
  QORMathTransformation fromFloats(QOR4x4Matrix(Rotation(0.8, {1, 2, 3}, {0, 1, 1})));
  struct Row {
    const char* name;
    QORMathTransformation t;
    bool rotation;
    double angle;
  };
  // A shift across the axis only moves the axis. The quarter turn followed by (1, 0, 0) has the
  // fixed point (0.5, 0.5, 0), which turns to (-0.5, 0.5, 0) and is shifted back. A shift along
  // the axis leaves no fixed point, so a screw is refused. The identity and plain translations
  // have no turn to report.
  const Row rows[] = {
      {"rotation about z", Rotation(0.3, QORMathO, QORMathK), true, 0.3},
      {"rotation about an offset oblique line", Rotation(2.0, {1, 0, 0}, {1, 1, 1}), true, 2.0},
      {"rotation then a translation across the axis", QORMathTransformation(QORMathVector(1, 0, 0)) * quarter, true,
       QORPI / 2},
      {"rotation rebuilt from single precision", fromFloats, true, 0.8},
      {"identity", QORMathTransformation(), false, 0},
      {"translation", QORMathTransformation(QORMathVector(0, 0, 1)), false, 0},
      {"uniform scaling", Diagonal(2, 2, 2), false, 0},
      {"reflection", Diagonal(1, 1, -1), false, 0},
      {"point reflection", Diagonal(-1, -1, -1), false, 0},
      {"quarter turn combined with a reflection", quarter * Diagonal(1, 1, -1), false, 0},
      {"screw: rotation and a shift along the axis", QORMathTransformation(QORMathVector(0, 0, 1)) * quarter, false,
       0},
      {"a turn below the angular tolerance", Rotation(1e-9, QORMathO, QORMathK), false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    double angle = -1;
    QORMathLine line(QORMathPoint(9, 9, 9), QORMathVector(0, 9, 0));
    const QORMathLine before = line;
    // A tolerance of 0.0 selects the default one and does not ask for exactness: the rotation
    // rebuilt from single precision still passes.
    EXPECT_EQ(r.t.IsRotation(angle, line, 0.0), r.rotation);
    EXPECT_EQ(r.t.IsRotation(), r.rotation);
    if (!r.rotation) {
      EXPECT_EQ(angle, -1);  // outputs untouched
      EXPECT_EQ(line, before);
      // The remaining checks read angle and line, which hold no result for a refused map.
      continue;
    }
    EXPECT_NEAR(angle, r.angle, 1e-6);
    EXPECT_NEAR(line.GetDirection().Norm(), 1.0, 1e-12);
    // The line is fixed by the map, and the map is the rotation about it.
    for (double t : {-2.0, 0.0, 3.0}) EXPECT_TRUE(QORMathNear(r.t * line.EvalPoint(t), line.EvalPoint(t), 1e-6));
    // The angle and line must fit together in sign: reversing the line alone would rebuild the
    // opposite turn.
    EXPECT_TRUE(QORMathSameMap(QORMathTransformation(angle, line), r.t, 1e-6));
    // The point of the line is the fixed point nearest the origin.
    EXPECT_NEAR(QORMathVector(line.GetOrigin()) * line.GetDirection(), 0.0, 1e-6);
  }
  // Single precision is beyond a strict tolerance; the default one is meant to accept it.
  EXPECT_FALSE(fromFloats.IsRotation(1e-12));
  // A smaller explicit tolerance accepts the tiny turn.
  double angle;
  QORMathLine line;
  EXPECT_TRUE(Rotation(1e-9, QORMathO, QORMathK).IsRotation(angle, line, 1e-12));
  // Exact to about nine digits even for such a tiny turn. An angle taken from the cosine would
  // fail, because cos(1e-9) differs from 1 by 5e-19 and rounds to 1 in double precision.
  EXPECT_NEAR(angle, 1e-9, 1e-18);
}

// The decomposition of rotations about several lines, by angles from nearly nothing to a half
// turn, and the partial rotations that a timed animation steps through.
TEST(QORMathTransformation, AxisAngleDecompositionRebuildsAndScalesTheShortWay) {
  // The two ends are the hard cases. The antisymmetric part of a rotation matrix, which points
  // along the axis, shrinks with the sine of the angle and so nearly vanishes for tiny turns and
  // close to pi.
  const double angles[] = {1e-5, 1e-3, 0.5, QORPI / 2, 2.5, QORPI - 1e-3, QORPI - 1e-7, QORPI};
  const QORMathVector axes[] = {QORMathK, {1, 2, 3}, {-1, 0.5, 0.2}};
  const QORMathPoint points[] = {QORMathO, {1, -2, 0.5}};
  for (double a : angles)
    for (const QORMathVector& axis : axes)
      for (const QORMathPoint& p : points) {
        SCOPED_TRACE("angle " + std::to_string(a) + " about " + QORMathText(axis) + " through " + QORMathText(p));
        QORMathTransformation t = Rotation(a, p, axis);
        double angle;
        QORMathLine line;
        ASSERT_TRUE(t.IsRotation(angle, line));
        EXPECT_NEAR(angle, a, 1e-9);
        EXPECT_GE(angle, 0.0);
        EXPECT_LE(angle, QORPI);
        QORMathVector unit = axis;
        unit.Normalize();
        // The table's last angle is the same constant, so the comparison is exact and just that
        // entry takes the other branch.
        if (a < QORPI) {
          EXPECT_TRUE(QORMathNear(line.GetDirection(), unit, 1e-6));
        } else {
          // A half turn is the same about both senses; the largest component comes out positive.
          EXPECT_TRUE(line.GetDirection().IsParallel(unit));
          // Finds the component of largest size. For the axis (-1, 0.5, 0.2) this is x, which is
          // negative, so the reported direction is the reverse of the given one.
          int k = 0;
          for (int i = 1; i < 3; ++i)
            if (std::fabs(unit[i]) > std::fabs(unit[k])) k = i;
          EXPECT_GT(line.GetDirection()[k], 0.0);
        }
        // f = 0, 1/2 and 1 of the way: the identity, a half-way rotation that twice applied is
        // the whole one and turns by no more than a quarter turn, and the whole rotation.
        QORMathTransformation none(0.0 * angle, line), half(0.5 * angle, line), whole(1.0 * angle, line);
        EXPECT_TRUE(none.IsIdentity());
        EXPECT_TRUE(QORMathSameMap(whole, t, 1e-9));
        EXPECT_TRUE(QORMathSameMap(half * half, t, 1e-9));
        double halfAngle;
        QORMathLine halfLine;
        // The smallest angle, 1e-5, halves to 5e-6 and must still exceed the default tolerance; a
        // much smaller entry in the table would be refused here.
        ASSERT_TRUE(half.IsRotation(halfAngle, halfLine));
        EXPECT_NEAR(halfAngle, a / 2, 1e-9);
        EXPECT_LE(halfAngle, QORPI / 2 + 1e-12);
      }
}

TEST(QORMathTransformation, TurnsBeyondAHalfTurnAreReportedAsTheShortTurnTheOtherWay) {
  struct Row {
    double given, angle;
    QORMathVector axis;
  };
  // The reported angle lies between 0 and pi, and the axis carries the sense. 1.5 pi about z
  // becomes 2 pi - 1.5 pi = pi / 2 about -z, and a full turn plus 0.25 becomes 0.25 about z.
  const Row rows[] = {
      {-1.0, 1.0, -QORMathK},
      {1.5 * QORPI, QORPI / 2, -QORMathK},
      {5.0, QOR2PI - 5.0, -QORMathK},
      {QOR2PI + 0.25, 0.25, QORMathK},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.given);
    QORMathTransformation t = Rotation(r.given, QORMathO, QORMathK);
    double angle;
    QORMathLine line;
    ASSERT_TRUE(t.IsRotation(angle, line));
    EXPECT_NEAR(angle, r.angle, 1e-12);
    EXPECT_TRUE(QORMathNear(line.GetDirection(), r.axis, 1e-12));
    // Half of the way turns x by half the short angle in the sense of the given turn.
    QORMathTransformation half(0.5 * angle, line);
    // The expected axis is z or -z, so its z coordinate is the sign of the turn.
    double sense = r.axis.GetZ();
    // For the row 1.5 pi, x turns by pi / 4 about -z and comes to (0.707, -0.707, 0). Halving the
    // given angle would have turned it by 3 pi / 4 the other way.
    EXPECT_TRUE(
        QORMathNear(half * QORMathI, QORMathVector(std::cos(r.angle / 2), sense * std::sin(r.angle / 2), 0), 1e-12));
  }
}

TEST(QORMathTransformation, FrameMapsCarryOneAxisOntoAnother) {
  QORMathAxis from(QORMathPoint(1, 2, 3), QORMathJ, -QORMathI, QORMathK);
  // This frame is left-handed, since the first two directions span +z and the third is -z. The map
  // from the right-handed frame therefore contains a reflection.
  QORMathAxis to(QORMathPoint(-4, 0, 2), QORMathVector(1, 1, 0), QORMathVector(-1, 1, 0), QORMathVector(0, 0, -1));
  QORMathTransformation t(from, to);
  QORMathAxis image = t.ApplyToAxis(from);
  EXPECT_TRUE(QORMathNear(image.GetOrigin(), to.GetOrigin(), 1e-12));
  EXPECT_TRUE(QORMathNear(image.GetFirstDirection(), to.GetFirstDirection(), 1e-12));
  EXPECT_TRUE(QORMathNear(image.GetSecondDirection(), to.GetSecondDirection(), 1e-12));
  // The product with an axis does the same as ApplyToAxis.
  EXPECT_TRUE(QORMathNear((t * from).GetThirdDirection(), to.GetThirdDirection(), 1e-12));

  // From the canonical frame: local coordinates into the frame; SetFromAxisToOIJK goes back.
  QORMathTransformation local(QORMathOIJK, to), back;
  // Sets the inverse of local: a point of the model becomes its coordinates in the frame.
  back.SetFromAxisToOIJK(to);
  QORMathPoint q(2, 3, 4);
  QORMathVector d1 = to.GetFirstDirection(), d2 = to.GetSecondDirection(), d3 = to.GetThirdDirection();
  // The coordinates 2, 3 and 4 count unit steps along the frame's directions, starting from its
  // origin.
  EXPECT_TRUE(QORMathNear(local * q, to.GetOrigin() + 2.0 * d1 + 3.0 * d2 + 4.0 * d3, 1e-12));
  EXPECT_TRUE(QORMathNear(back * (local * q), q, 1e-12));
  EXPECT_TRUE(QORMathNear(back * to.GetOrigin(), QORMathO, 1e-12));
  // d1 is a vector, so the translation does not apply and the frame's first direction becomes x.
  EXPECT_TRUE(QORMathNear(back * d1, QORMathI, 1e-12));
}

TEST(QORMathTransformation, AxisScalingScalesAlongTheAxisDirectionsAboutItsOrigin) {
  QORMathAxis axis(QORMathPoint(1, 1, 1), QORMathVector(1, 1, 0), QORMathVector(-1, 1, 0), QORMathK);
  const double ratios[3] = {2.0, 1.0, 0.5};
  QORMathTransformation s(axis, ratios);
  // The axis holds unit directions although longer ones were given, so 3.0 * u is a step of length
  // 3, stretched to 6.
  const QORMathVector& u = axis.GetFirstDirection();
  const QORMathVector& v = axis.GetSecondDirection();
  EXPECT_TRUE(QORMathNear(s * axis.GetOrigin(), axis.GetOrigin(), 1e-12));
  EXPECT_TRUE(QORMathNear(s * (axis.GetOrigin() + 3.0 * u), axis.GetOrigin() + 6.0 * u, 1e-12));
  EXPECT_TRUE(QORMathNear(s * (axis.GetOrigin() + 3.0 * v), axis.GetOrigin() + 3.0 * v, 1e-12));
  // The point is 4 above the axis origin; half of that is 2, so z = 3.
  EXPECT_TRUE(QORMathNear(s * QORMathPoint(1, 1, 5), QORMathPoint(1, 1, 3), 1e-12));
  // The determinant is 2 * 1 * 0.5 = 1, as for a rotation, so the test has to look at the columns
  // themselves and not just at the volume.
  EXPECT_FALSE(s.IsRotation());
}

TEST(QORMathTransformation, CoefficientsAreTheColumnsThenTheTranslation) {
  QORMathTransformation t = QORMathTransformation(QORMathVector(7, 8, 9)) * Rotation(QORPI / 2, QORMathO, QORMathK);
  double c[12];
  t.GetCoef(c);
  // Three per column: x goes to (0, 1, 0), y to (-1, 0, 0), z stays, and the translation comes
  // last.
  const double expected[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 7, 8, 9};
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(c[i], expected[i], 1e-15) << i;
  QORMathTransformation u;
  // Filled from the exact numbers and not from c, whose entries carry the rounding of the cosine
  // of pi / 2.
  u.SetCoef(expected);
  EXPECT_TRUE(QORMathSameMap(u, t, 1e-15));
  EXPECT_EQ(u.GetVector(), QORMathVector(7, 8, 9));
  EXPECT_EQ(u.GetMatrix().GetColumn(1), QORMathVector(-1, 0, 0));
  // Clears the translation and keeps the matrix, so the origin no longer moves.
  u.SetVector(QORMathVector());
  EXPECT_EQ(u * QORMathO, QORMathO);
}

TEST(QORMathTransformation, LinesMapWithTheirScale) {
  QORMathLine l(QORMathPoint(1, 0, 0), QORMathVector(0, 2, 0));
  l.SetScale(10.0);
  QORMathTransformation shift(QORMathVector(0, 0, 3));
  // The rotation is applied first: the origin (1, 0, 0) turns to (0, 1, 0) and is lifted to (0, 1,
  // 3). The direction turns without the shift and keeps its length of 2.
  QORMathLine m = (shift * Rotation(QORPI / 2, QORMathO, QORMathK)) * l;
  EXPECT_TRUE(QORMathNear(m.GetOrigin(), QORMathPoint(0, 1, 3), 1e-12));
  EXPECT_TRUE(QORMathNear(m.GetDirection(), QORMathVector(-2, 0, 0), 1e-12));
  // The scale is carried over as it is, not recomputed from the map.
  EXPECT_EQ(m.GetScale(), 10.0);
}
