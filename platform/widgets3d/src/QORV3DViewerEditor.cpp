// The 3D toolkit's editor of a viewer: handle presses, drag steps computed from the pixels, releases and hovering.
#include "QORV3DViewerEditor.h"

#include "QOR3DViewpoint.h"
#include "QORMathLine.h"
#include "QORMouseDevice.h"
#include "QORMouseEvent.h"
#include "QORPathElement.h"
#include "QORPickPath.h"
#include "QORPressEvent.h"
#include "QORV3DCtlHandle.h"
#include "QORViewer.h"

#include <cmath>
#include <vector>

QOR_IMPLEMENT_CLASS(QORV3DViewerEditor, QORExtIMouseEditor, "QORWidgets3D")

namespace {
// Every combination of Shift (1), Ctrl (4) and Alt (8): a handle is dragged whatever keys are held.
const unsigned int kKinds[] = {0u, 1u, 4u, 5u, 8u, 9u, 12u, 13u};

// The editors alive, one per viewer; they leave the list as they die.
std::vector<QORV3DViewerEditor*>& Editors() {
  static std::vector<QORV3DViewerEditor*> editors;
  return editors;
}

bool Usable(QORV3DCtlHandle* handle) {
  return handle && handle->GetVisibleFlag() && handle->GetEnableFlag() && handle->GetViewpoint();
}
}  // namespace

QORV3DViewerEditor* QORV3DViewerEditor::Acquire(QORViewer* viewer) {
  if (!viewer) return nullptr;
  for (QORV3DViewerEditor* e : Editors())
    if (e->GetViewer() == viewer) {
      e->AddRef();
      return e;
    }
  return new QORV3DViewerEditor(viewer);
}

QORV3DViewerEditor::QORV3DViewerEditor(QORViewer* viewer) {
  _viewer.Set(viewer);
  for (unsigned int kind : kKinds) viewer->AddMouseDeviceEditor(this, kind);
  Editors().push_back(this);
}

QORV3DViewerEditor::~QORV3DViewerEditor() {
  std::vector<QORV3DViewerEditor*>& editors = Editors();
  std::erase(editors, this);
  if (QORViewer* viewer = GetViewer()) viewer->RemoveMouseDeviceEditor(this);
}

QORViewer* QORV3DViewerEditor::GetViewer() const { return QORSysDynamicCast<QORViewer>(_viewer.Peek()); }
QORV3DCtlHandle* QORV3DViewerEditor::GetPressedHandle() const { return _pressed.Get(); }
QORV3DCtlHandle* QORV3DViewerEditor::GetHoveredHandle() const {
  return QORSysDynamicCast<QORV3DCtlHandle>(_hovered.Peek());
}

QORIMouseEditor::Action QORV3DViewerEditor::GetActionForInteraction(QORMouseInteraction_Id id, QORNotification*,
                                                                    void*, QORManipulator* first, QORManipulator*) {
  if (id >= QORMouseInteraction_PressLeft && id <= QORMouseInteraction_PressRight) {
    if (_pressed || !Usable(QORV3DCtlHandle::FromManipulator(first))) return nullptr;
    return static_cast<Action>(&QORV3DViewerEditor::OnPress);
  }
  if (id >= QORMouseInteraction_MoveLeft && id <= QORMouseInteraction_MoveRight)
    return _pressed ? static_cast<Action>(&QORV3DViewerEditor::OnMove) : nullptr;
  if (id >= QORMouseInteraction_ReleaseLeft && id <= QORMouseInteraction_ReleaseRight)
    return _pressed ? static_cast<Action>(&QORV3DViewerEditor::OnRelease) : nullptr;
  if (id == QORMouseInteraction_MoveNoButton) {
    QORV3DCtlHandle* pointed = QORV3DCtlHandle::FromManipulator(first);
    if (!Usable(pointed)) pointed = nullptr;
    if (pointed == GetHoveredHandle()) return nullptr;
    return static_cast<Action>(&QORV3DViewerEditor::OnHover);
  }
  return nullptr;
}

