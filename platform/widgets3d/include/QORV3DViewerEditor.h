// QORV3DViewerEditor: the 3D toolkit's mouse-device editor of one viewer, which turns mouse interactions on handles into handle events.
#pragma once

#include "QORExtIMouseEditor.h"
#include "QORMathPoint.h"
#include "QORMathPoint2Df.h"
#include "QORMathVector.h"
#include "QORVar.h"
#include "QORWeakRef.h"

class QOR3DViewpoint;
class QORMouseEvent;
class QORPickPath;
class QORV3DCtlHandle;
class QORV3DManipulationEventArgs;
class QORV3DMouseEventArgs;
class QORViewer;

// One editor per viewer, shared by the top widgets attached to the viewer's viewpoints
// (Acquire), plugged into the viewer for every combination of modifier keys at priority
// (kPriority, 0), above the components' editors, and unplugged when the last top widget lets go
// of it. It takes:
// - a press on a handle's manipulator (QORV3DCtlHandle::GetManipulator as the pointed
//   manipulator) while the handle is visible and enabled: HandlePress;
// - the moves with a button held that follow: the first one HandleBeginDrag, each one HandleDrag
//   with the step's transformation, from the previous pixel to this one, following the handle's
//   manipulator parameters (a line, a plane, or a rotation about an axis line); a free handle's
//   step has the identity and carries the mouse position and the mouse move of the step;
// - with step activation on a line, plane or rotation handle whose increment lays a grid
//   (QORV3DManipulatorParameters::GetActiveIncrement), whole increments only: the motion is
//   held back, and raises no HandleDrag, until it amounts to one increment; a step then moves
//   by the whole increments in it (along the motion in a plane, with its sign on a line or
//   about an axis) and what is left over keeps accumulating, so that the handle stays within
//   one increment of the pointer both ways and the sum of the steps since the press is always
//   a whole number of increments;
// - the release: HandleEndDrag when it dragged, then HandleRelease;
// - a move without button that enters or leaves a handle: HandleLeave of the handle left,
//   HandleEntry of the one entered.
// Everything else goes to the viewer's other editors. The pressed button of the arguments counts
// from 1; the picked point is where the sight line through the pressed pixel meets the plane
// through the handle's origin facing the eye, unless the viewer's pick at the pixel found the
// handle itself: then it is the point picked on its shape. The mouse position is the pixel given
// in ToMousePosition's units.
//
// Every argument carries the path element of what the viewer picks under the pointer: on a
// press, a hover and a click's release, what lies there (the handle itself, usually); during a
// drag and at its end, what lies there besides the widget tree being dragged (the outermost 3D
// widget above the pressed handle is left out of the pick), so that a handle dropped on an
// element knows which one.
class QORV3DViewerEditor : public QORExtIMouseEditor {
  QOR_DECLARE_CLASS(QORV3DViewerEditor)

 public:
  static constexpr int kPriority = 100;

  // The editor of viewer, made and plugged if there is none (one reference, the caller's);
  // null for null.
  static QORV3DViewerEditor* Acquire(QORViewer* viewer);

  Action GetActionForInteraction(QORMouseInteraction_Id id, QORNotification* notification, void* data,
                                 QORManipulator* first, QORManipulator* second) override;
  const InteractorPriority& GetPriority() override { return _priority; }

  // The handle being pressed or dragged, and the hovered one; borrowed, null when none.
  QORV3DCtlHandle* GetPressedHandle() const;
  QORV3DCtlHandle* GetHoveredHandle() const;
  QORViewer* GetViewer() const;

  // The length of screen in which every argument reports its mouse position: one centimetre,
  // so that a free drag receiver turning half a radian per unit turns about a quarter turn for
  // a 3 cm drag (some 110 pixels at 96 dpi), on any screen.
  static constexpr double kMousePositionUnitMM = 10.0;
  // A pixel of the viewer given in kMousePositionUnitMM lengths of screen from the top left
  // corner, x to the right and y downwards, through the viewer's pixels per millimetre (and the
  // pixel's height over its width); the support's defaults once the viewer is gone.
  QORMathPoint2Df ToMousePosition(const QORMathPoint2Df& pixel) const;

