// The 3D toolkit's editor of a viewer: handle presses, drag steps computed from the pixels, releases and hovering.
#include "QORV3DViewerEditor.h"

#include "QOR3DViewpoint.h"
#include "QORMathLine.h"
#include "QORMouseDevice.h"
#include "QORMouseEvent.h"
#include "QORPathElement.h"
#include "QORPickPath.h"
#include "QORPressEvent.h"
#include "QORSupport.h"
#include "QORV3DCtlHandle.h"
#include "QORViewer.h"
#include "QORViewerEditorList.h"

#include <cmath>
#include <vector>

QOR_IMPLEMENT_CLASS(QORV3DViewerEditor, QORExtIMouseEditor, "QORWidgets3D")

namespace {
bool Usable(QORV3DCtlHandle* handle) {
  return handle && handle->GetVisibleFlag() && handle->GetEnableFlag() && handle->GetViewpoint();
}

// The whole increments in a measure, with its sign; the measure itself when the increment is too
// fine to count in it. A measure within a rounding error of a whole number of increments counts
// as that number, so a drag of exactly one increment moves by one.
double WholeIncrements(double measure, double increment) {
  const double n = std::floor(std::fabs(measure) / increment + 1e-9);
  if (!std::isfinite(n) || n > 9007199254740992.0) return measure;
  return std::copysign(n * increment, measure);
}
}  // namespace

QORV3DViewerEditor* QORV3DViewerEditor::Acquire(QORViewer* viewer) {
  if (!viewer) return nullptr;
  if (QORV3DViewerEditor* editor = QORViewerEditorList<QORV3DViewerEditor>::Find(viewer)) return editor;
  return new QORV3DViewerEditor(viewer);
}

QORV3DViewerEditor::QORV3DViewerEditor(QORViewer* viewer) {
  _viewer.Set(viewer);
  QORViewerEditorList<QORV3DViewerEditor>::Enter(this, viewer);
}

QORV3DViewerEditor::~QORV3DViewerEditor() {
  ForgetDraggedRoot();
  QORViewerEditorList<QORV3DViewerEditor>::Leave(this, GetViewer());
}

void QORV3DViewerEditor::ForgetDraggedRoot() {
  QORViewer* viewer = GetViewer();
  if (viewer && viewer->GetEventPickLeftOut() == _draggedRoot.Peek()) viewer->SetEventPickLeftOut(nullptr);
  _draggedRoot.Reset();
}

QORViewer* QORV3DViewerEditor::GetViewer() const { return QORSysKindCast<QORViewer>(_viewer.Peek()); }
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

QORMathPoint2Df QORV3DViewerEditor::ToMousePosition(const QORMathPoint2Df& pixel) const {
  QORSupport support;
  if (QORViewer* viewer = GetViewer()) support = viewer->GetSupport();
  const double perUnitX = static_cast<double>(support.GetMMInSupportUnit()) * kMousePositionUnitMM;
  const double perUnitY = perUnitX * support.GetRatioWH();
  return QORMathPoint2Df(static_cast<float>(pixel.GetX() / perUnitX), static_cast<float>(pixel.GetY() / perUnitY));
}

QORPickPath* QORV3DViewerEditor::PickUnder(QORMouseEvent* event, bool leaveOutDragged) const {
  QORViewer* viewer = GetViewer();
  if (!viewer || !event) return nullptr;
  QORSmartPtr<QORBaseUnknown> dragged(leaveOutDragged ? _draggedRoot.Peek() : nullptr);
  const float x = event->GetPosition().GetX(), y = event->GetPosition().GetY();
  // The host picked this very event's pixel to find what lies under the pointer and, told of the
  // drag, what lies there besides the dragged tree, in one walk: that answers the same question.
  QORPickPath* taken = nullptr;
  if (viewer->TakeEventPick(x, y, dragged.Get(), taken)) return taken;
  return viewer->Pick(x, y, dragged.Get());
}

