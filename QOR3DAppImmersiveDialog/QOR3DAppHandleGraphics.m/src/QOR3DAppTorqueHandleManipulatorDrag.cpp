// The torque handle's answers to the pointer: pre-highlight, the reverse click and the drags of the second point and the arrows.
#include "QOR3DAppTorqueHandleManipulator.h"
#include "QOR3DAppTorqueHandleManipulatorNotif.h"
#include "QOR3DBagRep.h"
#include "QOR3DManipulator.h"
#include "QORCleaner.h"
#include "QORMathLine.h"
#include "QORMathTransformation.h"
#include "QORTransformationNotification.h"
#include "QORVueNotification.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
// Turns the callbacks of the handle's manipulators into highlights, a new axis or a new radius,
// then reports to the father through SendKept. Several callbacks read an element number from their
// data pointer to pick the parts to light up and the sender to report. A drag runs
// BeginManipulateCB, the manipulate callbacks, then EndManipulateCB; the choice between radius and
// rotation made while dragging the second point stays in _constraintDecision until the end resets
// it.
int ElementOf(void* data) { return static_cast<int>(reinterpret_cast<intptr_t>(data)); }

// The step's motion: the transformation its data notification carries, else the identity.
QORMathTransformation StepOf(QORVueNotification* vue) {
  QORTransformationNotification* t =
      vue ? QORSysDynamicCast<QORTransformationNotification>(vue->GetDataNotification()) : nullptr;
  return t ? t->GetTransformation() : QORMathTransformation();
}
}  // namespace

// Warp values of 1 or less keep the full motion; a value of 4 gives 0.25, so a step of 20 becomes
// 5.
double QOR3DAppTorqueHandleManipulator::WarpFactor() const { return 1.0 / std::max(1.0, _warpValue); }

void QOR3DAppTorqueHandleManipulator::SendKept(QORNotification* notification, const char* className, int sending) {
  QOR3DAppTorqueHandleManipulatorNotif* n = QORSysDynamicCast<QOR3DAppTorqueHandleManipulatorNotif>(notification);
  // The class is checked at run time: a null notification, or one of another class than the caller
  // names, is dropped and the father hears nothing.
  if (!n || !n->IsAKindOf(className)) return;
  if (sending >= 0)
    n->SetSendingManipulator(QOR3DAppTorqueHandleManipulatorNotif::SendingManipulator(sending));
  AddRef();  // the father may end the handle while it reads the notification
  SendNotification(GetFather(), n);
  Release();
}

void QOR3DAppTorqueHandleManipulator::MoveOverCB(QORCommand*, QORNotification*, void* data) {
  switch (ElementOf(data)) {
    case 1:
      SetHl(1);
      SetHl(3);
      break;
    case 2:
      SetHl(2);
      SetHl(3);
      SetOn(4);
      SetOn(6);
      break;
    case 4:
      SetHl(2);
      SetHl(3);
      SetHl(4);
      SetOn(6);
      break;
    case 6:
      SetHl(2);
      SetHl(3);
      SetOn(4);
      SetHl(6);
      break;
    default:
      break;
  }
  Refresh();
  Draw();
}

void QOR3DAppTorqueHandleManipulator::EndMoveOverCB(QORCommand*, QORNotification*, void* data) {
  const int element = ElementOf(data);
  if (element == 1 || element == 2 || element == 4 || element == 6) SetDefaultVisibility();
  Refresh();
  Draw();
}

void QOR3DAppTorqueHandleManipulator::OnQORActivateCB(QORCommand*, QORNotification* notification, void*) {
  if (notification) QORCleaner::DeleteOnTransactionEnd(notification);
}

void QOR3DAppTorqueHandleManipulator::OnReversePointCB(QORCommand* from, QORNotification*, void*) {
  AddRef();
  // The null test comes first because ManipulatorOf can give null, and a null sender would then
  // match an absent reverse point.
  if (from && from == ManipulatorOf(_reversePointBag)) {
    QORMathAxis flipped = _repAxis;
    // Negating two directions and keeping the third is a half turn about the third, so the frame
    // keeps its handedness: (1,0,0) and (0,1,0) become (-1,0,0) and (0,-1,0).
    flipped.Set(_repAxis.GetOrigin(), -_repAxis.GetFirstDirection(), -_repAxis.GetSecondDirection(),
                _repAxis.GetThirdDirection());
    SetRepAxis(flipped);
    EndMoveOverCB(from, nullptr, reinterpret_cast<void*>(1));
    SendKept(_reverseNotif, "QOR3DAppTorqueHandleReverseNotif", -1);
  }
  Draw();
  Release();
}

