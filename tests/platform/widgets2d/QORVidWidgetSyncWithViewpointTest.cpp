// Widget geometry, the viewpoint synchronisation of widgets and the in-viewer dialogs.
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORMathVectorf.h"
#include "QORTransaction.h"
#include "QORVidCtlButton.h"
#include "QORVidFraDialogBox.h"
#include "QORVidWidgetSyncWithViewpoint.h"
#include "QORVizViewer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The three axes stay those of the identity and just the origin moves, so a widget placed with
// this matrix is shifted without being turned or scaled. Sums of such offsets can therefore be
// checked by plain addition.
QOR4x4Matrix Translation(float x, float y) {
  return QOR4x4Matrix(QORMathVectorf(1, 0, 0), QORMathVectorf(0, 1, 0), QORMathVectorf(0, 0, 1),
                      QORMathVectorf(x, y, 0));
}

// A null reference makes the placement compose through all the fathers up to the root, so the
// answer is an absolute position. Passing a father instead gives the position relative to that
// father.
QORMathVectorf Position(QORVidWidget* widget) { return widget->GetRelativeToAbsoluteMatrix(nullptr).GetTranslation(); }

class QORVidWidgetSyncWithViewpointTest : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so a destruction requested by a test is
  // carried out here, while the viewer member still stands, and does not run on into the next
  // test.
  void TearDown() override { QORTransaction::End(); }
  // Adopt takes over the reference that comes with new, so no extra Release is needed. The size
  // matters to the expected numbers: the centre of 800 by 600 is (400, 300).
  QORSmartPtr<QOR3DViewer> viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(800.0f, 600.0f));
};

TEST_F(QORVidWidgetSyncWithViewpointTest, PlacementsComposeUpToTheViewerAndTheViewerIsInherited) {
  QORSmartPtr<QORVidContainer> outer = QORSmartPtr<QORVidContainer>::Adopt(new QORVidContainer());
  QORSmartPtr<QORVidWidget> inner = QORSmartPtr<QORVidWidget>::Adopt(new QORVidWidget());
  outer->AddChild(inner);
  outer->SetTransformationMatrix(Translation(100, 50));
  inner->SetTransformationMatrix(Translation(10, 5));
  // The offsets add up along the tree: 100 + 10 = 110 across and 50 + 5 = 55 down.
  EXPECT_FLOAT_EQ(Position(inner).GetX(), 110.0f);
  EXPECT_FLOAT_EQ(Position(inner).GetY(), 55.0f);
  // With the father as reference its own 100 is left out, and the child's 10 remains.
  EXPECT_FLOAT_EQ(inner->GetRelativeToAbsoluteMatrix(outer).GetTranslation().GetX(), 10.0f);
  // Neither widget has a viewer yet. Once the father is given one below, the child answers with it
  // without being told.
  EXPECT_EQ(inner->GetViewer(), nullptr);
  outer->SetViewer(viewer);
  EXPECT_EQ(inner->GetViewer(), viewer.Get());
  inner->SetMinimumDimension(QORMathVector2Df(30, 20));
  EXPECT_EQ(inner->GetMinimumDimension(), QORMathVector2Df(30, 20));
  outer->RemoveChild(inner);
}

