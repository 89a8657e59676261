// QOR3DViewpoint: a camera in model space: its frame, projection, zoom and focus, and the
// mapping between the pixels of a window and the model.
#pragma once

#include "QOR4x4Matrix.h"
#include "QORMathDirection.h"
#include "QORMathDirectionf.h"
#include "QORMathPoint.h"
#include "QORMathPoint2Df.h"
#include "QORViewpoint.h"
#include "QORRep.h"
#include "QORVar.h"
#include "QORWeakOwnerList.h"

#include <cmath>
#include <vector>

class QORMathTransformation;
class QORPicker;

// The frame. The eye (GetOrigin, also GetEyePosition) looks along the sight direction; the up
// direction is orthogonal to it and the right direction is sight x up, so that sight, up and
// right are a right-handed orthonormal frame (looking along -z with y up, right is +x). The
// directions are kept in single precision, each unit and orthogonal to the others within float
// rounding; the operations that compute with them widen them to double and make them exactly
// orthonormal there. The target (GetTargetPosition, also GetTarget) is the point looked at:
// eye + focus distance x sight. A new viewpoint has its eye at (-100, 0, 0), sight (1, 0, 0), up
// (0, 0, 1), focus 100 (so the target is the model origin), zoom 1, a field angle of 30 degrees
// and the parallel projection.
//
// Setting the frame. Set takes an up direction that need not be orthogonal to the sight: its
// part orthogonal to the sight is kept. A zero sight, or an up parallel to the sight, is refused
// (E_FAIL) and nothing changes. SetSightDirection keeps the up as near as it can (its part
// orthogonal to the new sight; when the new sight runs along the old up, the up becomes the old
// sight turned the same way, so the frame turns as a whole); SetUpDirection keeps the sight.
// Moving the eye (SetOrigin, SetEyePosition) keeps directions and focus, so the target moves;
// SetTarget keeps the eye and aims the sight at the point, whose distance becomes the focus.
// None of them announces anything: changes are announced by the modification brackets of
// QORViewpoint.
//
// The projection. The view is a pyramid of field angle GetFieldAngle (radians) about the sight;
// the angle spans the smaller physical dimension of the window, and the zoom magnifies (zoom 2
// shows half as much). In perspective (type 1) a point at depth d along the sight (from the
// eye) is seen at the scale of depth d; in parallel projection (type 0) every point is seen at
// the scale of the focus distance, the extent the perspective view would show in the plane of
// the target.
//
// Pixels. A window of width x height support units has its pixel (0, 0) at the upper-left
// corner, x growing to the right and y downwards, and its centre at (width / 2, height / 2),
// where the target is seen. mmInSupportUnit (support units in one millimetre, horizontally) and
// ratioWH (width over height of a support unit) give the window's physical shape, from which the
// smaller dimension is taken. ComputeModelFromPixel gives two model points of the line of sight
// through a pixel: the first at the depth of the eye, the second at the depth of the target (in
// perspective the first is the eye itself). ComputePixelFromModel is its exact inverse: the pixel
// of a model point, which lies on the line of sight through that pixel. Both answer E_FAIL and
// leave their outputs untouched when a size, mmInSupportUnit or ratioWH is not a finite positive
// number, and ComputePixelFromModel also for a point at or behind the eye in perspective.
class QOR3DViewpoint : public QORViewpoint {
  QOR_DECLARE_CLASS(QOR3DViewpoint)

 public:
  enum ProjectionType { Parallel = 0, Perspective = 1 };

  QOR3DViewpoint();

  int Is3D() const override { return 1; }

  // Frame, with single-precision directions or with double-precision vectors.
  HRESULT Set(const QORMathPoint& origin, const QORMathDirectionf& sight, const QORMathDirectionf& up);
  HRESULT Set(const QORMathPoint& origin, const QORMathVector& sight, const QORMathVector& up);

  const QORMathPoint& GetOrigin() const { return _origin; }
  const QORMathPoint& GetEyePosition() const { return _origin; }
  void SetOrigin(const QORMathPoint& origin);
  void SetEyePosition(const QORMathPoint& eye) { SetOrigin(eye); }

  QORMathDirectionf GetSightDirection() const { return _sight; }
  QORMathDirectionf GetUpDirection() const { return _up; }
  QORMathDirectionf GetRightDirection() const;
  HRESULT SetSightDirection(const QORMathVectorf& sight) { return SetSightDirection(sight.GetValue()); }
  HRESULT SetSightDirection(const QORMathVector& sight);
  HRESULT SetUpDirection(const QORMathVectorf& up) { return SetUpDirection(up.GetValue()); }
  HRESULT SetUpDirection(const QORMathVector& up);

