// The translation arrow: its children, and the shaft, head and pick area it builds from the view.
#include "QOR3DAppFixedArrowRep.h"

#include "QOR3DAppHandleRepUtils.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppViewerUtils.h"
#include "QOR3DCustomRep.h"
#include "QOR3DLineGP.h"
#include "QOR3DPlanarFaceGP.h"
#include "QOR3DViewpoint.h"
#include "QORGetEnv.h"
#include "QORMathVector.h"

#include <cmath>
#include <new>

// Draws a straight arrow sized from the current view, with a wider rectangle around it for
// picking. BuildRep takes the view frame and size ratio, places the pick face and the shaft, and
// leaves the head to BuildArrowHead. Unlike a full rebuild, it places elements by index, shaft 0
// and head 1 in the visible child, and then calls KeepGPs with the number expected. When nothing
// can be drawn, both children are emptied.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppFixedArrowRep, QOR3DFinalFilterBagRep)

namespace {
QORMathVector Unit(QORMathVector v) {
  if (FAILED(v.Normalize())) return QORMathVector(1.0, 0.0, 0.0);
  return v;
}
void Store(float* out, const QORMathPoint& p) {
  out[0] = static_cast<float>(p.GetX());
  out[1] = static_cast<float>(p.GetY());
  out[2] = static_cast<float>(p.GetZ());
}
}  // namespace

QOR3DAppFixedArrowRep::QOR3DAppFixedArrowRep(const QORMathPointf& origin, const QORMathDirectionf& direction,
                                             const QORGraphicAttributeSet& attributes)
    : _attributes(attributes),
      _origin(origin),
      _direction(direction),
      _restrictedPicking(QORIsEnvSet("KUV_RESTRICTED_MANIPULATOR_PICKING")) {}

QOR3DAppFixedArrowRep::~QOR3DAppFixedArrowRep() {
  _visible = nullptr;
  _pick = nullptr;
}

QOR3DAppFixedArrowRep* QOR3DAppFixedArrowRep::CreateRep(const QORMathPointf& origin, const QORMathDirectionf& direction,
                                                        const QORGraphicAttributeSet& attributes,
                                                        bool torqueHandlePickChild) {
  QOR3DAppFixedArrowRep* rep = new (std::nothrow) QOR3DAppFixedArrowRep(origin, direction, attributes);
  if (!rep) return nullptr;
  QOR3DAppHandleRepUtils::AddHandleChildren(rep, rep->_visible, rep->_pick, torqueHandlePickChild, true);
  return rep;
}

void QOR3DAppFixedArrowRep::Destroy() {
  if (IsDestroyed()) return;
  // The base Destroy may give up the last other reference; this one lets the call finish before
  // Release.
  AddRef();
  QOR3DAppHandleRepUtils::DestroyHandleChildren(_visible, _pick);
  QOR3DFinalFilterBagRep::Destroy();
  Release();
}

// Adds a triangle with its base centred on the given point and its tip along the direction. L and
// M carry the length and width directions, and with a ratio of 1 they are simply the direction and
// the side vector.
void QOR3DAppFixedArrowRep::BuildArrowHead(const QORMathPointf& pf, const QORMathDirectionf& df,
                                           const QORMathVectorf& side, float ratio, const QORMathDirectionf& sightf,
                                           const QORMathDirectionf& upf, const QORMathDirectionf& rightf, float f) {
  if (!_visible) return;
  const QORMathVector D = df.GetValue(), sight = sightf.GetValue(), up = upf.GetValue(), right = rightf.GetValue();
  QORMathVector L = D, M = side.GetValue();
  if (ratio != 1.0f) {
    // Both vectors are shortened by the ratio where they run along up and keep their length along
    // right. With ratio 2, an arrow along up gets L = D / 2 and a full-width M, while one along
    // right gets L = D and an M of half length.
    const double a = D * up, b = D * sight, c = (D * right) / ratio;
    L = D / (ratio * std::sqrt(a * a + b * b + c * c));
    const QORMathVector G = Unit(a * up + c * right + b * sight);
    const QORMathVector S1 = G ^ sight;
    M = (S1 * right) * right + ((S1 * up) / ratio) * up + (S1 * sight) * sight;
  }
  const QORMathPoint P = pf.GetValue();
  float vertices[9];
  Store(vertices, P + (3.2 * f) * L);
  Store(vertices + 3, P - (0.75 * f) * M);
  Store(vertices + 6, P + (0.75 * f) * M);
  const QORMathVector fn = Unit(D ^ M);
  const float normal[3] = {static_cast<float>(fn.GetX()), static_cast<float>(fn.GetY()), static_cast<float>(fn.GetZ())};
  const int indices[3] = {0, 3, 6};
  // Index 1 follows the shaft, which BuildRep places at 0.
  QOR3DAppHandleRepUtils::PlaceFace(_visible, 1, vertices, 9, normal, 1, indices, _attributes);
}

