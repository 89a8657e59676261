// The rotation arrow: its children, and the arc, heads and pick ribbon it builds from the view.
#include "QOR3DAppArcArrowRep.h"

#include "QOR3DAppHandleRepUtils.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppViewerUtils.h"
#include "QOR3DCustomRep.h"
#include "QOR3DPlanarFaceGP.h"
#include "QOR3DPolylineGP.h"
#include "QOR3DViewpoint.h"
#include "QOR4x4Matrix.h"
#include "QORGeomVisuTessParamAccess.h"
#include "QORGetEnv.h"
#include "QORMathConstants.h"
#include "QORMathVector.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

// Draws a double-headed arc sized from the current view, with a ribbon around it for picking.
// BuildRep empties both children, has TessellateArc fill the point buffer, and derives from those
// points the tangents, the ribbon, the polyline and the two heads. Because the emptying comes
// first, a build that stops early does not leave the previous arc behind. The buffer is kept
// between builds and replaced only when more points are needed.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppArcArrowRep, QOR3DFinalFilterBagRep)

namespace {
QORMathVector Unit(QORMathVector v) {
  // A vector that cannot be normalised, such as the difference of two equal points, becomes the X
  // direction, so callers go on with a unit vector.
  if (FAILED(v.Normalize())) return QORMathVector(1.0, 0.0, 0.0);
  return v;
}
QORMathVector At(const float* buffer, int i) {
  return QORMathVector(buffer[3 * i], buffer[3 * i + 1], buffer[3 * i + 2]);
}
}  // namespace

QOR3DAppArcArrowRep::QOR3DAppArcArrowRep(int planeMode)
    : _planeMode(planeMode), _restrictedPicking(QORIsEnvSet("KUV_RESTRICTED_MANIPULATOR_PICKING")) {}

QOR3DAppArcArrowRep::~QOR3DAppArcArrowRep() {
  delete[] _buffer;
  _visible = nullptr;
  _pick = nullptr;
}

QOR3DAppArcArrowRep* QOR3DAppArcArrowRep::CreateRep(const int& planeMode, bool torqueHandlePickChild) {
  QOR3DAppArcArrowRep* rep = new (std::nothrow) QOR3DAppArcArrowRep(planeMode);
  if (!rep) return nullptr;
  QOR3DAppHandleRepUtils::AddHandleChildren(rep, rep->_visible, rep->_pick, torqueHandlePickChild, false);
  return rep;
}

void QOR3DAppArcArrowRep::Destroy() {
  if (IsDestroyed()) return;
  // The base Destroy gives back the scene graph's reference, so this extra one keeps the object
  // alive until the closing Release.
  AddRef();
  QOR3DAppHandleRepUtils::DestroyHandleChildren(_visible, _pick);
  QOR3DFinalFilterBagRep::Destroy();
  Release();
}

