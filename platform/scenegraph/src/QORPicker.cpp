// QORPicker: walks a viewer's 3D viewpoints' scenes for a visitor; a pick walks the 2D targets, then tests the 3D shapes against one pixel.
#include "QORPicker.h"

#include "QOR3DBagRep.h"
#include "QOR3DCustomRep.h"
#include "QOR3DPointRep.h"
#include "QOR3DViewpoint.h"
#include "QORGraphicPrimitive.h"
#include "QORI2DPickTarget.h"
#include "QORManipulator.h"
#include "QORPathElement.h"
#include "QORPickPath.h"
#include "QORViewer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
// Curved shapes are tested as this many straight pieces a full turn: at the sizes handles are
// drawn, the chord strays from the arc by well under a pixel.
constexpr int kTurnPieces = 32;
constexpr double kPi = 3.14159265358979323846;

struct Projected {
  double x, y, depth;
  QORMathPoint model;
};

// The distance from (x, y) to the segment a-b, with the parameter of the nearest point.
double SegmentDistance(double x, double y, const Projected& a, const Projected& b, double& t) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  t = len2 > 0.0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

// Barycentric weights of (x, y) in the triangle; false when outside or degenerate on screen.
bool InTriangle(double x, double y, const Projected& a, const Projected& b, const Projected& c, double w[3]) {
  const double d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
  if (d == 0.0) return false;
  w[0] = ((b.y - c.y) * (x - c.x) + (c.x - b.x) * (y - c.y)) / d;
  w[1] = ((c.y - a.y) * (x - c.x) + (a.x - c.x) * (y - c.y)) / d;
  w[2] = 1.0 - w[0] - w[1];
  constexpr double eps = -1e-9;
  return w[0] >= eps && w[1] >= eps && w[2] >= eps;
}

// Two unit vectors spanning the plane normal to axis, the first along reference's part
// orthogonal to the axis (any orthogonal one when reference runs along the axis).
void PlaneFrame(const QORMathVector& axis, const QORMathVector& reference, QORMathVector& u, QORMathVector& v) {
  u = reference - axis * (reference * axis);
  if (FAILED(u.Normalize())) {
    u = std::fabs(axis.GetX()) < 0.9 ? QORMathVector(1, 0, 0) : QORMathVector(0, 1, 0);
    u = u - axis * (u * axis);
    u.Normalize();
  }
  v = axis ^ u;
}

// The cosine and sine at the start of each piece of a full turn, the last piece's end (a full
// turn) included: a fan is built at every mouse move near a handle.
struct TurnPoint {
  double cos, sin;
};
const std::array<TurnPoint, kTurnPieces + 1>& TurnPoints() {
  static const std::array<TurnPoint, kTurnPieces + 1> points = [] {
    std::array<TurnPoint, kTurnPieces + 1> turn{};
    for (int i = 0; i <= kTurnPieces; ++i) {
      const double a = 2 * kPi * i / kTurnPieces;
      turn[static_cast<size_t>(i)] = {std::cos(a), std::sin(a)};
    }
    return turn;
  }();
  return points;
}

// The parts that a shape's pieces are made from, at its size. The drawing and the pick make every
// point of a piece from them by the same functions, so that the pick tests the very points drawn.
struct Fan {
  QORMathPoint centre, apex;  // a disc's apex is its centre
  QORMathVector u, v;
  double radius;
};
QORMathPoint FanPoint(const Fan& fan, const TurnPoint& turn) {
  return fan.centre + fan.radius * (turn.cos * fan.u + turn.sin * fan.v);
}

struct Ribbon {
  QORMathPoint o;
  QORMathVector u, v;
  double r, half, sweep;
  int pieces;
  double Inner() const { return std::max(0.0, r - half); }
  double Outer() const { return r + half; }
  // Where piece i starts (or piece i - 1 ends), from the origin.
  QORMathVector Direction(int i) const {
    const double a = sweep * i / pieces;
    return std::cos(a) * u + std::sin(a) * v;
  }
};

// What a shape is made of, but for a square's, a face's or a marker's few points.
struct ShapeParts {
  bool segment = false, fan = false, ribbon = false;
  // Each set only with its flag.
  QORMathPoint from, to;  // the segment, or an arrow's shaft
  Fan head;               // an arrow's head, a cone, a disc
  Ribbon band;
};

// s scales every length (the screen-millimetre shapes' model length of a millimetre).
void PartsOf(const QORShape& shape, double s, ShapeParts& parts) {
  const QORMathPoint o = shape.GetOrigin();
  const QORMathVector axis = shape.GetAxis();
  QORMathVector u, v;
  const QORShape::Kind kind = shape.GetKind();
  if (kind == QORShape::Arrow || kind == QORShape::Cone || kind == QORShape::Disc || kind == QORShape::ArcRibbon)
    PlaneFrame(axis, shape.GetReference(), u, v);
  switch (kind) {
    case QORShape::Segment:
      parts.segment = true;
      parts.from = o;
      parts.to = o + (shape.GetLength() * s) * axis;
      break;
    case QORShape::Arrow: {
      const double length = shape.GetLength() * s;
      const double head = std::min(shape.GetHeadLength() * s, length);
      const QORMathPoint tip = o + length * axis;
      parts.segment = true;
      parts.from = o;
      parts.to = tip;
      if (shape.GetHeadRadius() > 0.0) {
        parts.fan = true;
        parts.head = {tip - head * axis, tip, u, v, shape.GetHeadRadius() * s};
      }
      break;
    }
    case QORShape::Cone:
      parts.fan = true;
      parts.head = {o, o + (shape.GetLength() * s) * axis, u, v, shape.GetRadius() * s};
      break;
    case QORShape::Disc:
      parts.fan = true;
      parts.head = {o, o, u, v, shape.GetRadius() * s};
      break;
    case QORShape::ArcRibbon: {
      const double sweep = shape.GetAngle();
      parts.ribbon = true;
      parts.band = {o, u, v, shape.GetRadius() * s, shape.GetWidth() * s / 2.0, sweep,
                    std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (2 * kPi) * kTurnPieces)))};
      break;
    }
    default:
      break;
  }
}

// A square's corners, counter-clockwise from the one at minus both directions.
std::array<QORMathPoint, 4> SquareCorners(const QORShape& shape, double s) {
  QORMathVector u, v;
  PlaneFrame(shape.GetAxis(), shape.GetReference(), u, v);
  const QORMathPoint o = shape.GetOrigin();
  const double h = shape.GetLength() * s / 2.0;
  return {o - h * u - h * v, o + h * u - h * v, o + h * u + h * v, o - h * u + h * v};
}

