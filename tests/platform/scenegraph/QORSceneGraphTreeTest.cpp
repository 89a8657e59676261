// The scene graph's tree: bags holding children, destruction cascading down, weak references emptying,
// custom representations owning their primitives, planar faces listing their triangles and the drawing modes kept.
#include "QOR3DBagRep.h"
#include "QOR3DCustomRep.h"
#include "QOR3DFinalFilterBagRep.h"
#include "QOR3DLineGP.h"
#include "QOR3DMarkerGP.h"
#include "QOR3DPlanarFaceGP.h"
#include "QOR3DPointRep.h"
#include "QORModelIdentificator.h"
#include "QORRepWeakRef.h"
#include "QORVar.h"
#include "QORVisZModeFilter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The tests build small graphs by hand and check return codes, reference counts and parent lists
// after each step. Ownership runs through them all: what CreateRep or new gives carries one
// reference, which the test gives up through Destroy or Release, or by letting a QORSmartPtr adopt
// it, while a bag takes a reference of its own on what it is given. The codes tell three outcomes
// apart: S_OK for done, S_FALSE for a child already there and E_FAIL for a refusal. No state
// passes from one test to the next.
TEST(QORSceneGraphTreeTest, BagsHoldTheirChildrenOnceAndLetThemGo) {
  QOR3DBagRep* bag = QOR3DBagRep::CreateRep();
  QOR3DPointRep* point = QOR3DPointRep::CreateRep(QORMathPointf(1, 2, 3), 5);
  EXPECT_EQ(bag->AddChild(point), S_OK);
  EXPECT_EQ(bag->AddChild(point), S_FALSE);
  EXPECT_EQ(bag->AddChild(bag), E_FAIL);
  EXPECT_EQ(bag->AddChild(nullptr), E_FAIL);
  // One reference came from CreateRep and one from the bag; the repeated AddChild must not have
  // added a third.
  EXPECT_EQ(point->GetRefCount(), 2u);
  ASSERT_EQ(point->GetParents().size(), 1u);
  EXPECT_EQ(point->GetParents()[0], bag);
  EXPECT_EQ(bag->RemoveChild(point), S_OK);
  EXPECT_EQ(bag->RemoveChild(point), E_FAIL);
  // The bag gave back its own reference only, 2 down to 1, so the point outlives its removal and
  // needs its own Destroy.
  EXPECT_EQ(point->GetRefCount(), 1u);
  EXPECT_TRUE(point->GetParents().empty());
  point->Destroy();
  bag->Destroy();
}

TEST(QORSceneGraphTreeTest, DestroyingABagDestroysWhatItHoldsAndEmptiesWeakReferences) {
  QOR3DBagRep* top = QOR3DBagRep::CreateRep();
  QOR3DBagRep* inner = QOR3DBagRep::CreateRep();
  QOR3DCustomRep* leaf = QOR3DCustomRep::CreateRep();
  top->AddChild(inner);
  inner->AddChild(leaf);
  // GetRepWeakRef hands over a counted reference, so it is adopted and not counted again.
  QORSmartPtr<QORRepWeakRef> topRef = QORSmartPtr<QORRepWeakRef>::Adopt(top->GetRepWeakRef());
  QORSmartPtr<QORRepWeakRef> leafRef = QORSmartPtr<QORRepWeakRef>::Adopt(leaf->GetRepWeakRef());
  // Someone keeps the leaf itself alive a while: it is destroyed, not deleted.
  QORSmartPtr<QOR3DCustomRep> kept(leaf);
  EXPECT_EQ(leafRef->GetRep(), leaf);
  // The call reaches only top, yet it must run down through inner to leaf.
  top->Destroy();
  EXPECT_EQ(topRef->GetRep(), nullptr);
  EXPECT_EQ(leafRef->GetRep(), nullptr);
  EXPECT_TRUE(kept->IsDestroyed());
  EXPECT_TRUE(kept->GetParents().empty());
  // The leaf had three references: from CreateRep, from inner and from kept. The cascade gives up
  // the first two and leaves the one kept will release.
  EXPECT_EQ(kept->GetRefCount(), 1u);
  kept->Destroy();  // a second call does nothing
  EXPECT_EQ(kept->GetRefCount(), 1u);
}

TEST(QORSceneGraphTreeTest, CustomRepresentationsOwnTheirPrimitivesUntilRemoved) {
  QOR3DCustomRep* rep = QOR3DCustomRep::CreateRep();
  const float points[6] = {0, 0, 0, 4, 0, 0};
  QOR3DLineGP* line = new QOR3DLineGP(points, 2, 1, 0);
  const QORGraphicAttributeSet attributes(0xFF040400u, 0x11223344u);
  EXPECT_EQ(rep->AddGP(line, attributes), S_OK);
  // A primitive already held is refused with E_FAIL, where a bag answers S_FALSE for a child it
  // already holds.
  EXPECT_EQ(rep->AddGP(line, attributes), E_FAIL);
  const float one[3] = {1, 1, 1};
  rep->AddGP(new QOR3DMarkerGP(one, 1, 12, 1), QORGraphicAttributeSet());
  ASSERT_EQ(rep->GetGPSize(), 2);
  EXPECT_EQ(rep->GetGP(0), line);
  EXPECT_EQ(rep->GetGPAttributes(0), attributes);
  EXPECT_EQ(rep->GetGP(2), nullptr);
  // Point 1 is the second triple of the array, (4, 0, 0).
  EXPECT_FLOAT_EQ(line->GetPoint(1).GetX(), 4.0f);
  // Removing hands the line back to the test, which then has to destroy it itself.
  EXPECT_EQ(rep->RemoveGP(line), S_OK);
  EXPECT_EQ(rep->RemoveGP(line), E_FAIL);
  line->Destroy();
  rep->Destroy();  // the marker still held dies with the representation
}