QORPickPath* QORV3DViewerEditor::PickUnder(QORMouseEvent* event, bool leaveOutDragged) const {
  QORViewer* viewer = GetViewer();
  if (!viewer || !event) return nullptr;
  QORSmartPtr<QORBaseUnknown> dragged(leaveOutDragged ? _draggedRoot.Peek() : nullptr);
  return viewer->Pick(event->GetPosition().GetX(), event->GetPosition().GetY(), dragged.Get());
}

QORV3DMouseEventArgs* QORV3DViewerEditor::NewMouseArgs(QORV3DCtlHandle* handle, QORMouseEvent* event,
                                                       QORPickPath* pick) const {
  QORViewer* viewer = GetViewer();
  QORMathPoint picked = handle->GetManipulatorParameters().GetOrigin();
  const QORMathPoint2Df at = event ? event->GetPosition() : QORMathPoint2Df();
  QOR3DViewpoint* vp = QORSysDynamicCast<QOR3DViewpoint>(handle->GetViewpoint());
  QORMathVector sight(1, 0, 0);
  if (vp && viewer) {
    float w = 0, h = 0;
    viewer->GetGraphicSize(w, h);
    QORMathPoint a, b;
    if (SUCCEEDED(vp->ComputeModelFromPixel(at, a, b, w, h, viewer->GetMMInSupportUnit(), vp->GetRatioWH()))) {
      sight = QORMathVector(vp->GetSightDirection().GetValue());
      const QORMathVector e = b - a;
      const double den = e * sight;
      if (den != 0.0) picked = a + e * (((picked - a) * sight) / den);
    }
  }
  // The point on the handle's own shape beats the plane through its origin.
  if (pick && !pick->Is2D() && handle->GetManipulator() && pick->GetManipulator() == handle->GetManipulator())
    picked = pick->GetPickedPoint();
  return new QORV3DMouseEventArgs(nullptr, event ? event->GetTimeStamp() : 0, viewer ? viewer->GetVizViewer() : nullptr,
                                  at, picked, -sight, sight, pick ? pick->GetPathElement() : nullptr,
                                  event ? static_cast<int>(QORMouseDevice::GeneralModifiersFromMask(
                                              event->GetModifierState()))
                                        : 0,
                                  _pressedButton);
}