QORV3DMouseEventArgs* QORV3DViewerEditor::NewMouseArgs(QORV3DCtlHandle* handle, QORMouseEvent* event,
                                                       QORPickPath* pick) const {
  QORV3DMouseEventArgs* args = new QORV3DMouseEventArgs();
  Describe(handle, event, pick, *args);
  return args;
}

QOR3DViewpoint* QORV3DViewerEditor::ViewpointOf(QORV3DCtlHandle* handle) {
  return QORSysKindCast<QOR3DViewpoint>(handle->GetViewpoint());
}

bool QORV3DViewerEditor::SightThrough(QOR3DViewpoint* vp, const QORMathPoint2Df& pixel, QORMathPoint& a,
                                      QORMathPoint& b) const {
  QORViewer* viewer = GetViewer();
  if (!vp || !viewer) return false;
  float w = 0, h = 0;
  viewer->GetGraphicSize(w, h);
  return SUCCEEDED(vp->ComputeModelFromPixel(pixel, a, b, w, h, viewer->GetMMInSupportUnit(), vp->GetRatioWH()));
}

void QORV3DViewerEditor::Describe(QORV3DCtlHandle* handle, QORMouseEvent* event, QORPickPath* pick,
                                  QORV3DMouseEventArgs& args) const {
  SightLine sight;
  Describe(handle, ViewpointOf(handle), event, pick, args, sight);
}

void QORV3DViewerEditor::Describe(QORV3DCtlHandle* handle, QOR3DViewpoint* vp, QORMouseEvent* event,
                                  QORPickPath* pick, QORV3DMouseEventArgs& args, SightLine& line) const {
  QORViewer* viewer = GetViewer();
  QORMathPoint picked = handle->GetManipulatorParameters().GetOrigin();
  const QORMathPoint2Df at = event ? event->GetPosition() : QORMathPoint2Df();
  QORMathVector sight(1, 0, 0);
  line.computed = SightThrough(vp, at, line.first, line.second);
  if (line.computed) {
    sight = QORMathVector(vp->GetSightDirection().GetValue());
    const QORMathVector e = line.second - line.first;
    const double den = e * sight;
    if (den != 0.0) picked = line.first + e * (((picked - line.first) * sight) / den);
  }
  // The point on the handle's own shape beats the plane through its origin.
  if (pick && !pick->Is2D() && handle->GetManipulator() && pick->GetManipulator() == handle->GetManipulator())
    picked = pick->GetPickedPoint();
  args.Renew(nullptr, event ? event->GetTimeStamp() : 0, viewer ? viewer->GetVizViewer() : nullptr, ToMousePosition(at),
             picked, -sight, sight, pick ? pick->GetPathElement() : nullptr,
             event ? static_cast<int>(QORMouseDevice::GeneralModifiersFromMask(event->GetModifierState())) : 0,
             _pressedButton);
}

