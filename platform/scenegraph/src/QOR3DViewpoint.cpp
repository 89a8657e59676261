// QOR3DViewpoint: the camera frame and the pixel-to-model mapping of both projections.
#include "QOR3DViewpoint.h"

#include "QORMathConstants.h"
#include "QORMathTransformation.h"
#include "QORPicker.h"

#include <algorithm>
#include <cmath>
#include <limits>

QOR_IMPLEMENT_CLASS(QOR3DViewpoint, QORViewpoint, "QORSceneGraph")

namespace {
bool IsFinite(const QORMathVector& v) {
  return std::isfinite(v.GetX()) && std::isfinite(v.GetY()) && std::isfinite(v.GetZ());
}
bool IsFinite(const QORMathPoint& p) { return IsFinite(QORMathVector(p)); }
bool IsPositive(double value) { return std::isfinite(value) && value > 0.0; }
}  // namespace

QOR3DViewpoint::QOR3DViewpoint()
    : _origin(-100.0, 0.0, 0.0),
      _sight(1.0f, 0.0f, 0.0f),
      _up(0.0f, 0.0f, 1.0f),
      _focus(100.0f),
      _fieldAngle(30.0 * QORDegreeToRadian) {
  CacheFrame();
}

QOR3DViewpoint::~QOR3DViewpoint() = default;

void QOR3DViewpoint::CacheFrame() {
  _frameSight = _sight.GetValue();
  QORMathVector u = _up.GetValue();
  u -= (u * _frameSight) * _frameSight;
  // The stored up is orthogonal to the stored sight within float rounding, never parallel.
  u.Normalize();
  _frameUp = u;
  _frameRight = _frameSight ^ _frameUp;
  _right = QORMathDirectionf(_frameRight);
  _matrixScaling = GetMatrix().GetScaling();
}

void QOR3DViewpoint::GetFrame(QORMathVector& sight, QORMathVector& up, QORMathVector& right) const {
  sight = _frameSight;
  up = _frameUp;
  right = _frameRight;
}

HRESULT QOR3DViewpoint::SetFrame(const QORMathVector& sight, const QORMathVector& up) {
  QORMathVector s = sight;
  if (FAILED(s.Normalize()) || !IsFinite(up) || s.IsParallel(up)) return E_FAIL;
  // The up is made orthogonal to the sight as it will be stored, so that rounding the sight to
  // float does not leave the pair further from orthogonal than rounding the up does.
  QORMathDirectionf storedSight(s);
  QORMathVector s2 = storedSight.GetValue();
  QORMathVector u = up - (up * s2) * s2;
  if (FAILED(u.Normalize())) return E_FAIL;
  _sight = storedSight;
  _up = QORMathDirectionf(u);
  CacheFrame();
  return S_OK;
}

HRESULT QOR3DViewpoint::Set(const QORMathPoint& origin, const QORMathDirectionf& sight, const QORMathDirectionf& up) {
  return Set(origin, sight.GetValue(), up.GetValue());
}

HRESULT QOR3DViewpoint::Set(const QORMathPoint& origin, const QORMathVector& sight, const QORMathVector& up) {
  if (!IsFinite(origin)) return E_FAIL;
  HRESULT hr = SetFrame(sight, up);
  if (FAILED(hr)) return hr;
  _origin = origin;
  return S_OK;
}

void QOR3DViewpoint::SetOrigin(const QORMathPoint& origin) {
  if (IsFinite(origin)) _origin = origin;
}

QORMathDirectionf QOR3DViewpoint::GetRightDirection() const { return _right; }

namespace {
// The up that goes with a new sight: the old up's part orthogonal to it, or, when the new sight
// runs along the old up, the old sight turned with the frame.
QORMathVector UpForSight(const QORMathVector& newSight, const QORMathVector& oldSight, const QORMathVector& oldUp) {
  if (!newSight.IsParallel(oldUp)) return oldUp;
  return -(newSight * oldUp >= 0.0 ? 1.0 : -1.0) * oldSight;
}
}  // namespace

