// Which 2D widget of a viewer answers a pixel: front-most first, visibility, the never-picked flag, dialogs over the overlay.
#include "QOR3DViewer.h"
#include "QORTransaction.h"
#include "QORVidCtlLabel.h"
#include "QORVidFraDialogBox.h"
#include "QORVidGPSquare.h"
#include "QORVidLayLayer.h"
#include "QORVidLayStack.h"
#include "QORVidLayoutTestSupport.h"
#include "QORVidPickWidget.h"
#include "QORVizViewer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Asks the toolkit's pick function which widget lies at a pixel and compares the answer with the
// widget expected there. Trees of layers, stacks and dialogs are given a viewer, and the pick
// itself brings changed trees up to date before walking them, so the tests call no layout step.
// Edges are half open: a widget owns its left and top edge but not its right and bottom one.
// Hidden widgets, widgets barred from picking and those of another viewer must not answer.
template <class T, class... A>
QORSmartPtr<T> Make(A&&... args) {
  return QORVidMake<T>(std::forward<A>(args)...);
}

// Sets just the minimum size and leaves the final size to the layout. Standing alone, the widget
// comes out at the size given here.
QORSmartPtr<QORVidWidget> Sized(float w, float h) {
  QORSmartPtr<QORVidWidget> widget = Make<QORVidWidget>();
  widget->SetMinimumDimension(QORMathVector2Df(w, h));
  return widget;
}

class QORVidPickWidgetTest : public ::testing::Test {
 protected:
  void TearDown() override { QORTransaction::End(); }
  // Calls the pick function directly rather than the viewer's Pick, so the answer is the widget
  // itself, or null, with no path and no 3D model involved.
  QORVidWidget* Pick(float x, float y) { return QORVidPickWidget(viewer, QORMathPoint2Df(x, y)); }

  QORSmartPtr<QOR3DViewer> viewer = Make<QOR3DViewer>(800.0f, 600.0f);
};

// A layer at (100, 50) of 60 x 40 holding a back square of its size and a front one of
// 20 x 10 at its top-left corner; a stack beside it.
TEST_F(QORVidPickWidgetTest, TheFrontMostWidgetUnderThePixelAnswers) {
  QORSmartPtr<QORVidLayLayer> layer = Make<QORVidLayLayer>();
  QORSmartPtr<QORVidWidget> back = Sized(60, 40), front = Sized(20, 10);
  layer->AddChild(back);
  // Added after the back square, which puts it in front where the two overlap.
  layer->Add(front, Make<QORVidLayGridConstraints>(0, 0, 1, 1, 1, 1, 0, 0));
  layer->SetPosition(100, 50);
  layer->SetViewer(viewer);
  QORSmartPtr<QORVidLayStack> stack = Make<QORVidLayStack>();
  QORSmartPtr<QORVidWidget> first = Sized(30, 10), second = Sized(30, 10);
  stack->AddChild(first);
  stack->AddChild(second);
  stack->SetPosition(300, 0);
  stack->SetViewer(viewer);
  struct Row {
    const char* name;
    float x, y;
    QORVidWidget* expected;
  };
  // The front square spans x 100 to 120 and y 50 to 60, so 119.5 is still its own and 120 already
  // belongs to the back one. The layer ends at 100 + 60 = 160, which is outside. In the stack the
  // rows span y 0 to 10 and 10 to 20, so 20 is below both.
  const Row rows[] = {{"front square", 105, 55, front},       {"front square's last pixel", 119.5f, 59.5f, front},
                      {"right of the front square", 120, 55, back}, {"back square's bottom-left pixel", 100, 89.5f, back},
                      {"past the layer's right edge", 160, 60, nullptr}, {"above the layer", 110, 49.9f, nullptr},
                      {"first row of the stack", 310, 5, first},  {"second row of the stack", 310, 15, second},
                      {"below the stack", 310, 20, nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Pick(row.x, row.y), row.expected);
  }
  EXPECT_TRUE(front->ContainsPixel(105, 55));
  EXPECT_FALSE(front->ContainsPixel(120, 55));
}