void QOR3DAppTorqueHandleManipulator::BeginManipulateCB(QORCommand*, QORNotification*, void* data) {
  int sending = -1;
  switch (ElementOf(data)) {
    case 2: {
      QORMathVector n = GetRotationAxis();
      if (FAILED(n.Normalize())) n = QORMathVector(1.0, 0.0, 0.0);
      QOR3DManipulator* m = ManipulatorOf(_secondPointBag);
      const QORMathPoint p = m ? m->GetPosition().GetOrigin() : QORMathPoint(0.0, 0.0, 0.0);
      _dragPlane.Define(Viewpoint(), p, _repAxis, n);
      SetOff(4);
      SetOff(6);
      if (_secondPointMovable) {
        SetHl(5);
        SetHl(7);
      } else {
        SetOff(5);
        SetOff(7);
      }
      sending = 4;
      break;
    }
    case 4:
      SetHl(2);
      SetHl(3);
      SetHl(5);
      SetOff(4);
      SetOff(6);
      sending = 1;
      break;
    case 6:
      SetHl(2);
      SetHl(3);
      SetHl(7);
      SetOff(4);
      SetOff(6);
      sending = 2;
      break;
    default:
      break;
  }
  AddRef();
  SendKept(_beginNotif, "QOR3DAppTorqueHandleBeginManipulateNotif", sending);
  Refresh();
  Draw();
  // Set after the father has been told, so code running inside the begin notification still sees
  // the earlier value.
  _manipulating = true;
  Release();
}

void QOR3DAppTorqueHandleManipulator::ManipulateCB(QORCommand*, QORNotification* notification, void*) {
  // With the point locked or both arrows hidden the step ends here: nothing moves and the father
  // gets no notification.
  if (!_secondPointMovable || (!_transArrowVisibility && !_rotArrowVisibility)) return;
  AddRef();
  QOR3DManipulator* m = ManipulatorOf(_secondPointBag);
  QORVueNotification* vue = QORSysDynamicCast<QORVueNotification>(notification);
  if (vue && m) {
    QORMathTransformation T = StepOf(vue);
    QORMathTransformation L;
    L.SetFromAxisToOIJK(_repAxis);
    // L takes the step's vector into the handle's own frame, where X runs along the radius. Only
    // the vector is warped; any rotation held in T stays as it is.
    const QORMathVector v = WarpFactor() * (L * T.GetVector());
    T.SetVector(v);
    // The first step that can be classified fixes the rest of the drag: 1 changes the radius, 2
    // the axis. With both arrows visible in rotation mode 1, a v of (3, -1, 0) gives 1, while (1,
    // 1, 0) gives 2, as a tie goes to the rotation.
    if (_constraintMode && _constraintDecision == 0) {
      if (!_transArrowVisibility)
        _constraintDecision = 2;
      else if (!_rotArrowVisibility)
        _constraintDecision = 1;
      else if (_rotationMode == 1)
        _constraintDecision = std::fabs(v.GetX()) > std::fabs(v.GetY()) ? 1 : 2;
      else if (_rotationMode == 3)
        _constraintDecision = std::fabs(v.GetX()) > std::fabs(v.GetZ()) ? 1 : 2;
      if (_constraintDecision != 0) {
        if (_constraintDecision == 2) SetOff(5);
        if (_constraintDecision == 1) SetOff(7);
        Refresh();
      }
    }
    // Both positions are read before SetRadius runs, so the angle below does not depend on what it
    // changes.
    const QORMathPoint p0 = GetBagRepPosition(_originMarkerBag);
    const QORMathPoint p2 = GetBagRepPosition(_secondPointBag);
    const QORMathPoint q(p2.GetX() + v.GetX(), p2.GetY(), p2.GetZ());
    double d = q.DistanceTo(p0);
    // Distance alone loses the side: with p0 at 0, p2 at X = 10 and a v of -14 along X, q lands at
    // -4 and d is 4, turned into -4 only when _radiusValueRange is 1.
    if (_radiusValueRange == 1 && q.GetX() - p0.GetX() < 0.0) d = -d;
    // An undecided step (no constraint, or the sight mode, which is never classified) moves both
    // the radius and the axis; a classified one only what it was classified as.
    if (_constraintDecision != 2) SetRadius(d, true);

    const QORMathVector normal = m->GetTranslationPlane().GetNormal();
    const QORMathPoint p2moved = T * p2;
    const QORMathVector a = p2 - p0, b = p2moved - p0;
    const double angle = a.GetAngleTo(b, L * normal);
    const QORMathTransformation R(angle, QORMathLine(_repAxis.GetOrigin(), normal));
    const QORMathAxis turned = R.ApplyToAxis(_repAxis);
    if (_constraintDecision != 1)
      ApplyNewAxisFromManipulation(turned);
    else
      UpdateManipulators();
  }
  Draw();
  int sending = 4;
  if (_constraintDecision == 1)
    sending = 1;
  else if (_constraintDecision == 2)
    sending = _rotationMode == 1 ? 2 : (_rotationMode == 3 ? 3 : 4);
  SendKept(_manipulateNotif, "QOR3DAppTorqueHandleManipulateNotif", sending);
  Release();
}