bool QORV3DViewerEditor::ComputeStep(QORV3DCtlHandle* handle, const QORMathPoint2Df& from, const QORMathPoint2Df& to,
                                     QORV3DManipulationEventArgs& args) const {
  QORViewer* viewer = GetViewer();
  QOR3DViewpoint* vp = QORSysDynamicCast<QOR3DViewpoint>(handle->GetViewpoint());
  if (!viewer || !vp) return false;
  float w = 0, h = 0;
  viewer->GetGraphicSize(w, h);
  QORMathPoint a0, b0, a1, b1;
  if (FAILED(vp->ComputeModelFromPixel(from, a0, b0, w, h, viewer->GetMMInSupportUnit(), vp->GetRatioWH())) ||
      FAILED(vp->ComputeModelFromPixel(to, a1, b1, w, h, viewer->GetMMInSupportUnit(), vp->GetRatioWH())))
    return false;
  const QORV3DManipulatorParameters& p = handle->GetManipulatorParameters();
  QORMathVector d = p.GetDirection();
  if (FAILED(d.Normalize())) return false;
  const QORMathPoint o = p.GetOrigin();
  // Where a sight line meets the plane through o normal to n.
  auto onPlane = [&o](const QORMathPoint& a, const QORMathPoint& b, const QORMathVector& n, QORMathPoint& at) {
    const QORMathVector e = b - a;
    const double den = e * n;
    if (std::fabs(den) < 1e-12 * std::sqrt(e.SquareNorm())) return false;
    at = a + e * (((o - a) * n) / den);
    return true;
  };
  // The parameter along the handle's line of the point nearest a sight line.
  auto onLine = [&o, &d](const QORMathPoint& a, const QORMathPoint& b, double& s) {
    const QORMathVector e = b - a, w0 = o - a;
    const double B = d * e, C = e * e, D = d * w0, E = e * w0;
    const double den = C - B * B;
    if (den <= 1e-12 * C) return false;
    s = (B * E - C * D) / den;
    return true;
  };
  switch (p.GetType()) {
    case QORV3DManipulatorParameters::Line: {
      double s0 = 0, s1 = 0;
      if (!onLine(a0, b0, s0) || !onLine(a1, b1, s1)) return false;
      args.SetTransformation(QORMathTransformation(d * (s1 - s0)));
      return true;
    }
    case QORV3DManipulatorParameters::Plane: {
      QORMathPoint p0, p1;
      if (!onPlane(a0, b0, d, p0) || !onPlane(a1, b1, d, p1)) return false;
      args.SetTransformation(QORMathTransformation(p1 - p0));
      return true;
    }
    case QORV3DManipulatorParameters::Rotation: {
      QORMathPoint p0, p1;
      if (!onPlane(a0, b0, d, p0) || !onPlane(a1, b1, d, p1)) return false;
      const QORMathVector v0 = p0 - o, v1 = p1 - o;
      if (v0.SquareNorm() == 0.0 || v1.SquareNorm() == 0.0) return false;
      const double angle = std::atan2((v0 ^ v1) * d, v0 * v1);
      args.SetTransformation(angle == 0.0 ? QORMathTransformation()
                                          : QORMathTransformation(angle, QORMathLine(o, d)));
      return true;
    }
    default:
      return false;
  }
}

int QORV3DViewerEditor::OnPress(QORNotification* notification, void*, QORManipulator* first, QORManipulator*) {
  QORV3DCtlHandle* handle = QORV3DCtlHandle::FromManipulator(first);
  QORMouseEvent* event = QORSysDynamicCast<QORMouseEvent>(notification);
  if (!handle || !event) return 0;
  _pressed = handle;
  _dragging = false;
  _pressedButton = event->GetButton() + 1;
  _lastPosition = event->GetPosition();
  QORV3DWidget* root = handle;
  while (root->GetFatherWidget()) root = root->GetFatherWidget();
  _draggedRoot.Set(root);
  QORSmartPtr<QORPickPath> pick = QORSmartPtr<QORPickPath>::Adopt(PickUnder(event, false));
  QORSmartPtr<QORV3DMouseEventArgs> args =
      QORSmartPtr<QORV3DMouseEventArgs>::Adopt(NewMouseArgs(handle, event, pick.Get()));
  _pressArgs = args;
  QORSmartPtr<QORV3DCtlHandle> held(handle);
  handle->HandlePress(handle, args.Get());
  // The double click follows its press, on the handle that took the press: a press handler
  // that moved the pointer's target elsewhere gets no double click on its behalf.
  QORPressEvent* press = QORSysDynamicCast<QORPressEvent>(notification);
  if (press && press->IsDoubleClick() && _pressed == held) held->HandleDoubleClick(held.Get(), args.Get());
  return 1;
}