HRESULT QOR3DViewpoint::SetSightDirection(const QORMathVector& sight) {
  QORMathVector s = sight;
  if (FAILED(s.Normalize())) return E_FAIL;
  QORMathVector oldSight, oldUp, right;
  GetFrame(oldSight, oldUp, right);
  return SetFrame(s, UpForSight(s, oldSight, oldUp));
}

HRESULT QOR3DViewpoint::SetUpDirection(const QORMathVector& up) { return SetFrame(_sight.GetValue(), up); }

QORMathPoint QOR3DViewpoint::GetTargetPosition() const {
  return _origin + static_cast<double>(_focus) * QORMathVector(_sight.GetValue());
}

HRESULT QOR3DViewpoint::SetTarget(const QORMathPoint& target) {
  if (!IsFinite(target)) return E_FAIL;
  QORMathVector d = target - _origin;
  double distance = d.Norm();
  float focus = static_cast<float>(distance);
  if (!IsPositive(focus) || FAILED(d.Normalize())) return E_FAIL;
  QORMathVector oldSight, oldUp, right;
  GetFrame(oldSight, oldUp, right);
  HRESULT hr = SetFrame(d, UpForSight(d, oldSight, oldUp));
  if (FAILED(hr)) return hr;
  _focus = focus;
  return S_OK;
}

HRESULT QOR3DViewpoint::SetFocusDistance(float focus) {
  if (!IsPositive(focus)) return E_FAIL;
  _focus = focus;
  return S_OK;
}

HRESULT QOR3DViewpoint::SetProjectionType(int type) {
  if (type != Parallel && type != Perspective) return E_FAIL;
  _projection = type;
  return S_OK;
}

HRESULT QOR3DViewpoint::SetZoom(double zoom) {
  if (!IsPositive(zoom)) return E_FAIL;
  _zoom = zoom;
  CacheFrame();
  return S_OK;
}

HRESULT QOR3DViewpoint::SetFieldAngle(double radians) {
  if (!IsPositive(radians) || radians >= QORPI) return E_FAIL;
  _fieldAngle = radians;
  return S_OK;
}

bool QOR3DViewpoint::ModelPerMMAtUnitDepth(float width, float height, float mmInSupportUnit, float ratioWH,
                                           double& scale) const {
  if (!IsPositive(width) || !IsPositive(height) || !IsPositive(mmInSupportUnit) || !IsPositive(ratioWH))
    return false;
  double mm = mmInSupportUnit;
  double widthMM = width / mm;
  double heightMM = height / (mm * ratioWH);
  double smaller = std::min(widthMM, heightMM);
  // The field angle changes far more rarely than a pixel is turned into a sight line: its
  // tangent is kept for the angle it was worked out from.
  thread_local double tangentAngle = 0.0, tangent = 0.0;
  if (_fieldAngle != tangentAngle) {
    tangent = std::tan(_fieldAngle / 2.0);
    tangentAngle = _fieldAngle;
  }
  scale = 2.0 * tangent / _zoom / smaller;
  return IsPositive(scale);
}

HRESULT QOR3DViewpoint::ComputeModelFromPixel(double x, double y, QORMathPoint& first, QORMathPoint& second,
                                              float width, float height, float mmInSupportUnit,
                                              float ratioWH) const {
  double perMM = 0.0;
  if (!std::isfinite(x) || !std::isfinite(y) || !ModelPerMMAtUnitDepth(width, height, mmInSupportUnit, ratioWH, perMM))
    return E_FAIL;
  QORMathVector sight, up, right;
  GetFrame(sight, up, right);
  const double mm = mmInSupportUnit;
  const double u = (x - width / 2.0) / mm;                // millimetres right of the centre
  const double v = (height / 2.0 - y) / (mm * ratioWH);   // millimetres above the centre
  const double focus = _focus;
  const QORMathVector lateral = (focus * perMM) * (u * right + v * up);
  if (_projection == Perspective) {
    first = _origin;
    second = _origin + focus * sight + lateral;
  } else {
    first = _origin + lateral;
    second = first + focus * sight;
  }
  return S_OK;
}

