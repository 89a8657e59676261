// QORPicker: the walk of a viewer's 3D scene that picking and drawing share, and one pick of a viewer at a pixel: the front-most pickable element under it, 2D elements first, then 3D by depth.
#pragma once

#include "QOR3DViewpoint.h"
#include "QORMathPoint.h"
#include "QORMathTransformation.h"
#include "QORShape.h"
#include "QORVar.h"

#include <atomic>
#include <vector>

class QOR3DViewpoint;
class QORBaseUnknown;
class QORManipulator;
class QORPickPath;
class QORRep;
class QORViewer;

// How one viewpoint is seen in its part of the viewer: the window metrics that picking and
// drawing both measure shapes with.
struct QOR3DViewWindow {
  QOR3DViewpoint* viewpoint = nullptr;
  // The viewpoint's GL viewport in support units (x, y from the lower-left corner of the
  // graphic area): the whole area when the viewpoint gives none.
  int x = 0, y = 0;
  float width = 0.0f, height = 0.0f;
  float mm = 0.0f, ratio = 1.0f;
  double scaleFactor = 0.0;
  QORMathPoint eye;
  QORMathVector sight;
  QOR3DViewpoint::PixelProjector projector;

  // Takes viewpoint's window in viewer; false when nothing can be seen through it (no area,
  // unusable metrics).
  bool Begin(QORViewer& viewer, QOR3DViewpoint* viewpoint);
  // Model length of one support unit at a depth.
  double ModelPerUnit(double depth) const;
  // The depth of a model point along the sight from the eye.
  double DepthOf(const QORMathPoint& model) const { return (model - eye) * sight; }
};

// The geometry of a shape in its holder's coordinates, every length scaled: segments,
// triangles, points with a radius; the screen-aligned rectangles of labels and embedded widgets
// are measured on screen instead (QORPlacedShape::GetScreenSize).
struct QORShapeGeometry {
  std::vector<QORMathPoint> segments;   // two a segment
  std::vector<QORMathPoint> triangles;  // three a triangle
  std::vector<QORMathPoint> points;
  std::vector<double> pointRadii;  // in the holder's units

  // Empties every list, keeping its room.
  void clear() {
    segments.clear();
    triangles.clear();
    points.clear();
    pointRadii.clear();
  }
};

// Where a buffer is kept from walk to walk: one slot per use (a static of the source that uses
// it), taken by one walk at a time, whatever its thread.
template <class T>
struct QORPickKeptSlot {
  T buffer;
  std::atomic<bool> inUse{false};
};

// A buffer kept from walk to walk, so that a pick at every mouse move makes no room anew. A walk
// takes its slot's buffer while it runs and leaves it empty (T::clear); one started meanwhile (by
// code that a pick source runs, or on another thread) gets a buffer of its own.
template <class T>
class QORPickKeptBuffer {
 public:
  explicit QORPickKeptBuffer(QORPickKeptSlot<T>& slot)
      : _slot(slot), _taken(!slot.inUse.exchange(true, std::memory_order_acquire)),
        _buffer(_taken ? slot.buffer : _own) {}
  ~QORPickKeptBuffer() {
    _buffer.clear();
    if (_taken) _slot.inUse.store(false, std::memory_order_release);
  }
  QORPickKeptBuffer(const QORPickKeptBuffer&) = delete;
  QORPickKeptBuffer& operator=(const QORPickKeptBuffer&) = delete;
  T& operator*() { return _buffer; }
  T* operator->() { return &_buffer; }

 private:
  QORPickKeptSlot<T>& _slot;
  bool _taken;
  T _own;
  T& _buffer;
};

// One shape as the walk hands it over, placed and sized for the viewpoint being walked.
struct QORPlacedShape {
  const QORShape& shape;
  const QORMathTransformation& toModel;  // from the holder's coordinates into the model
  const std::vector<QORBaseUnknown*>& path;  // root first, the holder last
  QORManipulator* manipulator;  // what the pointer would grab there, or null
  const QOR3DViewWindow& window;
  QORMathPoint anchor;      // the shape's origin in the model
  double ax, ay, adepth;    // its pixel in the window and its depth
  double holderScale;       // model length of one holder unit along the shape's axis
  double modelPerUnit;      // model length of one support unit at the anchor's depth
  double scale;             // holder length of one of the shape's own units (1 for Model)