int QORV3DViewerEditor::OnMove(QORNotification* notification, void*, QORManipulator*, QORManipulator*) {
  QORSmartPtr<QORV3DCtlHandle> handle = _pressed;
  QORMouseEvent* event = QORSysDynamicCast<QORMouseEvent>(notification);
  if (!handle || !event) return 0;
  QORSmartPtr<QORPickPath> pick = QORSmartPtr<QORPickPath>::Adopt(PickUnder(event, true));
  if (!_dragging) {
    _dragging = true;
    QORSmartPtr<QORV3DMouseEventArgs> begin =
        QORSmartPtr<QORV3DMouseEventArgs>::Adopt(NewMouseArgs(handle.Get(), event, pick.Get()));
    if (const QORV3DMouseEventArgs* p = _pressArgs.Get())
      begin = QORSmartPtr<QORV3DMouseEventArgs>::Adopt(new QORV3DMouseEventArgs(
          nullptr, begin->GetTimeStamp(), begin->GetViewer(), p->GetMousePosition(),
          p->GetPickedElementIntersectionPoint(), p->GetElementNormal(), p->GetIndicationSegmentDirection(),
          begin->GetPathElement(), begin->GetModifiers(), p->GetPressedButton()));
    handle->HandleBeginDrag(handle.Get(), begin.Get());
  }
  QORSmartPtr<QORV3DMouseEventArgs> m =
      QORSmartPtr<QORV3DMouseEventArgs>::Adopt(NewMouseArgs(handle.Get(), event, pick.Get()));
  QORSmartPtr<QORV3DManipulationEventArgs> step = QORSmartPtr<QORV3DManipulationEventArgs>::Adopt(
      new QORV3DManipulationEventArgs(nullptr, m->GetTimeStamp(), m->GetViewer(), m->GetMousePosition(),
                                      m->GetPickedElementIntersectionPoint(), m->GetElementNormal(),
                                      m->GetIndicationSegmentDirection(), m->GetPathElement(), m->GetModifiers(),
                                      QORMathTransformation(), _pressedButton));
  const bool moved = ComputeStep(handle.Get(), _lastPosition, event->GetPosition(), *step.Get());
  _lastPosition = event->GetPosition();
  if (moved) handle->HandleDrag(handle.Get(), step.Get());
  return 1;
}

int QORV3DViewerEditor::OnRelease(QORNotification* notification, void*, QORManipulator*, QORManipulator*) {
  QORSmartPtr<QORV3DCtlHandle> handle = _pressed;
  _pressed = nullptr;
  _pressArgs = nullptr;
  if (!handle) return 0;
  QORMouseEvent* event = QORSysDynamicCast<QORMouseEvent>(notification);
  QORSmartPtr<QORPickPath> pick = QORSmartPtr<QORPickPath>::Adopt(PickUnder(event, _dragging));
  _draggedRoot.Reset();
  QORSmartPtr<QORV3DMouseEventArgs> args =
      QORSmartPtr<QORV3DMouseEventArgs>::Adopt(NewMouseArgs(handle.Get(), event, pick.Get()));
  if (_dragging) {
    _dragging = false;
    handle->HandleEndDrag(handle.Get(), args.Get());
  }
  handle->HandleRelease(handle.Get(), args.Get());
  _pressedButton = 0;
  return 1;
}

int QORV3DViewerEditor::OnHover(QORNotification* notification, void*, QORManipulator* first, QORManipulator*) {
  QORMouseEvent* event = QORSysDynamicCast<QORMouseEvent>(notification);
  QORSmartPtr<QORV3DCtlHandle> left(GetHoveredHandle());
  QORSmartPtr<QORV3DCtlHandle> entered(QORV3DCtlHandle::FromManipulator(first));
  if (entered && !Usable(entered.Get())) entered = nullptr;
  _hovered.Set(entered.Get());
  QORSmartPtr<QORPickPath> pick = QORSmartPtr<QORPickPath>::Adopt(PickUnder(event, false));
  if (left) {
    QORSmartPtr<QORV3DMouseEventArgs> args =
        QORSmartPtr<QORV3DMouseEventArgs>::Adopt(NewMouseArgs(left.Get(), event, pick.Get()));
    left->HandleLeave(left.Get(), args.Get());
  }
  if (entered) {
    QORSmartPtr<QORV3DMouseEventArgs> args =
        QORSmartPtr<QORV3DMouseEventArgs>::Adopt(NewMouseArgs(entered.Get(), event, pick.Get()));
    entered->HandleEntry(entered.Get(), args.Get());
  }
  return 1;
}
