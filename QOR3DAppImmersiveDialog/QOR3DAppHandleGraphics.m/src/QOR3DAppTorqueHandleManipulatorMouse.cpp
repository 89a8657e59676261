// The torque handle under the pointer: hovering, clicking and dragging its parts with the viewer's mouse.
#include "QOR3DAppMouseEditorWrapper.h"
#include "QOR3DAppTorqueHandleManipulator.h"
#include "QOR3DAppViewerUtils.h"
#include "QOR3DManipulator.h"
#include "QOR3DBagRep.h"
#include "QOR3DViewpoint.h"
#include "QORMouseEvent.h"
#include "QORViewer.h"

#include <cmath>
#include <new>

namespace {
// Routes the viewer's mouse events to the handle's own manipulators. PlugMouse installs an editor
// whose selector, SelectMouseAction, maps an interaction to the hover, press, drag or release
// method. A press only records the part and the pixel; the first drag move begins the manipulation
// and each move feeds it a small step, while a release without a drag counts as a click. _hovered,
// _pressed and _mouseDragging carry this state between events, and UnplugMouse clears them.
const QORMathPoint2Df* PixelOf(QORNotification* notification) {
  const QORMouseEvent* event = QORSysDynamicCast<QORMouseEvent>(notification);
  if (!event) return nullptr;
  const QORMathPoint2Df& p = event->GetPosition();
  return std::isfinite(p.GetX()) && std::isfinite(p.GetY()) ? &p : nullptr;
}
}  // namespace

void QOR3DAppTorqueHandleManipulator::PlugMouse() {
  QOR3DViewpoint* vp = Viewpoint();
  QORViewer* viewer = vp ? vp->GetViewer() : nullptr;
  if (!viewer || _mouseEditor) return;
  // _shownRep is set only when the viewpoint accepted the representation, so UnplugMouse removes
  // just what was added here.
  if (_rootBag && SUCCEEDED(vp->AddRep(_rootBag))) _shownRep = _rootBag;
  _mouseEditor = new (std::nothrow) QOR3DAppMouseEditorWrapper(
      this,
      static_cast<QOR3DAppMouseEditorWrapper::ActionSelector>(&QOR3DAppTorqueHandleManipulator::SelectMouseAction),
      nullptr);
  if (!_mouseEditor) return;
  _mouseViewer = viewer;
  _mouseViewerLife.Set(viewer);
  viewer->AddMouseDeviceEditor(_mouseEditor, 0u);
}

void QOR3DAppTorqueHandleManipulator::UnplugMouse() {
  // _mouseViewer is a bare pointer, called only while _mouseViewerLife still yields the same
  // object. The editor is taken out of the viewer before its reference is released below.
  if (_mouseViewer && _mouseViewerLife.Peek() == _mouseViewer && _mouseEditor)
    _mouseViewer->RemoveMouseDeviceEditor(_mouseEditor);
  if (QOR3DViewpoint* vp = Viewpoint(); vp && _shownRep) vp->RemoveRep(_shownRep);
  _shownRep = nullptr;
  _mouseViewer = nullptr;
  _mouseViewerLife.Reset();
  if (_mouseEditor) _mouseEditor->Release();
  _mouseEditor = nullptr;
  _hovered.Reset();
  _pressed.Reset();
  _mouseDragging = false;
}

QOR3DManipulator* QOR3DAppTorqueHandleManipulator::OwnManipulator(QORManipulator* manipulator) const {
  if (!manipulator || _ended) return nullptr;
  for (QORRep* bag : {static_cast<QORRep*>(_secondPointBag), static_cast<QORRep*>(_reversePointBag),
                      static_cast<QORRep*>(_transArrowBag), static_cast<QORRep*>(_rotArrowBag)})
    if (QOR3DManipulator* own = ManipulatorOf(bag))
      if (own == manipulator) return own;
  return nullptr;
}

