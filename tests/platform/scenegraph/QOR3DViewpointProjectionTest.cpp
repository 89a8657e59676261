// The mapping between window pixels and the model: the two model points of the line of sight
// through a pixel and the pixel of a model point are exact inverses in both projections, at
// several zooms, window shapes and unit aspects; the target is seen at the window centre; the
// field angle spans the smaller dimension; and framing a box centres it and keeps it in view.
#include "QOR3DViewpoint.h"
#include "QORMathConstants.h"
#include "QORMathLine.h"
#include "QORMathTestHelpers.h"
#include "QORVar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace {
typedef QORSmartPtr<QOR3DViewpoint> Viewpoint;

struct Case {
  int projection;
  double zoom;
  float width, height, mm, ratio;
  QORMathVector sight, up;
  QORMathPoint eye;
  float focus;
};

// Printed by the test name; the bytes of the case would say nothing.
void PrintTo(const Case&, std::ostream* out) { *out << "(see the test name)"; }

std::string Name(const ::testing::TestParamInfo<Case>& info) {
  const Case& c = info.param;
  std::ostringstream s;
  s << (c.projection == QOR3DViewpoint::Perspective ? "Perspective" : "Parallel") << "_zoom"
    << static_cast<int>(c.zoom * 100) << "_" << static_cast<int>(c.width) << "x" << static_cast<int>(c.height)
    << "_ratio" << static_cast<int>(c.ratio * 100) << "_" << info.index;
  return s.str();
}

class QOR3DViewpointProjection : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    const Case& c = GetParam();
    vp = Viewpoint::Adopt(new QOR3DViewpoint());
    ASSERT_EQ(vp->Set(c.eye, c.sight, c.up), S_OK);
    ASSERT_EQ(vp->SetFocusDistance(c.focus), S_OK);
    ASSERT_EQ(vp->SetZoom(c.zoom), S_OK);
    ASSERT_EQ(vp->SetProjectionType(c.projection), S_OK);
  }
  HRESULT ToModel(double x, double y, QORMathPoint& a, QORMathPoint& b) const {
    const Case& c = GetParam();
    return vp->ComputeModelFromPixel(x, y, a, b, c.width, c.height, c.mm, c.ratio);
  }
  HRESULT ToPixel(const QORMathPoint& p, double& x, double& y) const {
    const Case& c = GetParam();
    return vp->ComputePixelFromModel(p, x, y, c.width, c.height, c.mm, c.ratio);
  }
  bool Perspective() const { return GetParam().projection == QOR3DViewpoint::Perspective; }
  // Tangent of the half angle shown across the smaller physical dimension.
  double HalfTangent() const { return std::tan(vp->GetFieldAngle() / 2.0) / vp->GetZoom(); }
  // Is the width the smaller physical dimension?
  bool WidthIsSmaller() const {
    const Case& c = GetParam();
    return c.width / c.mm <= c.height / (c.mm * c.ratio);
  }
  Viewpoint vp;
};
}  // namespace

TEST_P(QOR3DViewpointProjection, TheTargetIsSeenAtTheWindowCentre) {
  const Case& c = GetParam();
  double x = -1, y = -1;
  ASSERT_EQ(ToPixel(vp->GetTargetPosition(), x, y), S_OK);
  EXPECT_NEAR(x, c.width / 2.0, 1e-9 * c.width);
  EXPECT_NEAR(y, c.height / 2.0, 1e-9 * c.height);
  // And the line of sight through the centre runs through the target along the sight.
  QORMathPoint a, b;
  ASSERT_EQ(ToModel(c.width / 2.0, c.height / 2.0, a, b), S_OK);
  EXPECT_TRUE(QORMathNear(b, vp->GetTargetPosition(), 1e-9 * c.focus));
  EXPECT_TRUE(QORMathNear(a, vp->GetOrigin(), 1e-9 * c.focus));
}