TEST_F(QORVidWidgetSyncWithViewpointTest, SyncedWidgetStaysOnTheProjectionOfItsAnchor) {
  QORSmartPtr<QORVidWidget> widget = QORSmartPtr<QORVidWidget>::Adopt(new QORVidWidget());
  QORSmartPtr<QORVidLay2DSyncToViewpointConstraints> c =
      QORSmartPtr<QORVidLay2DSyncToViewpointConstraints>::Adopt(new QORVidLay2DSyncToViewpointConstraints());
  c->SetAnchorPoint(QORMathPointf(0, 0, 0));
  c->SetConnectionPoint(QORMathPoint2Df(20, 10));
  // A missing widget is refused with E_FAIL, and the same constraints can still be used for the
  // valid call that follows.
  EXPECT_EQ(QORVidAddWidgetSyncWithViewpoint(nullptr, c, viewer->GetVizViewer()), E_FAIL);
  ASSERT_EQ(QORVidAddWidgetSyncWithViewpoint(widget, c, viewer->GetVizViewer()), S_OK);
  EXPECT_EQ(widget->GetViewer(), viewer.Get());
  // The connection point is the spot of the widget that is laid on the projected anchor, so the
  // widget's origin is the projection minus it: 400 - 20 = 380 and 300 - 10 = 290.
  EXPECT_FLOAT_EQ(Position(widget).GetX(), 380.0f) << "the target is seen at the centre (400, 300)";
  EXPECT_FLOAT_EQ(Position(widget).GetY(), 290.0f);

  // The eye moves sideways: the anchor is seen elsewhere and the widget follows.
  QOR3DViewpoint* viewpoint = viewer->GetMain3DViewpoint();
  // The new origin is set between the begin and the end of a modification. The position is read
  // straight after the end, so the widget must have been moved by then, without waiting for a
  // redraw or for the transaction to end.
  viewpoint->BeginModification();
  viewpoint->SetOrigin(QORMathPoint(-100, 10, 0));
  viewpoint->EndModification(1);
  EXPECT_NE(Position(widget).GetX(), 380.0f);
  const float followed = Position(widget).GetX();

  EXPECT_EQ(QORVidRemoveWidgetSyncWithViewpoint(widget, c, viewer), S_OK);
  // The first removal already ended the sync, so the second finds nothing to do and answers
  // S_FALSE, which is not a failure.
  EXPECT_EQ(QORVidRemoveWidgetSyncWithViewpoint(widget, c, viewer), S_FALSE);
  viewpoint->BeginModification();
  // Moves the eye again, from y = 10 back to 0. A sync still in place would shift the widget away
  // from the position kept in followed.
  viewpoint->SetOrigin(QORMathPoint(-100, 0, 0));
  viewpoint->EndModification(1);
  EXPECT_FLOAT_EQ(Position(widget).GetX(), followed) << "no longer followed";
}

TEST_F(QORVidWidgetSyncWithViewpointTest, DeadWidgetsAndViewersEndTheirSync) {
  QORSmartPtr<QORVidLay2DSyncToViewpointConstraints> c =
      QORSmartPtr<QORVidLay2DSyncToViewpointConstraints>::Adopt(new QORVidLay2DSyncToViewpointConstraints());
  // The count is not reset between tests, so the checks compare with the value at the start
  // instead of with zero.
  const int before = QORVidGetWidgetSyncWithViewpointCount();
  {
    // The smart pointer holds the creation reference and goes at the end of the block. Had the
    // sync kept a reference of its own, the widget would outlive the block and the count would
    // stay at before + 1.
    QORSmartPtr<QORVidWidget> widget = QORSmartPtr<QORVidWidget>::Adopt(new QORVidWidget());
    QORVidAddWidgetSyncWithViewpoint(widget, c, viewer->GetVizViewer());
    EXPECT_EQ(QORVidGetWidgetSyncWithViewpointCount(), before + 1);
  }
  EXPECT_EQ(QORVidGetWidgetSyncWithViewpointCount(), before);
  QORSmartPtr<QORVidWidget> widget = QORSmartPtr<QORVidWidget>::Adopt(new QORVidWidget());
  QORVidAddWidgetSyncWithViewpoint(widget, c, viewer->GetVizViewer());
  // Here the viewer dies first while the widget lives on. The sync must end and the widget must
  // forget its viewer, or it would be left with a pointer to a destroyed object.
  viewer = nullptr;
  EXPECT_FALSE(QORVidIsWidgetSyncWithViewpoint(widget));
  EXPECT_EQ(widget->GetViewer(), nullptr);
}

