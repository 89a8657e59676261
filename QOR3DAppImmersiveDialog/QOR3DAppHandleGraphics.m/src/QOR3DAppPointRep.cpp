// The handle point: its children, and the marker and pick square it builds from the view.
#include "QOR3DAppPointRep.h"

#include "QOR3DAppHandleRepUtils.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppViewerUtils.h"
#include "QOR3DCustomRep.h"
#include "QOR3DPlanarFaceGP.h"
#include "QOR3DViewpoint.h"
#include "QORGetEnv.h"

#include <new>

// Draws a handle point as a marker and, when picking is on, lays a square facing the view over it
// in a separate child. Both are built from the stored coordinate; the square also depends on the
// viewpoint and the representation's transformation, so it has to be rebuilt when either changes.
// Creation adds the children to the bag, and Destroy takes them down before the base class ends
// the bag.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppPointRep, QOR3DFinalFilterBagRep)

QOR3DAppPointRep::QOR3DAppPointRep(const QORMathPointf& point, QORSymbolType symbol,
                                   const QORGraphicAttributeSet& attributes)
    : _coord(point),
      _symbol(symbol),
      _restrictedPicking(QORIsEnvSet("KUV_RESTRICTED_MANIPULATOR_PICKING")),
      _attributes(attributes) {}

QOR3DAppPointRep::~QOR3DAppPointRep() {
  // Only forgets the children; emptying and destroying them is the work of Destroy.
  _visible = nullptr;
  _pick = nullptr;
}

QOR3DAppPointRep* QOR3DAppPointRep::CreateRep(const QORMathPointf& point, QORSymbolType symbol,
                                              const QORGraphicAttributeSet& attributes, bool torqueHandlePickChild) {
  QOR3DAppPointRep* rep = new (std::nothrow) QOR3DAppPointRep(point, symbol, attributes);
  if (!rep) return nullptr;
  QOR3DAppHandleRepUtils::AddHandleChildren(rep, rep->_visible, rep->_pick, torqueHandlePickChild, true);
  return rep;
}

void QOR3DAppPointRep::RemoveGP(QOR3DCustomRep* rep) { QOR3DAppHandleRepUtils::EmptyCustomRep(rep); }

void QOR3DAppPointRep::BuildRep() {
  QORViewer* viewer = nullptr;
  QOR3DViewpoint* vp = QOR3DAppViewerUtils::GetCurrentView(viewer);
  // Without a current view there is no direction to build from, so both children are emptied
  // rather than left with an old picture.
  if (!vp) {
    RemoveGP(_visible);
    RemoveGP(_pick);
    return;
  }
  const QORMathPointf& p = _coord;
  if (_pickFlag && !_restrictedPicking && _pick) {
    // Half the side of the square: with a ratio of 0.5, k is 1.5 and the square measures 3 by 3.
    const float k = 3.0f * QOR3DAppViewerUtils::GetFixedSizeRatio();
    QORMathDirectionf sight, up, right;
    QOR3DAppHandleRepUtils::ViewFrameInRep(*vp, _transformation, sight, up, right);
    const QORMathVectorf r = right, u = up;
    // The corners run around the square, which the triangle indices below rely on.
    const QORMathPointf corners[4] = {p - (r + u) * k, p + (r - u) * k, p + (r + u) * k, p + (u - r) * k};
    float vertices[12];
    for (int i = 0; i < 4; ++i) {
      vertices[3 * i] = corners[i].GetX();
      vertices[3 * i + 1] = corners[i].GetY();
      vertices[3 * i + 2] = corners[i].GetZ();
    }
    const float normal[3] = {1.0f, 0.0f, 0.0f};
    // The indices count floats, not corners: 0, 3, 6 are corners 0, 1, 2, and 0, 6, 9 are corners
    // 0, 2, 3.
    const int triangles[6] = {0, 3, 6, 0, 6, 9};
    QOR3DAppHandleRepUtils::PlaceFace(_pick, 0, vertices, 12, normal, 2, triangles, _attributes);
    QOR3DAppHandleRepUtils::KeepGPs(_pick, 1);
  } else {
    RemoveGP(_pick);
  }
  if (_visible) {
    const float point[3] = {p.GetX(), p.GetY(), p.GetZ()};
    QOR3DAppHandleRepUtils::PlaceMarker(_visible, 0, point, _symbol, _attributes);
    QOR3DAppHandleRepUtils::KeepGPs(_visible, 1);
  }
}

void QOR3DAppPointRep::Destroy() {
  if (IsDestroyed()) return;
  // Holds the representation until the last line, so that the teardown cannot delete it halfway. A
  // second call returns above.
  AddRef();
  QOR3DAppHandleRepUtils::DestroyHandleChildren(_visible, _pick);
  QOR3DFinalFilterBagRep::Destroy();
  Release();
}