// Turns the viewer's accuracy into a number of chords per full turn, takes the share that falls
// between start and end, then steps from point to point by rotation. The caller owns the buffer
// and must delete it with delete[]; a zero result means that it holds no usable points.
int QOR3DAppArcArrowRep::TessellateArc(const QORMathPoint& centre, double a, double b, const QORMathVector& N,
                                       const QORMathVector& W, double start, double end, bool fixedCount,
                                       float*& buffer, int& capacity, bool scaleBySize, float fixedSizeRatio) {
  // The size is the arc's, whichever way its half-axes point.
  const double r = std::max(std::fabs(a), std::fabs(b));
  if (r == 0.0) return 0;
  // If no access object is created or GetParam fails, the accuracy stays at this huge value and
  // the test against the circumference below returns 0.
  double accuracy = QORMathInfinite;
  if (QORGeomVisuTessParamAccess* access = QORGeomVisuTessParamAccess::CreateParamAccess(nullptr)) {
    access->SetBoundingElement(QOR3DBoundingSphere(QORMathOf, static_cast<float>(r), 0.0f));
    access->SetToleranceScale(1.0);
    QORGeomVisuTessParameters parameters;
    if (SUCCEEDED(access->GetParam(1, 2, parameters))) parameters.GetComputedGeomAccuracy(1, accuracy);
    delete access;
  }
  if (accuracy > QOR2PI * r) return 0;
  int perTurn = 400;
  if (!fixedCount) {
    // A chord spanning twice alpha strays from the circle by r(1 - cos alpha), so alpha is the
    // largest half-angle within the accuracy and a turn takes pi / alpha chords. With r = 100 and
    // accuracy 0.5, alpha is about 0.1 and perTurn is 31. Clamping to r keeps the cosine from
    // going below 0, so a turn has at least two chords.
    const double clamped = std::min(accuracy, r);
    const float alpha = std::acos(static_cast<float>(1.0 - clamped / r));
    // An accuracy tiny beside r rounds the cosine to 1 and alpha to 0; the fixed count then avoids
    // a division by zero.
    perTurn = alpha == 0.0f ? 400 : static_cast<int>(QORPI / alpha + 0.5);
  }
  // Of the 2.5, one half rounds to the nearest chord, one adds a spare chord and one turns chords
  // into points. With 31 chords per turn and a 20 degree span, 1.72 + 2.5 gives 4 points.
  const int n = static_cast<int>(perTurn * (end - start) / QOR2PI + 2.5);
  if (n < 2) return 0;
  // Capacity counts points, at three floats each. The old contents are not carried over, and a
  // failed allocation sets capacity to 0 so that the next call tries again.
  if (n > capacity) {
    delete[] buffer;
    buffer = new (std::nothrow) float[3 * static_cast<size_t>(n)];
    capacity = buffer ? n : 0;
    if (!buffer) return 0;
  }
  // Scaling comes after the point count is settled, so the count follows the unscaled size.
  if (scaleBySize) {
    a *= fixedSizeRatio;
    b *= fixedSizeRatio;
  }
  QOR4x4Matrix frame;
  // With W and N ^ W as the in-plane axes, angle 0 falls on W and angles grow towards N ^ W.
  frame.SetComponents(W, N ^ W, N, centre);
  const double step = (end - start) / (n - 1);
  const double k = b / a;
  double x = a * std::cos(start), y = b * std::sin(start);
  for (int i = 0; i < n; ++i) {
    const QORMathPoint p = frame.multiply(QORMathPoint(x, y, 0.0));
    buffer[3 * i] = static_cast<float>(p.GetX());
    buffer[3 * i + 1] = static_cast<float>(p.GetY());
    buffer[3 * i + 2] = static_cast<float>(p.GetZ());
    // Dividing y by k maps the ellipse to a circle of radius a, where the step is a plain
    // rotation; multiplying by k maps it back. Both new values need the old x and y, hence the
    // temporaries.
    const double nx = x * std::cos(step) - y * std::sin(step) / k;
    const double ny = x * std::sin(step) * k + y * std::cos(step);
    x = nx;
    y = ny;
  }
  return n;
}

// Adds one flat triangle that points from inner towards end, with its base centred on end. The
// base runs across both the line of sight and the arrow, so the head faces the viewer.
void QOR3DAppArcArrowRep::BuildArrowHead(const QORMathPointf& inner, const QORMathPointf& end, float ratio,
                                         const QORMathDirectionf& sightf, const QORMathDirectionf& upf,
                                         const QORMathDirectionf& rightf, float f) {
  if (!_visible) return;
  const QORMathVector sight = sightf.GetValue(), up = upf.GetValue(), right = rightf.GetValue();
  const QORMathVector t = Unit((end - inner).GetValue());
  const QORMathVector c = sight ^ t;
  QORMathVector n = Unit(c);
  // A ratio other than 1 rescales the up part of the base direction; normalising again keeps the
  // base width at 1.5 f.
  if (ratio != 1.0f) n = Unit(ratio * (n * up) * up + (n * right) * right + (c * sight) * sight);
  const QORMathPoint e = end.GetValue();
  const QORMathPoint corners[3] = {e + (3.2 * f) * t, e - (0.75 * f) * n, e + (0.75 * f) * n};
  float vertices[9];
  for (int i = 0; i < 3; ++i) {
    vertices[3 * i] = static_cast<float>(corners[i].GetX());
    vertices[3 * i + 1] = static_cast<float>(corners[i].GetY());
    vertices[3 * i + 2] = static_cast<float>(corners[i].GetZ());
  }
  const QORMathVector fn = t ^ n;
  const float normal[3] = {static_cast<float>(fn.GetX()), static_cast<float>(fn.GetY()), static_cast<float>(fn.GetZ())};
  // Indices count floats, not points, so the three corners start at 0, 3 and 6.
  const int indices[3] = {0, 3, 6};
  if (QOR3DPlanarFaceGP* head = new (std::nothrow)
          QOR3DPlanarFaceGP(vertices, 9, normal, 1, indices, 0, nullptr, nullptr, 0, nullptr, nullptr, 3, 21))
    _visible->AddGP(head, _attributes);
}

