// QORPicker: one pick of a viewer at a pixel: the front-most pickable element under it, 2D elements first, then 3D by depth.
#pragma once

#include "QOR3DViewpoint.h"
#include "QORMathPoint.h"
#include "QORMathTransformation.h"
#include "QORShape.h"
#include "QORVar.h"

#include <vector>

class QOR3DViewpoint;
class QORBaseUnknown;
class QORManipulator;
class QORPickPath;
class QORRep;
class QORViewer;

// Made on the stack by QORViewer::Pick; the 3D pick sources that a viewpoint holds (the 3D
// widget toolkit's top widgets, say) get it to offer the shapes they show (Offer).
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
// The representation trees. A representation that is destroyed, filtered, never picked (pick
// mode 1), shown only (its representation pick mode QOR3DRep::ShownOnlyPickMode on: a mirror
// image shown beside the original it mirrors, which takes the picks) or excluded is skipped
// with all it holds; one hidden (show mode 1) is skipped with
// what it holds when the mode holds for its children too, only its own shapes otherwise; a
// representation used for picking only (view mode 256) is picked though never drawn. A bag
// places what it holds through its matrix. Shapes of a representation are those given to it
// (QOR3DRep::AddShape), those of its graphic primitives, and its own point for a point rep.
class QORPicker {
 public:
  // 3 pixels, unless a caller says otherwise.
  static constexpr float DefaultPixelTolerance = 3.0f;

  // excluded: an object skipped with everything under it (the widget being dragged), or null.
  QORPicker(QORViewer& viewer, float x, float y, float tolerance = DefaultPixelTolerance,
            const QORBaseUnknown* excluded = nullptr);
  QORPicker(const QORPicker&) = delete;
  QORPicker& operator=(const QORPicker&) = delete;

  // The pick, with one reference for the caller; null when nothing pickable is under the pixel
  // (or the pixel is not a finite position).
  QORPickPath* Run();

  // For the pick sources: whether object is the excluded one.
  bool IsExcluded(const QORBaseUnknown* object) const { return object && object == _excluded; }
  // For the pick sources: the model length of one support unit (a pixel) seen at a model point
  // of the viewpoint being walked, to place what is given in pixels on screen; 0 where the point
  // cannot be seen or no viewpoint is walked.
  double GetModelPerPixel(const QORMathPoint& model) const;
  // The viewpoint being walked, while the sources are asked.
  QOR3DViewpoint* GetViewpoint() const { return _vp; }
  // Tests shape, placed in the model by toModel, held by the last object of path (root first);
  // keeps it as the best hit so far when it is hit nearer the eye. manipulator is what the
  // pointer would grab there (null for nothing).
  void Offer(const QORShape& shape, const QORMathTransformation& toModel, const std::vector<QORBaseUnknown*>& path,
             QORManipulator* manipulator);

 private:
  struct Hit {
    bool found = false;
    double depth = 0.0;
    QORMathPoint point;
    QORShape::Kind kind = QORShape::None;
    int dimension = 2;
    std::vector<QORSmartPtr<QORBaseUnknown>> path;
    QORSmartPtr<QORBaseUnknown> manipulator;
  };
  bool BeginViewpoint(QOR3DViewpoint* viewpoint);
  void WalkRep(QORRep* rep, const QORMathTransformation& toModel, std::vector<QORBaseUnknown*>& path,
               QORManipulator* manipulator);
  // The pixel and depth of a model point; false when it cannot be seen (behind the eye).
  bool Project(const QORMathPoint& model, double& px, double& py, double& depth) const;
  // Model length of one support unit at a depth.
  double ModelPerUnit(double depth) const;
  // How far from the pixel of centre (at depth) a point within reach of it can be seen, at most.
  double ReachOnScreen(const QORMathPoint& centre, double depth, double reach) const;
  void Keep(double depth, const QORMathPoint& point, const QORShape& shape, const std::vector<QORBaseUnknown*>& path,
            QORManipulator* manipulator);

  QORViewer& _viewer;
  double _x, _y;
  double _tolerance;
  const QORBaseUnknown* _excluded;
  // The viewpoint being walked and its window metrics.
  QOR3DViewpoint* _vp = nullptr;
  double _px = 0.0, _py = 0.0;
  float _width = 0.0f, _height = 0.0f, _mm = 0.0f, _ratio = 1.0f;
  double _scaleFactor = 0.0;
  QORMathPoint _eye;
  QORMathVector _sight;
  QOR3DViewpoint::PixelProjector _projector;
  Hit _best;
};
