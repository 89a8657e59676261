// Primitives moved in place: the count is the primitive's own and every value finite, or nothing changes.
#include "QOR3DCustomRep.h"
#include "QOR3DLineGP.h"
#include "QOR3DMarkerGP.h"
#include "QOR3DPlanarFaceGP.h"
#include "QORVar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Moves a face, a marker and a line to new coordinates and checks that a wrong count or a value
// that is not finite is refused without a trace. Each refusal is followed by reading a value back,
// and then by a valid move that must succeed, so a primitive that refused everything would fail
// too. The last two tests apply the same pattern to a face's normal and to the attributes of a
// primitive held by a rep.
const float kSquare[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
const float kNormal[3] = {0, 0, 1};
// Offsets into the flat coordinate array, not vertex numbers: 0, 3, 6 are the vertices 0, 1, 2,
// and 6 starts at the floats of (1, 1, 0).
const int kTriangles[6] = {0, 3, 6, 0, 6, 9};

TEST(QORPrimitiveMoveTest, AFaceMovesOnlyToAsManyFiniteValuesAsItHas) {
  QOR3DPlanarFaceGP* face = new QOR3DPlanarFaceGP(kSquare, 12, kNormal, 2, kTriangles, 0, nullptr, nullptr, 0, nullptr, nullptr);
  float moved[12];
  for (int i = 0; i < 12; ++i) moved[i] = kSquare[i] + 2.0f;
  float withNaN[12];
  for (int i = 0; i < 12; ++i) withNaN[i] = moved[i];
  withNaN[7] = std::numeric_limits<float>::quiet_NaN();
  // The count is in floats, so 9 is three whole vertices: well formed, but one fewer than the face
  // has.
  EXPECT_EQ(face->MoveVertices(moved, 9), E_FAIL);
  EXPECT_EQ(face->MoveVertices(withNaN, 12), E_FAIL);
  EXPECT_EQ(face->MoveVertices(nullptr, 12), E_FAIL);
  // The NaN was the y of this very vertex. A move that copied values until it met the NaN would
  // have left x at 3 here.
  EXPECT_EQ(face->GetVertex(2), QORMathPointf(1, 1, 0));
  EXPECT_EQ(face->MoveVertices(moved, 12), S_OK);
  EXPECT_EQ(face->GetVertex(2), QORMathPointf(3, 3, 2));
  EXPECT_EQ(face->GetTriangleCount(), 2);  // the indices are kept
  face->Destroy();
}

TEST(QORPrimitiveMoveTest, AMarkerMovesOnlyToAsManyFinitePointsAsItHas) {
  const float two[6] = {0, 0, 0, 1, 1, 1};
  QOR3DMarkerGP* marker = new QOR3DMarkerGP(two, 2, 5);
  const float one[3] = {7, 7, 7};
  const float infinite[6] = {1, 2, 3, std::numeric_limits<float>::infinity(), 0, 0};
  const float moved[6] = {4, 5, 6, 7, 8, 9};
  // Markers count points, not floats: one point is offered to a marker of two.
  EXPECT_EQ(marker->MovePoints(one, 1), E_FAIL);
  EXPECT_EQ(marker->MovePoints(infinite, 2), E_FAIL);
  EXPECT_EQ(marker->GetPoint(1), QORMathPointf(1, 1, 1));
  EXPECT_EQ(marker->MovePoints(moved, 2), S_OK);
  EXPECT_EQ(marker->GetPoint(1), QORMathPointf(7, 8, 9));
  marker->Destroy();
}

TEST(QORPrimitiveMoveTest, ALineMovesOnlyToAsManyFinitePointsAsItHas) {
  const float two[6] = {0, 0, 0, 1, 1, 1};
  QOR3DLineGP* line = new QOR3DLineGP(two, 2);
  const float three[9] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
  const float nan[6] = {0, 0, 0, std::numeric_limits<float>::quiet_NaN(), 0, 0};
  const float moved[6] = {1, 2, 3, 4, 5, 6};
  // Too many points are refused just as too few are; the line does not grow.
  EXPECT_EQ(line->MovePoints(three, 3), E_FAIL);
  EXPECT_EQ(line->MovePoints(nan, 2), E_FAIL);
  EXPECT_EQ(line->GetPoint(1), QORMathPointf(1, 1, 1));
  EXPECT_EQ(line->MovePoints(moved, 2), S_OK);
  EXPECT_EQ(line->GetPoint(1), QORMathPointf(4, 5, 6));
  line->Destroy();
}

TEST(QORPrimitiveMoveTest, AFaceTakesOnlyAFiniteNormal) {
  QOR3DPlanarFaceGP* face = new QOR3DPlanarFaceGP(kSquare, 12, kNormal, 2, kTriangles, 0, nullptr, nullptr, 0, nullptr, nullptr);
  const float infinite[3] = {0, std::numeric_limits<float>::infinity(), 0};
  const float along[3] = {1, 0, 0};
  EXPECT_EQ(face->SetNormal(infinite), E_FAIL);
  // The normal given at construction must survive the refused one whole.
  EXPECT_EQ(face->GetNormal(), QORMathVectorf(0, 0, 1));
  EXPECT_EQ(face->SetNormal(along), S_OK);
  EXPECT_EQ(face->GetNormal(), QORMathVectorf(1, 0, 0));
  face->Destroy();
}

TEST(QORPrimitiveMoveTest, AHeldPrimitiveTakesNewAttributesByIndexWithinRange) {
  QORSmartPtr<QOR3DCustomRep> rep = QORSmartPtr<QOR3DCustomRep>::Adopt(QOR3DCustomRep::CreateRep());
  const float point[3] = {0, 0, 0};
  // The primitive is handed to the rep at index 0, and the test does not destroy it itself as the
  // others do.
  rep->AddGP(new QOR3DMarkerGP(point, 1, 5), QORGraphicAttributeSet(1u, 2u));
  // With one primitive held, 1 is the first index past the end; together with -1 it covers both
  // sides of the range.
  EXPECT_EQ(rep->SetGPAttributes(1, QORGraphicAttributeSet(3u, 4u)), E_FAIL);
  EXPECT_EQ(rep->SetGPAttributes(-1, QORGraphicAttributeSet(3u, 4u)), E_FAIL);
  EXPECT_EQ(rep->GetGPAttributes(0), QORGraphicAttributeSet(1u, 2u));
  EXPECT_EQ(rep->SetGPAttributes(0, QORGraphicAttributeSet(3u, 4u)), S_OK);
  EXPECT_EQ(rep->GetGPAttributes(0), QORGraphicAttributeSet(3u, 4u));
}

}  // namespace