TEST_F(QORVidWidgetSyncWithViewpointTest, DialogHoldsItsWidgetWhereItsSidesAreAttached) {
  QORSmartPtr<QORCommand> owner = QORSmartPtr<QORCommand>::Adopt(new QORCommand(nullptr, QORString("Owner")));
  QORSmartPtr<QORVidWidget> widget = QORSmartPtr<QORVidWidget>::Adopt(new QORVidWidget(owner, QORString("W")));
  // The size enters the expected positions when the right or bottom side is attached, because the
  // widget then lies before the attached coordinate.
  widget->SetDimension(QORMathVector2Df(100, 40));
  QORSmartPtr<QORVidLaySideAttachConstraints> at =
      QORSmartPtr<QORVidLaySideAttachConstraints>::Adopt(new QORVidLaySideAttachConstraints());
  // The arguments go in pairs: horizontal side and its coordinate, then vertical side and its
  // coordinate. Side 1 is left or top, so the widget starts at (30, 40).
  at->SetAttachment(1, 30, 1, 40);
  QORVidFraLayoutData data;
  data.SetSideAttachConstraints(at);
  QORVidFraBoxProperties properties(QORString("DialogW"), 32);
  // Without a viewer no dialog is made, and the widget can be handed to the next call unchanged.
  EXPECT_EQ(QORVidCreateDialog(widget, properties, data, nullptr, 0), nullptr);
  QORVidFraDialogBox* dialog = QORVidCreateDialog(widget, properties, data, viewer->GetVizViewer(), 0);
  ASSERT_TRUE(dialog);
  // The dialog is put between the widget and its former father: the owner is now the dialog's
  // father and the dialog is the widget's.
  EXPECT_EQ(dialog->GetFather(), owner.Get()) << "the widget's tree still leads to its owner";
  EXPECT_EQ(widget->GetFather(), dialog);
  EXPECT_EQ(dialog->GetVisibleFlag(), 0) << "made hidden";
  EXPECT_EQ(widget->GetViewer(), viewer.Get());
  EXPECT_FLOAT_EQ(Position(widget).GetX(), 30.0f);
  EXPECT_FLOAT_EQ(Position(widget).GetY(), 40.0f);
  struct Row {
    const char* name;
    int h, v;
    float x, y;
  };
  // Left and top put the widget at the coordinates themselves, (200, 100). Right and bottom take
  // off its size: 200 - 100 = 100 and 100 - 40 = 60. With side 0 the coordinates are ignored and
  // the widget goes to (0, 0).
  const Row rows[] = {{"left, top", 1, 1, 200, 100}, {"right, bottom", 2, 2, 100, 60}, {"none", 0, 0, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QORSmartPtr<QORVidLaySideAttachConstraints> c =
        QORSmartPtr<QORVidLaySideAttachConstraints>::Adopt(new QORVidLaySideAttachConstraints());
    c->SetAttachment(row.h, 200, row.v, 100);
    dialog->SetFloatConstraint(c);
    EXPECT_FLOAT_EQ(Position(widget).GetX(), row.x);
    EXPECT_FLOAT_EQ(Position(widget).GetY(), row.y);
  }
  EXPECT_EQ(dialog->GetExtractableFlag(), 1);
  // The widget is taken out before the dialog is asked to go, so it is no longer the dialog's
  // content by then. The request is carried out when TearDown ends the transaction.
  dialog->SetApplicativeWidget(nullptr);
  dialog->RequestDelayedDestruction();
}

// Records the dragged button's placement while its Drag event runs.
class QORVidDragRecorder : public QORSYPEventHandler {
 public:
  void HandleEvent(QORBaseUnknown* sender, QORSYPEventArgs*) override {
    // The placement has to be read inside the event, since the button takes the step back once the
    // event is over.
    if (auto* button = QORSysDynamicCast<QORVidCtlButton>(sender))
      seen.push_back(button->GetTransformationMatrix().GetTranslation());
  }
  std::vector<QORMathVectorf> seen;
};

TEST_F(QORVidWidgetSyncWithViewpointTest, ButtonDragShowsTheStepAndTakesItBack) {
  QORSmartPtr<QORVidCtlButton> button = QORSmartPtr<QORVidCtlButton>::Adopt(new QORVidCtlButton());
  button->SetTransformationMatrix(Translation(5, 5));
  QORSmartPtr<QORVidDragRecorder> recorder = QORSmartPtr<QORVidDragRecorder>::Adopt(new QORVidDragRecorder());
  button->AddHandler(QORVidCtlButton::Drag(), recorder, 0);
  // The step (3, 4) is added to the placement (5, 5), giving (8, 9) for the length of the event,
  // and the placement is (5, 5) again afterwards. The answer 1 means the drag was performed.
  EXPECT_EQ(button->PerformDrag(3, 4), 1);
  ASSERT_EQ(recorder->seen.size(), 1u);
  EXPECT_FLOAT_EQ(recorder->seen[0].GetX(), 8.0f) << "the step is shown during the event";
  EXPECT_FLOAT_EQ(recorder->seen[0].GetY(), 9.0f);
  EXPECT_FLOAT_EQ(button->GetTransformationMatrix().GetTranslation().GetX(), 5.0f) << "taken back after it";
  // A disabled button refuses both entry points with 0 and raises no Drag, so the recorder still
  // holds its single entry.
  button->SetEnableFlag(0);
  EXPECT_EQ(button->PerformDrag(3, 4), 0);
  EXPECT_EQ(button->PerformEntry(), 0);
  EXPECT_EQ(recorder->seen.size(), 1u);
  button->RemoveHandler(QORVidCtlButton::Drag(), recorder);
}

}  // namespace