HRESULT QOR3DViewpoint::GetPixelProjector(float width, float height, float mmInSupportUnit, float ratioWH,
                                          PixelProjector& projector) const {
  double perMM = 0.0;
  if (!ModelPerMMAtUnitDepth(width, height, mmInSupportUnit, ratioWH, perMM)) return E_FAIL;
  GetFrame(projector._sight, projector._up, projector._right);
  projector._eye = _origin;
  projector._perMM = perMM;
  projector._focus = _focus;
  projector._perspective = _projection == Perspective;
  projector._mm = mmInSupportUnit;
  projector._ratio = ratioWH;
  projector._halfWidth = width / 2.0;
  projector._halfHeight = height / 2.0;
  return S_OK;
}

bool QOR3DViewpoint::PixelProjector::Project(const QORMathPoint& model, double& x, double& y, double& depth) const {
  if (!IsFinite(model)) return false;
  const QORMathVector q = model - _eye;
  const double along = q * _sight;
  const double scaleDepth = _perspective ? along : _focus;
  if (!(scaleDepth > 0.0)) return false;
  const double modelPerMM = scaleDepth * _perMM;
  const double px = _halfWidth + (q * _right) / modelPerMM * _mm;
  const double py = _halfHeight - (q * _up) / modelPerMM * _mm * _ratio;
  if (!std::isfinite(px) || !std::isfinite(py)) return false;
  x = px;
  y = py;
  depth = along;
  return true;
}

void QOR3DViewpoint::PixelProjector::Compose(const QORMathTransformation& toModel, Placed& placed) const {
  // Each row of the frame, scaled to support units per model length at depth 1, applied after
  // the placement.
  const QORMathVector rows[3] = {_right * (_mm / _perMM), _up * (-_mm * _ratio / _perMM), _sight};
  const QORMath3x3Matrix& m = toModel.GetMatrix();
  const QORMathVector fromEye = toModel.GetVector() - QORMathVector(_eye);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c)
      placed._m[r][c] = rows[r].GetX() * m.GetElement(0, c) + rows[r].GetY() * m.GetElement(1, c) +
                        rows[r].GetZ() * m.GetElement(2, c);
    placed._t[r] = rows[r] * fromEye;
  }
  placed._focus = _focus;
  placed._halfWidth = _halfWidth;
  placed._halfHeight = _halfHeight;
  placed._perspective = _perspective;
}

bool QOR3DViewpoint::PixelProjector::Placed::BoundDisc(const Lifted& centre, const Lifted& u, const Lifted& v,
                                                       double radius, double& x0, double& x1, double& y0,
                                                       double& y1) const {
  // Along each lifted coordinate the disc spans its centre's plus or minus radius times the
  // length of that coordinate's (u, v) pair; the pixel is a quotient of two of them.
  const double rx = radius * std::hypot(u.x, v.x), ry = radius * std::hypot(u.y, v.y);
  const double rd = _perspective ? radius * std::hypot(u.depth, v.depth) : 0.0;
  const double d0 = _perspective ? centre.depth - rd : _focus, d1 = _perspective ? centre.depth + rd : _focus;
  if (!(d0 > 0.0)) return false;
  auto span = [&](double middle, double half, double offset, double& low, double& high) {
    const double a = middle - half, b = middle + half;
    low = offset + std::min({a / d0, a / d1, b / d0, b / d1});
    high = offset + std::max({a / d0, a / d1, b / d0, b / d1});
  };
  span(centre.x, rx, _halfWidth, x0, x1);
  span(centre.y, ry, _halfHeight, y0, y1);
  return std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1);
}

HRESULT QOR3DViewpoint::ComputePixelFromModel(const QORMathPoint& model, double& x, double& y, float width,
                                              float height, float mmInSupportUnit, float ratioWH) const {
  PixelProjector projector;
  double depth = 0.0;
  if (FAILED(GetPixelProjector(width, height, mmInSupportUnit, ratioWH, projector))) return E_FAIL;
  return projector.Project(model, x, y, depth) ? S_OK : E_FAIL;
}

HRESULT QOR3DViewpoint::ComputePixelFromModel(const QORMathPoint& model, QORMathPoint2Df& pixel, float width,
                                              float height, float mmInSupportUnit, float ratioWH) const {
  double x = 0.0, y = 0.0;
  HRESULT hr = ComputePixelFromModel(model, x, y, width, height, mmInSupportUnit, ratioWH);
  if (SUCCEEDED(hr)) pixel = QORMathPoint2Df(static_cast<float>(x), static_cast<float>(y));
  return hr;
}

