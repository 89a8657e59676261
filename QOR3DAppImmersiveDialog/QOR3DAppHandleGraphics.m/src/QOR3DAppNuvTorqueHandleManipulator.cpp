// The normal/tangent torque handle: its axes, its placement and the free drag of the second point on the lever's cone.
#include "QOR3DAppNuvTorqueHandleManipulator.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppTorqueHandleManipulatorNotif.h"
#include "QOR3DBagRep.h"
#include "QOR3DManipulator.h"
#include "QOR3DViewpoint.h"
#include "QORGetEnv.h"
#include "QORMathTransformation.h"
#include "QORTolerance.h"
#include "QORVueNotification.h"

#include <cmath>

// Extends the torque handle to levers that are not at right angles to the rotation axis, so that
// turning them sweeps a cone instead of a disc. The drag plane's orthogonal flag decides the path:
// when set, the base class does the work; otherwise the cursor point is projected along the sight
// onto the cone, and the result becomes the new radius and axis. Each drag step leaves its
// solution code and point in the drag plane, and the next step uses them to stay on the same side
// of the cone. The rotation axes are stored here per mode and are not changed during a drag.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppNuvTorqueHandleManipulator, QOR3DAppTorqueHandleManipulator)

namespace {
// Absolute threshold under which coefficients, discriminants and the angle comparison of the cone
// solver count as zero.
constexpr double kZero = 1e-10;

QORMathVector UnitOr(QORMathVector v, const QORMathVector& fallback) {
  if (FAILED(v.Normalize())) return fallback;
  return v;
}
}  // namespace

QOR3DAppNuvTorqueHandleManipulator::QOR3DAppNuvTorqueHandleManipulator(QORCommand* father, const QORString& name,
                                                                       bool parts)
    : QOR3DAppTorqueHandleManipulator(father, name, parts), _preview(QORIsEnvSet("KUV_PREVIEW_M88X_LA")) {
  // The base constructor has already placed the manipulators, but at that stage calls reach the
  // base versions; this pass uses this class's rotation axis and second-point placement.
  UpdateManipulators();
}

QOR3DAppNuvTorqueHandleManipulator::~QOR3DAppNuvTorqueHandleManipulator() = default;

void QOR3DAppNuvTorqueHandleManipulator::RequestDelayedDestruction() {
  QOR3DAppTorqueHandleManipulator::RequestDelayedDestruction();
}

void QOR3DAppNuvTorqueHandleManipulator::SetRotationMode(const RotationMode& mode) {
  if (mode < 1 || mode > 3) return;
  _rotationMode = mode;
  UpdateManipulators();
  Refresh();
}

// Completes the direction to a frame with a perpendicular p and their cross product q, neither
// normalized here. If the axis refuses them, the handle stays where it was. Ignored during a drag.
void QOR3DAppNuvTorqueHandleManipulator::SetHandle(const QORMathPoint& point, const QORMathVector& direction) {
  if (_manipulating) return;
  const QORMathVector p = ComputePerpendicularAxis(direction, 0);
  const QORMathVector q = direction ^ p;
  QORMathAxis axis;
  if (SUCCEEDED(axis.Set(point, direction, p, q))) SetRepAxis(axis);
}

// Stores the axis with unit length. A length within tolerance of 1 is kept as given; otherwise it
// is divided out, so (0, 0, 2) is stored as (0, 0, 1). With isNormalized set the caller answers
// for the length and nothing is checked.
bool QOR3DAppNuvTorqueHandleManipulator::StoreAxis(QORMathVector& stored, const QORMathVector& axis,
                                                   unsigned char isNormalized) {
  QORMathVector value = axis;
  if (!isNormalized) {
    QORTolerance tolerance;
    if (tolerance.HasError()) QORToleranceError(tolerance);
    const double length = value.Norm();
    if (std::fabs(length - 1.0) > tolerance.GetLengthTolerance()) {
      // A zero axis has no direction to keep: it is refused rather than divided by 0.
      if (length == 0.0) return false;
      value /= length;
    }
  }
  stored = value;
  return true;
}

void QOR3DAppNuvTorqueHandleManipulator::SetNAxis(const QORMathVector& axis, unsigned char isNormalized) {
  if (_manipulating) return;
  // Only mode 3 turns about this axis; in the other modes it is just kept for a later switch of
  // mode.
  if (StoreAxis(_nAxis, axis, isNormalized) && _rotationMode == 3) UpdateManipulators();
}