QOR3DManipulator* QOR3DAppTorqueHandleManipulator::PartUnderPointer(QORManipulator* pointed,
                                                                    QORNotification* notification) const {
  QOR3DManipulator* own = OwnManipulator(pointed);
  QOR3DManipulator* second = ManipulatorOf(_secondPointBag);
  // Only an arrow goes on to the test below: where it overlaps the shown second point, the point
  // wins the pick.
  if (!own || own == second || own == ManipulatorOf(_reversePointBag) || !second || !_secondPointBag->IsShown())
    return own;
  const QORMathPoint2Df* pixel = PixelOf(notification);
  QOR3DViewpoint* vp = Viewpoint();
  QORMathPoint hit;
  if (!pixel || !vp) return own;
  const QORMathPoint p2 = ToWorld(QORMathPoint(_radius, 0.0, 0.0));
  const QORMathVector sight = vp->GetSightDirection().GetValue();
  if (!PixelOnPlane(*pixel, p2, sight, hit)) return own;
  // The square the point representation grabs with, plus the picking tolerance of a few pixels.
  const double half = 3.0 * QOR3DAppViewerUtils::GetFixedSizeRatio() * 1.1;
  // At a size ratio of 1, half is 3.3: an offset of 3 to the right and 2 down selects the second
  // point, one of 4 to the right keeps the arrow.
  const QORMathVector offset = hit - p2;
  const QORMathVector right = vp->GetRightDirection().GetValue(), up = vp->GetUpDirection().GetValue();
  return std::fabs(offset * right) <= half && std::fabs(offset * up) <= half ? second : own;
}

QORIMouseEditor::Action QOR3DAppTorqueHandleManipulator::SelectMouseAction(QORMouseInteraction_Id id,
                                                                           QORNotification* notification,
                                                                           void*, QORManipulator* first,
                                                                           QORManipulator*) {
  typedef QORIMouseEditor::Action A;
  const bool pressedOne = !_pressed.IsNull();
  // A part still lit needs the event even when the pointer is over nothing, or its highlight would
  // stay on.
  if (id == QORMouseInteraction_MoveNoButton)
    return PartUnderPointer(first, notification) || !_hovered.IsNull() ? static_cast<A>(&QOR3DAppTorqueHandleManipulator::OnMouseHover)
                                                       : nullptr;
  if (id == QORMouseInteraction_PressLeft)
    return PartUnderPointer(first, notification) ? static_cast<A>(&QOR3DAppTorqueHandleManipulator::OnMousePress)
                                                 : nullptr;
  // Drag and release depend on the pressed part and not on what lies under the pointer, which can
  // outrun the part.
  if (id == QORMouseInteraction_MoveLeft)
    return pressedOne ? static_cast<A>(&QOR3DAppTorqueHandleManipulator::OnMouseDrag) : nullptr;
  if (id == QORMouseInteraction_ReleaseLeft)
    return pressedOne ? static_cast<A>(&QOR3DAppTorqueHandleManipulator::OnMouseRelease) : nullptr;
  return nullptr;
}

void QOR3DAppTorqueHandleManipulator::HoverOver(QOR3DManipulator* manipulator) {
  // Held: the callbacks may end the handle's parts.
  QORSmartPtr<QORBaseUnknown> previous = QORSmartPtr<QORBaseUnknown>::Adopt(_hovered.Get());
  if (previous.Get() == manipulator) return;
  // Stored before the callbacks run, so a nested call compares against the new part.
  _hovered.Set(manipulator);
  if (auto* left = QORSysDynamicCast<QOR3DManipulator>(previous.Get())) left->EndPreactivate();
  // Ownership is asked again because EndPreactivate may have ended the handle, in which case
  // OwnManipulator gives null.
  if (manipulator && OwnManipulator(manipulator)) manipulator->Preactivate();
}

int QOR3DAppTorqueHandleManipulator::OnMouseHover(QORNotification* notification, void*, QORManipulator* first,
                                                  QORManipulator*) {
  HoverOver(PartUnderPointer(first, notification));
  return 1;
}

int QOR3DAppTorqueHandleManipulator::OnMousePress(QORNotification* notification, void*, QORManipulator* first,
                                                  QORManipulator*) {
  QOR3DManipulator* own = PartUnderPointer(first, notification);
  const QORMathPoint2Df* pixel = PixelOf(notification);
  if (!own || !pixel) return 0;
  HoverOver(own);
  _pressed.Set(own);
  _mouseDragging = false;
  _lastPixel = *pixel;
  return 1;
}

