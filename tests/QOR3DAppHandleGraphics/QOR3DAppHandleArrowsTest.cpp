// The torque handle's arrows as the viewer finds them: the straight translation arrow and the rotation arc, each a
// filter bag with a visible child (lines and heads) and a pick child, sized in screen millimetres and empty when seen
// edge-on.
#include "QOR3DAppHandleGraphicsTestView.h"
#include "QOR3DAppTorqueHandleTestSupport.h"
#include "QOR3DFinalFilterBagRep.h"
#include "QOR3DLineGP.h"
#include "QOR3DPlanarFaceGP.h"
#include "QOR3DPolylineGP.h"
#include "QORGeomVisuTessParamAccess.h"
#include "QORGetEnv.h"
#include "QORMathConstants.h"
#include "QORVar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

typedef QOR3DAppTorqueHandleManipulator H;

// Tests call Make to build a handle over the father created in SetUp, then reach its arrows
// through parts. Arrow and Child step down from an arrow's bag to the primitives under test.
class QOR3DAppHandleArrowsTest : public QOR3DAppHandleGraphicsViewTest {
 protected:
  void SetUp() override {
    QOR3DAppHandleGraphicsViewTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(session->LoadLibrary("QOR3DAppImmersiveDialog")));
    father = QORSmartPtr<QOR3DAppTorqueHandleTestFather>::Adopt(new QOR3DAppTorqueHandleTestFather());
  }
  void TearDown() override {
    // The environment variable and the sag outlast a test, so they are put back here, where a
    // failed assertion cannot skip it.
    QORSetEnv("KUV_RESTRICTED_MANIPULATOR_PICKING", nullptr);
    QORGeomVisuTessParamAccess::SetRelativeSag(0.002);
    // A test that has already retired its handle sets the pointer to null, so destruction is not
    // requested a second time.
    if (handle) handle->RequestDelayedDestruction();
    // Ending the transaction carries out the delayed destruction. It comes before father.Reset
    // because the handle was built on that father.
    session->EndTransaction();
    father.Reset();
    QOR3DAppHandleGraphicsViewTest::TearDown();
  }
  // Whatever the handle reads while it is built, such as the picking variable, must be set before
  // this call. The handle member is overwritten, so a loop has to retire the previous handle
  // first.
  void Make(double radius, int mode) {
    handle = new H(father.Get(), QORString("Handle"), true);
    handle->SetRadius(radius, true);
    handle->SetRotationMode(H::RotationMode(mode));
    // The parts are looked up in the editor once the handle exists, and again for each new handle.
    parts = QOR3DAppTorqueHandleParts::Find(session->GetEditor());
    // Over the second point both arrows show.
    QOR3DAppTorqueHandleParts::ManipulatorOf(parts.secondPoint)->Preactivate();
  }
  // A null bag or a child of another type gives null, and Child accepts that null in turn, so the
  // calls can be nested and the final result checked once.
  static QOR3DFinalFilterBagRep* Arrow(QOR3DBagRep* bag) {
    return bag ? QORSysDynamicCast<QOR3DFinalFilterBagRep>(bag->GetChild(0)) : nullptr;
  }
  // Index 0 is the visible child and index 1 the pick child.
  static QOR3DCustomRep* Child(QOR3DFinalFilterBagRep* arrow, int i) {
    return arrow ? QORSysDynamicCast<QOR3DCustomRep>(arrow->GetChild(i)) : nullptr;
  }
  QORSmartPtr<QOR3DAppTorqueHandleTestFather> father;
  H* handle = nullptr;
  QOR3DAppTorqueHandleParts parts;
};

TEST_F(QOR3DAppHandleArrowsTest, TranslationArrowIsSixteenMillimetresFromTheSecondPointAlongTheLever) {
  Make(10.0, 1);
  QOR3DFinalFilterBagRep* arrow = Arrow(parts.transArrow);
  ASSERT_NE(arrow, nullptr);
  QOR3DCustomRep* visible = Child(arrow, 0);
  QOR3DCustomRep* pick = Child(arrow, 1);
  ASSERT_TRUE(visible && pick);
  EXPECT_TRUE(pick->IsAKindOf("QOR3DAppTorqueHandleCustomRep"));
  ASSERT_EQ(visible->GetGPSize(), 2);
  // Arrow sizes are fixed in millimetres on screen, so each expected length is multiplied by this
  // factor, while the start at 10 is the handle's radius in model units.
  const double f = ModelPerMM();
  auto* shaft = dynamic_cast<QOR3DLineGP*>(visible->GetGP(0));
  auto* head = dynamic_cast<QOR3DPlanarFaceGP*>(visible->GetGP(1));
  ASSERT_TRUE(shaft && head);
  EXPECT_NEAR(shaft->GetPoint(0).GetX(), 10.0, 1e-5);
  // With f at 0.5, for example, the shaft would end at 10 + 6.6 = 16.6 and the tip would lie at 10
  // + 8.2 = 18.2.
  EXPECT_NEAR(shaft->GetPoint(1).GetX(), 10.0 + 13.2 * f, 1e-4);
  EXPECT_NEAR(head->GetVertex(0).GetX(), 10.0 + 16.4 * f, 1e-4);               // the tip
  // Vertices 1 and 2 are the base corners. The lever runs along x and the sight along z, so the
  // base spreads along y.
  EXPECT_NEAR(std::fabs(head->GetVertex(2).GetY() - head->GetVertex(1).GetY()), 1.5 * f, 1e-4);  // its base, across the sight
  // The pick area covers the arrow with 3 mm to spare.
  ASSERT_EQ(pick->GetGPSize(), 1);
  auto* area = dynamic_cast<QOR3DPlanarFaceGP*>(pick->GetGP(0));
  // The area starts 3 mm before the second point and ends 3 mm past the tip, 16.4 + 3 = 19.4,
  // which makes it 22.4 mm long.
  EXPECT_NEAR(area->GetVertex(0).GetX(), 10.0 - 3.0 * f, 1e-4);
  EXPECT_NEAR(area->GetVertex(2).GetX(), 10.0 + 19.4 * f, 1e-4);
  // The arrow flags of its attribute word.
  EXPECT_EQ(visible->GetGPAttributes(0).GetAttributeWord(), 0xFD042500u);
}

