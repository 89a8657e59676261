// QORV3DLay3DConstraints: how a 3D widget is laid out in the scene: its axis, anchor, orientation, bounding sphere and zoom scaling.
#pragma once

#include "QORBoxingOf.h"
#include "QORMath3x3Matrix.h"
#include "QORMathAxis.h"
#include "QORMathPoint.h"
#include "QORMathTransformation.h"
#include "QORV3DOrientation.h"

// A value type, boxed as "QORV3DLay3DConstraints" for the properties that expose it. The axis
// is the widget's local frame in the space of its layout (the model for a top widget); the
// anchor the model point it is placed at; the bounding-sphere radius is in screen millimetres
// when zoom scaling is on (the widget keeps that size on screen whatever the zoom) and in model
// units otherwise.
class QORV3DLay3DConstraints {
 public:
  QORV3DLay3DConstraints() = default;

  float GetBoundingSphereRadius() const { return _radius; }
  void SetBoundingSphereRadius(float radius) { _radius = radius; }
  // The radius in screen millimetres: zoom scaling is turned on with it.
  void SetBoundingSphereRadiusInMM(float radius) {
    _radius = radius;
    _zoomScaling = true;
  }
  const QORMathPoint& GetAnchorPoint() const { return _anchor; }
  void SetAnchorPoint(const QORMathPoint& anchor) { _anchor = anchor; }
  const QORMathAxis& GetAxis() const { return _axis; }
  void SetAxis(const QORMathAxis& axis) {
    _axis = axis;
    _frame = GetFrame(_axis);
  }
  const QORV3DOrientation& GetOrientation() const { return _orientation; }
  void SetOrientation(const QORV3DOrientation& orientation) { _orientation = orientation; }
  bool GetZoomScaling() const { return _zoomScaling; }
  void SetZoomScaling(bool on) { _zoomScaling = on; }
  // The share of the usual zoom-scaled size the widget is drawn at (1 by default).
  float GetZoomScalingFactor() const { return _zoomScalingFactor; }
  void SetZoomScalingFactor(float factor) { _zoomScalingFactor = factor; }
  // A transformation applied over the axis (a widget turned by its owner while the user drags
  // it); the identity until set.
  const QORMathTransformation& GetTransformation() const { return _transformation; }
  void SetTransformation(const QORMathTransformation& transformation) {
    _transformation = transformation;
    _frame = GetFrame(_axis);
  }
  // The map from the widget's coordinates into its layout's space: local coordinates along the
  // axis, then the transformation over it (the origin read as given, whatever the pixel flag).
  // Kept with the axis and the transformation it is made of: a pick asks it of every widget it
  // walks.
  QORMathTransformation GetFrame() const { return _frame; }
  // The same with another axis (the one a pixel offset is carried to).
  QORMathTransformation GetFrame(const QORMathAxis& axis) const {
    const QORMathTransformation local(
        QORMath3x3Matrix(axis.GetFirstDirection(), axis.GetSecondDirection(), axis.GetThirdDirection()),
        QORMathVector(axis.GetOrigin()));
    return _transformation * local;
  }
  // 1: the axis origin is a pixel offset on screen from the anchor rather than a model point.
  int GetPxFlag() const { return _pxFlag; }
  void SetPxFlag(int flag) { _pxFlag = flag ? 1 : 0; }

  friend bool operator==(const QORV3DLay3DConstraints& a, const QORV3DLay3DConstraints& b) {
    return a._radius == b._radius && a._anchor == b._anchor && a._axis.GetOrigin() == b._axis.GetOrigin() &&
           a._axis.GetFirstDirection() == b._axis.GetFirstDirection() &&
           a._axis.GetSecondDirection() == b._axis.GetSecondDirection() &&
           a._axis.GetThirdDirection() == b._axis.GetThirdDirection() && a._orientation == b._orientation &&
           a._zoomScaling == b._zoomScaling && a._zoomScalingFactor == b._zoomScalingFactor && a._transformation == b._transformation && a._pxFlag == b._pxFlag;
  }

 private:
  float _radius = 0.0f;
  QORMathPoint _anchor;
  QORMathAxis _axis;
  QORV3DOrientation _orientation;
  bool _zoomScaling = true;
  float _zoomScalingFactor = 1.0f;
  QORMathTransformation _transformation;
  QORMathTransformation _frame;  // GetFrame(_axis), made whenever the axis or the transformation is set
  int _pxFlag = 0;
};

QOR_DECLARE_BOXING(QORV3DLay3DConstraints)
