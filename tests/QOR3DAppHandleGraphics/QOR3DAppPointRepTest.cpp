// The handle point: a marker and a 6 mm pick square facing the viewer, rebuilt from the view, with its children ended
// by Destroy.
#include "QOR3DAppPointRep.h"

#include "QOR3DAppHandleGraphicsTestView.h"
#include "QOR3DCustomRep.h"
#include "QOR3DMarkerGP.h"
#include "QOR3DPlanarFaceGP.h"
#include "QORGetEnv.h"
#include "QORMath3x3Matrix.h"
#include "QORMathConstants.h"
#include "QORRepWeakRef.h"
#include "QORVar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class QOR3DAppPointRepTest : public QOR3DAppHandleGraphicsViewTest {
 protected:
  QOR3DAppPointRep* Make(bool pickChild = true) {
    rep = QOR3DAppPointRep::CreateRep(QORMathPointf(1, 2, 3), 12, QORGraphicAttributeSet(0xFF040600u, 0xFFu), pickChild);
    return rep;
  }
  void TearDown() override {
    if (rep) static_cast<QORRep*>(rep)->Destroy();
    QOR3DAppHandleGraphicsViewTest::TearDown();
  }
  QOR3DPlanarFaceGP* Square() const {
    return rep->GetPickChild() ? dynamic_cast<QOR3DPlanarFaceGP*>(rep->GetPickChild()->GetGP(0)) : nullptr;
  }
  QOR3DAppPointRep* rep = nullptr;
};

TEST_F(QOR3DAppPointRepTest, BuildsAMarkerAndASixMillimetreSquareFacingTheViewer) {
  Make();
  EXPECT_EQ(rep->GetChildCount(), 2);
  EXPECT_EQ(rep->GetFilterCount(), 1);
  EXPECT_FALSE(rep->GetVisibleChild()->IsPickable());
  EXPECT_EQ(rep->GetPickChild()->GetViewMode(), 256);
  EXPECT_TRUE(rep->GetPickChild()->IsAKindOf("QOR3DAppTorqueHandleCustomRep"));
  EXPECT_EQ(rep->GetVisibleChild()->GetGPSize(), 0);  // nothing before BuildRep
  rep->BuildRep();
  auto* marker = dynamic_cast<QOR3DMarkerGP*>(rep->GetVisibleChild()->GetGP(0));
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->GetSymbol(), 12);
  EXPECT_EQ(marker->GetPoint(0), QORMathPointf(1, 2, 3));
  QOR3DPlanarFaceGP* square = Square();
  ASSERT_NE(square, nullptr);
  const double f = QOR3DAppViewerUtils::GetFixedSizeRatio();
  // Corners P - (right + up) k ... with right x, up y: a square in the plane z = 3, side 6 mm.
  EXPECT_NEAR(square->GetVertex(0).GetX(), 1 - 3 * f, 1e-4);
  EXPECT_NEAR(square->GetVertex(0).GetY(), 2 - 3 * f, 1e-4);
  EXPECT_NEAR(square->GetVertex(2).GetX(), 1 + 3 * f, 1e-4);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(square->GetVertex(i).GetZ(), 3.0f);
  EXPECT_EQ(square->GetTriangleCount(), 2);
  EXPECT_EQ(rep->GetPickChild()->GetGPAttributes(0), QORGraphicAttributeSet(0xFF040600u, 0xFFu));
}

// Owners that follow the view move the point they have: a rebuild after the view turned and
// the point moved keeps its two primitives, faces the new view and shows the new place and look.
TEST_F(QOR3DAppPointRepTest, ARebuildFollowsTheTurnedViewTheNewPlaceAndTheNewLook) {
  Make();
  rep->BuildRep();
  QORGraphicPrimitive* marker = rep->GetVisibleChild()->GetGP(0);
  QOR3DPlanarFaceGP* square = Square();
  ASSERT_NE(square, nullptr);
  vp->Set(QORMathPoint(100, 0, 0), QORMathVector(-1, 0, 0), QORMathVector(0, 0, 1));
  rep->SetCoord(QORMathPointf(4, 5, 6));
  rep->SetAttributes(QORGraphicAttributeSet(0xFF040600u, 0xFF00FF00u));
  rep->BuildRep();
  EXPECT_EQ(rep->GetVisibleChild()->GetGP(0), marker);
  EXPECT_EQ(Square(), square);
  EXPECT_EQ(dynamic_cast<QOR3DMarkerGP*>(marker)->GetPoint(0), QORMathPointf(4, 5, 6));
  // Seen along -x the square lies in the plane x = 4, about (5, 6) in y and z.
  const double f = QOR3DAppViewerUtils::GetFixedSizeRatio();
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(square->GetVertex(i).GetX(), 4.0f) << i;
    EXPECT_NEAR(std::fabs(square->GetVertex(i).GetY() - 5), 3 * f, 1e-4) << i;
    EXPECT_NEAR(std::fabs(square->GetVertex(i).GetZ() - 6), 3 * f, 1e-4) << i;
  }
  for (QOR3DCustomRep* child : {rep->GetVisibleChild(), rep->GetPickChild()})
    EXPECT_EQ(child->GetGPAttributes(0), QORGraphicAttributeSet(0xFF040600u, 0xFF00FF00u));
}