TEST_P(QOR3DViewpointProjection, PixelToModelToPixelIsExact) {
  const Case& c = GetParam();
  for (double fx : {0.0, 0.1, 0.25, 0.5, 0.77, 1.0, -0.3, 1.4}) {
    for (double fy : {0.0, 0.05, 0.5, 0.9, 1.0, 1.2}) {
      const double px = fx * c.width, py = fy * c.height;
      SCOPED_TRACE(::testing::Message() << "pixel (" << px << ", " << py << ")");
      QORMathPoint first, second;
      ASSERT_EQ(ToModel(px, py, first, second), S_OK);
      // The first point is at the depth of the eye, the second at the depth of the target.
      QORMathVector s = vp->GetSightDirection().GetValue();
      EXPECT_NEAR((first - vp->GetOrigin()) * s, 0.0, 1e-9 * c.focus);
      EXPECT_NEAR((second - vp->GetOrigin()) * s, c.focus, 1e-9 * c.focus);
      if (Perspective()) {
        EXPECT_TRUE(QORMathNear(first, vp->GetOrigin(), 0.0));
      } else {
        EXPECT_TRUE(QORMathNear(second - first, c.focus * s, 1e-9 * c.focus));
      }
      double x = 0, y = 0;
      ASSERT_EQ(ToPixel(second, x, y), S_OK);
      EXPECT_NEAR(x, px, 1e-9 * c.width);
      EXPECT_NEAR(y, py, 1e-9 * c.height);
      // Any point of the line of sight (in front of the eye) is seen at the same pixel.
      QORMathLine line(first, second);
      ASSERT_EQ(ToPixel(line.EvalPoint(3.5), x, y), S_OK);
      EXPECT_NEAR(x, px, 1e-9 * c.width);
      EXPECT_NEAR(y, py, 1e-9 * c.height);
      if (!Perspective()) {
        ASSERT_EQ(ToPixel(first, x, y), S_OK);
        EXPECT_NEAR(x, px, 1e-9 * c.width);
        EXPECT_NEAR(y, py, 1e-9 * c.height);
      }
    }
  }
}

TEST_P(QOR3DViewpointProjection, ModelToPixelToModelIsExact) {
  const Case& c = GetParam();
  QORMathVector s = vp->GetSightDirection().GetValue(), u = vp->GetUpDirection().GetValue();
  QORMathVector r = vp->GetRightDirection().GetValue();
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    double depth = c.focus * (0.2 + 0.09 * i), side = c.focus * std::sin(1.7 * i) * 0.3,
           height = c.focus * std::cos(0.9 * i) * 0.25;
    QORMathPoint p = vp->GetOrigin() + depth * s + side * r + height * u;
    double x = 0, y = 0;
    ASSERT_EQ(ToPixel(p, x, y), S_OK);
    QORMathPoint first, second;
    ASSERT_EQ(ToModel(x, y, first, second), S_OK);
    // p lies on the line of sight through its own pixel.
    QORMathLine line(first, second);
    EXPECT_NEAR(line.DistanceTo(p), 0.0, 1e-9 * c.focus * (1.0 + i));
  }
}

TEST_P(QOR3DViewpointProjection, ScreenAxesFollowRightAndUp) {
  const Case& c = GetParam();
  QORMathPoint t = vp->GetTargetPosition();
  QORMathVector r = vp->GetRightDirection().GetValue(), u = vp->GetUpDirection().GetValue();
  double xr = 0, yr = 0, xu = 0, yu = 0;
  const double d = c.focus * 0.01;
  ASSERT_EQ(ToPixel(t + d * r, xr, yr), S_OK);
  ASSERT_EQ(ToPixel(t + d * u, xu, yu), S_OK);
  // Right goes right, up goes up the screen (pixel y grows downwards).
  EXPECT_GT(xr, c.width / 2.0);
  EXPECT_NEAR(yr, c.height / 2.0, 1e-9 * c.height);
  EXPECT_NEAR(xu, c.width / 2.0, 1e-9 * c.width);
  EXPECT_LT(yu, c.height / 2.0);
  // The same model length covers ratioWH times more units vertically than horizontally.
  EXPECT_NEAR((c.height / 2.0 - yu) / (xr - c.width / 2.0), c.ratio, 1e-9 * c.ratio);
}

TEST_P(QOR3DViewpointProjection, TheFieldAngleSpansTheSmallerDimension) {
  const Case& c = GetParam();
  // Line of sight through the middle of an edge of the smaller dimension.
  const double px = WidthIsSmaller() ? c.width : c.width / 2.0, py = WidthIsSmaller() ? c.height / 2.0 : 0.0;
  QORMathPoint first, second;
  ASSERT_EQ(ToModel(px, py, first, second), S_OK);
  QORMathVector lateral = second - vp->GetTargetPosition();
  // At the target's depth the view shows focus x tan(half angle) / zoom on each side.
  EXPECT_NEAR(lateral.Norm(), c.focus * HalfTangent(), 1e-9 * c.focus);
}

