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

// The last few points of a shape's pieces projected, least recently used first out: a fan's
// apex and centre come back in every piece, and each piece's edge in the next.
class ProjectedPoints {
 public:
  ProjectedPoints(const QORMathTransformation& toModel, const QOR3DViewpoint::PixelProjector& projector)
      : _toModel(toModel), _projector(projector) {}
  // local seen in the window; false where it cannot be seen.
  bool Project(const QORMathPoint& local, Projected& p) {
    ++_clock;
    for (Slot& slot : _slots)
      if (slot.used && slot.local == local) {
        slot.lastUse = _clock;
        p = slot.projected;
        return slot.seen;
      }
    Slot* oldest = &_slots[0];
    for (Slot& slot : _slots)
      if (slot.lastUse < oldest->lastUse) oldest = &slot;
    oldest->used = true;
    oldest->lastUse = _clock;
    oldest->local = local;
    oldest->projected.model = _toModel * local;
    oldest->seen = _projector.Project(oldest->projected.model, oldest->projected.x, oldest->projected.y,
                                      oldest->projected.depth);
    p = oldest->projected;
    return oldest->seen;
  }

 private:
  struct Slot {
    bool used = false, seen = false;
    unsigned lastUse = 0;
    QORMathPoint local;
    Projected projected{};
  };
  const QORMathTransformation& _toModel;
  const QOR3DViewpoint::PixelProjector& _projector;
  std::array<Slot, 4> _slots{};
  unsigned _clock = 0;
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

void AddFan(QORShapeGeometry& g, const QORMathPoint& centre, const QORMathPoint& apex, const QORMathVector& u,
            const QORMathVector& v, double radius) {
  const std::array<TurnPoint, kTurnPieces + 1>& turn = TurnPoints();
  for (size_t i = 0; i < kTurnPieces; ++i) {
    const TurnPoint& a0 = turn[i];
    const TurnPoint& a1 = turn[i + 1];
    const QORMathPoint p0 = centre + radius * (a0.cos * u + a0.sin * v);
    const QORMathPoint p1 = centre + radius * (a1.cos * u + a1.sin * v);
    g.triangles.insert(g.triangles.end(), {apex, p0, p1});
    if (!(apex == centre)) g.triangles.insert(g.triangles.end(), {centre, p0, p1});
  }
}

// s scales every length (the screen-millimetre shapes' model length of a millimetre).
void Build(const QORShape& shape, double s, QORShapeGeometry& g) {
  const QORMathPoint o = shape.GetOrigin();
  const QORMathVector axis = shape.GetAxis();
  QORMathVector u, v;
  PlaneFrame(axis, shape.GetReference(), u, v);
  switch (shape.GetKind()) {
    case QORShape::Segment:
      g.segments.insert(g.segments.end(), {o, o + (shape.GetLength() * s) * axis});
      break;
    case QORShape::Arrow: {
      const double length = shape.GetLength() * s;
      const double head = std::min(shape.GetHeadLength() * s, length);
      const QORMathPoint tip = o + length * axis;
      g.segments.insert(g.segments.end(), {o, tip});
      if (shape.GetHeadRadius() > 0.0) AddFan(g, tip - head * axis, tip, u, v, shape.GetHeadRadius() * s);
      break;
    }
    case QORShape::Cone:
      AddFan(g, o, o + (shape.GetLength() * s) * axis, u, v, shape.GetRadius() * s);
      break;
    case QORShape::Disc:
      AddFan(g, o, o, u, v, shape.GetRadius() * s);
      break;
    case QORShape::ArcRibbon: {
      const double r = shape.GetRadius() * s, half = shape.GetWidth() * s / 2.0;
      const double sweep = shape.GetAngle();
      const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (2 * kPi) * kTurnPieces)));
      for (int i = 0; i < pieces; ++i) {
        const double a0 = sweep * i / pieces, a1 = sweep * (i + 1) / pieces;
        const QORMathVector d0 = std::cos(a0) * u + std::sin(a0) * v, d1 = std::cos(a1) * u + std::sin(a1) * v;
        g.segments.insert(g.segments.end(), {o + r * d0, o + r * d1});
        if (half > 0.0) {
          const QORMathPoint i0 = o + std::max(0.0, r - half) * d0, i1 = o + std::max(0.0, r - half) * d1;
          const QORMathPoint e0 = o + (r + half) * d0, e1 = o + (r + half) * d1;
          g.triangles.insert(g.triangles.end(), {i0, e0, e1, i0, e1, i1});
        }
      }
      break;
    }
    case QORShape::Square: {
      const double h = shape.GetLength() * s / 2.0;
      const QORMathPoint a = o - h * u - h * v, b = o + h * u - h * v, c = o + h * u + h * v, d = o - h * u + h * v;
      g.triangles.insert(g.triangles.end(), {a, b, c, a, c, d});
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
  heldPath.assign(path.begin(), path.end());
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

  // Most shapes lie far from the pixel: their bounding sphere tells it before any piece is made.
  const double largest = std::max({LinearScale(toModel, {1, 0, 0}), LinearScale(toModel, {0, 1, 0}),
                                   LinearScale(toModel, {0, 0, 1})});
  const double reach = Reach(shape) * placed.scale * largest;
  // A shape of no size draws nothing, so nothing is there to grab; a marker is its point.
  if (reach <= 0.0 && shape.GetKind() != QORShape::PointMarker) return;
  if (std::hypot(_px - ax, _py - ay) > ReachOnScreen(placed.anchor, adepth, reach) + _tolerance + 1.0) return;

  // A shape near the pixel is built at every mouse move: its pieces go into buffers kept from
  // shape to shape.
  static QORPickKeptSlot<QORShapeGeometry> slot;
  QORPickKeptBuffer<QORShapeGeometry> kept(slot);
  QORShapeGeometry& g = *kept;
  placed.Build(g);
  ProjectedPoints projected(toModel, _window.projector);
  auto project = [&projected](const QORMathPoint& local, Projected& p) { return projected.Project(local, p); };
  Projected a{}, b{}, c{};
  for (size_t i = 0; i < g.points.size(); ++i) {
    if (!project(g.points[i], a)) continue;
    const double radiusUnits = g.pointRadii[i] * placed.holderScale / _window.ModelPerUnit(a.depth);
    if (std::hypot(_px - a.x, _py - a.y) <= _tolerance + radiusUnits) Keep(a.depth, a.model, shape, path, manipulator);
  }
  for (size_t i = 0; i + 1 < g.segments.size(); i += 2) {
    if (!project(g.segments[i], a) || !project(g.segments[i + 1], b)) continue;
    double t = 0;
    if (SegmentDistance(_px, _py, a, b, t) <= _tolerance)
      Keep(a.depth + t * (b.depth - a.depth), a.model + t * (b.model - a.model), shape, path, manipulator);
  }
  for (size_t i = 0; i + 2 < g.triangles.size(); i += 3) {
    if (!project(g.triangles[i], a) || !project(g.triangles[i + 1], b) || !project(g.triangles[i + 2], c)) continue;
    double w[3];
    if (!InTriangle(_px, _py, a, b, c, w)) continue;
    const QORMathPoint at(w[0] * a.model.GetX() + w[1] * b.model.GetX() + w[2] * c.model.GetX(),
                          w[0] * a.model.GetY() + w[1] * b.model.GetY() + w[2] * c.model.GetY(),
                          w[0] * a.model.GetZ() + w[1] * b.model.GetZ() + w[2] * c.model.GetZ());
    Keep(w[0] * a.depth + w[1] * b.depth + w[2] * c.depth, at, shape, path, manipulator);
  }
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