void AddFan(QORShapeGeometry& g, const Fan& fan) {
  const std::array<TurnPoint, kTurnPieces + 1>& turn = TurnPoints();
  for (size_t i = 0; i < kTurnPieces; ++i) {
    const QORMathPoint p0 = FanPoint(fan, turn[i]);
    const QORMathPoint p1 = FanPoint(fan, turn[i + 1]);
    g.triangles.insert(g.triangles.end(), {fan.apex, p0, p1});
    if (!(fan.apex == fan.centre)) g.triangles.insert(g.triangles.end(), {fan.centre, p0, p1});
  }
}

void Build(const QORShape& shape, double s, QORShapeGeometry& g) {
  ShapeParts parts;
  PartsOf(shape, s, parts);
  if (parts.segment) g.segments.insert(g.segments.end(), {parts.from, parts.to});
  if (parts.fan) AddFan(g, parts.head);
  if (parts.ribbon) {
    const Ribbon& band = parts.band;
    for (int i = 0; i < band.pieces; ++i) {
      const QORMathVector d0 = band.Direction(i), d1 = band.Direction(i + 1);
      g.segments.insert(g.segments.end(), {band.o + band.r * d0, band.o + band.r * d1});
      if (band.half > 0.0) {
        const QORMathPoint i0 = band.o + band.Inner() * d0, i1 = band.o + band.Inner() * d1;
        const QORMathPoint e0 = band.o + band.Outer() * d0, e1 = band.o + band.Outer() * d1;
        g.triangles.insert(g.triangles.end(), {i0, e0, e1, i0, e1, i1});
      }
    }
  }
  const QORMathPoint o = shape.GetOrigin();
  switch (shape.GetKind()) {
    case QORShape::Square: {
      const std::array<QORMathPoint, 4> q = SquareCorners(shape, s);
      g.triangles.insert(g.triangles.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
      break;
    }
    case QORShape::PlanarFace:
      for (const QORMathPoint& corner : shape.GetTriangles()) g.triangles.push_back(o + s * QORMathVector(corner));
      break;
    case QORShape::PointMarker:
      g.points.push_back(o);
      g.pointRadii.push_back(shape.GetLength() * s / 2.0);
      break;
    default:
      break;
  }
}

double LinearScale(const QORMathTransformation& t, const QORMathVector& along) { return (t * along).Norm(); }

// How far from its origin the shape reaches, in its own lengths.
double Reach(const QORShape& shape) {
  switch (shape.GetKind()) {
    case QORShape::Segment:
      return shape.GetLength();
    case QORShape::Arrow:
      return std::hypot(shape.GetLength(), shape.GetHeadRadius());
    case QORShape::Cone:
      return std::hypot(shape.GetLength(), shape.GetRadius());
    case QORShape::Disc:
      return shape.GetRadius();
    case QORShape::ArcRibbon:
      return shape.GetRadius() + shape.GetWidth() / 2.0;
    case QORShape::Square:
      return shape.GetLength() * std::sqrt(0.5);
    case QORShape::PointMarker:
      return shape.GetLength() / 2.0;
    case QORShape::PlanarFace: {
      double reach = 0.0;
      for (const QORMathPoint& corner : shape.GetTriangles()) reach = std::max(reach, QORMathVector(corner).Norm());
      return reach;
    }
    default:
      return 0.0;
  }
}

// A sphere that holds every drawn point of a shape, in its own lengths: its centre's offset from
// the origin and its radius. Every piece is straight between drawn points, so it lies in the
// sphere with its ends. A bound centred on the origin would make an arrow from a robot's centre
// reach over all of the robot.
struct Sphere {
  QORMathVector offset;
  double radius = 0.0;
};
Sphere BoundingSphere(const QORShape& shape) {
  switch (shape.GetKind()) {
    case QORShape::Segment:
      return {(shape.GetLength() / 2.0) * shape.GetAxis(), shape.GetLength() / 2.0};
    case QORShape::Arrow: {
      // Both ends of the shaft lie half its length from its middle, the head's rim at its radius
      // about the point the head starts at.
      const double half = shape.GetLength() / 2.0;
      const double head = std::min(shape.GetHeadLength(), shape.GetLength());
      return {half * shape.GetAxis(), std::max(half, std::hypot(half - head, shape.GetHeadRadius()))};
    }
    case QORShape::Cone: {
      const double half = shape.GetLength() / 2.0;
      return {half * shape.GetAxis(), std::hypot(half, shape.GetRadius())};
    }
    case QORShape::Disc:
      return {{}, shape.GetRadius()};
    case QORShape::ArcRibbon: {
      const double half = shape.GetWidth() / 2.0;
      const double outer = shape.GetRadius() + half, inner = std::max(0.0, shape.GetRadius() - half);
      const double sweep = shape.GetAngle(), a = std::fabs(sweep) / 2.0;
      const Sphere whole{{}, outer};
      if (!(a < kPi / 2)) return whole;
      // About the middle of the outer chord, at k along the sweep's bisector: a drawn point of
      // radius rho at an angle phi off the bisector lies sqrt(rho^2 + k^2 - 2 rho k cos phi)
      // away, most at the sweep's ends (|phi| = a) and, rho being between the inner and the
      // outer radius, at one of those. Written as (rho - k)^2 + 2 rho k (1 - cos a), a sum of
      // terms that are not negative, so that a short sweep's radius is not lost in rounding.
      const double c = std::cos(a), k = outer * c;
      const double sinHalf = std::sin(a / 2.0), oneMinusC = 2.0 * sinHalf * sinHalf;
      auto far = [&](double rho) { return (rho - k) * (rho - k) + 2.0 * rho * k * oneMinusC; };
      const double radius = std::sqrt(std::max(far(outer), far(inner)));
      // The sweep of nothing is its end point, picked as before.
      if (!(radius > 0.0) || !(radius < outer)) return whole;
      QORMathVector u, v;
      PlaneFrame(shape.GetAxis(), shape.GetReference(), u, v);
      return {k * (std::cos(sweep / 2.0) * u + std::sin(sweep / 2.0) * v), radius};
    }
    case QORShape::Square:
      return {{}, shape.GetLength() * std::sqrt(0.5)};
    case QORShape::PointMarker:
      return {{}, shape.GetLength() / 2.0};
    case QORShape::PlanarFace: {
      // About the middle of the corners' box, through its corners: the faces of a cube lie far
      // from its centre.
      const std::vector<QORMathPoint>& corners = shape.GetTriangles();
      if (corners.empty()) return {};
      QORMathPoint low = corners[0], high = corners[0];
      for (const QORMathPoint& p : corners) {
        low = QORMathPoint(std::min(low.GetX(), p.GetX()), std::min(low.GetY(), p.GetY()),
                           std::min(low.GetZ(), p.GetZ()));
        high = QORMathPoint(std::max(high.GetX(), p.GetX()), std::max(high.GetY(), p.GetY()),
                            std::max(high.GetZ(), p.GetZ()));
      }
      return {0.5 * (QORMathVector(low) + QORMathVector(high)), 0.5 * (high - low).Norm()};
    }
    default:
      return {};
  }
}

// A point of a piece as the quick look sees it; not seen: the quick look cannot tell, the piece
// is tested on its exact points.
struct Glance {
  double x, y;
  bool seen;
};

// The bounds of a few glanced points; open when one of them was not seen.
struct GlanceBounds {
  double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
  bool open = false;
  // Bounds worked out whole; open when they could not be.
  void Add(bool known, double ax0, double ax1, double ay0, double ay1) {
    if (!known) {
      open = true;
      return;
    }
    x0 = std::min(x0, ax0);
    x1 = std::max(x1, ax1);
    y0 = std::min(y0, ay0);
    y1 = std::max(y1, ay1);
  }
  void Add(const Glance& g) {
    if (!g.seen) {
      open = true;
      return;
    }
    x0 = std::min(x0, g.x);
    x1 = std::max(x1, g.x);
    y0 = std::min(y0, g.y);
    y1 = std::max(y1, g.y);
  }
  // Whether (x, y) lies farther than by from the bounds, when they are known.
  bool Beyond(double x, double y, double by) const {
    return !open && (x < x0 - by || x > x1 + by || y < y0 - by || y > y1 + by);
  }
};

// Whether (x, y) may lie within m of the triangle: false only where it surely lies farther.
bool MayContain(double x, double y, const Glance& a, const Glance& b, const Glance& c, double m) {
  GlanceBounds bounds;
  bounds.Add(a);
  bounds.Add(b);
  bounds.Add(c);
  if (bounds.open) return true;
  if (bounds.Beyond(x, y, m)) return false;
  const double d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
  // A sliver's turn is lost in rounding: its bounds alone tell.
  const double extent = (bounds.x1 - bounds.x0) + (bounds.y1 - bounds.y0);
  if (!(std::fabs(d) > 1e-9 * extent * extent)) return true;
  const double turn = d > 0.0 ? 1.0 : -1.0;
  // Each side's line, its inner side positive, and the side's length bounded by |dx| + |dy|.
  auto outside = [&](const Glance& p, const Glance& q) {
    const double side = turn * ((q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x));
    return side < -m * (std::fabs(q.x - p.x) + std::fabs(q.y - p.y));
  };
  return !outside(a, b) && !outside(b, c) && !outside(c, a);
}

// Whether (x, y) may lie within reach of the segment: false only where it surely lies farther.
bool MayReach(double x, double y, const Glance& a, const Glance& b, double reach) {
  if (!a.seen || !b.seen) return true;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  const double t = len2 > 0.0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
  const double ex = x - (a.x + t * dx), ey = y - (a.y + t * dy);
  return !(ex * ex + ey * ey > reach * reach);
}

// The pick's test of one shape near the pixel. A quick look through one map composed of the
// shape's placement and the window tells the pieces that surely lie away from the pixel, by a
// margin beyond what the two ways of rounding can part; the few others are tested on their exact
// points, projected as every other point of the view is, so that the pick answers to the last
// bit what a test of every piece gives. keep(depth, point) takes each hit, in the order of the
// drawn pieces: points, segments, then triangles.
template <class KeepHit>
class ShapeUnderPixel {
 public:
  // extent: how far from the anchor's pixel the shape can be seen; largest: the placement's
  // largest linear scale.
  // map: the window's projector composed with the shape's placement.
  ShapeUnderPixel(const QORPlacedShape& placed, const QOR3DViewpoint::PixelProjector::Placed& map, double x, double y,
                  double tolerance, double reach, double largest, double extent, KeepHit& keep)
      : _placed(placed), _x(x), _y(y), _tolerance(tolerance), _keep(keep), _map(map) {
    const QOR3DViewWindow& window = placed.window;
    // How far the quick look and the exact projection can part: rounding of the coordinates
    // the points go through, relative to a pixel's model length at the nearest depth (and, in
    // perspective, again through the divide), and the exact test's slack in a triangle.
    const bool perspective = window.viewpoint->GetProjectionType() == QOR3DViewpoint::Perspective;
    const double nearest = perspective ? placed.adepth - reach : placed.adepth;
    const double perUnit = window.ModelPerUnit(nearest);
    const double magnitude = Bound(placed.toModel.GetVector()) + Bound(QORMathVector(window.eye)) +
                             Bound(QORMathVector(placed.anchor)) +
                             3.0 * (largest * Bound(QORMathVector(placed.shape.GetOrigin())) + reach);
    _margin = 1e-6 + 1e-12 * magnitude / perUnit * (perspective ? 1.0 + magnitude / nearest : 1.0) + 1e-8 * extent;
    // A parallel view sees behind the eye too, at the same scale.
    _quick = (!perspective || nearest > 0.0) && perUnit > 0.0 && std::isfinite(_margin);
  }

  void Run() {
    const QORShape& shape = _placed.shape;
    ShapeParts parts;
    PartsOf(shape, _placed.scale, parts);
    if (parts.segment) ExactSegment(parts.from, parts.to);
    if (parts.ribbon) TestRibbon(parts.band);
    if (parts.fan) TestFan(parts.head);
    switch (shape.GetKind()) {
      case QORShape::Square: {
        const std::array<QORMathPoint, 4> q = SquareCorners(shape, _placed.scale);
        const Glance g[4] = {Look(q[0]), Look(q[1]), Look(q[2]), Look(q[3])};
        if (MayContain(_x, _y, g[0], g[1], g[2], _margin)) ExactTriangle(q[0], q[1], q[2]);
        if (MayContain(_x, _y, g[0], g[2], g[3], _margin)) ExactTriangle(q[0], q[2], q[3]);
        break;
      }
      case QORShape::PlanarFace: {
        const QORMathPoint o = shape.GetOrigin();
        const double scale = _placed.scale;
        const Lifted lifted = _map.Lift(o);
        auto look = [&](const QORMathPoint& corner) {
          const Lifted d = _map.LiftDirection(QORMathVector(corner));
          return Seen({lifted.x + scale * d.x, lifted.y + scale * d.y, lifted.depth + scale * d.depth});
        };
        const std::vector<QORMathPoint>& corners = shape.GetTriangles();
        for (size_t i = 0; i + 2 < corners.size(); i += 3) {
          if (!MayContain(_x, _y, look(corners[i]), look(corners[i + 1]), look(corners[i + 2]), _margin)) continue;
          ExactTriangle(o + scale * QORMathVector(corners[i]), o + scale * QORMathVector(corners[i + 1]),
                        o + scale * QORMathVector(corners[i + 2]));
        }
        break;
      }
      case QORShape::PointMarker:
        ExactPoint(shape.GetOrigin(), shape.GetLength() * _placed.scale / 2.0);
        break;
      default:
        break;
    }
  }

 private:
  using Lifted = QOR3DViewpoint::PixelProjector::Placed::Lifted;

  // At least the vector's length, cheaply.
  static double Bound(const QORMathVector& v) { return std::fabs(v.GetX()) + std::fabs(v.GetY()) + std::fabs(v.GetZ()); }

  Glance Look(const QORMathPoint& local) const { return Seen(_map.Lift(local)); }
  Glance Seen(const Lifted& lifted) const {
    Glance g{0.0, 0.0, false};
    g.seen = _quick && _map.ToPixel(lifted, g.x, g.y);
    return g;
  }
  // Bounds of the pixels of the placement's disc about centre, at most radius from it.
  GlanceBounds Disc(const Lifted& centre, const Lifted& u, const Lifted& v, double radius) const {
    GlanceBounds bounds;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    const bool known = _quick && _map.BoundDisc(centre, u, v, radius, x0, x1, y0, y1);
    bounds.Add(known, x0, x1, y0, y1);
    return bounds;
  }
  static Lifted Along(const Lifted& from, double a, const Lifted& u, double b, const Lifted& v) {
    return {from.x + a * u.x + b * v.x, from.y + a * u.y + b * v.y, from.depth + a * u.depth + b * v.depth};
  }

  void TestFan(const Fan& fan) {
    const std::array<TurnPoint, kTurnPieces + 1>& turn = TurnPoints();
    const Lifted centre = _map.Lift(fan.centre), u = _map.LiftDirection(fan.u), v = _map.LiftDirection(fan.v);
    const Glance apex = Look(fan.apex), middle = Seen(centre);
    GlanceBounds bounds = Disc(centre, u, v, fan.radius);
    bounds.Add(apex);
    if (bounds.Beyond(_x, _y, _margin)) return;
    std::array<Glance, kTurnPieces + 1> rim;
    for (size_t i = 0; i <= kTurnPieces; ++i)
      rim[i] = Seen(Along(centre, fan.radius * turn[i].cos, u, fan.radius * turn[i].sin, v));
    const bool twoSided = !(fan.apex == fan.centre);
    Spokes byApex, byCentre;
    byApex.Set(apex, rim, _x, _y);
    if (twoSided) byCentre.Set(middle, rim, _x, _y);
    FanPoints exact(*this, fan);
    for (size_t i = 0; i < kTurnPieces; ++i) {
      if (!byApex.Beyond(i, _margin) && MayContain(_x, _y, apex, rim[i], rim[i + 1], _margin))
        exact.Triangle(true, i);
      if (twoSided && !byCentre.Beyond(i, _margin) && MayContain(_x, _y, middle, rim[i], rim[i + 1], _margin))
        exact.Triangle(false, i);
    }
  }

  // The rays from a fan's hub (its apex or its centre) through its rim's points, as the quick
  // look sees them: the pixel lying beyond either ray of a piece by the margin tells that the
  // piece cannot hold it, at a cross product a rim point.
  class Spokes {
   public:
    void Set(const Glance& hub, const std::array<Glance, kTurnPieces + 1>& rim, double x, double y) {
      for (size_t i = 0; i <= kTurnPieces; ++i) {
        _known[i] = hub.seen && rim[i].seen;
        _dx[i] = rim[i].x - hub.x;
        _dy[i] = rim[i].y - hub.y;
        _side[i] = _dx[i] * (y - hub.y) - _dy[i] * (x - hub.x);
        _length[i] = std::fabs(_dx[i]) + std::fabs(_dy[i]);
      }
    }
    bool Beyond(size_t i, double margin) const {
      if (!_known[i] || !_known[i + 1]) return false;
      const double turn = _dx[i] * _dy[i + 1] - _dy[i] * _dx[i + 1];
      const double reach = _length[i] + _length[i + 1];
      // A sliver's turn is lost in rounding.
      if (!(std::fabs(turn) > 1e-9 * reach * reach)) return false;
      const double sign = turn > 0.0 ? 1.0 : -1.0;
      return sign * _side[i] < -margin * _length[i] || -sign * _side[i + 1] < -margin * _length[i + 1];
    }

   private:
    std::array<bool, kTurnPieces + 1> _known;
    std::array<double, kTurnPieces + 1> _dx, _dy, _side, _length;
  };

  // A fan's exact points, each projected once for the pieces tested on them: a piece shares its
  // rim's points with the next and its hub with all.
  class FanPoints {
   public:
    FanPoints(ShapeUnderPixel& test, const Fan& fan) : _test(test), _fan(fan) {}
    // The piece from the apex (or the centre) to rim points i and i + 1.
    void Triangle(bool byApex, size_t i) {
      const Projected* hub = Hub(byApex ? 0 : 1);
      const Projected* p0 = hub ? Rim(i) : nullptr;
      const Projected* p1 = p0 ? Rim(i + 1) : nullptr;
      if (p1) _test.HitTriangle(*hub, *p0, *p1);
    }

   private:
    const Projected* Hub(int which) {
      if (_hubState[which] == 0)
        _hubState[which] = _test.Project(which == 0 ? _fan.apex : _fan.centre, _hub[which]) ? 1 : -1;
      return _hubState[which] > 0 ? &_hub[which] : nullptr;
    }
    const Projected* Rim(size_t i) {
      for (int k = 0; k < 2; ++k)
        if (_rimIndex[k] == i) return _rimSeen[k] ? &_rim[k] : nullptr;
      // The pieces come in turn: a free slot is taken, else the earlier point's goes.
      const int k = _rimIndex[0] == kNone ? 0 : _rimIndex[1] == kNone ? 1 : _rimIndex[0] < _rimIndex[1] ? 0 : 1;
      _rimIndex[k] = i;
      _rimSeen[k] = _test.Project(FanPoint(_fan, TurnPoints()[i]), _rim[k]);
      return _rimSeen[k] ? &_rim[k] : nullptr;
    }

    static constexpr size_t kNone = static_cast<size_t>(-1);
    ShapeUnderPixel& _test;
    const Fan& _fan;
    Projected _hub[2]{}, _rim[2]{};
    int _hubState[2] = {0, 0};  // 0 not projected yet, 1 seen, -1 not seen
    size_t _rimIndex[2] = {kNone, kNone};
    bool _rimSeen[2] = {false, false};
  };

  void TestRibbon(const Ribbon& band) {
    const Lifted o = _map.Lift(band.o), u = _map.LiftDirection(band.u), v = _map.LiftDirection(band.v);
    // The whole ring's disc first: a ribbon is mostly far from the pixel.
    if (Disc(o, u, v, std::max(band.r, band.Outer())).Beyond(_x, _y, _tolerance + _margin)) return;
    const int n = band.pieces;
    auto at = [&](const Turning& turning, double radius) {
      return Seen(Along(o, radius * turning.c, u, radius * turning.s, v));
    };
    Turning turning(band.sweep / n);
    Glance from = at(turning, band.r);
    for (int i = 0; i < n; ++i) {
      turning.Next();
      const Glance to = at(turning, band.r);
      if (MayReach(_x, _y, from, to, _tolerance + _margin)) ExactRibbonPiece(band, i, true, false, false);
      from = to;
    }
    if (!(band.half > 0.0)) return;
    turning = Turning(band.sweep / n);
    Glance inner = at(turning, band.Inner()), outer = at(turning, band.Outer());
    for (int i = 0; i < n; ++i) {
      turning.Next();
      const Glance nextInner = at(turning, band.Inner()), nextOuter = at(turning, band.Outer());
      const bool first = MayContain(_x, _y, inner, outer, nextOuter, _margin);
      const bool second = MayContain(_x, _y, inner, nextOuter, nextInner, _margin);
      if (first || second) ExactRibbonPiece(band, i, false, first, second);
      inner = nextInner;
      outer = nextOuter;
    }
  }
  // The cosine and sine of a ribbon's pieces' ends for the quick look: turned from piece to piece
  // by one rotation, and taken again from their angle every turn's worth of pieces, so that the
  // rounding of the turns does not pile up.
  struct Turning {
    explicit Turning(double step) : step(step), stepCos(std::cos(step)), stepSin(std::sin(step)) {}
    void Next() {
      if (++i % kTurnPieces == 0) {
        c = std::cos(step * i);
        s = std::sin(step * i);
        return;
      }
      const double next = c * stepCos - s * stepSin;
      s = s * stepCos + c * stepSin;
      c = next;
    }
    double step, stepCos, stepSin;
    double c = 1.0, s = 0.0;
    int i = 0;
  };
  // Piece i of the ribbon on its exact points: its stretch of the centre line, its band's two
  // triangles.
  void ExactRibbonPiece(const Ribbon& band, int i, bool line, bool first, bool second) {
    const QORMathVector d0 = band.Direction(i), d1 = band.Direction(i + 1);
    if (line) ExactSegment(band.o + band.r * d0, band.o + band.r * d1);
    if (!(band.half > 0.0) || (!first && !second)) return;
    const QORMathPoint i0 = band.o + band.Inner() * d0, i1 = band.o + band.Inner() * d1;
    const QORMathPoint e0 = band.o + band.Outer() * d0, e1 = band.o + band.Outer() * d1;
    if (first) ExactTriangle(i0, e0, e1);
    if (second) ExactTriangle(i0, e1, i1);
  }

  bool Project(const QORMathPoint& local, Projected& p) const {
    p.model = _placed.toModel * local;
    return _placed.window.projector.Project(p.model, p.x, p.y, p.depth);
  }
  void ExactPoint(const QORMathPoint& local, double radius) {
    Projected a{};
    if (!Project(local, a)) return;
    const double radiusUnits = radius * _placed.holderScale / _placed.window.ModelPerUnit(a.depth);
    if (std::hypot(_x - a.x, _y - a.y) <= _tolerance + radiusUnits) _keep(a.depth, a.model);
  }
  void ExactSegment(const QORMathPoint& from, const QORMathPoint& to) {
    Projected a{}, b{};
    if (!Project(from, a) || !Project(to, b)) return;
    double t = 0;
    if (SegmentDistance(_x, _y, a, b, t) <= _tolerance)
      _keep(a.depth + t * (b.depth - a.depth), a.model + t * (b.model - a.model));
  }
  void ExactTriangle(const QORMathPoint& la, const QORMathPoint& lb, const QORMathPoint& lc) {
    Projected a{}, b{}, c{};
    if (Project(la, a) && Project(lb, b) && Project(lc, c)) HitTriangle(a, b, c);
  }
  void HitTriangle(const Projected& a, const Projected& b, const Projected& c) {
    double w[3];
    if (!InTriangle(_x, _y, a, b, c, w)) return;
    const QORMathPoint at(w[0] * a.model.GetX() + w[1] * b.model.GetX() + w[2] * c.model.GetX(),
                          w[0] * a.model.GetY() + w[1] * b.model.GetY() + w[2] * c.model.GetY(),
                          w[0] * a.model.GetZ() + w[1] * b.model.GetZ() + w[2] * c.model.GetZ());
    _keep(w[0] * a.depth + w[1] * b.depth + w[2] * c.depth, at);
  }

  const QORPlacedShape& _placed;
  double _x, _y, _tolerance;
  KeepHit& _keep;
  const QOR3DViewpoint::PixelProjector::Placed& _map;
  double _margin = 0.0;
  bool _quick = false;
};
}  // namespace