TEST_P(QOR3DViewpointProjection, ZoomMagnifiesAboutTheCentre) {
  const Case& c = GetParam();
  QORMathPoint p = vp->GetTargetPosition() + c.focus * 0.05 * vp->GetRightDirection().GetValue() +
                   c.focus * 0.02 * vp->GetUpDirection().GetValue();
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ASSERT_EQ(ToPixel(p, x1, y1), S_OK);
  ASSERT_EQ(vp->SetZoom(c.zoom * 2.0), S_OK);
  ASSERT_EQ(ToPixel(p, x2, y2), S_OK);
  EXPECT_NEAR(x2 - c.width / 2.0, 2.0 * (x1 - c.width / 2.0), 1e-9 * c.width);
  EXPECT_NEAR(y2 - c.height / 2.0, 2.0 * (y1 - c.height / 2.0), 1e-9 * c.height);
}

TEST_P(QOR3DViewpointProjection, FramingABoxCentresItAndKeepsItInView) {
  const Case& c = GetParam();
  const QORMathPoint low(3, -20, 7), high(45, 12, 30);
  const QORMathDirectionf sight = vp->GetSightDirection(), up = vp->GetUpDirection();
  // Two opposite corners in either order give the same box.
  ASSERT_EQ(vp->FrameBoundingBox(high, low), S_OK);
  QORMathPoint centre(24, -4, 18.5);
  EXPECT_TRUE(QORMathNear(vp->GetTargetPosition(), centre, 1e-5));
  EXPECT_TRUE(QORMathNear(vp->GetSightDirection(), sight, 0.0));
  EXPECT_TRUE(QORMathNear(vp->GetUpDirection(), up, 0.0));
  for (int corner = 0; corner < 8; ++corner) {
    SCOPED_TRACE(corner);
    QORMathPoint p(corner & 1 ? high.GetX() : low.GetX(), corner & 2 ? high.GetY() : low.GetY(),
                   corner & 4 ? high.GetZ() : low.GetZ());
    double x = -1, y = -1;
    ASSERT_EQ(ToPixel(p, x, y), S_OK);
    EXPECT_GE(x, -1e-6 * c.width);
    EXPECT_LE(x, c.width * (1 + 1e-6));
    EXPECT_GE(y, -1e-6 * c.height);
    EXPECT_LE(y, c.height * (1 + 1e-6));
  }
  // Tight: the line of sight through the middle of an edge of the smaller dimension touches the
  // sphere around the box.
  const double radius = 0.5 * (high - low).Norm();
  const double px = WidthIsSmaller() ? c.width : c.width / 2.0, py = WidthIsSmaller() ? c.height / 2.0 : 0.0;
  QORMathPoint first, second;
  ASSERT_EQ(ToModel(px, py, first, second), S_OK);
  EXPECT_NEAR(QORMathLine(first, second).DistanceTo(centre), radius, 1e-5 * radius);
}