void QOR3DAppTorqueHandleManipulator::ManipulateTransArrowCB(QORCommand* from, QORNotification* notification, void*) {
  QORVueNotification* vue = QORSysDynamicCast<QORVueNotification>(notification);
  if (!vue || !from || from != ManipulatorOf(_transArrowBag)) return;
  AddRef();
  QORMathTransformation L;
  L.SetFromAxisToOIJK(_repAxis);
  const QORMathVector v = WarpFactor() * (L * StepOf(vue).GetVector());
  const QORMathPoint p0 = GetBagRepPosition(_originMarkerBag);
  // The whole vector is added here, not just its X part as in ManipulateCB.
  const QORMathPoint q = GetBagRepPosition(_secondPointBag) + v;
  double d = q.DistanceTo(p0);
  if (_radiusValueRange == 1 && q.GetX() - p0.GetX() < 0.0) d = -d;
  SetRadius(d, true);
  Draw();
  SendKept(_manipulateNotif, "QOR3DAppTorqueHandleManipulateNotif", 1);
  Release();
}

void QOR3DAppTorqueHandleManipulator::ManipulateRotArrowCB(QORCommand*, QORNotification* notification, void*) {
  AddRef();
  if (QORVueNotification* vue = QORSysDynamicCast<QORVueNotification>(notification)) {
    QORMathTransformation T = StepOf(vue);
    double angle = 0.0;
    QORMathLine line;
    // The angle is scaled and not the matrix, which would stop being a rotation: 40 degrees at a
    // warp value of 4 becomes 10 about the same line. A step that is no rotation passes unscaled.
    if (T.IsRotation(angle, line, 0)) T = QORMathTransformation(WarpFactor() * angle, line);
    if (ManipulatorOf(_rotArrowBag)) ApplyNewAxisFromManipulation(T.ApplyToAxis(_repAxis));
  }
  Draw();
  SendKept(_manipulateNotif, "QOR3DAppTorqueHandleManipulateNotif", _rotationMode == 3 ? 3 : 2);
  Release();
}

void QOR3DAppTorqueHandleManipulator::EndManipulateCB(QORCommand* from, QORNotification* notification, void* data) {
  const int element = ElementOf(data);
  const int sending = element == 2 ? 4 : (element == 4 ? 1 : (element == 6 ? 2 : -1));
  AddRef();
  EndMoveOverCB(from, notification, data);
  // Back to undecided, so the next drag is classified afresh; _manipulating stays true until the
  // father has answered.
  _constraintDecision = 0;
  SendKept(_endNotif, "QOR3DAppTorqueHandleEndManipulateNotif", sending);
  _manipulating = false;
  Release();
}