void QORPlacedShape::Build(QORShapeGeometry& geometry) const { ::Build(shape, scale, geometry); }

void QORPlacedShape::GetScreenSize(double& width, double& height) const {
  // Screen-aligned: its size on screen is its model size seen at the anchor's depth.
  const double unitsPer = scale * holderScale / modelPerUnit;
  width = shape.GetWidth() * unitsPer;
  height = shape.GetHeight() * unitsPer;
}

bool QOR3DViewWindow::Begin(QORViewer& viewer, QOR3DViewpoint* vp) {
  viewpoint = vp;
  viewer.GetGraphicSize(width, height);
  x = y = 0;
  // A viewpoint drawn in a part of the area sees pixels relative to that part.
  int vx = 0, vy = 0, vw = 0, vh = 0;
  vp->GetGLViewport(vx, vy, vw, vh);
  if (vw > 0 && vh > 0) {
    x = vx;
    y = vy;
    width = static_cast<float>(vw);
    height = static_cast<float>(vh);
  }
  mm = viewer.GetMMInSupportUnit();
  ratio = vp->GetRatioWH();
  scaleFactor = vp->GetScaleFactor(width, height, mm, ratio);
  eye = vp->GetEyePosition();
  sight = QORMathVector(vp->GetSightDirection().GetValue());
  return scaleFactor > 0.0 && SUCCEEDED(vp->GetPixelProjector(width, height, mm, ratio, projector));
}