  QORMathPoint GetTargetPosition() const;
  QORMathPoint GetTarget() const { return GetTargetPosition(); }
  // E_FAIL, nothing changed, for a target at the eye.
  HRESULT SetTarget(const QORMathPoint& target);

  // Distance from the eye to the target; a value that is not a finite positive number is
  // refused (E_FAIL, unchanged). The eye stays, the target moves.
  float GetFocusDistance() const { return _focus; }
  HRESULT SetFocusDistance(float focus);

  // 0 (Parallel) or 1 (Perspective); any other type is refused (E_FAIL, unchanged).
  int GetProjectionType() const { return _projection; }
  HRESULT SetProjectionType(int type);

  // Magnification, a finite positive number (E_FAIL, unchanged, otherwise).
  double GetZoom() const { return _zoom; }
  HRESULT SetZoom(double zoom);

  // Field angle in radians, strictly between 0 and pi (E_FAIL, unchanged, otherwise).
  double GetFieldAngle() const { return _fieldAngle; }
  HRESULT SetFieldAngle(double radians);

  // The model length of one support unit seen at depth 1 from the eye, at zoom 1, in a window of
  // width x height support units (see Pixels below); 0 for unusable window metrics. Times the
  // depth and the scaling of GetMatrix, it is the model length of one support unit at that depth.
  float GetScaleFactor(float width, float height, float mmInSupportUnit, float ratioWH) const;
  // The view matrix: right, up and backward (minus the sight) directions scaled by 1 / zoom, and
  // the eye as translation; its scaling (QOR4x4Matrix::GetScaling) is 1 / zoom.
  QOR4x4Matrix GetMatrix() const;
  // GetMatrix().GetScaling(), worked out when the zoom or the directions are set: constant-size
  // graphics ask it for every part at every view change.
  double GetMatrixScaling() const { return _matrixScaling; }
  // 1: the matrix scales the world alike along its three axes (a stretched view would not).
  int IsWorldUniformlyScaled() const {
    return _worldScale.GetX() == _worldScale.GetY() && _worldScale.GetY() == _worldScale.GetZ() ? 1 : 0;
  }
  // The scaling of the world along x, y and z in the drawing, (1, 1, 1) unless whoever stretched
  // the view set another; kept as given.
  const QORMathVector& GetWorldScale() const { return _worldScale; }
  void SetWorldScale(const QORMathVector& scale) { _worldScale = scale; }

  // The representations drawn through the viewpoint, in the order they were added; the viewpoint
  // holds one reference on each. AddRep: S_FALSE when it is there already, E_FAIL for null.
  HRESULT AddRep(QORRep* rep);
  HRESULT RemoveRep(QORRep* rep);
  // A copy of the list, borrowed pointers.
  std::vector<QORRep*> GetRepList() const;
  // The list into list, each one held, in room that a caller keeps from call to call.
  void GetRepList(std::vector<QORSmartPtr<QORRep>>& list) const;

  // Pick sources: what is drawn through the viewpoint besides its representations (the top
  // widgets of the 3D toolkit) offers its shapes to a pick through a function given with its
  // owner. The viewpoint follows the owner weakly: a source whose owner died is dropped.
  // AddPickSource: S_FALSE when the owner is there already, E_FAIL for a null owner or function.
  using PickSourceFunction = void (*)(QORBaseUnknown* owner, QORPicker& picker);
  HRESULT AddPickSource(QORBaseUnknown* owner, PickSourceFunction function);
  HRESULT RemovePickSource(QORBaseUnknown* owner);
  int GetPickSourceCount() const;
  // Has every living source offer its shapes to picker, in the order they were added; a source
  // may add or remove sources meanwhile (those added wait for the next pick).
  void OfferToPickSources(QORPicker& picker);

  HRESULT ComputeModelFromPixel(double x, double y, QORMathPoint& first, QORMathPoint& second, float width,
                                float height, float mmInSupportUnit, float ratioWH) const;
  HRESULT ComputeModelFromPixel(const QORMathPoint2Df& pixel, QORMathPoint& first, QORMathPoint& second,
                                float width, float height, float mmInSupportUnit, float ratioWH) const {
    return ComputeModelFromPixel(pixel.GetX(), pixel.GetY(), first, second, width, height, mmInSupportUnit,
                                 ratioWH);
  }
  HRESULT ComputePixelFromModel(const QORMathPoint& model, double& x, double& y, float width, float height,
                                float mmInSupportUnit, float ratioWH) const;
  HRESULT ComputePixelFromModel(const QORMathPoint& model, QORMathPoint2Df& pixel, float width, float height,
                                float mmInSupportUnit, float ratioWH) const;

  // The mapping of ComputePixelFromModel for one window, worked out once for many points (a
  // pick projects thousands); it does not follow later changes of the viewpoint.
  class PixelProjector {
   public:
    // The pixel of a model point and its depth along the sight from the eye; false, outputs
    // untouched, where ComputePixelFromModel answers E_FAIL.
    bool Project(const QORMathPoint& model, double& x, double& y, double& depth) const;