TEST_F(QOR3DAppHandleArrowsTest, RotationArcSpansFortyMillimetresOfChordAtMostTwentyDegrees) {
  struct Row {
    const char* name;
    double radius;
  } rows[] = {{"large radius", 100.0}, {"radius below 20 mm", 5.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Make(row.radius, 1);
    QOR3DCustomRep* visible = Child(Arrow(parts.rotArrow), 0);
    ASSERT_NE(visible, nullptr);
    ASSERT_EQ(visible->GetGPSize(), 3);  // the arc and its two heads
    auto* arc = dynamic_cast<QOR3DPolylineGP*>(visible->GetGP(0));
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->GetTessStatus(), 1);
    const int n = arc->GetPointCount();
    // The chord is measured between the first and last points, so fewer than two would make it
    // meaningless.
    ASSERT_GE(n, 2);
    // The handle's centre is the origin, so each point of the arc must lie one radius away from
    // it.
    for (int i = 0; i < n; ++i) EXPECT_NEAR(arc->GetPoint(i).GetValue().DistanceTo(QORMathPoint()), row.radius, 1e-3);
    const double chord = arc->GetPoint(0).DistanceTo(arc->GetPoint(n - 1));
    const double f = ModelPerMM();
    // Half the chord over the radius is the sine of half the arc's angle, capped at 10 degrees,
    // whose sine is about 0.174. With f at 0.1, radius 100 gives 2 / 100 = 0.02 and keeps the 40
    // mm chord, 4 units; radius 5 gives 2 / 5 = 0.4, over the cap, so the chord becomes 2 * 5 *
    // 0.174, about 1.74.
    const double expected = 20.0 * f / row.radius > std::sin(QORPI / 18.0) ? 2.0 * row.radius * std::sin(QORPI / 18.0)
                                                                             : 40.0 * f;
    EXPECT_NEAR(chord, expected, 1e-3 * expected);
    // Centred on the second point.
    EXPECT_NEAR(arc->GetPoint(0).GetY(), -arc->GetPoint(n - 1).GetY(), 1e-4);
    // The handle is retired and the pointer cleared, so that the next row can build its own and
    // TearDown does not ask again for the last one.
    handle->RequestDelayedDestruction();
    handle = nullptr;
  }
}