// Layers within layers at positions that are no whole pixels, far from the origin too: the
// deepest square answers from its first pixel to just before its right and bottom edges, exactly
// where its rectangle says, however the walk reached it.
TEST_F(QORVidPickWidgetTest, ANestedWidgetAnswersExactlyUpToItsEdgesAtAnyPosition) {
  // Floats near 4099.7 lie about 0.0005 apart, 64 times coarser than near 100.3, so sums made in a
  // different order on the way down would show at the edges. That origin is also outside the 800 x
  // 600 viewer, and picking must still work there.
  for (const float origin : {100.3f, 4099.7f}) {
    SCOPED_TRACE(origin);
    QORSmartPtr<QORVidLayLayer> outer = Make<QORVidLayLayer>(), inner = Make<QORVidLayLayer>();
    // The pad takes the first cell and pushes the square off the layer's corner. With the outer
    // 0.3 x 0.6 pad, the square starts 1.0 right of and 1.5 below the outer layer's origin.
    QORSmartPtr<QORVidWidget> pad = Sized(0.7f, 0.9f), square = Sized(13.1f, 7.3f);
    inner->Add(pad, Make<QORVidLayGridConstraints>(0, 0, 1, 1, 1, 1, 0, 0));
    inner->Add(square, Make<QORVidLayGridConstraints>(1, 1, 1, 1, 1, 1, 0, 0));
    outer->Add(Sized(0.3f, 0.6f), Make<QORVidLayGridConstraints>(0, 0, 1, 1, 1, 1, 0, 0));
    outer->Add(inner, Make<QORVidLayGridConstraints>(1, 1, 1, 1, 1, 1, 0, 0));
    outer->SetPosition(origin, origin / 2.0f);
    outer->SetViewer(viewer);
    ASSERT_EQ(square->GetFatherWidget()->GetFatherWidget(), outer.Get());
    // This pick has to come before the position and size are read, because it is what lays the new
    // tree out.
    ASSERT_NE(Pick(origin + 1.0f, origin / 2.0f + 1.0f), nullptr);  // laid out
    float left = 0.0f, top = 0.0f;
    square->GetPositionInViewer(left, top);
    const float right = left + square->GetDimension().GetX(), bottom = top + square->GetDimension().GetY();
    // A direction for nextafter, which then returns the closest float smaller than the edge: the
    // tightest test of a half-open border.
    const float below = -std::numeric_limits<float>::infinity();
    const struct {
      const char* name;
      float x, y;
      bool inside;
    } rows[] = {{"first pixel", left, top, true},
                {"just left", std::nextafter(left, below), top, false},
                {"just above", left, std::nextafter(top, below), false},
                {"just before the right edge", std::nextafter(right, below), top, true},
                {"on the right edge", right, top, false},
                {"just before the bottom edge", left, std::nextafter(bottom, below), true},
                {"on the bottom edge", left, bottom, false}};
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name);
      EXPECT_EQ(square->ContainsPixel(row.x, row.y), row.inside);
      // Compares with the square instead of expecting null, since a layer around it may answer
      // just outside its edges.
      EXPECT_EQ(Pick(row.x, row.y) == square.Get(), row.inside);
    }
  }
}

TEST_F(QORVidPickWidgetTest, HiddenAndNeverPickedWidgetsLetThePixelThrough) {
  QORSmartPtr<QORVidLayLayer> layer = Make<QORVidLayLayer>();
  QORSmartPtr<QORVidWidget> back = Sized(50, 50), middle = Sized(50, 50);
  QORSmartPtr<QORVidGPSquare> top = Make<QORVidGPSquare>();
  top->SetMinimumDimension(QORMathVector2Df(50, 50));
  // The last one added is in front. The list needs one pointer type, hence the cast of the square
  // to its base.
  for (QORVidWidget* w : {back.Get(), middle.Get(), static_cast<QORVidWidget*>(top.Get())}) layer->AddChild(w);
  layer->SetViewer(viewer);
  EXPECT_EQ(Pick(10, 10), top.Get());
  top->SetPickingFlag(0);
  EXPECT_EQ(Pick(10, 10), middle.Get()) << "a square that cannot be picked";
  middle->SetNeverPickedFlag(1);
  EXPECT_EQ(Pick(10, 10), back.Get()) << "a widget never picked";
  back->SetVisibleFlag(0);
  EXPECT_EQ(Pick(10, 10), layer.Get()) << "hidden: the layer itself answers";
  EXPECT_FALSE(back->ContainsPixel(10, 10));
  back->SetVisibleFlag(1);
  layer->SetNeverPickedFlag(1);
  layer->SetVisibleFlag(0);
  EXPECT_EQ(Pick(10, 10), nullptr) << "nothing of a hidden tree answers";
  // The widget's own flag is set again by now; it is the hidden father that makes it contain no
  // pixel.
  EXPECT_FALSE(back->ContainsPixel(10, 10));
  EXPECT_EQ(back->PickWidget(10, 10), nullptr);
}

