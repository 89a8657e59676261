// Tessellation parameters: the accuracy relative to an object's size.
#include "QORGeomVisuTessParamAccess.h"

#include <cmath>
#include <new>

namespace {
// Derives an absolute accuracy from an object's size: GetParam fills the parameters, and only then
// does GetComputedGeomAccuracy hand the value out. The fraction is shared by all accesses.
double s_relativeSag = 0.002;
}

HRESULT QORGeomVisuTessParameters::GetComputedGeomAccuracy(int mode, double& accuracy) const {
  if (mode != 1 || !_computed) return E_FAIL;
  accuracy = _accuracy;
  return S_OK;
}

QORGeomVisuTessParamAccess* QORGeomVisuTessParamAccess::CreateParamAccess(const void*) {
  return new (std::nothrow) QORGeomVisuTessParamAccess();
}

HRESULT QORGeomVisuTessParamAccess::GetParam(int, int, QORGeomVisuTessParameters& parameters) const {
  const double radius = _sphere.GetRadius();
  if (!_hasSphere || !(radius > 0.0) || !(_scale > 0.0) || !std::isfinite(radius)) return E_FAIL;
  // A fraction of 0.002, radius 50 and scale 1 give 0.1.
  parameters._accuracy = s_relativeSag * radius * _scale;
  parameters._computed = true;
  return S_OK;
}

void QORGeomVisuTessParamAccess::SetRelativeSag(double fraction) {
  // An unusable fraction is ignored; accuracies already computed keep their value.
  if (fraction > 0.0 && std::isfinite(fraction)) s_relativeSag = fraction;
}

double QORGeomVisuTessParamAccess::GetRelativeSag() { return s_relativeSag; }