TEST_F(QOR3DAppPointRepTest, OnlyTheMarkerWithoutPickFlagOrWithRestrictedPicking) {
  struct Row {
    const char* name;
    bool restricted;
    bool pickFlag;
  } rows[] = {{"pick flag off", false, false}, {"restricted picking", true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QORSetEnv("KUV_RESTRICTED_MANIPULATOR_PICKING", row.restricted ? "" : nullptr);
    Make(false);
    QORSetEnv("KUV_RESTRICTED_MANIPULATOR_PICKING", nullptr);
    EXPECT_FALSE(rep->GetPickChild()->IsAKindOf("QOR3DAppTorqueHandleCustomRep"));
    rep->SetPickFlag(row.pickFlag);
    rep->BuildRep();
    EXPECT_EQ(rep->GetVisibleChild()->GetGPSize(), 1);
    EXPECT_EQ(rep->GetPickChild()->GetGPSize(), 0);
    static_cast<QORRep*>(rep)->Destroy();
    rep = nullptr;
  }
}

TEST_F(QOR3DAppPointRepTest, KeepsItsScreenSizeAcrossZoomsAndFacesTheViewerThroughItsTransformation) {
  Make();
  rep->BuildRep();
  const float side1 = Square()->GetVertex(1).GetX() - Square()->GetVertex(0).GetX();
  Zoom(2.0);
  rep->BuildRep();
  const float side2 = Square()->GetVertex(1).GetX() - Square()->GetVertex(0).GetX();
  EXPECT_NEAR(side2, side1 / 2.0f, 1e-5f);
  EXPECT_NEAR(side2, 6.0 * ModelPerMM(), 1e-4);
  // The point's frame turned a quarter turn about x: mapped to the model, the square still lies
  // across the sight.
  const QORMathTransformation T(QORPI / 2.0, QORMathLine(QORMathPoint(0, 0, 0), QORMathVector(1, 0, 0)));
  rep->SetTransformation(T);
  rep->BuildRep();
  const double z0 = (T * Square()->GetVertex(0).GetValue()).GetZ();
  for (int i = 1; i < 4; ++i) EXPECT_NEAR((T * Square()->GetVertex(i).GetValue()).GetZ(), z0, 1e-5) << i;
}

TEST_F(QOR3DAppPointRepTest, ATransformationWithoutInverseLeavesTheViewDirectionsAsGiven) {
  Make();
  const QORMath3x3Matrix flat(QORMathVector(1, 0, 0), QORMathVector(0, 1, 0), QORMathVector(0, 0, 0));
  rep->SetTransformation(QORMathTransformation(flat, QORMathVector()));
  rep->BuildRep();
  const double f = QOR3DAppViewerUtils::GetFixedSizeRatio();
  // Right x and up y, as the viewpoint gives them.
  EXPECT_NEAR(Square()->GetVertex(1).GetX() - Square()->GetVertex(0).GetX(), 6 * f, 1e-4);
  EXPECT_NEAR(Square()->GetVertex(3).GetY() - Square()->GetVertex(0).GetY(), 6 * f, 1e-4);
}

TEST_F(QOR3DAppPointRepTest, DestroyEndsBothChildren) {
  Make();
  rep->BuildRep();
  QORSmartPtr<QORRepWeakRef> visible = QORSmartPtr<QORRepWeakRef>::Adopt(rep->GetVisibleChild()->GetRepWeakRef());
  QORSmartPtr<QORRepWeakRef> pick = QORSmartPtr<QORRepWeakRef>::Adopt(rep->GetPickChild()->GetRepWeakRef());
  static_cast<QORRep*>(rep)->Destroy();
  rep = nullptr;
  EXPECT_EQ(visible->GetRep(), nullptr);
  EXPECT_EQ(pick->GetRep(), nullptr);
}

class QOR3DAppPointRepNoViewerTest : public QOR3DAppSessionTest {};

TEST_F(QOR3DAppPointRepNoViewerTest, BuildsNothingWithoutAViewer) {
  QOR3DAppPointRep* rep = QOR3DAppPointRep::CreateRep(QORMathPointf(), 5, QORGraphicAttributeSet(), false);
  rep->BuildRep();
  EXPECT_EQ(rep->GetVisibleChild()->GetGPSize(), 0);
  EXPECT_EQ(rep->GetPickChild()->GetGPSize(), 0);
  static_cast<QORRep*>(rep)->Destroy();
}

}  // namespace