namespace {
const double h = std::sqrt(0.5);
const Case kCases[] = {
    // projection, zoom, width, height, mm, ratio, sight, up, eye, focus
    {QOR3DViewpoint::Parallel, 1.0, 1000, 800, 96.0f / 25.4f, 1.0f, {1, 0, 0}, {0, 0, 1}, {-100, 0, 0}, 100},
    {QOR3DViewpoint::Perspective, 1.0, 1000, 800, 96.0f / 25.4f, 1.0f, {1, 0, 0}, {0, 0, 1}, {-100, 0, 0}, 100},
    {QOR3DViewpoint::Parallel, 2.5, 640, 480, 4.0f, 1.0f, {0, 0, -1}, {0, 1, 0}, {1, 2, 500}, 350},
    {QOR3DViewpoint::Perspective, 2.5, 640, 480, 4.0f, 1.0f, {0, 0, -1}, {0, 1, 0}, {1, 2, 500}, 350},
    {QOR3DViewpoint::Parallel, 0.3, 300, 900, 3.0f, 1.0f, {h, h, 0}, {0, 0, 1}, {-50, -50, 10}, 80},
    {QOR3DViewpoint::Perspective, 0.3, 300, 900, 3.0f, 1.0f, {h, h, 0}, {0, 0, 1}, {-50, -50, 10}, 80},
    // Units twice as wide as tall: the physically smaller dimension is the height here.
    {QOR3DViewpoint::Parallel, 1.0, 800, 1000, 5.0f, 2.0f, {0.3, -0.4, 0.866}, {0, 0, 1}, {7, 7, -7}, 60},
    {QOR3DViewpoint::Perspective, 1.0, 800, 1000, 5.0f, 2.0f, {0.3, -0.4, 0.866}, {0, 0, 1}, {7, 7, -7}, 60},
    {QOR3DViewpoint::Parallel, 4.0, 1920, 1080, 3.5f, 0.5f, {-1, 0, 0}, {0, 1, 0.3}, {1000, 0, 0}, 1500},
    {QOR3DViewpoint::Perspective, 4.0, 1920, 1080, 3.5f, 0.5f, {-1, 0, 0}, {0, 1, 0.3}, {1000, 0, 0}, 1500},
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Windows, QOR3DViewpointProjection, ::testing::ValuesIn(kCases), Name);

TEST(QOR3DViewpointPixels, UnusableMetricsFailAndLeaveTheOutputs) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Row {
    const char* what;
    float width, height, mm, ratio;
  };
  const Row rows[] = {
      {"no width", 0, 600, 3.78f, 1}, {"no height", 800, 0, 3.78f, 1}, {"negative width", -800, 600, 3.78f, 1},
      {"no millimetres", 800, 600, 0, 1}, {"no ratio", 800, 600, 3.78f, 0}, {"negative ratio", 800, 600, 3.78f, -1},
      {"NaN size", nan, 600, 3.78f, 1}, {"NaN ratio", 800, 600, 3.78f, nan},
  };
  QORSmartPtr<QOR3DViewpoint> vp = QORSmartPtr<QOR3DViewpoint>::Adopt(new QOR3DViewpoint());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QORMathPoint a(1, 2, 3), b(4, 5, 6);
    EXPECT_EQ(vp->ComputeModelFromPixel(10.0, 10.0, a, b, row.width, row.height, row.mm, row.ratio), E_FAIL);
    EXPECT_TRUE(QORMathNear(a, QORMathPoint(1, 2, 3), 0.0));
    EXPECT_TRUE(QORMathNear(b, QORMathPoint(4, 5, 6), 0.0));
    double x = -7, y = -8;
    EXPECT_EQ(vp->ComputePixelFromModel(QORMathO, x, y, row.width, row.height, row.mm, row.ratio), E_FAIL);
    EXPECT_EQ(x, -7);
    EXPECT_EQ(y, -8);
  }
  // A pixel that is not a number is no pixel either.
  QORMathPoint a(1, 2, 3), b(4, 5, 6);
  EXPECT_EQ(vp->ComputeModelFromPixel(std::nan(""), 10.0, a, b, 800, 600, 3.78f, 1), E_FAIL);
  EXPECT_TRUE(QORMathNear(a, QORMathPoint(1, 2, 3), 0.0));
}

TEST(QOR3DViewpointPixels, InPerspectiveNothingAtOrBehindTheEyeHasAPixel) {
  QORSmartPtr<QOR3DViewpoint> vp = QORSmartPtr<QOR3DViewpoint>::Adopt(new QOR3DViewpoint());
  QORMathPoint behind = vp->GetOrigin() - QORMathVector(10, 0, 0) + QORMathVector(0, 3, 1);
  for (int projection : {QOR3DViewpoint::Parallel, QOR3DViewpoint::Perspective}) {
    SCOPED_TRACE(projection);
    ASSERT_EQ(vp->SetProjectionType(projection), S_OK);
    double x = -1, y = -1;
    HRESULT atEye = vp->ComputePixelFromModel(vp->GetOrigin(), x, y, 800, 600, 3.78f, 1);
    HRESULT back = vp->ComputePixelFromModel(behind, x, y, 800, 600, 3.78f, 1);
    if (projection == QOR3DViewpoint::Perspective) {
      EXPECT_EQ(atEye, E_FAIL);
      EXPECT_EQ(back, E_FAIL);
      EXPECT_EQ(x, -1);
    } else {
      // Parallel projection sees along the sight whatever the depth.
      EXPECT_EQ(atEye, S_OK);
      EXPECT_EQ(back, S_OK);
      EXPECT_LT(x, 400.0);  // (0, 3, 1) is to the left (right is -y) and up
      EXPECT_LT(y, 300.0);
    }
  }
}