double QOR3DViewWindow::ModelPerUnit(double depth) const {
  const bool perspective = viewpoint->GetProjectionType() == QOR3DViewpoint::Perspective;
  const double d = perspective ? depth : viewpoint->GetFocusDistance();
  return scaleFactor * d / viewpoint->GetZoom();
}

namespace {
QORPickKeptSlot<std::vector<QORSmartPtr<QORBaseUnknown>>>& BestPathSlot() {
  static QORPickKeptSlot<std::vector<QORSmartPtr<QORBaseUnknown>>> slot;
  return slot;
}
QORPickKeptSlot<std::vector<QORSmartPtr<QORBaseUnknown>>>& OutsidePathSlot() {
  static QORPickKeptSlot<std::vector<QORSmartPtr<QORBaseUnknown>>> slot;
  return slot;
}
}  // namespace

QORPicker::QORPicker(QORViewer& viewer, float x, float y, float tolerance, const QORBaseUnknown* excluded,
                     const QORBaseUnknown* leftOut)
    : _viewer(viewer), _purpose(Picking), _visitor(*this), _x(x), _y(y),
      _tolerance(std::isfinite(tolerance) && tolerance >= 0 ? tolerance : 0.0), _excluded(excluded),
      _bestPath(BestPathSlot()), _leftOut(leftOut), _outsidePath(OutsidePathSlot()) {}

