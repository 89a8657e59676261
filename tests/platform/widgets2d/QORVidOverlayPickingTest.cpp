// The viewer's picking of the 2D overlay: a widget shown over the model is found before it, front-most first by the toolkit's rule, with its path.
#include "QOR3DCustomRep.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORPathElement.h"
#include "QORPickPath.h"
#include "QORTransaction.h"
#include "QORVidFraDialogBox.h"
#include "QORVidLayLayer.h"
#include "QORVidLayoutTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Checks what the viewer's own Pick returns when 2D widgets lie over a 3D shape. The fixture puts
// a disc at the centre of the view, so a pixel there has an answer even without a widget, and Is2D
// tells which of the two was hit. The tests show, hide, move between viewers or destroy widgets,
// then pick again and read the path from root to leaf. Widgets join the picking through SetViewer
// or by being shown in a dialog.
class QORVidOverlayPickingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Looks from z = 100 straight down the z axis with y up, which puts the model origin in the
    // middle of the view and the disc face on.
    viewer->GetMain3DViewpoint()->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
    // A disc of radius 20 at the model origin, which shows at the viewer's centre (200, 150).
    QORShape disc(QORShape::Disc, QORShape::Model);
    disc.SetRadius(20);
    rep->AddShape(disc);
    viewer->GetMain3DViewpoint()->AddRep(rep.Get());
  }
  void TearDown() override { QORTransaction::End(); }
  // Pick hands back a plain pointer; adopting it gives the result an owner, so the tests need not
  // release it.
  QORSmartPtr<QORPickPath> PickAt(float x, float y) { return QORSmartPtr<QORPickPath>::Adopt(viewer->Pick(x, y)); }
  static QORSmartPtr<QORVidWidget> Box(float x, float y, float w, float h) {
    QORSmartPtr<QORVidWidget> box = QORVidMake<QORVidWidget>();
    box->SetMinimumDimension(QORMathVector2Df(w, h));
    box->SetPosition(x, y);
    return box;
  }

  QORSmartPtr<QOR3DViewer> viewer = QORVidMake<QOR3DViewer>(400.0f, 300.0f);
  QORSmartPtr<QOR3DCustomRep> rep = QORSmartPtr<QOR3DCustomRep>::Adopt(QOR3DCustomRep::CreateRep());
};

}  // namespace

TEST_F(QORVidOverlayPickingTest, AWidgetOverTheModelIsPickedFirstWithThePathDownToIt) {
  QORSmartPtr<QORVidLayLayer> layer = QORVidMake<QORVidLayLayer>();
  QORSmartPtr<QORVidWidget> inner = QORVidMake<QORVidWidget>();
  inner->SetMinimumDimension(QORMathVector2Df(40, 40));
  layer->AddChild(inner);
  // Its top-left corner at the disc's centre: the disc lies under both of the pixels below.
  layer->SetPosition(200, 150);
  layer->SetViewer(viewer);

  QORSmartPtr<QORPickPath> onWidget = PickAt(205, 155);
  ASSERT_NE(onWidget, nullptr);
  EXPECT_TRUE(onWidget->Is2D());
  QORPathElement* path = onWidget->GetPathElement();
  ASSERT_NE(path, nullptr);
  // Layer and inner widget, nothing else. Elements are counted from 1, so element 1 is the root
  // and the leaf is the last one.
  ASSERT_EQ(path->GetSize(), 2);
  EXPECT_EQ(path->GetElement(1), layer.Get()) << "root first";
  EXPECT_EQ(path->GetLeaf(), inner.Get());

  // Beside the widget the disc below is picked; hidden, the widget lets the pixel through.
  QORSmartPtr<QORPickPath> beside = PickAt(195, 145);
  ASSERT_NE(beside, nullptr);
  EXPECT_FALSE(beside->Is2D());
  // Hides the root, not the widget that was hit: the inner one keeps its own visible flag and must
  // still let the pixel through to the disc.
  layer->SetVisibleFlag(0);
  QORSmartPtr<QORPickPath> hidden = PickAt(205, 155);
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->Is2D());
}

TEST_F(QORVidOverlayPickingTest, ADialogLiesOverTheOverlayWhicheverWasShownFirst) {
  for (bool dialogFirst : {true, false}) {
    SCOPED_TRACE(dialogFirst ? "dialog shown first" : "overlay shown first");
    QORSmartPtr<QORVidWidget> overlay = Box(0, 0, 300, 300);
    QORSmartPtr<QORVidWidget> content = QORVidMake<QORVidWidget>();
    content->SetMinimumDimension(QORMathVector2Df(60, 60));
    QORVidFraDialogBox* dialog = nullptr;
    if (dialogFirst) dialog = QORVidShowInDialog(content, viewer, 1, 10, 10);
    overlay->SetViewer(viewer);
    if (!dialogFirst) dialog = QORVidShowInDialog(content, viewer, 1, 10, 10);
    ASSERT_TRUE(dialog);
    // Lies in both the overlay, which covers 0 to 300, and the dialog's content, so the answer
    // depends on stacking alone. The pixel (250, 250) further down is beyond the dialog and inside
    // the overlay.
    QORSmartPtr<QORPickPath> pick = PickAt(12, 12);
    ASSERT_NE(pick, nullptr);
    ASSERT_NE(pick->GetPathElement(), nullptr);
    EXPECT_EQ(pick->GetPathElement()->GetLeaf(), content.Get());
    EXPECT_EQ(pick->GetPathElement()->GetElement(1), dialog) << "the path starts at the dialog";
    QORSmartPtr<QORPickPath> outside = PickAt(250, 250);
    ASSERT_NE(outside, nullptr);
    ASSERT_NE(outside->GetPathElement(), nullptr);
    EXPECT_EQ(outside->GetPathElement()->GetLeaf(), overlay.Get());
    dialog->RequestDelayedDestruction();
    overlay->SetViewer(nullptr);
    // Ends the transaction inside the loop, after the request to destroy the dialog, so that the
    // second pass does not start with the first dialog still pending.
    QORTransaction::End();
  }
}

TEST_F(QORVidOverlayPickingTest, AWidgetThatLeftOrDiedNoLongerAnswers) {
  QORSmartPtr<QORVidWidget> box = Box(180, 130, 40, 40);
  box->SetViewer(viewer);
  EXPECT_EQ(viewer->Get2DPickTargetCount(), 1);
  box->SetViewer(viewer);
  EXPECT_EQ(viewer->Get2DPickTargetCount(), 1) << "given the same viewer twice, asked once";
  QORSmartPtr<QOR3DViewer> other = QORVidMake<QOR3DViewer>(400.0f, 300.0f);
  // Giving the widget another viewer must also take it off the first one's list, or both would
  // answer for it.
  box->SetViewer(other);
  EXPECT_EQ(viewer->Get2DPickTargetCount(), 0);
  EXPECT_FALSE(PickAt(190, 140)->Is2D()) << "the widget is shown in the other viewer now";
  box->SetViewer(viewer);
  box = nullptr;
  // The last reference is dropped while the widget is still shown in the viewer; the pick that
  // follows must reach the disc and not a dead widget.
  QORTransaction::End();
  QORSmartPtr<QORPickPath> pick = PickAt(190, 140);
  ASSERT_NE(pick, nullptr);
  EXPECT_FALSE(pick->Is2D());
}
