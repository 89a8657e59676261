// QORSupport: the checked setters of a viewer's drawing surface.
#include "QORSupport.h"

#include <cmath>

// Refuses NaN, infinite and out-of-range values before writing, so a failed call leaves the
// surface as it was. Width and height may be 0; the unit factor and the ratio must be above 0.
HRESULT QORSupport::SetWidthAndHeight(float width, float height) {
  if (!std::isfinite(width) || !std::isfinite(height) || width < 0.0f || height < 0.0f) return E_FAIL;
  _width = width;
  _height = height;
  return S_OK;
}

HRESULT QORSupport::SetMMInSupportUnit(float unitsPerMM) {
  if (!std::isfinite(unitsPerMM) || unitsPerMM <= 0.0f) return E_FAIL;
  _mmInSupportUnit = unitsPerMM;
  return S_OK;
}

HRESULT QORSupport::SetRatioWH(float ratio) {
  if (!std::isfinite(ratio) || ratio <= 0.0f) return E_FAIL;
  _ratioWH = ratio;
  return S_OK;
}