void QOR3DAppNuvTorqueHandleManipulator::SetUVAxis(const QORMathVector& axis, unsigned char isNormalized) {
  if (_manipulating) return;
  if (StoreAxis(_uvAxis, axis, isNormalized) && _rotationMode == 1) UpdateManipulators();
}

QORMathVector QOR3DAppNuvTorqueHandleManipulator::GetRotationAxis() {
  switch (_rotationMode) {
    case 1:
      return _uvAxis;
    case 3:
      return _nAxis;
    case 2:
      return QOR3DAppTorqueHandleManipulator::GetRotationAxis();
    default:
      return QORMathVector(0.0, 0.0, 0.0);
  }
}

double QOR3DAppNuvTorqueHandleManipulator::angleToRotAxis() {
  return _repAxis.GetFirstDirection().GetAngleTo(GetRotationAxis());
}

void QOR3DAppNuvTorqueHandleManipulator::RefreshRotArrowRep(QOR3DAppArcArrowRep* arc) { RefreshRotArrowRepCore(arc); }

void QOR3DAppNuvTorqueHandleManipulator::RefreshRotRailRep() { RefreshRotRailRepCore(); }

void QOR3DAppNuvTorqueHandleManipulator::Update2ndPntManipulator(const QORMathPoint& secondPoint) {
  if (_dragPlane.orthogonal) {
    QOR3DAppTorqueHandleManipulator::Update2ndPntManipulator(secondPoint);
    return;
  }
  // Cleared first, so that each early return leaves the drag disabled and ManipulateCB ignores it.
  _secondPointMovable = false;
  QOR3DManipulator* m = ManipulatorOf(_secondPointBag);
  if (!_preview || !RotationIsAvailable() || !m) return;
  m->SetPosition(QORMathAxis(secondPoint));
  m->SetTranslationPlane(QORMathPlane(_dragPlane.plane));
  // Must come before the first drag step: ManipulateCB shifts the cursor point along the sight by
  // this distance.
  _dragPlane.UpdateDistance(secondPoint);
  _secondPointMovable = true;
}

// One step of a cone drag: takes the manipulator's position, shifts it along the sight, solves for
// the cone point under it, and turns the lever to that point. When no point is found, radius and
// axis stay as they are.
void QOR3DAppNuvTorqueHandleManipulator::ManipulateCB(QORCommand* from, QORNotification* notification, void* data) {
  if (_dragPlane.orthogonal) {
    QOR3DAppTorqueHandleManipulator::ManipulateCB(from, notification, data);
    return;
  }
  if (!_secondPointMovable) return;
  // Holds the handle through the redraw and the notification below; every exit after this line
  // must call Release.
  AddRef();
  QORMathTransformation L;
  // Built before the axis changes, so the cursor point and the solution point are both mapped with
  // the axis this step started from.
  L.SetFromAxisToOIJK(_repAxis);
  QOR3DManipulator* m = ManipulatorOf(_secondPointBag);
  const QORMathPoint P = m ? m->GetPosition().GetOrigin() : QORMathPoint(0.0, 0.0, 0.0);
  const QORMathPoint C = _dragPlane.PointAtDistance(P);
  _cursorPoint = L * C;
  QOR3DViewpoint* vp = Viewpoint();
  const QORMathVector s = vp ? vp->GetSightDirection().GetValue() : QORMathVector(1.0, 0.0, 0.0);
  const int c0 = _dragPlane.solutionCode;
  QORMathPoint X;
  int code = 0;
  if (!SolveRayCone(1e-6, _dragPlane.lastPoint, c0, C, s, _dragPlane.axisOrigin, _dragPlane.rotationAxis,
                    _dragPlane.leverDirection, X, code)) {
    Release();
    return;
  }
  // A code of -1 marks the first step after the drag plane was defined, when no side is chosen
  // yet. The solver then takes the smaller root (-2), so the larger one (2) is tried as well and
  // the nearer to the last point wins. Later steps pass the stored code and keep that side.
  if (c0 == -1 && code == -2) {
    QORMathPoint X2;
    int code2 = 0;
    if (SolveRayCone(1e-6, _dragPlane.lastPoint, 2, C, s, _dragPlane.axisOrigin, _dragPlane.rotationAxis,
                     _dragPlane.leverDirection, X2, code2) &&
        code2 == 2 && X2.DistanceTo(_dragPlane.lastPoint) < X.DistanceTo(_dragPlane.lastPoint)) {
      X = X2;
      code = 2;
    }
  }
  _solutionPoint = L * X;
  _dragPlane.solutionCode = code;
  _dragPlane.lastPoint = X;
  const QORMathVector a = X - _dragPlane.axisOrigin;
  // No refresh here, because applying the axis below refreshes parts and manipulators with the new
  // radius already in place.
  SetRadius(a.Norm(), 0);
  QORMathAxis axis = _repAxis;
  QORMathVector ahat = a;
  // At the apex the lever has no direction: the axis keeps the directions it had.
  if (SUCCEEDED(ahat.Normalize())) {
    if (ahat * _repAxis.GetFirstDirection() < 0.0) ahat = -ahat;
    // Rebuilds the frame around the new lever while staying close to the old one. With ahat (1, 0,
    // 0) and second direction (0, 1, 0), t3 is (0, 0, 1) and t2 is again (0, 1, 0). A product of
    // length 0 falls back to the old direction.
    const QORMathVector t3 = UnitOr(ahat ^ _repAxis.GetSecondDirection(), _repAxis.GetThirdDirection());
    const QORMathVector t2 = UnitOr(t3 ^ ahat, _repAxis.GetSecondDirection());
    axis.SetVectors(ahat, t2, t3);
  }
  ApplyNewAxisFromManipulation(axis);
  Draw();
  SendKept(_manipulateNotif, "QOR3DAppTorqueHandleManipulateNotif", 4);
  Release();
}