TEST(QOR3DViewpointPixels, ScreenDensityDoesNotChangeWhatIsSeen) {
  QORSmartPtr<QOR3DViewpoint> vp = QORSmartPtr<QOR3DViewpoint>::Adopt(new QOR3DViewpoint());
  ASSERT_EQ(vp->SetProjectionType(QOR3DViewpoint::Perspective), S_OK);
  QORMathPoint p(20, -13, 9);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ASSERT_EQ(vp->ComputePixelFromModel(p, x1, y1, 1000, 700, 3.78f, 1.0f), S_OK);
  ASSERT_EQ(vp->ComputePixelFromModel(p, x2, y2, 1000, 700, 10.0f, 1.0f), S_OK);
  EXPECT_NEAR(x1, x2, 1e-9);
  EXPECT_NEAR(y1, y2, 1e-9);
  QORMathPoint2Df pixel;
  ASSERT_EQ(vp->ComputePixelFromModel(p, pixel, 1000, 700, 3.78f, 1.0f), S_OK);
  EXPECT_NEAR(pixel.GetX(), x1, 1e-3);
  EXPECT_NEAR(pixel.GetY(), y1, 1e-3);
}

TEST(QOR3DViewpointPixels, AViewpointMovedToThePixelLineShowsTheOriginInTheMirroredCorner) {
  // How an overlay viewpoint puts the model origin at a corner: its eye, at the origin, moves
  // to the middle of the line of sight through the pixel mirrored about the centre; the origin
  // then shows x units from the right edge and y units from the upper edge.
  const float W = 1200, H = 900, mm = 96.0f / 25.4f;
  const double x = 22.5 * mm, y = 22.5 * mm;
  QORSmartPtr<QOR3DViewpoint> vp = QORSmartPtr<QOR3DViewpoint>::Adopt(new QOR3DViewpoint());
  ASSERT_EQ(vp->SetProjectionType(QOR3DViewpoint::Parallel), S_OK);
  ASSERT_EQ(vp->Set(QORMathO, QORMathVector(0.3, 0.8, -0.52), QORMathVector(0, 0, 1)), S_OK);
  QORMathPoint p1, p2;
  ASSERT_EQ(vp->ComputeModelFromPixel(x, H - y, p1, p2, W, H, mm, 1.0f), S_OK);
  vp->SetEyePosition(p1 + 0.5 * (p2 - p1));
  double ox = 0, oy = 0;
  ASSERT_EQ(vp->ComputePixelFromModel(QORMathO, ox, oy, W, H, mm, 1.0f), S_OK);
  EXPECT_NEAR(W - ox, x, 1e-6);
  EXPECT_NEAR(oy, y, 1e-6);
}

TEST(QOR3DViewpointPixels, EachSightLineFollowsItsOwnViewpointsCurrentFieldAngle) {
  // Viewpoints of different field angles asked in turn, one of them widened between two asks:
  // the line of sight through the middle of the right edge of a square window always lies
  // focus x tan(half the angle) from the target.
  Viewpoint narrow = Viewpoint::Adopt(new QOR3DViewpoint()), wide = Viewpoint::Adopt(new QOR3DViewpoint());
  ASSERT_EQ(narrow->SetFieldAngle(0.3), S_OK);
  ASSERT_EQ(wide->SetFieldAngle(1.2), S_OK);
  struct Ask {
    QOR3DViewpoint* vp;
    double newAngle;  // set before the ask when positive
  };
  const Ask asks[] = {{narrow.Get(), 0}, {wide.Get(), 0}, {narrow.Get(), 0}, {narrow.Get(), 0.9}, {wide.Get(), 0},
                      {narrow.Get(), 0}};
  for (const Ask& ask : asks) {
    if (ask.newAngle > 0) {
      ASSERT_EQ(ask.vp->SetFieldAngle(ask.newAngle), S_OK);
    }
    SCOPED_TRACE(ask.vp->GetFieldAngle());
    QORMathPoint first, second;
    ASSERT_EQ(ask.vp->ComputeModelFromPixel(400.0, 200.0, first, second, 400, 400, 4.0f, 1.0f), S_OK);
    const double focus = ask.vp->GetFocusDistance();
    EXPECT_NEAR((second - ask.vp->GetTargetPosition()).Norm(), focus * std::tan(ask.vp->GetFieldAngle() / 2.0),
                1e-12 * focus);
  }
}