    // The mapping composed with a placement into the model, for the many points of one shape:
    // a point costs nine multiply-adds and a divide. It rounds otherwise than Project (by a few
    // units in the last place of the coordinates it goes through), so it tells quickly which
    // points lie far from a pixel, never the answer itself.
    class Placed {
     public:
      // A point before the divide: its offsets from the window's centre, in support units times
      // the divisor, and its depth along the sight.
      struct Lifted {
        double x, y, depth;
      };
      Lifted Lift(const QORMathPoint& local) const {
        const Lifted l = LiftDirection(QORMathVector(local));
        return {l.x + _t[0], l.y + _t[1], l.depth + _t[2]};
      }
      // A local direction lifted: a point plus t times a direction lifts to the sum.
      Lifted LiftDirection(const QORMathVector& local) const {
        const double x = local.GetX(), y = local.GetY(), z = local.GetZ();
        return {_m[0][0] * x + _m[0][1] * y + _m[0][2] * z, _m[1][0] * x + _m[1][1] * y + _m[1][2] * z,
                _m[2][0] * x + _m[2][1] * y + _m[2][2] * z};
      }
      // The pixel of a lifted point; false where it cannot be seen (at or behind the eye in
      // perspective, or not finite).
      bool ToPixel(const Lifted& lifted, double& x, double& y) const {
        const double divisor = _perspective ? lifted.depth : _focus;
        if (!(divisor > 0.0)) return false;
        x = _halfWidth + lifted.x / divisor;
        y = _halfHeight + lifted.y / divisor;
        return std::isfinite(x) && std::isfinite(y);
      }
      // Bounds of the pixels of a lifted disc, the points centre + r (cos a u + sin a v) for r up
      // to radius; false where they cannot be told (part of it at or behind the eye).
      bool BoundDisc(const Lifted& centre, const Lifted& u, const Lifted& v, double radius, double& x0, double& x1,
                     double& y0, double& y1) const;

     private:
      friend class PixelProjector;
      double _m[3][3] = {}, _t[3] = {};
      double _focus = 0.0, _halfWidth = 0.0, _halfHeight = 0.0;
      bool _perspective = false;
    };
    // This mapping for the local points that toModel places in the model.
    void Compose(const QORMathTransformation& toModel, Placed& placed) const;

   private:
    friend class QOR3DViewpoint;
    QORMathPoint _eye;
    QORMathVector _sight, _up, _right;
    double _perMM = 0.0, _focus = 0.0, _mm = 0.0, _ratio = 1.0, _halfWidth = 0.0, _halfHeight = 0.0;
    bool _perspective = false;
  };
  // E_FAIL, projector untouched, for unusable window metrics.
  HRESULT GetPixelProjector(float width, float height, float mmInSupportUnit, float ratioWH,
                            PixelProjector& projector) const;

  // Moves the eye along the sight so that the sphere around the box (centred on its centre,
  // through its corners) fills the smaller dimension of the view: the box's centre becomes the
  // target, every corner is in view, directions, zoom and field angle stay. The focus becomes
  // the new eye-to-target distance; a box of one point keeps the focus. The change is made in a
  // bracket of its own, closed with EndModification(1). E_FAIL, nothing changed, for a corner
  // that is not finite.
  HRESULT FrameBoundingBox(const QORMathPoint& low, const QORMathPoint& high);

 protected:
  ~QOR3DViewpoint() override;

 private:
  // The frame in double precision, exactly orthonormal: sight, up, right = sight ^ up.
  void GetFrame(QORMathVector& sight, QORMathVector& up, QORMathVector& right) const;
  HRESULT SetFrame(const QORMathVector& sight, const QORMathVector& up);
  // Works out the double frame of the stored directions and the matrix scaling; every write of
  // the directions or the zoom calls it, since every handle and pick of every view change reads
  // them many times.
  void CacheFrame();
  // Model length of one screen millimetre at depth 1; false for unusable window metrics.
  bool ModelPerMMAtUnitDepth(float width, float height, float mmInSupportUnit, float ratioWH,
                             double& scale) const;

  QORMathPoint _origin;
  QORMathDirectionf _sight;
  QORMathDirectionf _up;
  QORMathVector _frameSight, _frameUp, _frameRight;
  QORMathDirectionf _right;
  double _matrixScaling = 1.0;
  float _focus;
  int _projection = Parallel;
  double _zoom = 1.0;
  QORMathVector _worldScale{1.0, 1.0, 1.0};
  std::vector<QORSmartPtr<QORRep>> _reps;
  QORWeakOwnerList<PickSourceFunction> _pickSources;
  double _fieldAngle;
};
