// The frame of a 3D viewpoint: sight, up and right stay a right-handed orthonormal frame in
// single precision whichever way it is set, the target follows the eye and the focus, and
// unusable values are refused without changing anything.
#include "QOR3DViewpoint.h"
#include "QORMathConstants.h"
#include "QORMathTestHelpers.h"
#include "QORVar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {
// Checks the geometry a 3D viewpoint keeps through its setters. Each test starts from a new
// viewpoint, changes it and compares the result with expected directions, or passes it to
// ExpectSoundFrame, which tests the relations between eye, sight, up, right, focus and target
// whatever their values. Two tests are tables of lambdas, one of accepted changes and one of
// refused ones. Directions are compared within float rounding, but values that must not change at
// all are compared with tolerance 0.
typedef QORSmartPtr<QOR3DViewpoint> Viewpoint;
Viewpoint NewViewpoint() { return Viewpoint::Adopt(new QOR3DViewpoint()); }

// Unit to float rounding, orthogonal, right = sight x up, target = eye + focus x sight.
void ExpectSoundFrame(const QOR3DViewpoint& vp) {
  // About 4.8e-7: the directions are stored in float, so lengths and dot products can miss 1 and 0
  // by a few rounding steps.
  const double floatTol = 4.0 * std::numeric_limits<float>::epsilon();
  QORMathVector s = vp.GetSightDirection().GetValue(), u = vp.GetUpDirection().GetValue();
  QORMathVector r = vp.GetRightDirection().GetValue();
  QORMathVectorf sf = vp.GetSightDirection(), uf = vp.GetUpDirection(), rf = vp.GetRightDirection();
  EXPECT_NEAR(sf.GetValue().Norm(), 1.0, floatTol);
  EXPECT_NEAR(uf.GetValue().Norm(), 1.0, floatTol);
  EXPECT_NEAR(rf.GetValue().Norm(), 1.0, floatTol);
  EXPECT_NEAR(sf.GetValue() * uf.GetValue(), 0.0, floatTol);
  EXPECT_NEAR(sf.GetValue() * rf.GetValue(), 0.0, floatTol);
  EXPECT_NEAR(uf.GetValue() * rf.GetValue(), 0.0, floatTol);
  // The operator ^ is the cross product. For the starting frame, (1, 0, 0) ^ (0, 0, 1) gives (0,
  // -1, 0), so right points to -y.
  EXPECT_TRUE(QORMathNear(r, s ^ u, floatTol));
  // Right-handed: (right, up, -sight) is the canonical orientation.
  EXPECT_GT((r ^ u) * (-1.0 * s), 0.999);
  QORMathPoint expected = vp.GetOrigin() + static_cast<double>(vp.GetFocusDistance()) * s;
  // The tolerance grows with the focus, as rounding in focus x sight does; with a focus of 100 it
  // is about 1e-7.
  EXPECT_TRUE(QORMathNear(vp.GetTargetPosition(), expected, 1e-9 * (1.0 + vp.GetFocusDistance())));
  EXPECT_TRUE(QORMathNear(vp.GetTarget(), vp.GetTargetPosition(), 0.0));
  EXPECT_TRUE(QORMathNear(vp.GetEyePosition(), vp.GetOrigin(), 0.0));
}
}  // namespace

TEST(QOR3DViewpointFrame, StartsAsDocumented) {
  Viewpoint vp = NewViewpoint();
  EXPECT_TRUE(vp->Is3D());
  EXPECT_TRUE(QORMathNear(vp->GetOrigin(), QORMathPoint(-100, 0, 0), 0.0));
  EXPECT_TRUE(QORMathNear(vp->GetSightDirection(), QORMathVectorf(1, 0, 0), 0.0));
  EXPECT_TRUE(QORMathNear(vp->GetUpDirection(), QORMathVectorf(0, 0, 1), 0.0));
  EXPECT_TRUE(QORMathNear(vp->GetRightDirection(), QORMathVectorf(0, -1, 0), 0.0));
  EXPECT_EQ(vp->GetFocusDistance(), 100.0f);
  // Follows from the values above: (-100, 0, 0) + 100 x (1, 0, 0) is the model origin.
  EXPECT_TRUE(QORMathNear(vp->GetTargetPosition(), QORMathO, 0.0));
  EXPECT_EQ(vp->GetProjectionType(), QOR3DViewpoint::Parallel);
  EXPECT_EQ(vp->GetZoom(), 1.0);
  EXPECT_NEAR(vp->GetFieldAngle(), 30.0 * QORDegreeToRadian, 1e-15);
  EXPECT_EQ(vp->GetViewer(), nullptr);
  ExpectSoundFrame(*vp);
}

