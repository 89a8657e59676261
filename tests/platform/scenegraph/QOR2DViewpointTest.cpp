// The 2D viewpoint, its pixel mapping and the representations it shows; the overlay of a viewer; the 2D bag and text.
#include "QOR2DAnnotationTextRep.h"
#include "QOR2DBagRep.h"
#include "QOR2DViewpoint.h"
#include "QOR3DViewer.h"
#include "QORVizViewer.h"

#include <gtest/gtest.h>

namespace {

TEST(QOR2DViewpointTest, PixelsMapToMillimetresFromTheLowerLeftCorner) {
  QORSmartPtr<QOR2DViewpoint> vp = QORSmartPtr<QOR2DViewpoint>::Adopt(new QOR2DViewpoint());
  QORMathPoint first(9, 9, 9), second(9, 9, 9);
  ASSERT_EQ(vp->ComputeModelFromPixel(40.0, 500.0, first, second, 800.0f, 600.0f, 4.0f, 1.0f), S_OK);
  EXPECT_DOUBLE_EQ(first.GetX(), 10.0);
  EXPECT_DOUBLE_EQ(first.GetY(), 25.0);
  EXPECT_EQ(first, second);
  QORMathPoint untouched(9, 9, 9);
  EXPECT_EQ(vp->ComputeModelFromPixel(1, 1, untouched, untouched, 0.0f, 600.0f, 4.0f, 1.0f), E_FAIL);
  EXPECT_EQ(untouched, QORMathPoint(9, 9, 9));
}

TEST(QOR2DViewpointTest, OverlayIsMadeOnceAndDrawnOverTheModel) {
  QORSmartPtr<QOR3DViewer> viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(800.0f, 600.0f));
  QOR2DViewpoint* overlay = viewer->GetVizViewer()->GetOverlayViewpoint();
  ASSERT_TRUE(overlay);
  EXPECT_EQ(viewer->GetVizViewer()->GetOverlayViewpoint(), overlay);
  EXPECT_EQ(viewer->GetViewpointPlacement(overlay), 1);
  const int draws = viewer->GetDrawCount();
  viewer->GetVizViewer()->Draw();
  EXPECT_EQ(viewer->GetDrawCount(), draws + 1);
}

TEST(QOR2DViewpointTest, BagAndTextShownAndDestroyed) {
  const float at[2] = {10.0f, 20.0f};
  EXPECT_EQ(QOR2DAnnotationTextRep::CreateRep(at, QORUnicodeString("x"), 0, 20.0f, 0, nullptr), nullptr);
  EXPECT_EQ(QOR2DAnnotationTextRep::CreateRep(at, QORUnicodeString("x"), 6, 0.0f, 0, nullptr), nullptr);
  QOR2DAnnotationTextRep* text = QOR2DAnnotationTextRep::CreateRep(at, QORUnicodeString("Hello"), 6, 20.0f, 0, nullptr);
  ASSERT_TRUE(text);
  QOR2DBagRep* bag = QOR2DBagRep::CreateRep();
  ASSERT_EQ(bag->AddChild(text), S_OK);
  EXPECT_EQ(bag->AddChild(text), S_FALSE);
  EXPECT_EQ(bag->AddChild(bag), E_FAIL);
  QORSmartPtr<QOR2DViewpoint> vp = QORSmartPtr<QOR2DViewpoint>::Adopt(new QOR2DViewpoint());
  ASSERT_EQ(vp->AddRep(bag), S_OK);
  QORSmartPtr<QORRep> keptText(text);
  QORSmartPtr<QORRep> keptBag(bag);
  EXPECT_EQ(vp->RemoveRep(bag), S_OK);
  EXPECT_EQ(vp->RemoveRep(bag), E_FAIL);
  bag->Destroy();
  EXPECT_TRUE(text->IsDestroyed()) << "the bag destroys what it still holds";
  EXPECT_EQ(bag->GetChildCount(), 0);
}

}  // namespace