// Gives c0 + c1 t + c2 t² for the points P + t s, which is zero where the line meets the cone with
// apex O, unit axis n and side f. A parallel f would shrink the cone to a line and an orthogonal
// one would divide by 0, so both return false.
bool QOR3DAppNuvTorqueHandleManipulator::ComputeRayConeQuadratic(const QORMathPoint& P, const QORMathVector& s,
                                                                 const QORMathPoint& O, const QORMathVector& n,
                                                                 const QORMathVector& f, double& c0, double& c1,
                                                                 double& c2) {
  if (n.IsParallel(f) || n.IsOrthogonal(f)) return false;
  const QORMathVector u = PerpendicularAxisOf(n, true);
  const QORMathVector v = n ^ u;
  const double fn = f * n;
  // Tangent of the half angle: for n (0, 0, 1) and f (0, 0.6, 0.8), it is 0.6 / 0.8 = 0.75. Both
  // nappes satisfy the equation, since only squares enter it.
  const double kappa = (f - fn * n).Norm() / std::fabs(fn);
  const double k2 = kappa * kappa;
  const QORMathVector d = P - O;
  const double ud = u * d, vd = v * d, nd = n * d, us = u * s, vs = v * s, ns = n * s;
  c0 = ud * ud + vd * vd - k2 * nd * nd;
  c1 = 2.0 * ud * us + 2.0 * vd * vs - 2.0 * k2 * nd * ns;
  c2 = us * us + vs * vs - k2 * ns * ns;
  return true;
}