TEST(QOR3DViewpointFrame, StaysOrthonormalWhicheverWayItIsSet) {
  struct Row {
    const char* what;
    std::function<HRESULT(QOR3DViewpoint&)> change;
    QORMathVector sight, up;  // expected afterwards (unit)
  };
  // Component of a unit vector at 45 degrees to two axes, about 0.7071.
  const double h = std::sqrt(0.5);
  // The up loses its part along the sight and is then normalised: (5, 0, 2) with sight (1, 0, 0)
  // leaves (0, 0, 2), so (0, 0, 1). With the new sight (h, 0, h), the old up (0, 0, 1) leaves
  // (-0.5, 0, 0.5), so (-h, 0, h). A sight along the old up leaves nothing to normalise; there the
  // rotation taking (1, 0, 0) to (0, 0, 1) also carries the up to (-1, 0, 0).
  const Row rows[] = {
      {"Set with float directions",
       [](QOR3DViewpoint& vp) { return vp.Set(QORMathPoint(1, 2, 3), QORMathDirectionf(0, 1, 0), QORMathDirectionf(0, 0, 1)); },
       {0, 1, 0}, {0, 0, 1}},
      {"Set keeps only the part of the up orthogonal to the sight",
       [](QOR3DViewpoint& vp) { return vp.Set(QORMathPoint(0, 0, 0), QORMathVector(1, 0, 0), QORMathVector(5, 0, 2)); },
       {1, 0, 0}, {0, 0, 1}},
      {"Set normalises long vectors",
       [](QOR3DViewpoint& vp) { return vp.Set(QORMathPoint(0, 0, 0), QORMathVector(0, 0, -7), QORMathVector(0, 3, 0)); },
       {0, 0, -1}, {0, 1, 0}},
      {"Set with an oblique frame",
       [](QOR3DViewpoint& vp) { return vp.Set(QORMathPoint(10, -4, 2), QORMathVector(1, 1, 0), QORMathVector(0, 0, 1)); },
       {h, h, 0}, {0, 0, 1}},
      {"SetSightDirection keeps the up as near as it can",
       [](QOR3DViewpoint& vp) { return vp.SetSightDirection(QORMathVector(1, 0, 1)); },
       {h, 0, h}, {-h, 0, h}},
      {"SetSightDirection along the old up turns the frame as a whole",
       [](QOR3DViewpoint& vp) { return vp.SetSightDirection(QORMathVector(0, 0, 1)); },
       {0, 0, 1}, {-1, 0, 0}},
      {"SetSightDirection against the old up",
       [](QOR3DViewpoint& vp) { return vp.SetSightDirection(QORMathVectorf(0, 0, -1)); },
       {0, 0, -1}, {1, 0, 0}},
      {"SetUpDirection keeps the sight",
       [](QOR3DViewpoint& vp) { return vp.SetUpDirection(QORMathVector(0, 1, 1)); },
       {1, 0, 0}, {0, h, h}},
      {"SetTarget aims the sight",
       [](QOR3DViewpoint& vp) { return vp.SetTarget(QORMathPoint(-100, 50, 0)); },
       {0, 1, 0}, {0, 0, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Rows that set only one direction or the target depend on the starting frame, sight +x and up
    // +z with the eye at (-100, 0, 0), so each row needs a new viewpoint.
    Viewpoint vp = NewViewpoint();
    ASSERT_EQ(row.change(*vp), S_OK);
    // Rounding h to float costs at most about 3e-8 per component, which this tolerance just
    // covers.
    EXPECT_TRUE(QORMathNear(vp->GetSightDirection().GetValue(), row.sight, 1e-7));
    EXPECT_TRUE(QORMathNear(vp->GetUpDirection().GetValue(), row.up, 1e-7));
    ExpectSoundFrame(*vp);
  }
}

TEST(QOR3DViewpointFrame, ArbitraryFramesStayOrthonormalInFloat) {
  // Directions that do not round exactly to float, with an up far from orthogonal.
  for (int i = 0; i < 50; ++i) {
    SCOPED_TRACE(i);
    double a = 0.37 * i, b = 1.3 + 0.11 * i;
    // Spherical coordinates, so the sight has length 1 before it is rounded to float.
    QORMathVector sight(std::cos(a) * std::sin(b), std::sin(a) * std::sin(b), std::cos(b));
    // Adding 0.6 of the sight gives the up a part that Set has to remove.
    QORMathVector up = QORMathVector(0.3, -0.2, 1.0) + 0.6 * sight;
    Viewpoint vp = NewViewpoint();
    ASSERT_EQ(vp->Set(QORMathPoint(i, -i, 0.5 * i), sight, up), S_OK);
    ExpectSoundFrame(*vp);
    // The focus runs from 1 to 368.5. Changing it must move the target along the sight and leave
    // the three directions sound.
    ASSERT_EQ(vp->SetFocusDistance(1.0f + 7.5f * i), S_OK);
    ExpectSoundFrame(*vp);
  }
}

TEST(QOR3DViewpointFrame, EyeTargetAndFocusMoveTogether) {
  Viewpoint vp = NewViewpoint();
  vp->SetOrigin(QORMathPoint(0, 0, 10));
  // Moving the eye carries the target along at an unchanged focus: (0, 0, 10) + 100 x (1, 0, 0).
  EXPECT_TRUE(QORMathNear(vp->GetTargetPosition(), QORMathPoint(100, 0, 10), 1e-12));
  vp->SetEyePosition(QORMathPoint(5, 5, 5));
  EXPECT_TRUE(QORMathNear(vp->GetTargetPosition(), QORMathPoint(105, 5, 5), 1e-12));
  ASSERT_EQ(vp->SetFocusDistance(20.0f), S_OK);
  EXPECT_TRUE(QORMathNear(vp->GetOrigin(), QORMathPoint(5, 5, 5), 0.0));
  // The eye stays and the target comes nearer: 5 + 20 = 25 along x.
  EXPECT_TRUE(QORMathNear(vp->GetTargetPosition(), QORMathPoint(25, 5, 5), 1e-12));
  // SetTarget keeps the eye; the distance becomes the focus.
  ASSERT_EQ(vp->SetTarget(QORMathPoint(5, 5, -35)), S_OK);
  EXPECT_TRUE(QORMathNear(vp->GetOrigin(), QORMathPoint(5, 5, 5), 0.0));
  // The eye at z = 5 and the target at z = -35 are 40 apart, a value float holds exactly.
  EXPECT_EQ(vp->GetFocusDistance(), 40.0f);
  EXPECT_TRUE(QORMathNear(vp->GetTargetPosition(), QORMathPoint(5, 5, -35), 1e-5));
  // The new sight (0, 0, -1) runs straight against the old up, so this also checks that the up was
  // turned along.
  ExpectSoundFrame(*vp);
}

TEST(QOR3DViewpointFrame, RefusesUnusableValuesAndKeepsTheFrame) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    const char* what;
    std::function<HRESULT(QOR3DViewpoint&)> change;
  };
  // Each row leaves no usable direction, distance, scale or projection. An up of (0, -3, 0) has
  // nothing left once its part along the sight (0, 1, 0) is removed, a target at the eye gives no
  // direction, and at a field angle of pi the half angle is a right angle, whose tangent has no
  // finite value.
  const Row rows[] = {
      {"zero sight", [](QOR3DViewpoint& vp) { return vp.Set(QORMathPoint(1, 1, 1), QORMathVector(0, 0, 0), QORMathVector(0, 0, 1)); }},
      {"zero up", [](QOR3DViewpoint& vp) { return vp.Set(QORMathPoint(1, 1, 1), QORMathVector(0, 1, 0), QORMathVector(0, 0, 0)); }},
      {"up along the sight", [](QOR3DViewpoint& vp) { return vp.Set(QORMathPoint(1, 1, 1), QORMathVector(0, 1, 0), QORMathVector(0, -3, 0)); }},
      {"non-finite origin", [nan](QOR3DViewpoint& vp) { return vp.Set(QORMathPoint(nan, 0, 0), QORMathVector(0, 1, 0), QORMathVector(0, 0, 1)); }},
      {"non-finite up", [inf](QOR3DViewpoint& vp) { return vp.Set(QORMathPoint(0, 0, 0), QORMathVector(0, 1, 0), QORMathVector(inf, 0, 1)); }},
      {"zero sight alone", [](QOR3DViewpoint& vp) { return vp.SetSightDirection(QORMathVector(0, 0, 0)); }},
      {"up along the sight alone", [](QOR3DViewpoint& vp) { return vp.SetUpDirection(QORMathVector(0, 2, 0)); }},
      {"target at the eye", [](QOR3DViewpoint& vp) { return vp.SetTarget(vp.GetOrigin()); }},
      {"non-finite target", [nan](QOR3DViewpoint& vp) { return vp.SetTarget(QORMathPoint(0, nan, 0)); }},
      {"zero focus", [](QOR3DViewpoint& vp) { return vp.SetFocusDistance(0.0f); }},
      {"negative focus", [](QOR3DViewpoint& vp) { return vp.SetFocusDistance(-5.0f); }},
      {"infinite focus", [](QOR3DViewpoint& vp) { return vp.SetFocusDistance(std::numeric_limits<float>::infinity()); }},
      {"zero zoom", [](QOR3DViewpoint& vp) { return vp.SetZoom(0.0); }},
      {"NaN zoom", [nan](QOR3DViewpoint& vp) { return vp.SetZoom(nan); }},
      {"flat field angle", [](QOR3DViewpoint& vp) { return vp.SetFieldAngle(QORPI); }},
      {"no field angle", [](QOR3DViewpoint& vp) { return vp.SetFieldAngle(0.0); }},
      {"unknown projection", [](QOR3DViewpoint& vp) { return vp.SetProjectionType(2); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Viewpoint vp = NewViewpoint();
    // The eye, sight and projection differ from the starting ones, so a refused call that fell
    // back to defaults would be noticed. The row that sets the up alone also needs this sight,
    // since its (0, 2, 0) is refused for lying along it.
    ASSERT_EQ(vp->Set(QORMathPoint(1, 2, 3), QORMathVector(0, 1, 0), QORMathVector(0, 0, 1)), S_OK);
    ASSERT_EQ(vp->SetProjectionType(QOR3DViewpoint::Perspective), S_OK);
    EXPECT_EQ(row.change(*vp), E_FAIL);
    // Several rows pass the valid origin (1, 1, 1) with a bad direction, so a Set that stored the
    // eye before checking the rest would fail here.
    EXPECT_TRUE(QORMathNear(vp->GetOrigin(), QORMathPoint(1, 2, 3), 0.0));
    EXPECT_TRUE(QORMathNear(vp->GetSightDirection(), QORMathVectorf(0, 1, 0), 0.0));
    EXPECT_TRUE(QORMathNear(vp->GetUpDirection(), QORMathVectorf(0, 0, 1), 0.0));
    // Focus, zoom and field angle were not set above, so they must still have their starting
    // values.
    EXPECT_EQ(vp->GetFocusDistance(), 100.0f);
    EXPECT_EQ(vp->GetZoom(), 1.0);
    EXPECT_NEAR(vp->GetFieldAngle(), 30.0 * QORDegreeToRadian, 1e-15);
    EXPECT_EQ(vp->GetProjectionType(), QOR3DViewpoint::Perspective);
  }
}