TEST_F(QOR3DAppHandleArrowsTest, ArcSeenEdgeOnIsEmptyUnlessPickingIsRestricted) {
  struct Row {
    const char* name;
    bool restricted;
    int visibleCount;
    int pickCount;
  } rows[] = {{"pick ribbon asked", false, 0, 0}, {"restricted picking", true, 3, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Set before Make so that the handle is built under it. Null removes the variable for the
    // unrestricted row.
    QORSetEnv("KUV_RESTRICTED_MANIPULATOR_PICKING", row.restricted ? "1" : nullptr);
    Make(10.0, 3);  // the arc lies in the plane through the sight
    QOR3DFinalFilterBagRep* arc = Arrow(parts.rotArrow);
    // Without restriction the edge-on arc empties both children. With restricted picking the arc
    // and its two heads stay visible, three primitives, while the pick child remains empty.
    EXPECT_EQ(Child(arc, 0)->GetGPSize(), row.visibleCount);
    EXPECT_EQ(Child(arc, 1)->GetGPSize(), row.pickCount);
    handle->RequestDelayedDestruction();
    handle = nullptr;
  }
}

TEST_F(QOR3DAppHandleArrowsTest, ArcFacingTheViewerHasAPickRibbonAndACoarseAccuracyEmptiesIt) {
  Make(10.0, 1);
  QOR3DFinalFilterBagRep* arc = Arrow(parts.rotArrow);
  ASSERT_EQ(Child(arc, 1)->GetGPSize(), 1);
  auto* ribbon = dynamic_cast<QOR3DPlanarFaceGP*>(Child(arc, 1)->GetGP(0));
  ASSERT_NE(ribbon, nullptr);
  EXPECT_EQ(ribbon->GetStripCount(), 1);
  // The ribbon has a pair of vertices for each point of the arc, so an arc of 5 points gives 10.
  // Vertices 2 and 3 are the pair at the second point, and their distance is the ribbon's width.
  EXPECT_EQ(ribbon->GetVertexCount(), 2 * dynamic_cast<QOR3DPolylineGP*>(Child(arc, 0)->GetGP(0))->GetPointCount());
  // 6 mm wide.
  EXPECT_NEAR(ribbon->GetVertex(2).DistanceTo(ribbon->GetVertex(3)), 6.0 * ModelPerMM(), 1e-4);
  QORGeomVisuTessParamAccess::SetRelativeSag(10.0);  // coarser than the whole circle
  // Setting the same mode again makes the handle rebuild its arc with the new sag. The arrow bag
  // found earlier is still the one in use.
  handle->SetRotationMode(H::RotationMode(1));
  EXPECT_EQ(Child(arc, 0)->GetGPSize(), 0);
  EXPECT_EQ(Child(arc, 1)->GetGPSize(), 0);
}

// A zoom rebuilds the arrow at its new size with the primitives it has; one that had to be
// emptied (seen end on) is made again when it can be seen.
TEST_F(QOR3DAppHandleArrowsTest, TheTranslationArrowFollowsAZoomWithThePrimitivesItHas) {
  Make(10.0, 1);
  QOR3DFinalFilterBagRep* arrow = Arrow(parts.transArrow);
  ASSERT_NE(arrow, nullptr);
  QOR3DCustomRep* visible = Child(arrow, 0);
  QOR3DCustomRep* pick = Child(arrow, 1);
  ASSERT_EQ(visible->GetGPSize(), 2);
  // The addresses are kept to prove that the zoom updates these primitives in place instead of
  // replacing them.
  QORGraphicPrimitive* const shaft = visible->GetGP(0);
  QORGraphicPrimitive* const head = visible->GetGP(1);
  QORGraphicPrimitive* const area = pick->GetGP(0);
  Zoom(2.0);
  // The factor is measured again after the zoom. One taken earlier would describe the old screen
  // scale.
  const double f = ModelPerMM();
  ASSERT_EQ(visible->GetGPSize(), 2);
  EXPECT_EQ(visible->GetGP(0), shaft);
  EXPECT_EQ(visible->GetGP(1), head);
  ASSERT_EQ(pick->GetGPSize(), 1);
  EXPECT_EQ(pick->GetGP(0), area);
  EXPECT_NEAR(dynamic_cast<QOR3DLineGP*>(shaft)->GetPoint(1).GetX(), 10.0 + 13.2 * f, 1e-4);
  EXPECT_NEAR(dynamic_cast<QOR3DPlanarFaceGP*>(head)->GetVertex(0).GetX(), 10.0 + 16.4 * f, 1e-4);
  EXPECT_NEAR(dynamic_cast<QOR3DPlanarFaceGP*>(area)->GetVertex(2).GetX(), 10.0 + 19.4 * f, 1e-4);

  // The first vector of the axis is the lever's direction. Here it is parallel to the sight, so
  // the arrow would shrink to a point on screen and is emptied.
  handle->SetRepAxis(QORMathAxis(QORMathPoint(), QORMathVector(0, 0, 1), QORMathVector(1, 0, 0), QORMathVector(0, 1, 0)));
  EXPECT_EQ(visible->GetGPSize(), 0);
  // With the lever back along x the arrow has a length on screen again. Just the counts are
  // checked, since the primitives are made anew and their addresses may differ.
  handle->SetRepAxis(QORMathAxis(QORMathPoint(), QORMathVector(1, 0, 0), QORMathVector(0, 1, 0), QORMathVector(0, 0, 1)));
  EXPECT_EQ(visible->GetGPSize(), 2);
  EXPECT_EQ(pick->GetGPSize(), 1);
}

TEST_F(QOR3DAppHandleArrowsTest, TranslationArrowAlongTheSightIsEmpty) {
  Make(10.0, 1);
  // The lever now points at the viewer.
  handle->SetRepAxis(QORMathAxis(QORMathPoint(), QORMathVector(0, 0, 1), QORMathVector(1, 0, 0), QORMathVector(0, 1, 0)));
  QOR3DFinalFilterBagRep* arrow = Arrow(parts.transArrow);
  // The two children stay in the arrow's bag and can still be asked for their size; it is their
  // primitives that are gone.
  EXPECT_EQ(Child(arrow, 0)->GetGPSize(), 0);
  EXPECT_EQ(Child(arrow, 1)->GetGPSize(), 0);
}

}  // namespace