bool QOR3DAppTorqueHandleManipulator::PixelOnPlane(const QORMathPoint2Df& pixel, const QORMathPoint& point,
                                                   const QORMathVector& normal, QORMathPoint& hit) const {
  QOR3DViewpoint* vp = Viewpoint();
  QORViewer* viewer = _mouseViewerLife.Peek() == _mouseViewer ? _mouseViewer : nullptr;
  if (!vp || !viewer) return false;
  QORMathPoint near, far;
  if (FAILED(viewer->ComputeModelFromPixel(*vp, pixel, near, far))) return false;
  const QORMathVector sight = far - near;
  const double across = sight * normal;
  // A plane seen edge on gives no point; the caller falls back to the view plane.
  if (!std::isfinite(across) || std::fabs(across) < 1e-9 * std::sqrt(sight.SquareNorm() * normal.SquareNorm()))
    return false;
  // t is the fraction of the way from near to far: with near at Z = 10, far at Z = -10 and a plane
  // at Z = 4 with normal Z, it is -6 / -20 = 0.3 and the hit lies at Z = 4. It is not limited to
  // 0..1.
  const double t = ((point - near) * normal) / across;
  // A zero-length sight or normal makes the threshold above 0, which an across of 0 does not fall
  // below; the division then gives NaN or infinity and is stopped here.
  if (!std::isfinite(t)) return false;
  hit = near + t * sight;
  return true;
}

int QOR3DAppTorqueHandleManipulator::OnMouseDrag(QORNotification* notification, void*, QORManipulator*,
                                                 QORManipulator*) {
  QORSmartPtr<QORBaseUnknown> held = QORSmartPtr<QORBaseUnknown>::Adopt(_pressed.Get());
  auto* own = QORSysDynamicCast<QOR3DManipulator>(held.Get());
  const QORMathPoint2Df* pixel = PixelOf(notification);
  QOR3DViewpoint* vp = Viewpoint();
  // A part of Click style never starts a drag, so its release goes to Activate.
  if (!own || !pixel || !vp || own->GetManipulationStyle() == QOR3DManipulator::Click) return 1;
  const QORMathPoint2Df from = _lastPixel;
  // Advanced before the planes are tried, so a step that finds no point is dropped and not added
  // to the next. On the first move, from is the pixel of the press.
  _lastPixel = *pixel;
  if (!_mouseDragging) {
    _mouseDragging = true;
    own->BeginManipulate();
    // The father may have ended the handle as the drag began.
    if (_ended) return 1;
  }
  const QORMathVector sight = vp->GetSightDirection().GetValue();
  if (own->GetManipulationStyle() == QOR3DManipulator::RotationAboutLine) {
    const QORMathLine& line = own->GetRotationLine();
    QORMathVector axis = line.GetDirection();
    if (FAILED(axis.Normalize())) return 1;
    QORMathPoint a, b;
    const QORMathPoint& c = line.GetOrigin();
    if (!PixelOnPlane(from, c, axis, a) || !PixelOnPlane(*pixel, c, axis, b)) return 1;
    const QORMathVector u = a - c, v = b - c;
    // Signed angle from u to v about axis, which must have unit length to match the scale of u *
    // v: u = (1,0,0) and v = (0,2,0) about Z give atan2(2, 0), a quarter turn.
    const double angle = std::atan2((u ^ v) * axis, u * v);
    if (std::isfinite(angle) && angle != 0.0) own->Rotate(angle);
    return 1;
  }
  QORMathPoint a, b;
  const QORMathPoint origin = own->GetPosition().GetOrigin();
  // Both pixels are projected on one plane through the part and across the sight, so b - a is a
  // model step at the part's own depth.
  if (!PixelOnPlane(from, origin, sight, a) || !PixelOnPlane(*pixel, origin, sight, b)) return 1;
  own->Translate(b - a);
  return 1;
}

int QOR3DAppTorqueHandleManipulator::OnMouseRelease(QORNotification* notification, void*, QORManipulator* first,
                                                    QORManipulator*) {
  QORSmartPtr<QORBaseUnknown> held = QORSmartPtr<QORBaseUnknown>::Adopt(_pressed.Get());
  // Cleared before the callbacks, so a nested event finds no press; held keeps the manipulator for
  // the calls below.
  _pressed.Reset();
  const bool dragged = _mouseDragging;
  _mouseDragging = false;
  // Keeps the handle while its father hears the end: the father may end it.
  QORSmartPtr<QORBaseUnknown> self(this);
  if (auto* own = QORSysDynamicCast<QOR3DManipulator>(held.Get())) {
    if (dragged)
      own->EndManipulate();
    else
      own->Activate();
  }
  // The pointer may have left the part during the drag, so the highlight is settled again.
  HoverOver(PartUnderPointer(first, notification));
  return 1;
}