HRESULT QOR3DViewpoint::FrameBoundingBox(const QORMathPoint& low, const QORMathPoint& high) {
  if (!IsFinite(low) || !IsFinite(high)) return E_FAIL;
  const QORMathPoint centre = low + 0.5 * (high - low);
  const double radius = 0.5 * (high - low).Norm();
  const double t = std::tan(_fieldAngle / 2.0) / _zoom;  // tangent of the half angle of the view
  double distance = _focus;
  if (radius > 0.0) {
    // Parallel: the half extent shown is focus x t. Perspective: the sphere is tangent to the
    // view's pyramid when its centre lies at radius / sin(atan t).
    distance = _projection == Perspective ? radius * std::sqrt(1.0 + t * t) / t : radius / t;
  }
  float focus = static_cast<float>(distance);
  // Never nearer than the fit asks: rounding to float must not push a corner out of view.
  if (static_cast<double>(focus) < distance) focus = std::nextafter(focus, std::numeric_limits<float>::infinity());
  if (!IsPositive(focus)) return E_FAIL;
  QORMathVector sight, up, right;
  GetFrame(sight, up, right);
  BeginModification();
  _focus = focus;
  _origin = centre - static_cast<double>(focus) * sight;
  EndModification(1);
  return S_OK;
}

float QOR3DViewpoint::GetScaleFactor(float width, float height, float mmInSupportUnit, float ratioWH) const {
  double perMM = 0.0;
  if (!ModelPerMMAtUnitDepth(width, height, mmInSupportUnit, ratioWH, perMM)) return 0.0f;
  return static_cast<float>(perMM * _zoom / mmInSupportUnit);
}

QOR4x4Matrix QOR3DViewpoint::GetMatrix() const {
  QORMathVector sight, up, right;
  GetFrame(sight, up, right);
  const double s = 1.0 / _zoom;
  QOR4x4Matrix m;
  m.SetComponents(s * right, s * up, -s * sight, _origin);
  return m;
}

HRESULT QOR3DViewpoint::AddRep(QORRep* rep) {
  if (!rep) return E_FAIL;
  for (const QORSmartPtr<QORRep>& held : _reps)
    if (held.Get() == rep) return S_FALSE;
  _reps.emplace_back(rep);
  return S_OK;
}

HRESULT QOR3DViewpoint::RemoveRep(QORRep* rep) {
  for (auto it = _reps.begin(); it != _reps.end(); ++it)
    if (it->Get() == rep) {
      _reps.erase(it);
      return S_OK;
    }
  return E_FAIL;
}

std::vector<QORRep*> QOR3DViewpoint::GetRepList() const {
  std::vector<QORRep*> list;
  for (const QORSmartPtr<QORRep>& held : _reps) list.push_back(held.Get());
  return list;
}

void QOR3DViewpoint::GetRepList(std::vector<QORSmartPtr<QORRep>>& list) const { list.assign(_reps.begin(), _reps.end()); }

HRESULT QOR3DViewpoint::AddPickSource(QORBaseUnknown* owner, PickSourceFunction function) {
  return function ? _pickSources.Add(owner, function) : E_FAIL;
}

HRESULT QOR3DViewpoint::RemovePickSource(QORBaseUnknown* owner) { return _pickSources.Remove(owner); }

int QOR3DViewpoint::GetPickSourceCount() const { return _pickSources.GetCount(); }

void QOR3DViewpoint::OfferToPickSources(QORPicker& picker) {
  // Asked at every mouse move: the living sources, each held while the others run their code,
  // go into a list kept from pick to pick.
  static QORPickKeptSlot<std::vector<QORWeakOwnerList<PickSourceFunction>::Entry>> slot;
  QORPickKeptBuffer<std::vector<QORWeakOwnerList<PickSourceFunction>::Entry>> living(slot);
  _pickSources.GetLiving(*living);
  for (auto& [owner, function] : *living) function(owner.Get(), picker);
}
