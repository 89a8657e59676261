// QORGeomVisuTessParamAccess: the viewer's tessellation parameters, asked for the accuracy with which to tessellate an object of a given size.
#pragma once

#include "QOR3DBoundingSphere.h"
#include "QORTypes.h"

// What GetParam fills: the computed accuracy, the largest distance allowed between a curve and
// the segments that stand for it (the sag), in model units.
class QORGeomVisuTessParameters {
 public:
  // S_OK with the accuracy for mode 1 (curves); E_FAIL for other modes or before GetParam.
  HRESULT GetComputedGeomAccuracy(int mode, double& accuracy) const;

 private:
  friend class QORGeomVisuTessParamAccess;
  double _accuracy = 0.0;
  bool _computed = false;
};

// The accuracy of the visualisation is relative: an object is tessellated with a sag that is a
// fixed fraction of the radius of its bounding sphere, times the tolerance scale. The fraction is
// the process's setting (SetRelativeSag, 0.002 at first), as a user's visualisation settings
// would give it.
class QORGeomVisuTessParamAccess {
 public:
  // A new access object, deleted by the caller; context may be null (the current viewer's).
  static QORGeomVisuTessParamAccess* CreateParamAccess(const void* context);

  void SetBoundingElement(const QOR3DBoundingSphere& sphere) {
    _sphere = sphere;
    _hasSphere = true;
  }
  void SetToleranceScale(double scale) { _scale = scale; }
  // S_OK with the parameters for the bounding element; E_FAIL without one, or for a sphere of
  // radius 0 or less, or a tolerance scale of 0 or less. kind and level are kept as given.
  HRESULT GetParam(int kind, int level, QORGeomVisuTessParameters& parameters) const;

  static void SetRelativeSag(double fraction);
  static double GetRelativeSag();

 private:
  QOR3DBoundingSphere _sphere;
  bool _hasSphere = false;
  double _scale = 1.0;
};