bool QORV3DViewerEditor::ComputeStep(QORV3DCtlHandle* handle, QOR3DViewpoint* vp, const QORMathPoint2Df& from,
                                     const SightLine& to, QORV3DManipulationEventArgs& args) {
  if (!GetViewer() || !vp) return false;
  const QORV3DManipulatorParameters& p = handle->GetManipulatorParameters();
  if (p.GetType() == QORV3DManipulatorParameters::Free) {
    // No constraint to follow in the model: the step is the mouse's own move (the arguments
    // carry it), which the receiver reads in the units of the positions it already has.
    args.SetTransformation(QORMathTransformation());
    return true;
  }
  QORMathPoint a0, b0;
  if (!SightThrough(vp, from, a0, b0) || !to.computed) return false;
  const QORMathPoint &a1 = to.first, &b1 = to.second;
  const double increment = p.GetActiveIncrement();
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
  // A length along the line or an angle about the axis, given out in whole increments when the
  // handle steps; false while the held-back motion is short of one.
  auto onGrid = [this, increment](double& measure) {
    if (increment <= 0.0) return true;
    _heldMeasure += measure;
    measure = WholeIncrements(_heldMeasure, increment);
    _heldMeasure -= measure;
    return measure != 0.0;
  };
  switch (p.GetType()) {
    case QORV3DManipulatorParameters::Line: {
      double s0 = 0, s1 = 0;
      if (!onLine(a0, b0, s0) || !onLine(a1, b1, s1)) return false;
      double length = s1 - s0;
      if (!onGrid(length)) return false;
      args.SetTransformation(QORMathTransformation(d * length));
      return true;
    }
    case QORV3DManipulatorParameters::Plane: {
      QORMathPoint p0, p1;
      if (!onPlane(a0, b0, d, p0) || !onPlane(a1, b1, d, p1)) return false;
      QORMathVector move = p1 - p0;
      if (increment > 0.0) {
        // Along the motion held back so far, by the whole increments in its length.
        _heldMove = _heldMove + move;
        const double length = std::sqrt(_heldMove.SquareNorm());
        const double whole = WholeIncrements(length, increment);
        if (whole == 0.0) return false;
        move = _heldMove * (whole / length);
        _heldMove = _heldMove - move;
      }
      args.SetTransformation(QORMathTransformation(move));
      return true;
    }
    case QORV3DManipulatorParameters::Rotation: {
      QORMathPoint p0, p1;
      if (!onPlane(a0, b0, d, p0) || !onPlane(a1, b1, d, p1)) return false;
      const QORMathVector v0 = p0 - o, v1 = p1 - o;
      if (v0.SquareNorm() == 0.0 || v1.SquareNorm() == 0.0) return false;
      double angle = std::atan2((v0 ^ v1) * d, v0 * v1);
      if (!onGrid(angle)) return false;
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
  _heldMeasure = 0.0;
  _heldMove = QORMathVector(0, 0, 0);
  _pressedButton = event->GetButton() + 1;
  _lastPosition = event->GetPosition();
  QORV3DWidget* root = handle;
  while (root->GetFatherWidget()) root = root->GetFatherWidget();
  _draggedRoot.Set(root);
  // From the next event on, the host's pick also answers what lies under the pointer besides the
  // dragged tree, for the moves and the release of this press.
  if (QORViewer* viewer = GetViewer()) viewer->SetEventPickLeftOut(root);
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
  QORMouseEvent* event = QORSysKindCast<QORMouseEvent>(notification);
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
  // The arguments of the last step are made over for this one when nobody kept them.
  QORSmartPtr<QORV3DManipulationEventArgs> step = _stepArgs;
  if (!step || !step->IsHeldOnlyBy(2)) {
    step = QORSmartPtr<QORV3DManipulationEventArgs>::Adopt(new QORV3DManipulationEventArgs());
    _stepArgs = step;
  }
  // The arguments and the step see the pixel through the same sight line, computed once.
  QOR3DViewpoint* vp = ViewpointOf(handle.Get());
  SightLine sight;
  Describe(handle.Get(), vp, event, pick.Get(), *step.Get(), sight);
  step->SetTransformation(QORMathTransformation());
  const QORMathPoint2Df a = ToMousePosition(_lastPosition), b = step->GetMousePosition();
  step->SetMouseMove(QORMathPoint2Df(b.GetX() - a.GetX(), b.GetY() - a.GetY()));
  const bool moved = ComputeStep(handle.Get(), vp, _lastPosition, sight, *step.Get());
  _lastPosition = event->GetPosition();
  if (moved) handle->HandleDrag(handle.Get(), step.Get());
  // Kept for the next step, they hold nothing of this one meanwhile.
  if (step->IsHeldOnlyBy(2)) step->LetGo();
  return 1;
}

int QORV3DViewerEditor::OnRelease(QORNotification* notification, void*, QORManipulator*, QORManipulator*) {
  QORSmartPtr<QORV3DCtlHandle> handle = _pressed;
  _pressed = nullptr;
  _pressArgs = nullptr;
  _stepArgs = nullptr;
  if (!handle) return 0;
  QORMouseEvent* event = QORSysDynamicCast<QORMouseEvent>(notification);
  QORSmartPtr<QORPickPath> pick = QORSmartPtr<QORPickPath>::Adopt(PickUnder(event, _dragging));
  ForgetDraggedRoot();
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