  int OnPress(QORNotification* notification, void* data, QORManipulator* first, QORManipulator* second);
  int OnMove(QORNotification* notification, void* data, QORManipulator* first, QORManipulator* second);
  int OnRelease(QORNotification* notification, void* data, QORManipulator* first, QORManipulator* second);
  int OnHover(QORNotification* notification, void* data, QORManipulator* first, QORManipulator* second);

 protected:
  explicit QORV3DViewerEditor(QORViewer* viewer);
  ~QORV3DViewerEditor() override;

 private:
  // Two model points of the line of sight through a pixel, as the viewpoint computes them; not
  // computed without a 3D viewpoint in the viewer.
  struct SightLine {
    bool computed = false;
    QORMathPoint first, second;
  };
  // The handle's 3D viewpoint, null when it has none.
  static QOR3DViewpoint* ViewpointOf(QORV3DCtlHandle* handle);
  // The line of sight through pixel in vp, with the viewer's graphic size; false without vp or
  // viewer, or when vp cannot compute it.
  bool SightThrough(QOR3DViewpoint* vp, const QORMathPoint2Df& pixel, QORMathPoint& first, QORMathPoint& second) const;
  QORV3DMouseEventArgs* NewMouseArgs(QORV3DCtlHandle* handle, QORMouseEvent* event, QORPickPath* pick) const;
  // args made over as the arguments of event on handle, with what pick found under the pointer.
  void Describe(QORV3DCtlHandle* handle, QORMouseEvent* event, QORPickPath* pick, QORV3DMouseEventArgs& args) const;
  // The same in the handle's viewpoint vp, giving out the line of sight through the event's pixel.
  void Describe(QORV3DCtlHandle* handle, QOR3DViewpoint* vp, QORMouseEvent* event, QORPickPath* pick,
                QORV3DMouseEventArgs& args, SightLine& sight) const;
  // The viewer's pick at the event's pixel, leaving out the tree of the dragged handle while
  // dragging; one reference for the caller, null when nothing is there.
  QORPickPath* PickUnder(QORMouseEvent* event, bool leaveOutDragged) const;
  // The drag's tree is left out of nothing any more, the viewer's event picks included.
  void ForgetDraggedRoot();
  // The step's transformation of handle, in its viewpoint vp, from one pixel to the one the
  // line of sight to goes through, on its grid when it steps; false when there is no step to
  // raise: it cannot be computed (no 3D viewpoint, a line seen end-on, a plane seen edge-on) or
  // the grid holds it back.
  bool ComputeStep(QORV3DCtlHandle* handle, QOR3DViewpoint* vp, const QORMathPoint2Df& from, const SightLine& to,
                   QORV3DManipulationEventArgs& args);

  QORBaseUnknown_WR _viewer;
  InteractorPriority _priority{kPriority, 0};
  QORSmartPtr<QORV3DCtlHandle> _pressed;
  QORBaseUnknown_WR _hovered;
  QORMathPoint2Df _lastPosition;
  // The arguments of the press, which the begin of the drag carries: a drag begins where the
  // button went down, not at the first move.
  QORSmartPtr<QORV3DMouseEventArgs> _pressArgs;
  // The arguments of the drag's last step, made over for the next one (see OnMove).
  QORSmartPtr<QORV3DManipulationEventArgs> _stepArgs;
  // The outermost widget above the pressed handle, left out of the picks while it is dragged.
  QORBaseUnknown_WR _draggedRoot;
  int _pressedButton = 0;
  bool _dragging = false;
  // The motion of a stepping drag not yet given out in whole increments: a length along a line,
  // an angle about an axis (_heldMeasure), a vector in a plane (_heldMove); emptied at each press.
  double _heldMeasure = 0.0;
  QORMathVector _heldMove{0, 0, 0};
};