QORPicker::QORPicker(QORViewer& viewer, Purpose purpose, QOR3DShapeVisitor& visitor)
    : _viewer(viewer), _purpose(purpose), _visitor(visitor), _bestPath(BestPathSlot()),
      _outsidePath(OutsidePathSlot()) {}

double QORPicker::GetModelPerPixel(const QORMathPoint& model) const {
  double x = 0.0, y = 0.0, depth = 0.0;
  if (!_vp || !_window.projector.Project(model, x, y, depth)) return 0.0;
  return _window.ModelPerUnit(depth);
}

double QORPicker::ReachOnScreen(const QORMathPoint& centre, double depth, double reach) const {
  if (_vp->GetProjectionType() != QOR3DViewpoint::Perspective) return reach / _window.ModelPerUnit(depth);
  // Nearer points are seen larger and farther from the centre of the view: a bound, not the
  // exact outline of the sphere.
  const double nearest = depth - reach;
  if (!(nearest > 0.0)) return std::numeric_limits<double>::infinity();
  const QORMathVector q = centre - _window.eye;
  const double lateral = (q - _window.sight * depth).Norm();
  return (reach / nearest + lateral * reach / (nearest * depth)) / _window.ModelPerUnit(1.0);
}

void QORPicker::KeepIn(Hit& hit, HeldPath& heldPath, double depth, const QORMathPoint& point, const QORShape& shape,
                       const std::vector<QORBaseUnknown*>& path, QORManipulator* manipulator) {
  hit.found = true;
  hit.depth = depth;
  hit.point = point;
  hit.kind = shape.GetKind();
  hit.dimension = shape.GetKind() == QORShape::PlanarFace ? shape.GetDimension() : 2;
  // Hits one after another mostly lie in one tree: the objects the new path shares with the
  // one kept at the same places stay held as they are, and only the others change hands.
  const size_t shared = std::min(heldPath.size(), path.size());
  for (size_t i = 0; i < shared; ++i)
    if (heldPath[i].Get() != path[i]) heldPath[i] = path[i];
  if (path.size() < heldPath.size())
    heldPath.resize(path.size());
  else
    heldPath.insert(heldPath.end(), path.begin() + static_cast<std::ptrdiff_t>(shared), path.end());
  hit.manipulator = manipulator;
}