// Finds the point X of the cone seen at P along s. The vectors s and f must have unit length; only
// the axis is normalized here. The code tells how X was found: -2 or 2 for the smaller or larger
// root, 0 for a point moved to the edge line, 1 for a single solution, 3 when the line lies on the
// cone. On false, X and code are not to be used.
bool QOR3DAppNuvTorqueHandleManipulator::SolveRayCone(double tol, const QORMathPoint& S, int c0, const QORMathPoint& P,
                                                      const QORMathVector& s, const QORMathPoint& O,
                                                      const QORMathVector& a, const QORMathVector& f, QORMathPoint& X,
                                                      int& code) {
  QORMathVector n = a;
  // Turns the axis to the lever's side, so a point X on the lever's nappe has (X - O) * n >= 0.
  if (n * f < 0.0) n = -n;
  n = UnitOr(n, QORMathVector(1.0, 0.0, 0.0));
  if (tol <= 0.0 || n.IsParallel(f) || n.IsOrthogonal(f)) return false;
  const QORMathVector w = P - O;
  const QORMathVector e = w - (s * w) * s;
  // Compares the sight's angle to the axis with the half angle. For n * f = 0.8, a sight at right
  // angles gives g = -0.8 (outside the cone), and a sight along the axis gives 0.2 (inside).
  const double g = std::fabs(n * s) - n * f;
  auto finish = [&]() {
    if ((X - O) * n < 0.0) X = O;  // never on the far nappe
    return true;
  };
  // The line passes through the apex, so the apex is the answer; it is on the cone along its whole
  // length only if the sight also has the cone's angle.
  if (e.Norm() <= tol) {
    X = O;
    code = std::fabs(g) <= kZero ? 3 : 1;
    return finish();
  }
  double q0 = 0.0, q1 = 0.0, q2 = 0.0;
  if (!ComputeRayConeQuadratic(P, s, O, n, f, q0, q1, q2)) return false;
  const bool degenerate = std::fabs(q0) <= kZero && std::fabs(q1) <= kZero && std::fabs(q2) <= kZero;
  // Only the constant term is left and it is not zero, so no t can solve the equation.
  if (!degenerate && std::fabs(q1) <= kZero && std::fabs(q2) <= kZero) return false;
  const bool linear = std::fabs(q2) <= kZero;
  if (g < -kZero) {
    QORMathVector np = n - (n * s) * s;
    if (np.Norm() <= tol) return false;
    np.Normalize();
    QORMathVector m = s ^ np;
    if (m * w < 0.0) m = -m;
    m = UnitOr(m, QORMathVector(1.0, 0.0, 0.0));
    const double fnp = f * np;
    // For a sight (1, 0, 0) across the axis (0, 0, 1), with f (0, 0.6, 0.8) and m (0, 1, 0), q is
    // (0, 0.6, 0.8), the cone's outline on the cursor's side. X0 is the point of that line nearest
    // to P's offset w.
    const QORMathVector q = (f - fnp * np).Norm() * m + fnp * np;
    const QORMathPoint X0 = O + (w * q) * q;
    QORMathVector r = q ^ s;
    if (r * m > 0.0) r = -r;
    // Negative on the outer side of q. In the same example r is (0, -0.8, 0.6): w (0, 1, 0) gives
    // -0.8 and is moved to X0, while w (0, 0, 1) gives 0.6 and goes on to the roots.
    const double e2 = w * r;
    if (e2 < -tol) {
      X = X0;
      code = 0;
      return finish();
    }
    if (e2 <= tol) {
      X = X0;
      code = 1;
      return finish();
    }
    // Chooses the root: 2 keeps the larger; -2 and -1 keep the smaller; after 0, 1 or 3 there is
    // no side to keep, and the cursor's movement along q from the last point S decides.
    int j = 0;
    if (c0 == 2)
      j = 1;
    else if (c0 == 0 || c0 == 1 || c0 == 3)
      j = (P - S) * q >= 0.0 ? 1 : 0;
    code = 4 * j - 2;
    if (degenerate || linear) return false;
    const double h = -q1 / (2.0 * q2);
    // The roots are h - sqrt(D) and h + sqrt(D). For q2 = 1, q1 = -4 and q0 = 3, h is 2 and D is
    // 1, which gives 1 and 3.
    const double D = h * h - q0 / q2;
    if (D < -kZero) return false;
    if (D <= 0.0) {
      X = P + h * s;
      code = 1;
      return finish();
    }
    const double t = j == 0 ? h - std::sqrt(D) : h + std::sqrt(D);
    const QORMathPoint candidate = P + t * s;
    // The chosen root lies beyond the apex on the other nappe, so the edge point takes its place.
    if ((candidate - O) * n < 0.0) {
      X = X0;
      code = 0;
    } else {
      X = candidate;
    }
    return finish();
  }
  if (degenerate) {
    X = P;
    code = 3;
    return finish();
  }
  // Without a square term the line meets the cone once, at t = -q0 / q1.
  if (linear) {
    X = P - (q0 / q1) * s;
    code = 1;
    return finish();
  }
  const double h = -q1 / (2.0 * q2);
  const double D = h * h - q0 / q2;
  if (D < -kZero) return false;
  if (D <= 0.0) {
    X = P + h * s;
  } else {
    const QORMathPoint x1 = P + (h - std::sqrt(D)) * s, x2 = P + (h + std::sqrt(D)) * s;
    // Takes the crossing farther along the axis, which is the one on the lever's side.
    X = (x2 - O) * n > (x1 - O) * n ? x2 : x1;
  }
  code = 1;
  return finish();
}