TEST_F(QORVidPickWidgetTest, DialogsLieOverTheOverlayAndOnlyTheViewersOwnWidgetsAnswer) {
  QORSmartPtr<QORVidCtlLabel> content = Make<QORVidCtlLabel>();
  content->SetText(QORUnicodeString("Dialog content"));
  QORVidFraDialogBox* dialog = QORVidShowInDialog(content, viewer, 1, 10, 10);
  ASSERT_TRUE(dialog);
  // Given the viewer after the dialog, yet under it.
  QORSmartPtr<QORVidWidget> overlay = Sized(400, 400);
  overlay->SetViewer(viewer);
  EXPECT_EQ(Pick(12, 12), content.Get());
  EXPECT_EQ(Pick(300, 300), overlay.Get());
  QORSmartPtr<QOR3DViewer> other = Make<QOR3DViewer>(800.0f, 600.0f);
  EXPECT_EQ(QORVidPickWidget(other, QORMathPoint2Df(12, 12)), nullptr);
  dialog->SetVisibleFlag(0);
  EXPECT_EQ(Pick(12, 12), overlay.Get());
  dialog->RequestDelayedDestruction();
  // Completes the dialog's requested destruction first, so the last pick has neither dialog nor
  // overlay left to find.
  QORTransaction::End();
  // Drops the last reference without taking the widget off the viewer, which must not keep
  // answering with it.
  overlay = nullptr;
  EXPECT_EQ(Pick(300, 300), nullptr) << "a widget that died is no longer shown";
}

TEST_F(QORVidPickWidgetTest, PickingLaysAChangedTreeOutFirstAndRefusesUnusableInput) {
  QORSmartPtr<QORVidCtlLabel> label = Make<QORVidCtlLabel>();
  label->SetText(QORUnicodeString("a"));
  label->SetViewer(viewer);
  // The width for the short text, read before the change. The pixel picked at narrow + 20 is
  // outside that old width, so the label is found there just when the pick lays it out anew first.
  const float narrow = label->GetDimension().GetX();
  label->SetText(QORUnicodeString("a much longer text"));
  EXPECT_EQ(Pick(narrow + 20, 2), label.Get());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A coordinate that is not finite gives null, as does a null viewer, although the label would
  // answer at ordinary pixels nearby.
  EXPECT_EQ(Pick(nan, 2), nullptr);
  EXPECT_EQ(Pick(2, std::numeric_limits<float>::infinity()), nullptr);
  EXPECT_EQ(QORVidPickWidget(nullptr, QORMathPoint2Df(2, 2)), nullptr);
}

// A widget whose sizing code picks the overlay, as a component's code may when it is laid out.
class QORTestPickingBlock : public QORVidWidget {
 public:
  QORTestPickingBlock(QORViewer* viewer, float x, float y) : _viewer(viewer), _x(x), _y(y) {}
  // Gains one entry per call of ComputeContentSize, so its length also tells how often the widget
  // was measured.
  std::vector<QORVidWidget*> answers;

 protected:
  QORMathVector2Df ComputeContentSize() override {
    // Starts a second pick while the layout for the first is still running, then returns a fixed
    // size that does not depend on the answer.
    answers.push_back(QORVidPickWidget(_viewer, QORMathPoint2Df(_x, _y)));
    return QORMathVector2Df(50, 50);
  }

 private:
  // Not owned: the viewer has to outlive this widget's layouts.
  QORViewer* _viewer;
  float _x, _y;
};

// The pick lays out the trees that changed before it walks them: a pick that their own code makes
// meanwhile, here of another viewer's overlay, gets that overlay's answer, and the first pick
// still walks the trees of its own.
TEST_F(QORVidPickWidgetTest, APickMadeWhileTheOverlayIsLaidOutForAPickGetsItsOwnAnswer) {
  QORSmartPtr<QOR3DViewer> other = Make<QOR3DViewer>(800.0f, 600.0f);
  QORSmartPtr<QORVidWidget> elsewhere = Sized(100, 100);
  // Covers (50, 50) in the other viewer just as first does in this one, so an answer taken from
  // the wrong viewer would be a different widget.
  elsewhere->SetViewer(other);
  QORSmartPtr<QORVidWidget> first = Sized(100, 100);
  first->SetViewer(viewer);
  QORSmartPtr<QORTestPickingBlock> picking = Make<QORTestPickingBlock>(other.Get(), 50.0f, 50.0f);
  picking->SetPosition(200, 200);
  picking->SetViewer(viewer);
  // Given the viewer after the picking block, so the outer pick misses it if the inner pick
  // disturbs the trees still to be walked.
  QORSmartPtr<QORVidWidget> last = Sized(30, 30);
  last->SetPosition(400, 400);
  last->SetViewer(viewer);
  EXPECT_EQ(Pick(410, 410), last.Get());
  // Exactly one entry: the block was measured by the pick above and not before. The assertion also
  // guards the access to the first answer.
  ASSERT_EQ(picking->answers.size(), 1u) << "the changed tree was laid out by the pick";
  EXPECT_EQ(picking->answers[0], elsewhere.Get());
  EXPECT_EQ(Pick(225, 225), picking.Get());
  EXPECT_EQ(Pick(50, 50), first.Get());
}

}  // namespace