TEST(QORSceneGraphTreeTest, PlanarFacesListTheTrianglesOfTheirTrianglesStripsAndFans) {
  const float square[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  const float normal[3] = {0, 0, 1};
  // Indices count floats, not corners: 3 is where the second corner starts, so 0, 3, 6 names
  // corners 0, 1 and 2.
  const int triangles[6] = {0, 3, 6, 0, 6, 9};
  // A strip pairs each corner with the two before it, so the corners go 0, 1, 3, 2. That gives
  // triangles 0-1-3 and 1-3-2, which meet along a diagonal; going round the square in order would
  // make them overlap.
  const int stripIndices[4] = {0, 3, 9, 6};
  // The strip row and the fan row share this count: four corners give 4 - 2 = 2 triangles in
  // either form.
  const int stripCount[1] = {4};
  const int fanIndices[4] = {0, 3, 6, 9};
  struct Row {
    const char* name;
    QOR3DPlanarFaceGP* face;
    int expected;
  } rows[] = {
      {"two triangles", new QOR3DPlanarFaceGP(square, 12, normal, 2, triangles, 0, nullptr, nullptr, 0, nullptr, nullptr), 2},
      {"one strip of four", new QOR3DPlanarFaceGP(square, 12, normal, 0, nullptr, 1, stripCount, stripIndices, 0, nullptr, nullptr), 2},
      {"one fan of four", new QOR3DPlanarFaceGP(square, 12, normal, 0, nullptr, 0, nullptr, nullptr, 1, stripCount, fanIndices), 2},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto all = row.face->GetAllTriangles();
    ASSERT_EQ(static_cast<int>(all.size()), row.expected);
    // Together the triangles cover the unit square: their areas add up to 1.
    double area = 0.0;
    // Half the cross product of two edges is the area. The absolute value makes the winding of a
    // triangle irrelevant.
    for (auto& t : all) area += 0.5 * std::fabs(((t[1] - t[0]) ^ (t[2] - t[0])).GetZ());
    EXPECT_NEAR(area, 1.0, 1e-6);
    EXPECT_EQ(row.face->GetNormal().GetZ(), 1.0f);
    row.face->Destroy();
  }
}

TEST(QORSceneGraphTreeTest, FilterBagsKeepTheirFiltersAndRepresentationsTheirModes) {
  QORSmartPtr<QOR3DFinalFilterBagRep> bag = QORSmartPtr<QOR3DFinalFilterBagRep>::Adopt(new QOR3DFinalFilterBagRep());
  QORVisZModeFilter* filter = QORVisZModeFilter::Create(0);
  EXPECT_EQ(bag->AddFilter(filter), S_OK);
  // The bag holds its own reference, so the filter is still there for GetFilter below.
  filter->Release();
  EXPECT_EQ(bag->AddFilter(nullptr), E_FAIL);
  ASSERT_EQ(bag->GetFilterCount(), 1);
  EXPECT_EQ(bag->GetFilter(0)->GetMode(), 0);
  EXPECT_TRUE(bag->IsShown());
  EXPECT_TRUE(bag->IsPickable());
  // The first argument hides the bag itself, the second leaves its children shown.
  bag->SetShowMode(1, 0);
  bag->SetPickMode(1);
  bag->SetViewMode(256, 1, 0);
  // A sphere of radius 0 still counts as a bounding element, and its margin is kept apart from the
  // radius.
  bag->SetBoundingElement(QOR3DBoundingSphere(QORMathPointf(1, 0, 0), 0.0f, 8.0f));
  EXPECT_FALSE(bag->IsShown());
  EXPECT_EQ(bag->GetShowModeForChildren(), 0);
  EXPECT_FALSE(bag->IsPickable());
  EXPECT_EQ(bag->GetViewMode(), 256);
  ASSERT_TRUE(bag->HasBoundingElement());
  EXPECT_EQ(bag->GetBoundingElement().GetMargin(), 8.0f);
}

TEST(QORSceneGraphTreeTest, IdentificatorsLeadBackToTheirObjectAndAreNumberedAnew) {
  QORSmartPtr<QOR3DBagRep> bag = QORSmartPtr<QOR3DBagRep>::Adopt(QOR3DBagRep::CreateRep());
  QORSmartPtr<QOR3DBagRep> model = QORSmartPtr<QOR3DBagRep>::Adopt(QOR3DBagRep::CreateRep());
  bag->SetNewId(QORModelIdentificator(model.Get()));
  const unsigned long first = bag->GetId().GetSerial();
  EXPECT_EQ(bag->GetId().GetObject(), model.Get());
  bag->SetNewId(QORModelIdentificator(model.Get()));
  // The same object gets another serial, so a serial tells one SetNewId from the next even when
  // the object does not change.
  EXPECT_NE(bag->GetId().GetSerial(), first);
  EXPECT_EQ(QORModelIdentificator().GetSerial(), 0u);
}

}  // namespace