  // The geometry, at its size (scale applied); curves in straight pieces.
  void Build(QORShapeGeometry& geometry) const;
  // The size on screen, in support units, of a label's or an embedded widget's rectangle, whose
  // lower-left corner is seen at (ax, ay).
  void GetScreenSize(double& width, double& height) const;
};

// What the walk hands its shapes to: the picking tests them against its pixel, the drawing
// draws them.
class QOR3DShapeVisitor {
 public:
  virtual void Visit(const QORPlacedShape& placed) = 0;

 protected:
  ~QOR3DShapeVisitor() = default;
};

// Made on the stack by QORViewer::Pick, or by the drawing for its own visitor; the 3D pick
// sources that a viewpoint holds (the 3D widget toolkit's top widgets, say) get it to offer the
// shapes they show (Offer), for a pick and for a drawing alike.
//
// What is picked. A 2D target that contains the pixel beats anything in 3D (QORI2DPickTarget).
// In 3D the viewpoints drawn over the model come first, the last attached first, then the
// others; within the first viewpoint that has a hit, the hit nearest the eye wins (on equal
// depths the one offered last, drawn over the other). Lines and points are hit within the
// tolerance, in pixels, of the pixel (a point marker's own radius added); faces, discs, cones,
// ribbons, squares and the rectangles of labels and embedded widgets by containment. A shape
// of no size (a segment of length 0, a disc of radius 0, a label without width) is not picked;
// a point marker of no size is its point.
//
// The representation trees. A representation that is destroyed, filtered or excluded is
// skipped with all it holds, as is, for picking, one never picked (pick mode 1) or shown only
// (its representation pick mode QOR3DRep::ShownOnlyPickMode on: a mirror image shown beside the
// original it mirrors, which takes the picks); a drawing shows those. One hidden (show mode 1)
// is skipped with what it holds when the mode holds for its children too, only its own shapes
// otherwise; a representation used for picking only (view mode 256) is picked though hidden,
// and never drawn, with what it holds. A bag places what it holds through its matrix. Shapes of
// a representation are those given to it (QOR3DRep::AddShape), those of its graphic primitives,
// and its own point for a point rep. For a drawing, the shapes of primitives take the colour of
// their attribute set when its colour mode is 0xFF, else the representation's when it was given
// one; a point rep's marker takes the representation's.
class QORPicker : private QOR3DShapeVisitor {
 public:
  // What a walk is for.
  enum Purpose { Picking, Drawing };

  // 3 pixels, unless a caller says otherwise.
  static constexpr float DefaultPixelTolerance = 3.0f;

  // A pick. excluded: an object skipped with everything under it (the widget being dragged), or
  // null. leftOut: an object whose tree a second answer leaves out (Run(leftOutPick)), or null.
  QORPicker(QORViewer& viewer, float x, float y, float tolerance = DefaultPixelTolerance,
            const QORBaseUnknown* excluded = nullptr, const QORBaseUnknown* leftOut = nullptr);
  // A walk for another visitor (a drawing, say), which gets every shape seen.
  QORPicker(QORViewer& viewer, Purpose purpose, QOR3DShapeVisitor& visitor);
  QORPicker(const QORPicker&) = delete;
  QORPicker& operator=(const QORPicker&) = delete;

  // The pick, with one reference for the caller; null when nothing pickable is under the pixel
  // (or the pixel is not a finite position). For a pick only.
  QORPickPath* Run();
  // The same, and in leftOutPick, from the same walk, what a pick that excludes leftOut too
  // would give: one reference for the caller, the returned path itself when both answers are
  // the same hit, null when there is nothing besides leftOut or no leftOut.
  QORPickPath* Run(QORPickPath*& leftOutPick);

  Purpose GetPurpose() const { return _purpose; }
  // Walks what viewpoint shows, its representations then its pick sources, handing each shape
  // to the visitor; false, nothing walked, when nothing can be seen through it.
  bool WalkViewpoint(QOR3DViewpoint* viewpoint);
  // The window of the viewpoint being walked.
  const QOR3DViewWindow& GetWindow() const { return _window; }

