// Reframing a viewer on a set: the union of the boxes is centred at the target, wholly in view,
// the directions stay, the change is announced once and a draw requested; empty or box-less
// sets move nothing.
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORMathTestHelpers.h"
#include "QORPathElement.h"
#include "QORReframeOn.h"
#include "QORSO.h"
#include "QORSceneGraphTestRecorder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// The two points are opposite corners of the box; the same point twice gives a box without extent.
QORSmartPtr<QORPathElement> Boxed(const QORMathPoint& a, const QORMathPoint& b) {
  auto e = QORSmartPtr<QORPathElement>::Adopt(new QORPathElement());
  e->SetBoundingBox(a, b);
  return e;
}

// One starting view for the whole suite. The sight direction need not have unit length or be
// perpendicular to up, as the oblique rows show.
struct View {
  const char* what;
  int projection;
  double zoom;
  QORMathVector sight, up;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of View.
// Without it a failing case would print the parameter as raw bytes.
void PrintTo(const View& v, std::ostream* out) { *out << v.what; }

class QORReframeOnTest : public ::testing::TestWithParam<View> {
 protected:
  void SetUp() override {
    viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(900, 500));
    vp = viewer->GetMain3DViewpoint();
    const View& v = GetParam();
    ASSERT_EQ(vp->Set(QORMathPoint(300, -200, 50), v.sight, v.up), S_OK);
    ASSERT_EQ(vp->SetProjectionType(v.projection), S_OK);
    ASSERT_EQ(vp->SetZoom(v.zoom), S_OK);
    set = QORSmartPtr<QORSO>::Adopt(new QORSO(QORString("HSO")));
    // Followed only after the viewpoint is set up, so that the changes made above do not count as
    // events of the reframe.
    recorder.Follow(vp, QORViewpoint::VIEWPOINT_MODIFIED());
  }
  // Projects the point to pixels and allows a millionth of the width for rounding, which is 0.0009
  // pixel at 900. A point that cannot be projected counts as out of view.
  bool InView(const QORMathPoint& p) const {
    float w = 0, h = 0;
    viewer->GetGraphicSize(w, h);
    double x = -1, y = -1;
    if (FAILED(vp->ComputePixelFromModel(p, x, y, w, h, viewer->GetMMInSupportUnit(), viewer->GetSupport().GetRatioWH())))
      return false;
    const double e = 1e-6 * w;
    return x >= -e && x <= w + e && y >= -e && y <= h + e;
  }
  QORSmartPtr<QOR3DViewer> viewer;
  QOR3DViewpoint* vp = nullptr;
  QORSmartPtr<QORSO> set;
  QORSceneGraphTestRecorder recorder;
};
}  // namespace

TEST_P(QORReframeOnTest, CentresTheSetAndKeepsItInView) {
  // The first two boxes join to x 0 to 70, y 0 to 45 and z -30 to 5, whose middle is the expected
  // target (35, 22.5, -12.5). The third element has no box and must neither shift that middle nor
  // make the call fail.
  set->AddElement(Boxed(QORMathPoint(0, 0, 0), QORMathPoint(20, 10, 5)));
  set->AddElement(Boxed(QORMathPoint(60, 40, -30), QORMathPoint(70, 45, -25)));
  set->AddElement(QORSmartPtr<QORPathElement>::Adopt(new QORPathElement()));  // no box
  const QORMathDirectionf sight = vp->GetSightDirection(), up = vp->GetUpDirection();
  const int draws = viewer->GetDrawCount();
  ASSERT_EQ(QORReframeOn(set, viewer), S_OK);
  const QORMathPoint low(0, 0, -30), high(70, 45, 5);
  EXPECT_TRUE(QORMathNear(vp->GetTargetPosition(), QORMathPoint(35, 22.5, -12.5), 1e-4));
  // A tolerance of zero: the directions must come through unchanged, not merely close.
  EXPECT_TRUE(QORMathNear(vp->GetSightDirection(), sight, 0.0));
  EXPECT_TRUE(QORMathNear(vp->GetUpDirection(), up, 0.0));
  // The bits of corner choose the high or low end of x, y and z. Corner 5, binary 101, is (70, 0,
  // 5).
  for (int corner = 0; corner < 8; ++corner) {
    SCOPED_TRACE(corner);
    EXPECT_TRUE(InView(QORMathPoint(corner & 1 ? high.GetX() : low.GetX(), corner & 2 ? high.GetY() : low.GetY(),
                                    corner & 4 ? high.GetZ() : low.GetZ())));
  }
  EXPECT_EQ(recorder.Count(QORViewpoint::VIEWPOINT_MODIFIED()), 1);
  EXPECT_EQ(viewer->GetDrawCount(), draws + 1);
}