void QORPicker::Keep(double depth, const QORMathPoint& point, const QORShape& shape,
                     const std::vector<QORBaseUnknown*>& path, QORManipulator* manipulator) {
  const bool best = !_bestClosed && !(_best.found && depth > _best.depth);
  // A walk reaches what lies under the tree left out only through it, and skips nothing else
  // for it: the hits a pick excluding the tree would see are those without it on their path,
  // offered in the same order.
  const bool outside = _leftOut && !(_outside.found && depth > _outside.depth) &&
                       std::find(path.begin(), path.end(), _leftOut) == path.end();
  if (best) KeepIn(_best, *_bestPath, depth, point, shape, path, manipulator);
  if (outside) KeepIn(_outside, *_outsidePath, depth, point, shape, path, manipulator);
  if (best || outside) _sameHit = best && outside;
}

void QORPicker::Offer(const QORShape& shape, const QORMathTransformation& toModel,
                      const std::vector<QORBaseUnknown*>& path, QORManipulator* manipulator) {
  if (!_vp || shape.GetKind() == QORShape::None) return;
  const QORMathPoint anchor = toModel * shape.GetOrigin();
  double ax = 0, ay = 0, adepth = 0;
  if (!_window.projector.Project(anchor, ax, ay, adepth)) return;
  // Model length of one unit of the shape's sizes, in the holder's coordinates.
  const double holderScale = LinearScale(toModel, shape.GetAxis());
  if (!(holderScale > 0.0)) return;
  const double modelPerUnit = _window.ModelPerUnit(adepth);
  double s = 1.0;
  if (shape.GetUnit() == QORShape::ScreenMM) s = modelPerUnit * _window.mm / holderScale;
  if (!std::isfinite(s) || s <= 0.0) return;
  _visitor.Visit({shape, toModel, path, manipulator, _window, anchor, ax, ay, adepth, holderScale, modelPerUnit, s});
}

