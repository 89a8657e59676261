// The pick's test of the shapes near the pixel: to the last bit the answer of testing every drawn piece, whatever the kind, unit, placement and view, and never an answer kept from a shape as it was.
#include "QOR3DBagRep.h"
#include "QOR3DCustomRep.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORCheck.h"
#include "QORPickPath.h"
#include "QORPicker.h"
#include "QORTransaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Checks the viewer's pick against a slow reference that tests every drawn piece. Both the
// reference and the pixel chooser are visitors handed to a QORPicker walk over the viewpoint, so
// they see the shapes as placed for drawing. The fixture holds a viewer, a bag that carries the
// placement and one rep that carries the shape; a test sets view, placement and shape first, and
// only then asks for pixels and picks. Depths and points are compared exactly, so the reference's
// arithmetic is part of what is tested. One test sweeps kinds, placements and views; the other
// changes a shape or the zoom between two picks at one pixel.
constexpr double kPi = 3.14159265358979323846;

// What a pick answers, or what it should.
struct Answer {
  bool found = false;
  double depth = 0.0;
  QORMathPoint point;
  QORShape::Kind kind = QORShape::None;
};

// Every drawn piece of every shape tested against one pixel, in the order they are drawn (points,
// segments, triangles), the nearest hit kept and the later one on equal depths.
class EveryPiece : public QOR3DShapeVisitor {
 public:
  EveryPiece(double x, double y, double tolerance) : _x(x), _y(y), _tolerance(tolerance) {}
  // Builds the geometry anew on each visit, so nothing is carried over from an earlier shape. The
  // order of the three loops matters: on equal depths the later piece wins, so swapping them could
  // change the expected kind or point.
  void Visit(const QORPlacedShape& placed) override {
    QORShapeGeometry g;
    placed.Build(g);
    // Places a local point in the model and projects it to the window. A false result means the
    // point has no usable window position, and the callers then skip the whole piece.
    auto project = [&](const QORMathPoint& local, Seen& p) {
      p.model = placed.toModel * local;
      return placed.window.projector.Project(p.model, p.x, p.y, p.depth);
    };
    const QORShape::Kind kind = placed.shape.GetKind();
    Seen a, b, c;
    for (size_t i = 0; i < g.points.size(); ++i) {
      if (!project(g.points[i], a)) continue;
      // The radius goes from the shape's own length to model length by the holder's scale, then to
      // window units at the point's depth. A radius of 3 with scale 2, where one unit spans 0.5 of
      // the model, gives 12, to which the tolerance is added.
      const double radius = g.pointRadii[i] * placed.holderScale / placed.window.ModelPerUnit(a.depth);
      if (std::hypot(_x - a.x, _y - a.y) <= _tolerance + radius) Keep(a.depth, a.model, kind);
    }
    for (size_t i = 0; i + 1 < g.segments.size(); i += 2) {
      if (!project(g.segments[i], a) || !project(g.segments[i + 1], b)) continue;
      const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
      // Parameter of the nearest place on the segment, held to its ends. From (0, 0) to (10, 0),
      // the pixel (13, 2) gives 1.3, held to 1, so the distance is taken to the end point: about
      // 3.6. A segment seen end-on has no length and uses its first point instead of dividing by
      // zero.
      const double t = len2 > 0.0 ? std::clamp(((_x - a.x) * dx + (_y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
      // The t found in the window also interpolates depth and model point. An equal formula
      // written in another order may round differently and break the exact comparison.
      if (std::hypot(_x - (a.x + t * dx), _y - (a.y + t * dy)) <= _tolerance)
        Keep(a.depth + t * (b.depth - a.depth), a.model + t * (b.model - a.model), kind);
    }
    for (size_t i = 0; i + 2 < g.triangles.size(); i += 3) {
      if (!project(g.triangles[i], a) || !project(g.triangles[i + 1], b) || !project(g.triangles[i + 2], c)) continue;
      // Twice the signed area of the projected triangle, the divisor of the weights below. For (0,
      // 0), (4, 0), (0, 4) it is 16, and the pixel (1, 1) gets the weights 0.5, 0.25 and 0.25.
      const double d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
      // A triangle seen edge-on covers no area, and its weights would be divisions by zero.
      if (d == 0.0) continue;
      const double w0 = ((b.y - c.y) * (_x - c.x) + (c.x - b.x) * (_y - c.y)) / d;
      const double w1 = ((c.y - a.y) * (_x - c.x) + (a.x - c.x) * (_y - c.y)) / d;
      const double w2 = 1.0 - w0 - w1;
      // The small slack keeps a pixel on an edge from being lost to rounding. Since the weights
      // are divided by the signed area, either winding can be hit. The pixel tolerance plays no
      // part for triangles.
      if (w0 < -1e-9 || w1 < -1e-9 || w2 < -1e-9) continue;
      const QORMathPoint at(w0 * a.model.GetX() + w1 * b.model.GetX() + w2 * c.model.GetX(),
                            w0 * a.model.GetY() + w1 * b.model.GetY() + w2 * c.model.GetY(),
                            w0 * a.model.GetZ() + w1 * b.model.GetZ() + w2 * c.model.GetZ());
      Keep(w0 * a.depth + w1 * b.depth + w2 * c.depth, at, kind);
    }
  }
  Answer answer;

 private:
  // A projected point: its window position and depth, with the model point kept so that a hit can
  // be interpolated between corners.
  struct Seen {
    double x = 0, y = 0, depth = 0;
    QORMathPoint model;
  };
  // Only a strictly deeper hit is turned away, so an equal depth replaces the answer. With depths
  // 5, 7, 5 in drawing order, the third piece is the one kept.
  void Keep(double depth, const QORMathPoint& point, QORShape::Kind kind) {
    if (answer.found && depth > answer.depth) return;
    answer = {true, depth, point, kind};
  }
  double _x, _y, _tolerance;
};

// The pixels of every drawn point of the shapes and of the middles of their pieces: where a
// quick test that rounds otherwise than the exact one would part from it.
class DrawnPixels : public QOR3DShapeVisitor {
 public:
  void Visit(const QORPlacedShape& placed) override {
    QORShapeGeometry g;
    placed.Build(g);
    // A piece's first point and the middle of its first side, every third piece of a kind, and
    // of the others' their second: a fan's pieces share their points.
    auto add = [&](const std::vector<QORMathPoint>& list, size_t per) {
      for (size_t piece = 0; piece * per < list.size(); ++piece) {
        // Index of the corner to take. Triangle piece 0 takes corner 0, while piece 1 takes corner
        // 4, its second; a piece of one point has just the one.
        const size_t i = piece * per + (piece % 3 == 0 || per == 1 ? 0 : 1);
        // The next corner, wrapping within the piece. For triangles 4 leads to 5 and 5 would lead
        // back to 3; for segments 3 leads back to 2. A lone point leads to itself, so its pixel is
        // simply added twice.
        const size_t next = i % per + 1 < per ? i + 1 : i + 1 - per;
        Add(placed, list[i]);
        Add(placed, list[i] + 0.5 * (list[next] - list[i]));
      }
    };
    add(g.points, 1);
    add(g.segments, 2);
    add(g.triangles, 3);
  }
  // Held as floats because that is what the pick takes; the rounding is done once, here, and both
  // sides of the comparison then get the same pixel.
  std::vector<std::pair<float, float>> pixels;

 private:
  void Add(const QORPlacedShape& placed, const QORMathPoint& local) {
    double x = 0, y = 0, depth = 0;
    // Points that do not project add no pixel, so the list can stay empty when nothing of the
    // shape is in view.
    if (placed.window.projector.Project(placed.toModel * local, x, y, depth))
      pixels.emplace_back(static_cast<float>(x), static_cast<float>(y));
  }
};

class QORPickGeometryTest : public ::testing::Test {
 protected:
  // Builds the chain viewpoint, bag, rep that the walk goes down. Adopt takes over the reference
  // that creation gives, and the former quiet setting is kept for TearDown.
  void SetUp() override {
    _quiet = QORCheckLog::SetQuiet(true);
    viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(400.0f, 300.0f));
    bag = QORSmartPtr<QOR3DBagRep>::Adopt(QOR3DBagRep::CreateRep());
    rep = QORSmartPtr<QOR3DCustomRep>::Adopt(QOR3DCustomRep::CreateRep());
    bag->AddChild(rep.Get());
    vp()->AddRep(bag.Get());
  }
  // Lets go of the scene from the inside out before the transaction ends. The quiet setting is put
  // back last, so it still covers the tear-down itself.
  void TearDown() override {
    rep = nullptr;
    bag = nullptr;
    viewer = nullptr;
    QORTransaction::End();
    QORCheckLog::SetQuiet(_quiet);
  }
  QOR3DViewpoint* vp() const { return viewer->GetMain3DViewpoint(); }
  // Leaves exactly one shape in the rep. The rep stays the same object across changes, so an
  // answer wrongly kept for its former shape could show up in the next pick.
  void Show(const QORShape& shape) {
    rep->RemoveAllShapes();
    rep->AddShape(shape);
  }
  // A null path means nothing was hit and gives the default answer, with found false. The values
  // are copied out before the adopted path is released on return.
  Answer Pick(float x, float y) {
    Answer a;
    QORSmartPtr<QORPickPath> pick = QORSmartPtr<QORPickPath>::Adopt(viewer->Pick(x, y));
    if (pick) a = {true, pick->GetDepth(), pick->GetPickedPoint(), pick->GetShapeKind()};
    return a;
  }
  // The reference answer for the scene as it stands now. It is comparable only while it uses the
  // same pixel tolerance as the viewer's own pick.
  Answer Expected(float x, float y) {
    EveryPiece every(x, y, QORPicker::DefaultPixelTolerance);
    QORPicker walk(*viewer, QORPicker::Drawing, every);
    walk.WalkViewpoint(vp());
    return every.answer;
  }
  // The pick at (x, y) answers what every piece tested answers, bit for bit; its answer.
  Answer ExpectAsEveryPiece(float x, float y) {
    const Answer got = Pick(x, y), expected = Expected(x, y);
    EXPECT_EQ(got.found, expected.found) << "at " << x << ", " << y;
    // Depth and point mean something only when both sides hit; a disagreement on the hit itself
    // has already been reported above. The comparisons are exact, not within a tolerance.
    if (got.found && expected.found) {
      EXPECT_EQ(got.kind, expected.kind) << "at " << x << ", " << y;
      EXPECT_EQ(got.depth, expected.depth) << "at " << x << ", " << y;
      EXPECT_EQ(got.point.GetX(), expected.point.GetX()) << "at " << x << ", " << y;
      EXPECT_EQ(got.point.GetY(), expected.point.GetY()) << "at " << x << ", " << y;
      EXPECT_EQ(got.point.GetZ(), expected.point.GetZ()) << "at " << x << ", " << y;
    }
    return got;
  }
  // Reads the current view, placement and shape, so it has to be called after all three are set.
  std::vector<std::pair<float, float>> PixelsOfDrawnPoints() {
    DrawnPixels drawn;
    QORPicker walk(*viewer, QORPicker::Drawing, drawn);
    walk.WalkViewpoint(vp());
    return drawn.pixels;
  }

  QORSmartPtr<QOR3DViewer> viewer;
  QORSmartPtr<QOR3DBagRep> bag;
  QORSmartPtr<QOR3DCustomRep> rep;
  bool _quiet = false;
};

// Gives a shape a slanted frame away from the origin, with an axis and a reference that are
// neither of unit length nor perpendicular. The fill runs last and may override any of it.
QORShape Make(QORShape::Kind kind, QORShape::Unit unit, const std::function<void(QORShape&)>& fill) {
  QORShape shape(kind, unit);
  shape.SetAxis({0.3, -0.2, 1.0});
  shape.SetReference({1.0, 0.4, 0.0});
  shape.SetOrigin({1.5, -0.5, 2.0});
  fill(shape);
  return shape;
}

TEST_F(QORPickGeometryTest, EveryKindAnswersAsEveryDrawnPieceTestedWhateverThePlacementAndTheView) {
  const QORShape shapes[] = {
      Make(QORShape::Segment, QORShape::Model, [](QORShape& s) { s.SetLength(12); }),
      Make(QORShape::Arrow, QORShape::Model, [](QORShape& s) {
        s.SetLength(12);
        s.SetHeadLength(4);
        s.SetHeadRadius(2.5);
      }),
      Make(QORShape::Arrow, QORShape::ScreenMM, [](QORShape& s) {
        s.SetLength(20);
        s.SetHeadLength(4);
        s.SetHeadRadius(1.5);
      }),
      Make(QORShape::Arrow, QORShape::Model, [](QORShape& s) {  // a head past the shaft's middle
        s.SetLength(6);
        s.SetHeadLength(5);
        s.SetHeadRadius(4);
      }),
      Make(QORShape::Arrow, QORShape::ScreenMM, [](QORShape& s) {  // a head longer than the arrow
        s.SetLength(5);
        s.SetHeadLength(9);
        s.SetHeadRadius(2);
      }),
      Make(QORShape::Cone, QORShape::Model, [](QORShape& s) {
        s.SetLength(8);
        s.SetRadius(4);
      }),
      Make(QORShape::Cone, QORShape::ScreenMM, [](QORShape& s) {  // flat and wide
        s.SetLength(1);
        s.SetRadius(9);
      }),
      Make(QORShape::Disc, QORShape::ScreenMM, [](QORShape& s) { s.SetRadius(6); }),
      Make(QORShape::ArcRibbon, QORShape::Model, [](QORShape& s) {
        s.SetRadius(10);
        s.SetWidth(3);
        s.SetAngle(2.4);
      }),
      Make(QORShape::ArcRibbon, QORShape::ScreenMM, [](QORShape& s) {
        s.SetRadius(14);
        s.SetWidth(1.5);
        s.SetAngle(-kPi / 2);
      }),
      Make(QORShape::ArcRibbon, QORShape::Model, [](QORShape& s) {  // just short of half a turn
        s.SetRadius(8);
        s.SetWidth(4);
        s.SetAngle(-3.1);
      }),
      Make(QORShape::ArcRibbon, QORShape::ScreenMM, [](QORShape& s) {  // wider than its radius
        s.SetRadius(3);
        s.SetWidth(10);
        s.SetAngle(1.2);
      }),
      Make(QORShape::ArcRibbon, QORShape::Model, [](QORShape& s) {  // more than a turn, no width
        s.SetRadius(6);
        s.SetAngle(7.5);
      }),
      Make(QORShape::Square, QORShape::Model, [](QORShape& s) { s.SetLength(7); }),
      Make(QORShape::PlanarFace, QORShape::Model, [](QORShape& s) {
        // Two triangles that share the edge from (0, 0, 0) to (6, 5, 1), so a pixel on it can hit
        // both at nearly the same depth and the order of the pieces counts.
        s.SetTriangles({{0, 0, 0}, {6, 0, 0}, {6, 5, 1}, {0, 0, 0}, {6, 5, 1}, {-1, 6, 0}});
      }),
      Make(QORShape::PlanarFace, QORShape::ScreenMM, [](QORShape& s) {  // far from its origin
        s.SetTriangles({{9, 8, 1}, {13, 8, 0}, {13, 11, 2}, {9, 8, 1}, {13, 11, 2}, {8, 12, 1}});
      }),
      Make(QORShape::PointMarker, QORShape::ScreenMM, [](QORShape& s) { s.SetLength(3); }),
  };
  QORMathTransformation turned;
  // The three vectors are perpendicular with lengths 1, 1.5 and 0.7, so the placement stretches
  // unequally and a round shape does not stay round.
  turned.SetMatrix(QORMath3x3Matrix(QORMathVector(0.8, 0.6, 0.0), QORMathVector(-0.9, 1.2, 0.0),
                                    QORMathVector(0.0, 0.0, 0.7)));
  turned.SetVector(QORMathVector(-4.0, 3.0, 5.0));
  const struct {
    const char* name;
    QORMathTransformation placement;
  } placements[] = {{"in place", QORMathTransformation()}, {"turned, stretched and moved", turned}};
  const struct {
    const char* name;
    int projection;
    double zoom;
    QORMathPoint eye, target;
  } views[] = {{"parallel, from above", QOR3DViewpoint::Parallel, 1.0, {0, 0, 100}, {0, 0, 0}},
               {"perspective, aslant", QOR3DViewpoint::Perspective, 1.0, {40, -30, 60}, {0, 0, 0}},
               {"perspective, zoomed in close", QOR3DViewpoint::Perspective, 2.5, {10, 8, 25}, {0, 0, 0}},
               {"parallel, seen edge-on", QOR3DViewpoint::Parallel, 1.5, {100, 0, 0}, {0, 0, 0}},
               // A parallel view shows what lies behind its eye.
               {"parallel, the eye amid the shapes", QOR3DViewpoint::Parallel, 1.0, {0, 0, 1}, {0, 0, -40}}};
  for (const auto& view : views)
    for (const auto& placement : placements)
      for (const QORShape& shape : shapes) {
        SCOPED_TRACE(::testing::Message() << view.name << ", " << placement.name << ", "
                                          << QORShape::GetKindName(shape.GetKind())
                                          << (shape.GetUnit() == QORShape::ScreenMM ? " in mm" : ""));
        ASSERT_EQ(vp()->SetProjectionType(view.projection), S_OK);
        ASSERT_EQ(vp()->SetZoom(view.zoom), S_OK);
        ASSERT_EQ(vp()->SetTarget(view.target), S_OK);
        vp()->SetEyePosition(view.eye);
        // The target is set again after the eye has moved, so that the view's own target is the
        // last one given.
        ASSERT_EQ(vp()->SetTarget(view.target), S_OK);
        // The placement sits on the bag, so it reaches the shape through its parent and not
        // through the shape's own frame.
        bag->SetMatrix(QOR4x4Matrix(placement.placement));
        Show(shape);
        std::vector<std::pair<float, float>> pixels = PixelsOfDrawnPoints();
        // Guards the reading of the first pixel below, and keeps a view that shows nothing of the
        // shape from passing untested.
        ASSERT_FALSE(pixels.empty());
        // And a grid over the shape's pixels, a little beyond them.
        float x0 = pixels[0].first, x1 = x0, y0 = pixels[0].second, y1 = y0;
        for (const auto& [x, y] : pixels) {
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
        // Eight steps make a grid of 9 by 9 pixels reaching 4 beyond the bounds on each side.
        // Bounds of 100 and 140 give 96, 102 and so on up to 144.
        constexpr int steps = 8;
        for (int i = 0; i <= steps; ++i)
          for (int j = 0; j <= steps; ++j)
            pixels.emplace_back(x0 - 4 + (x1 - x0 + 8) * i / steps, y0 - 4 + (y1 - y0 + 8) * j / steps);
        int hits = 0;
        for (const auto& [x, y] : pixels) {
          hits += ExpectAsEveryPiece(x, y).found ? 1 : 0;
          // Stops the whole test at the first failure, since the remaining pixels would bury it in
          // messages; the trace names the view, placement and shape.
          if (HasFailure()) return;
        }
        // Two sides that agree on missing everywhere would prove nothing, so at least one pixel
        // has to hit.
        EXPECT_GT(hits, 0);
      }
}

TEST_F(QORPickGeometryTest, AShapeChangedBetweenTwoPicksAtOnePixelIsPickedAsItIsNow) {
  // The eye looks straight down from z = 100, which puts the plane z = 0 at depth 100, the depth
  // used for the scale below.
  vp()->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  QOR3DViewWindow window;
  ASSERT_TRUE(window.Begin(*viewer, vp()));
  // Model length of a screen millimetre in the plane z = 0.
  const double mm = window.ModelPerUnit(100.0) * window.mm;
  // The row that changes units needs a millimetre clearly different from a model unit; otherwise
  // both discs would be of nearly one size and no pixel would tell them apart.
  ASSERT_GT(std::fabs(mm - 1.0), 0.1);
  auto disc = [](QORShape::Unit unit, double radius) {
    QORShape s(QORShape::Disc, unit);
    s.SetRadius(radius);
    return s;
  };
  // The ribbon sweeps 0.5 radians and is picked at 0.25, the middle of its sweep. With the angle
  // negated it lies on the other side of its start, away from that pixel.
  QORShape ribbon(QORShape::ArcRibbon, QORShape::Model);
  ribbon.SetRadius(10);
  ribbon.SetWidth(2);
  ribbon.SetAngle(0.5);
  // The head runs from 7 to 10 along x. At 8.5, halfway, it is half its full radius: 0.5 before
  // the change and 2 after, so a pixel 1.5 off the axis is first missed and then hit.
  QORShape arrow(QORShape::Arrow, QORShape::Model);
  arrow.SetAxis({1, 0, 0});
  arrow.SetLength(10);
  arrow.SetHeadLength(3);
  arrow.SetHeadRadius(1);
  const struct {
    const char* name;
    QORShape shape;
    QORMathPoint at;  // where the pixel shows the plane z = 0 before the change
    std::function<void(QORShape&)> change;  // none: the view zooms out instead
    // For the change of units these depend on mm. With mm 0.5 the pixel is at 2.25, inside radius
    // 3 but outside 1.5; with mm 2 it is at 4.5, outside 3 but inside 6.
    bool foundBefore, foundAfter;
  } rows[] = {
      {"a disc made smaller", disc(QORShape::Model, 5), {3, 0, 0}, [](QORShape& s) { s.SetRadius(1); }, true, false},
      {"a disc moved away", disc(QORShape::Model, 5), {2, 0, 0}, [](QORShape& s) { s.SetOrigin({30, 0, 0}); }, true,
       false},
      {"a ribbon turned the other way", ribbon, {10 * std::cos(0.25), 10 * std::sin(0.25), 0},
       [](QORShape& s) { s.SetAngle(-0.5); }, true, false},
      {"an arrow's head made wider", arrow, {8.5, 1.5, 0}, [](QORShape& s) { s.SetHeadRadius(4); }, false, true},
      // Halfway between 3 model units and 3 millimetres.
      {"a disc of model units in millimetres now", disc(QORShape::Model, 3), {1.5 * (1 + mm), 0, 0},
       [](QORShape& s) { ASSERT_EQ(s.SetUnit(QORShape::ScreenMM), S_OK); }, mm < 1, mm > 1},
      {"a millimetre disc after a zoom out", disc(QORShape::ScreenMM, 5 / mm), {4, 0, 0}, nullptr, true, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The window is begun once, before the loop, so each row goes back to zoom 1 before its first
    // pick, whatever the row before it left.
    ASSERT_EQ(vp()->SetZoom(1.0), S_OK);
    Show(row.shape);
    double x = 0, y = 0, depth = 0;
    ASSERT_TRUE(window.projector.Project(row.at, x, y, depth));
    const Answer before = ExpectAsEveryPiece(static_cast<float>(x), static_cast<float>(y));
    EXPECT_EQ(before.found, row.foundBefore);
    if (row.change) {
      QORShape changed = row.shape;
      row.change(changed);
      Show(changed);
    } else {
      // The shape is untouched here and only the view changes. A disc in millimetres keeps its
      // size on screen, so the same pixel still hits it but shows another model point.
      ASSERT_EQ(vp()->SetZoom(1.0 / 3.0), S_OK);
    }
    // Uses the very same pixel as the first pick, so an answer remembered by pixel alone would be
    // caught.
    const Answer after = ExpectAsEveryPiece(static_cast<float>(x), static_cast<float>(y));
    EXPECT_EQ(after.found, row.foundAfter);
    if (before.found && after.found) {
      // When both picks hit, the point must have moved by more than one model unit; finding the
      // disc again is not enough, as an old answer would also say found.
      EXPECT_GT((after.point - before.point).Norm(), 1.0);
    }
  }
}

}  // namespace