void QOR3DAppFixedArrowRep::BuildRep() {
  QORViewer* viewer = nullptr;
  QOR3DViewpoint* vp = QOR3DAppViewerUtils::GetCurrentView(viewer);
  // Each early exit goes through here, so an arrow from an earlier view does not stay on screen.
  const auto nothing = [this] {
    QOR3DAppHandleRepUtils::EmptyCustomRep(_visible);
    QOR3DAppHandleRepUtils::EmptyCustomRep(_pick);
  };
  if (!vp) return nothing();
  QORMathDirectionf sightf, upf, rightf;
  QOR3DAppHandleRepUtils::ViewFrameInRep(*vp, _transformation, sightf, upf, rightf);
  const float f = QOR3DAppViewerUtils::GetFixedSizeRatio();
  const QORMathVector D = _direction.GetValue(), sight = sightf.GetValue();
  // Pointing at the viewer, the arrow has no length on screen: nothing is built.
  if (D.IsParallel(sight) || D.IsParallel(-sight)) return nothing();
  // Needs the parallel test above: for parallel vectors the cross product vanishes and Unit would
  // return the X direction, whatever the view.
  const QORMathVector S = Unit(sight ^ D);
  const QORMathPoint O = _origin.GetValue();
  if (!_restrictedPicking && _pick) {
    // This is the tip, 16.4 f from the origin: the shaft's 13.2 f plus the head's 3.2 f.
    const QORMathPoint T = O + (13.2 * f + 3.2 * f) * D;
    float vertices[12];
    // The rectangle runs 3 f past both ends and 3 f to each side, so it measures 22.4 f by 6 f.
    Store(vertices, O - (3.0 * f) * (D + S));
    Store(vertices + 3, O - (3.0 * f) * (D - S));
    Store(vertices + 6, T + (3.0 * f) * (D + S));
    Store(vertices + 9, T + (3.0 * f) * (D - S));
    const float normal[3] = {1.0f, 0.0f, 0.0f};
    // Float offsets again: the two triangles share the diagonal between the corners at 3 and 9 and
    // together fill the rectangle.
    const int indices[6] = {0, 3, 9, 3, 9, 6};
    QOR3DAppHandleRepUtils::PlaceFace(_pick, 0, vertices, 12, normal, 2, indices, _attributes);
    QOR3DAppHandleRepUtils::KeepGPs(_pick, 1);
  } else {
    // Clears any pick face from before, since restricted picking leaves this child without one.
    QOR3DAppHandleRepUtils::EmptyCustomRep(_pick);
  }
  // The shaft ends where the head's base is centred, so the two meet without a gap.
  const QORMathPoint E = O + (13.2 * f) * D;
  if (_visible) {
    float shaft[6];
    Store(shaft, O);
    Store(shaft + 3, E);
    QOR3DAppHandleRepUtils::PlaceLine(_visible, 0, shaft, 2, _attributes);
  }
  BuildArrowHead(QORMathPointf(E), _direction, QORMathVectorf(S), vp->GetRatioWH(), sightf, upf, rightf, f);
  QOR3DAppHandleRepUtils::KeepGPs(_visible, 2);
}