void QORPicker::Visit(const QORPlacedShape& placed) {
  const QORShape& shape = placed.shape;
  const QORMathTransformation& toModel = placed.toModel;
  const std::vector<QORBaseUnknown*>& path = placed.path;
  QORManipulator* manipulator = placed.manipulator;
  const double ax = placed.ax, ay = placed.ay, adepth = placed.adepth;
  if (shape.GetKind() == QORShape::TextLabel || shape.GetKind() == QORShape::EmbeddedWidget) {
    double w = 0, h = 0;
    placed.GetScreenSize(w, h);
    if (w > 0.0 && h > 0.0 && _px >= ax && _px <= ax + w && _py <= ay && _py >= ay - h)
      Keep(adepth, placed.anchor, shape, path, manipulator);
    return;
  }

  // Most shapes lie far from the pixel: a sphere about their origin tells it before any piece is
  // made, then one about their middle for those it lets through. The bounds are padded by a
  // pixel, beyond rounding: the distance is compared squared.
  auto beyond = [&](double x, double y, double bound) {
    const double dx = _px - x, dy = _py - y, by = bound + _tolerance + 1.0;
    return dx * dx + dy * dy > by * by;
  };
  const Placement& placement = PlacementOf(toModel);
  const double largest = placement.largest;
  // A face's reach takes as long to work out as its middle's sphere, and is looser.
  const bool face = shape.GetKind() == QORShape::PlanarFace;
  double reach = 0.0, onScreen = 0.0;
  if (!face) {
    reach = Reach(shape) * placed.scale * largest;
    // A shape of no size draws nothing, so nothing is there to grab; a marker is its point.
    if (reach <= 0.0 && shape.GetKind() != QORShape::PointMarker) return;
    onScreen = ReachOnScreen(placed.anchor, adepth, reach);
    if (beyond(ax, ay, onScreen)) return;
  }
  const Sphere sphere = BoundingSphere(shape);
  if (face || !(sphere.offset == QORMathVector())) {
    const double radius = sphere.radius * placed.scale * largest;
    if (face && !(radius > 0.0)) return;
    QORMathPoint centre = placed.anchor;
    double cx = ax, cy = ay, cdepth = adepth;
    // Where its middle cannot be seen, neither can the sphere: no quick answer.
    const bool seen = sphere.offset == QORMathVector() ||
                      _window.projector.Project(centre = toModel * (shape.GetOrigin() + placed.scale * sphere.offset),
                                                cx, cy, cdepth);
    if (seen && beyond(cx, cy, ReachOnScreen(centre, cdepth, radius))) return;
  }
  if (face) {
    reach = Reach(shape) * placed.scale * largest;
    onScreen = ReachOnScreen(placed.anchor, adepth, reach);
  }

  // The pieces are tested where the shape comes near the pixel, their rounding bounded over all
  // the shape reaches from its origin.
  auto keep = [&](double depth, const QORMathPoint& point) { Keep(depth, point, shape, path, manipulator); };
  ShapeUnderPixel<decltype(keep)> test(placed, ComposedMap(), _px, _py, _tolerance, reach, largest, onScreen, keep);
  test.Run();
}

const QORPicker::Placement& QORPicker::PlacementOf(const QORMathTransformation& toModel) {
  // The shapes of one primitive, of one representation, of one widget come in a row. The same
  // bits give the same map; a placement equal in value but not in bits (a zero's sign) is only
  // worked out again.
  static_assert(sizeof(QORMathTransformation) == 12 * sizeof(double));
  if (_placement.known && std::memcmp(&_placement.toModel, &toModel, sizeof(QORMathTransformation)) == 0)
    return _placement;
  _placement.toModel = toModel;
  _placement.known = true;
  _placement.composed = false;
  _placement.largest = std::max({LinearScale(toModel, {1, 0, 0}), LinearScale(toModel, {0, 1, 0}),
                                 LinearScale(toModel, {0, 0, 1})});
  return _placement;
}

const QOR3DViewpoint::PixelProjector::Placed& QORPicker::ComposedMap() {
  if (!_placement.composed) {
    _window.projector.Compose(_placement.toModel, _placement.map);
    _placement.composed = true;
  }
  return _placement.map;
}

namespace {
// The colour a primitive's shape is drawn with: its attribute set's when that gives one, else
// its representation's when that was given one, else its own.
void ColourPrimitiveShape(QORShape& shape, const QORGraphicAttributeSet& attributes, const QORRep& rep) {
  if (attributes.GetColorMode() == 0xFF) {
    shape.SetColor(attributes.GetColorWord());
  } else if (rep.HasColor()) {
    unsigned int r = 0, g = 0, b = 0, a = 0;
    rep.GetColorRGBA(r, g, b, a);
    shape.SetColorRGBA(r, g, b, a);
  }
}
}  // namespace

void QORPicker::WalkRep(QORRep* rep, const QORMathTransformation& toModel, std::vector<QORBaseUnknown*>& path,
                        QORManipulator* manipulator) {
  if (!rep || rep->IsDestroyed() || rep->IsFiltered() || IsExcluded(rep)) return;
  auto* rep3D = QORSysDynamicCast<QOR3DRep>(rep);
  const bool pickOnly = (rep->GetViewMode() & 256) != 0;
  const bool drawing = _purpose == Drawing;
  if (drawing && pickOnly) return;
  if (!drawing && (!rep->IsPickable() || (rep3D && rep3D->GetRepPickMode(QOR3DRep::ShownOnlyPickMode)))) return;
  const bool hidden = !rep->IsShown() && !pickOnly;
  if (hidden && rep->GetShowModeForChildren()) return;
  if (QORManipulator* own = rep->GetManipulator()) manipulator = own;
  path.push_back(rep);
  if (!hidden) {
    if (rep3D)
      for (int i = 0; i < rep3D->GetShapeCount(); ++i) Offer(rep3D->GetShape(i), toModel, path, manipulator);
    if (auto* custom = QORSysDynamicCast<QOR3DCustomRep>(rep)) {
      // The primitives' shapes are made again at every mouse move: into a list kept from pick to
      // pick, which a growing list would otherwise copy over and over.
      static QORPickKeptSlot<std::vector<QORShape>> slot;
      QORPickKeptBuffer<std::vector<QORShape>> shapes(slot);
      for (int i = 0; i < custom->GetGPSize(); ++i) {
        QORGraphicPrimitive* gp = custom->GetGP(i);
        if (!gp) continue;
        const size_t first = shapes->size();
        gp->AppendShapes(*shapes);
        if (drawing)
          for (size_t k = first; k < shapes->size(); ++k)
            ColourPrimitiveShape((*shapes)[k], custom->GetGPAttributes(i), *rep);
      }
      for (const QORShape& shape : *shapes) Offer(shape, toModel, path, manipulator);
    }
    if (auto* point = QORSysDynamicCast<QOR3DPointRep>(rep)) {
      QORShape marker(QORShape::PointMarker, QORShape::ScreenMM);
      marker.SetOrigin(QORMathPoint(point->GetPoint().GetValue()));
      if (drawing) ColourPrimitiveShape(marker, QORGraphicAttributeSet(), *rep);
      Offer(marker, toModel, path, manipulator);
    }
  }
  if (auto* bag = QORSysDynamicCast<QOR3DBagRep>(rep)) {
    const QORMathTransformation inner = toModel * QORMathTransformation(bag->GetMatrix());
    // A callback-free walk, but the children are held all the same: a pick source may run code.
    // Each bag pushes its own on one stack kept from pick to pick, above its caller's, reads
    // them by index (a deeper bag may grow the stack) and lets them go before it returns.
    thread_local std::vector<QORSmartPtr<QORRep>> held;
    const size_t base = held.size();
    held.insert(held.end(), bag->GetChildren().begin(), bag->GetChildren().end());
    const size_t end = held.size();
    for (size_t i = base; i < end; ++i) WalkRep(held[i].Get(), inner, path, manipulator);
    held.resize(base);
  }
  path.pop_back();
}