TEST_P(QORReframeOnTest, ASingleObjectIsCentredAtTheSameDistance) {
  const float focus = vp->GetFocusDistance();
  // A box of no size has a centre but nothing to fit into the window, so the target moves there
  // and the focus distance must stay exactly as it was.
  set->AddElement(Boxed(QORMathPoint(5, 6, 7), QORMathPoint(5, 6, 7)));
  ASSERT_EQ(QORReframeOn(set, viewer), S_OK);
  EXPECT_TRUE(QORMathNear(vp->GetTargetPosition(), QORMathPoint(5, 6, 7), 1e-9));
  EXPECT_EQ(vp->GetFocusDistance(), focus);
}

TEST_P(QORReframeOnTest, NothingToFrameMovesNothing) {
  const QORMathPoint eye = vp->GetOrigin();
  // S_FALSE means there was nothing to frame, while E_FAIL below means a missing set or an
  // unsuitable viewer.
  EXPECT_EQ(QORReframeOn(set, viewer), S_FALSE);  // empty
  set->AddElement(QORSmartPtr<QORPathElement>::Adopt(new QORPathElement()));
  EXPECT_EQ(QORReframeOn(set, viewer), S_FALSE);  // no box
  EXPECT_EQ(QORReframeOn(nullptr, viewer), E_FAIL);
  EXPECT_EQ(QORReframeOn(set, nullptr), E_FAIL);
  QORSmartPtr<QORViewer> plain = QORSmartPtr<QORViewer>::Adopt(new QORViewer(10, 10));
  // With a box in the set, the failure that follows can only come from the plain viewer, not from
  // an empty set.
  set->AddElement(Boxed(QORMathPoint(0, 0, 0), QORMathPoint(1, 1, 1)));
  EXPECT_EQ(QORReframeOn(set, plain), E_FAIL);
  // Checked once after all the calls, so a single one that moved the eye, sent an event or asked
  // for a draw fails here.
  EXPECT_TRUE(QORMathNear(vp->GetOrigin(), eye, 0.0));
  EXPECT_EQ(recorder.Count(QORViewpoint::VIEWPOINT_MODIFIED()), 0);
  EXPECT_EQ(viewer->GetDrawCount(), 0);
}

TEST_P(QORReframeOnTest, EverythingShownIsTheViewersOwnReframe) {
  viewer->AddShownElement(Boxed(QORMathPoint(-10, -10, -10), QORMathPoint(10, 10, 10)));
  // The form without a set frames what the viewer shows. The box from -10 to 10 on each axis puts
  // the target at the origin.
  EXPECT_EQ(QORReframeOn(viewer.Get()), S_OK);
  EXPECT_EQ(viewer->GetReframeCount(), 1);
  EXPECT_TRUE(QORMathNear(vp->GetTargetPosition(), QORMathO, 1e-6));
  EXPECT_EQ(QORReframeOn(static_cast<QORViewer*>(nullptr)), E_FAIL);
}

namespace {
// About 0.7071, so that (-h, h) is a horizontal diagonal of length 1. It stands before the table
// because the rows use its value when they are built.
const double h = std::sqrt(0.5);
const View kViews[] = {
    {"ParallelFront", QOR3DViewpoint::Parallel, 1.0, {1, 0, 0}, {0, 0, 1}},
    {"PerspectiveFront", QOR3DViewpoint::Perspective, 1.0, {1, 0, 0}, {0, 0, 1}},
    {"ParallelTopZoomed", QOR3DViewpoint::Parallel, 3.0, {0, 0, -1}, {0, 1, 0}},
    {"PerspectiveTopZoomed", QOR3DViewpoint::Perspective, 3.0, {0, 0, -1}, {0, 1, 0}},
    {"ParallelOblique", QOR3DViewpoint::Parallel, 0.5, {-h, h, -0.3}, {0, 0, 1}},
    {"PerspectiveOblique", QOR3DViewpoint::Perspective, 0.5, {-h, h, -0.3}, {0, 0, 1}},
};
}  // namespace

// The lambda makes each view's name part of its test name, so the names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Views, QORReframeOnTest, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<View>& info) { return std::string(info.param.what); });