void QOR3DAppArcArrowRep::BuildRep() {
  QOR3DAppHandleRepUtils::EmptyCustomRep(_visible);
  QOR3DAppHandleRepUtils::EmptyCustomRep(_pick);
  QORViewer* viewer = nullptr;
  QOR3DViewpoint* vp = QOR3DAppViewerUtils::GetCurrentView(viewer);
  if (!vp) return;
  // The arc's heads take the right of the mapped sight and up (below), not the mapped right.
  QORMathDirectionf sightf, upf, mappedRight;
  QOR3DAppHandleRepUtils::ViewFrameInRep(*vp, _transformation, sightf, upf, mappedRight);
  const float f = QOR3DAppViewerUtils::GetFixedSizeRatio();

  const QORMathPoint c = _axis.GetOrigin();
  const QORMathVector W = _axis.GetFirstDirection();
  const QORMathVector N = _planeMode == 0 ? _axis.GetSecondDirection() : _axis.GetThirdDirection();
  const double R = _radius;
  const double limit = QORPI / 18.0;
  // Half the chord is 20 f, so the sine of the half-angle is 20 f / |R|, and pi/2 - acos gives its
  // arcsine. With f = 1 and R = 200 the ratio is 0.1 and theta about 5.7 degrees; with R = 50 it
  // would be 23.6 degrees and is cut to 10. A zero radius or a ratio above 1 would have no usable
  // arcsine, so the limit is taken directly.
  const double ratio = R != 0.0 ? 20.0 * f / std::fabs(R) : 2.0;
  double theta = ratio > 1.0 ? limit : QORPI / 2.0 - std::acos(ratio);
  if (theta > limit) theta = limit;
  const int n = TessellateArc(c, R, R, N, W, -theta, theta, false, _buffer, _capacity, false, f);
  if (n == 0) return;

  const QORMathVector s = sightf.GetValue();
  std::vector<QORMathVector> tangents(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    // Inner points take the direction between their two neighbours; the first and last have one
    // neighbour and use the single chord there.
    const int from = i == 0 ? 0 : (i == n - 1 ? n - 2 : i - 1);
    const int to = i == 0 ? 1 : (i == n - 1 ? n - 1 : i + 1);
    tangents[static_cast<size_t>(i)] = Unit(At(_buffer, to) - At(_buffer, from));
  }
  if (!_restrictedPicking && _pick) {
    std::vector<float> ribbon(6 * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      const QORMathVector& d = tangents[static_cast<size_t>(i)];
      // Seen edge-on, the arc has no width on screen to grab: nothing is built.
      if (d.IsParallel(s) || d.IsParallel(-s)) return;
      // The ribbon reaches up to 3 f to each side of the arc, at right angles to the line of
      // sight. The first and last points are also pushed 3 f outwards, so the pick area extends
      // past the ends of the arc.
      const QORMathVector o = (s ^ d) * (3.0 * f);
      QORMathVector p = At(_buffer, i);
      if (i == 0) p -= (3.0 * f) * d;
      if (i == n - 1) p += (3.0 * f) * d;
      const QORMathVector A = p + o, B = p - o;
      float* v = &ribbon[6 * static_cast<size_t>(i)];
      v[0] = static_cast<float>(A.GetX());
      v[1] = static_cast<float>(A.GetY());
      v[2] = static_cast<float>(A.GetZ());
      v[3] = static_cast<float>(B.GetX());
      v[4] = static_cast<float>(B.GetY());
      v[5] = static_cast<float>(B.GetZ());
    }
    std::vector<int> indices(2 * static_cast<size_t>(n));
    // Each arc point gives two vertices, A then B, and taking them in order forms one strip that
    // zigzags along the ribbon. The indices are again float offsets: 0, 3, 6 and so on.
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(3 * i);
    const int stripCount[1] = {2 * n};
    const float normal[3] = {static_cast<float>(N.GetX()), static_cast<float>(N.GetY()), static_cast<float>(N.GetZ())};
    if (QOR3DPlanarFaceGP* face = new (std::nothrow) QOR3DPlanarFaceGP(
            ribbon.data(), 6 * n, normal, 0, nullptr, 1, stripCount, indices.data(), 0, nullptr, nullptr, 3, 21))
      _pick->AddGP(face, _attributes);
  }
  if (_visible) {
    if (QOR3DPolylineGP* arc = new (std::nothrow) QOR3DPolylineGP(_buffer, n, 1)) {
      arc->SetTessStatus(1);
      _visible->AddGP(arc, _attributes);
    }
  }
  const float rho = vp->GetRatioWH();
  const QORMathDirectionf rightf(sightf.GetValue() ^ upf.GetValue());
  auto point = [this](int i) { return QORMathPointf(_buffer[3 * i], _buffer[3 * i + 1], _buffer[3 * i + 2]); };
  // Each head takes its direction from the neighbouring point to the end point, so the two point
  // outwards. TessellateArc returns either 0 or at least 2, so these indices exist.
  BuildArrowHead(point(1), point(0), rho, sightf, upf, rightf, f);
  BuildArrowHead(point(n - 2), point(n - 1), rho, sightf, upf, rightf, f);
}