  // For the pick sources: whether object is the excluded one. A source skips an excluded object
  // with all it holds, and puts each object it walks on the path of the shapes it holds: the
  // second answer leaves a tree out by the paths.
  bool IsExcluded(const QORBaseUnknown* object) const { return object && object == _excluded; }
  // For the pick sources: the model length of one support unit (a pixel) seen at a model point
  // of the viewpoint being walked, to place what is given in pixels on screen; 0 where the point
  // cannot be seen or no viewpoint is walked.
  double GetModelPerPixel(const QORMathPoint& model) const;
  // The viewpoint being walked, while the sources are asked.
  QOR3DViewpoint* GetViewpoint() const { return _vp; }
  // Places shape, placed in the model by toModel and held by the last object of path (root
  // first), in the viewpoint being walked and hands it to the visitor; a pick keeps it as the
  // best hit so far when it is hit nearer the eye. manipulator is what the pointer would grab
  // there (null for nothing). A shape whose origin cannot be seen (behind the eye) is left out.
  void Offer(const QORShape& shape, const QORMathTransformation& toModel, const std::vector<QORBaseUnknown*>& path,
             QORManipulator* manipulator);

 private:
  struct Hit {
    bool found = false;
    double depth = 0.0;
    QORMathPoint point;
    QORShape::Kind kind = QORShape::None;
    int dimension = 2;
    QORSmartPtr<QORBaseUnknown> manipulator;
  };
  void WalkRep(QORRep* rep, const QORMathTransformation& toModel, std::vector<QORBaseUnknown*>& path,
               QORManipulator* manipulator);
  // The pick's test of one shape against the pixel.
  void Visit(const QORPlacedShape& placed) override;
  // What the pick's test works out once for the shapes of one placement in one window.
  struct Placement {
    bool known = false;
    QORMathTransformation toModel;
    double largest = 0.0;  // the largest linear scale
    bool composed = false;
    QOR3DViewpoint::PixelProjector::Placed map;  // the window's projector after toModel
  };
  // The placement's, worked out anew when toModel differs from the last one's.
  const Placement& PlacementOf(const QORMathTransformation& toModel);
  // The map of the placement last asked for, composed once.
  const QOR3DViewpoint::PixelProjector::Placed& ComposedMap();
  // How far from the pixel of centre (at depth) a point within reach of it can be seen, at most.
  double ReachOnScreen(const QORMathPoint& centre, double depth, double reach) const;
  void Keep(double depth, const QORMathPoint& point, const QORShape& shape, const std::vector<QORBaseUnknown*>& path,
            QORManipulator* manipulator);
  using HeldPath = std::vector<QORSmartPtr<QORBaseUnknown>>;
  static void KeepIn(Hit& hit, HeldPath& heldPath, double depth, const QORMathPoint& point, const QORShape& shape,
                     const std::vector<QORBaseUnknown*>& path, QORManipulator* manipulator);
  // The pick path of a hit, with one reference for the caller.
  QORPickPath* Answer(const Hit& hit, const HeldPath& path);

  QORViewer& _viewer;
  Purpose _purpose = Picking;
  QOR3DShapeVisitor& _visitor;
  double _x = 0.0, _y = 0.0;
  double _tolerance = 0.0;
  const QORBaseUnknown* _excluded = nullptr;
  // The viewpoint being walked, its window, and the pixel in it.
  QOR3DViewpoint* _vp = nullptr;
  QOR3DViewWindow _window;
  double _px = 0.0, _py = 0.0;
  Placement _placement;
  Hit _best;
  // The path of the best hit, each object held.
  QORPickKeptBuffer<HeldPath> _bestPath;
  // The second answer: the best hit whose path does not go through _leftOut, and its path.
  const QORBaseUnknown* _leftOut = nullptr;
  Hit _outside;
  QORPickKeptBuffer<HeldPath> _outsidePath;
  // The best hit was found in a viewpoint walked before: later ones can only give the second
  // answer.
  bool _bestClosed = false;
  // Both answers were last kept by the same hit.
  bool _sameHit = false;
};