bool QORPicker::WalkViewpoint(QOR3DViewpoint* viewpoint) {
  if (!viewpoint) return false;
  QORSmartPtr<QOR3DViewpoint> held(viewpoint);
  if (!_window.Begin(_viewer, viewpoint)) return false;
  _vp = viewpoint;
  // A placement's map is the window's.
  _placement.known = false;
  static QORPickKeptSlot<std::vector<QORBaseUnknown*>> slot;
  QORPickKeptBuffer<std::vector<QORBaseUnknown*>> path(slot);
  static QORPickKeptSlot<std::vector<QORSmartPtr<QORRep>>> repsSlot;
  QORPickKeptBuffer<std::vector<QORSmartPtr<QORRep>>> reps(repsSlot);
  viewpoint->GetRepList(*reps);
  for (QORSmartPtr<QORRep>& rep : *reps) WalkRep(rep.Get(), QORMathTransformation(), *path, nullptr);
  viewpoint->OfferToPickSources(*this);
  _vp = nullptr;
  return true;
}

QORPickPath* QORPicker::Run() {
  QORPickPath* leftOutPick = nullptr;
  QORPickPath* pick = Run(leftOutPick);
  if (leftOutPick) leftOutPick->Release();
  return pick;
}

QORPickPath* QORPicker::Answer(const Hit& hit, const HeldPath& path) {
  QORSmartPtr<QORPickPath> pick = QORSmartPtr<QORPickPath>::Adopt(_viewer._pickKeeper.Take());
  QORPathElement* element = pick->GetPathElement();
  element->Reserve(static_cast<int>(path.size()));
  pick->ReserveReps(static_cast<int>(path.size()));
  static const QORMetaObject* const repKind = QORRep::MetaObject();
  for (const QORSmartPtr<QORBaseUnknown>& object : path) {
    element->AddChildElement(object.Get());
    if (object->GetMetaObject()->IsAKindOf(repKind)) pick->AddRep(static_cast<QORRep*>(object.Get()));
  }
  // Kept from a QORManipulator.
  pick->SetManipulator(static_cast<QORManipulator*>(hit.manipulator.Get()));
  pick->SetHit(hit.point, hit.depth, false, hit.kind, hit.dimension);
  return pick.Detach();
}

QORPickPath* QORPicker::Run(QORPickPath*& leftOutPick) {
  leftOutPick = nullptr;
  if (_purpose != Picking || !std::isfinite(_x) || !std::isfinite(_y)) return nullptr;
  // 2D first: the most recently registered target lies over the others, whatever is left out.
  QORSmartPtr<QORBaseUnknown> owner2D;
  if (const QORI2DPickTarget* target = _viewer.Find2DPickTarget(static_cast<float>(_x), static_cast<float>(_y), owner2D)) {
    QORSmartPtr<QORPickPath> pick = QORSmartPtr<QORPickPath>::Adopt(_viewer._pickKeeper.Take());
    target->FillPickPathElement(*pick->GetPathElement());
    pick->SetManipulator(target->GetPickManipulator());
    pick->SetHit(QORMathPoint(), 0.0, true, QORShape::None, 2);
    if (_leftOut) leftOutPick = QORSmartPtr<QORPickPath>(pick).Detach();
    return pick.Detach();
  }
  float width = 0.0f, height = 0.0f;
  _viewer.GetGraphicSize(width, height);
  // Held all along: a pick source may run code that detaches a viewpoint.
  static QORPickKeptSlot<std::vector<QORSmartPtr<QOR3DViewpoint>>> slot;
  QORPickKeptBuffer<std::vector<QORSmartPtr<QOR3DViewpoint>>> order(slot);
  _viewer.Get3DViewpointsInPickOrder(*order);
  for (const QORSmartPtr<QOR3DViewpoint>& held : *order) {
    QOR3DViewpoint* vp = held.Get();
    // A viewpoint drawn in a part of the area is asked only for the pixels in that part.
    int vx = 0, vy = 0, vw = 0, vh = 0;
    vp->GetGLViewport(vx, vy, vw, vh);
    _px = _x;
    _py = _y;
    if (vw > 0 && vh > 0) {
      _px = _x - vx;
      _py = _y - (static_cast<double>(height) - vy - vh);
      if (_px < 0 || _py < 0 || _px > vw || _py > vh) continue;
    }
    if (!WalkViewpoint(vp)) continue;
    // The first viewpoint with a hit gives each answer: the second goes on to the next ones
    // while all it has seen lies in the tree it leaves out.
    _bestClosed = _best.found;
    if (_best.found && (!_leftOut || _outside.found)) break;
  }
  if (!_best.found) return nullptr;
  QORSmartPtr<QORPickPath> pick = QORSmartPtr<QORPickPath>::Adopt(Answer(_best, *_bestPath));
  if (_outside.found) leftOutPick = _sameHit ? QORSmartPtr<QORPickPath>(pick).Detach() : Answer(_outside, *_outsidePath);
  return pick.Detach();
}
