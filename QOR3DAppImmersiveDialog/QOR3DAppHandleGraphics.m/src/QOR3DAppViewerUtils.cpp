// The viewer utilities: current viewer and fixed-size ratios.
#include "QOR3DAppViewerUtils.h"

#include "QOR3DViewpoint.h"
#include "QORFrmLayout.h"
#include "QORFrmWindow.h"
#include "QORMathVector.h"
#include "QORViewer.h"

#include <cmath>

namespace {
// The current window's viewer; false when there is no current layout or window.
bool CurrentViewer(QORViewer*& viewer) {
  // Reset first, so the caller gets null and not a leftover pointer when there is no window.
  viewer = nullptr;
  QORFrmLayout* layout = QORFrmLayout::GetCurrentLayout();
  QORFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  if (!window) return false;
  viewer = window->GetViewer();
  // True says only that there is a window; its viewer may still be null, so callers test both.
  return true;
}

// The depth of point for the ratios at a point; matrixScaleAsFloat tells how the matrix scaling
// and the focus are multiplied (the pixel ratio does it in float).
float DepthOf(const QOR3DViewpoint& vp, const QORMathPointf& point, bool inFloat) {
  if (vp.GetProjectionType() == QOR3DViewpoint::Perspective) {
    // Signed depth along the line of sight; a sideways offset does not count. From an eye at the
    // origin looking along (0, 0, -1), the point (3, 4, -20) has depth 20.
    const QORMathVector d = point.GetValue() - vp.GetOrigin();
    return static_cast<float>(d * vp.GetSightDirection().GetValue());
  }
  const QOR4x4Matrix m = vp.GetMatrix();
  // Without perspective, depth does not depend on the point. When the world is scaled unevenly,
  // the scale along axis 2 stands for the whole.
  const double scaling = vp.IsWorldUniformlyScaled() ? m.GetScaling() : m.GetScaleAlongAxis(2);
  if (inFloat) return static_cast<float>(scaling) * vp.GetFocusDistance();
  return static_cast<float>(scaling * static_cast<double>(vp.GetFocusDistance()));
}
}  // namespace

QOR3DViewpoint* QOR3DAppViewerUtils::GetCurrentView(QORViewer*& viewer) {
  if (!CurrentViewer(viewer)) return nullptr;
  return viewer ? viewer->GetMain3DViewpoint() : nullptr;
}

float QOR3DAppViewerUtils::GetFixedSizeRatio() {
  QORViewer* viewer = nullptr;
  if (!CurrentViewer(viewer) || !viewer) return 1.0f;
  const float mm = viewer->GetMMInSupportUnit();
  const QOR3DViewpoint* vp = viewer->GetMain3DViewpoint();
  // Without a 3D viewpoint the support's millimetre factor alone is the ratio; the overload for a
  // point returns 1 in this case.
  if (!vp || !vp->Is3D()) return mm;
  float w = 0.0f, h = 0.0f;
  viewer->GetGraphicSize(w, h);
  const float ratio = viewer->GetSupport().GetRatioWH();
  const float s = vp->GetScaleFactor(w, h, mm, ratio);
  const float d = static_cast<float>(vp->GetMatrixScaling()) * vp->GetFocusDistance();
  // With d = -100, s = 0.02 and mm = 0.5 the ratio is 100 * 0.02 * 0.5 = 1. A zero d would make
  // the ratio zero, so mm is returned instead.
  if (d != 0.0f) return std::fabs(d) * s * mm;
  return mm;
}

float QOR3DAppViewerUtils::GetFixedSizeRatio(const QORMathPointf& point) {
  QORViewer* viewer = nullptr;
  if (!CurrentViewer(viewer) || !viewer) return 1.0f;
  const float mm = viewer->GetMMInSupportUnit();
  const QOR3DViewpoint* vp = viewer->GetMain3DViewpoint();
  if (!vp || !vp->Is3D()) return 1.0f;
  float w = 0.0f, h = 0.0f;
  viewer->GetGraphicSize(w, h);
  const float s = vp->GetScaleFactor(w, h, mm, viewer->GetSupport().GetRatioWH());
  // Unlike the ratio without a point, this is not multiplied by mm, and a point at zero depth
  // gives 0.
  return std::fabs(DepthOf(*vp, point, false)) * s;
}

float QOR3DAppViewerUtils::GetPixelFromModelRatio(const QORMathPointf& point) {
  QORViewer* viewer = nullptr;
  if (!CurrentViewer(viewer) || !viewer) return 1.0f;
  const QORSupport& support = viewer->GetSupport();
  float w = 0.0f, h = 0.0f;
  // The size comes from the support here, not from the viewer's graphic size as in the fixed-size
  // ratios.
  support.GetWidthAndHeight(w, h);
  const float ratio = support.GetRatioWH();
  const float mm = support.GetMMInSupportUnit();
  const QOR3DViewpoint* vp = viewer->GetMain3DViewpoint();
  if (!vp) return 1.0f;
  const float s = vp->GetScaleFactor(w, h, mm, ratio);
  // A viewpoint that is not 3D has no depth; 1 leaves the scale factor as the result.
  const float depth = vp->Is3D() ? DepthOf(*vp, point, true) : 1.0f;
  return std::fabs(depth) * s;
}
