// QOR3DAppTorqueHandleManipulator: a command that lets the user edit an axis and a length in the 3D viewer with a lever, its second point and a translation and a rotation arrow.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QOR3DAppManipulatorBase.h"
#include "QOR3DAppTorqueHandleDragPlane.h"
#include "QORCallbackManager.h"
#include "QORIMouseEditor.h"
#include "QORMathPoint2Df.h"
#include "QORWeakRef.h"
#include "QORMathAxis.h"
#include "QORMathPoint.h"
#include "QORMathTransformation.h"
#include "QORMathVector.h"

class QOR3DApp3DISO;
class QOR3DAppArcArrowRep;
class QOR3DAppColorManager;
class QOR3DAppColorRole;
class QOR3DArcCircleRep;
class QOR3DBagRep;
class QOR3DCustomRep;
class QOR3DManipulator;
class QOR3DPointRep;
class QOR3DRep;
class QOR3DViewpoint;
class QORFrmEditor;
class QORGraphicAttributeSet;
class QORISO;
class QORNotification;
class QORRep;
class QORViewer;

// The handle draws a lever from the rep axis's origin along its first direction, as long as the
// radius, and at its end the second point with a translation arrow (lengthens the lever) and a
// rotation arrow (turns the axis about the rotation axis); optionally a reverse point behind the
// origin flips the axis. All parts keep their size on screen. The father receives a begin,
// manipulate and end notification for each drag and a reverse notification for each flip: the
// same four objects every time, kept by the handle until RequestDelayedDestruction, which is how
// a client ends the handle.
//
// Graphics are built in handle-local coordinates: the root bag carries the rep axis (times the
// product-level model matrix), x along the lever, the second point at (radius, 0, 0).
class ExportedByQOR3DAppImmersiveDialog QOR3DAppTorqueHandleManipulator : public QOR3DAppManipulatorBase {
  QOR_DECLARE_CLASS(QOR3DAppTorqueHandleManipulator)

 public:
  // 1: about the rep axis's third direction; 2: about the sight; 3: about its second direction.
  enum RotationMode : int {};
  // Rotation is available in mode 1 for 1 or 2, in mode 3 for 0 or 2, always in mode 2.
  enum AvailableRotationAxis : int {};
  // 0: the radius is never negative; 1: a drag may make it negative.
  enum RadiusValueRange : int {};

  QOR3DAppTorqueHandleManipulator(QORCommand* father, const QORString& name, bool parts);

  virtual void SetRadius(const double& radius, unsigned char refresh);
  virtual void SetRepAxis(const QORMathAxis& axis);
  virtual void SetRotationMode(const RotationMode& mode);

  const QORMathAxis& GetRepAxis() const { return _repAxis; }
  const double& GetRadius() const { return _radius; }
  void SetRadiusValueRange(const RadiusValueRange& range);
  const RadiusValueRange& GetRadiusValueRange() const { return _radiusValueRange; }
  const RotationMode& GetRotationMode() const { return _rotationMode; }
  void SetAvailableRotationAxis(const AvailableRotationAxis& axis) { _availableRotationAxis = axis; }
  const AvailableRotationAxis& GetAvailableRotationAxis() const { return _availableRotationAxis; }
  void SetConstraintMode(unsigned char mode) {
    if (mode != _constraintMode) _constraintMode = mode;
  }
  unsigned char GetConstraintMode() const { return _constraintMode; }
  void SetWarpValue(const double& warp) {
    if (warp != _warpValue && warp > 0.0) _warpValue = warp;
  }
  const double& GetWarpValue() const { return _warpValue; }
  void SetLengthSign(int sign) {
    if (sign == 1 || sign == -1) _lengthSign = sign;
  }
  int GetLengthSign() const { return _lengthSign; }
  void SetVisibility(const unsigned char& visible);
  void SetReversePointVisibility(const unsigned char& visible);
  void SetTransArrowVisibility(const unsigned char& visible);
  void SetRotArrowVisibility(const unsigned char& visible);
  bool GetVisibility() const { return _visibility; }

  QORNotification* GetManipulatorBeginMoveNotif() const { return _beginNotif; }
  QORNotification* GetManipulatorMovedNotif() const { return _manipulateNotif; }
  QORNotification* GetManipulatorEndMoveNotif() const { return _endNotif; }
  QORNotification* GetReverseNotif() const { return _reverseNotif; }

  void RequestDelayedDestruction() override;

 protected:
  ~QOR3DAppTorqueHandleManipulator() override;

  // Element states: 0 off, 1 on, 2 highlighted, by element number (1 reverse point, 2 second
  // point, 3 lever, 4 translation arrow, 5 rail arrow, 6 rotation arrow, 7 rotation rail).
  bool IsOn(unsigned int element) const { return State(element) == 1; }
  bool IsOff(unsigned int element) const { return State(element) == 0; }
  bool IsHl(unsigned int element) const { return State(element) == 2; }
  void SetOn(unsigned int element) { SetState(element, 1); }
  void SetOff(unsigned int element) { SetState(element, 0); }
  void SetHl(unsigned int element) { SetState(element, 2); }
  void SetAllOff();
  void SetDefaultVisibility();
  int State(unsigned int element) const { return element < 8 ? _elementStates[element] : 0; }
  void SetState(unsigned int element, int state) {
    if (element < 8) _elementStates[element] = state;
  }

  virtual void ApplyNewAxisFromManipulation(const QORMathAxis& axis);
  virtual void RefreshRotArrowRep(QOR3DAppArcArrowRep* arc);
  virtual void RefreshRotRailRep();
  virtual void Update2ndPntManipulator(const QORMathPoint& secondPoint);
  virtual void UpdateManipulators();
  virtual QORMathVector GetRotationAxis();
  virtual void ManipulateCB(QORCommand* from, QORNotification* notification, void* data);
  virtual double angleToRotAxis();

  void InstantiateReps();
  void InstantiateManipulators();
  void CreateTorqueHandle();
  unsigned char RotationIsAvailable() const;
  const QOR3DAppColorRole& GetHighlightColor() const;
  QORMathVector ComputePerpendicularAxis(const QORMathVector& v, unsigned char normalize) const;
  // What ComputePerpendicularAxis gives, for the handle's computations that have no handle.
  static QORMathVector PerpendicularAxisOf(const QORMathVector& v, bool normalize);
  void SetBagOrientation(const QORMathAxis& axis);
  QORMathPoint GetHandlePos(const QOR3DRep* rep) const;
  void AddViewpointCB();
  void RemoveViewpointCB();
  void RemoveChildren(QOR3DBagRep* bag);
  // The bag's two points of a handle point, kept when the bag has them.
  void SetPointPair(QOR3DBagRep* bag, const QORMathPointf& p, const QORMathTransformation& T,
                    const QORGraphicAttributeSet& b, float boundingRadius);
  void RemoveGPs(QOR3DCustomRep* rep);
  QORViewer* GetCurrentViewer() const;
  void Draw();

  // Graphics refresh.
  void Refresh();
  void RefreshReversePoint();
  void RefreshSecondPoint();
  void RefreshTransArrow();
  void RefreshRailArrow();
  void RefreshAxisRep();
  void RefreshRotArrow();
  void RefreshTransArrowBoundingSphere();
  void RefreshRotArrowRepCore(QOR3DAppArcArrowRep* arc);
  void RefreshRotRailRepCore();
  double ComputeViewScale(const QOR3DViewpoint* viewpoint, const QORMathPoint& point) const;
  void ViewpointModifiedCB(QORCallbackEvent event, QORCallbackManager* publisher, QORNotification* notification,
                           void* data, QORCallback cookie);
  QORMathPoint GetBagRepPosition(QOR3DBagRep* bag) const;

  // Pointer callbacks, with the element number as client data.
  void MoveOverCB(QORCommand* from, QORNotification* notification, void* data);
  void EndMoveOverCB(QORCommand* from, QORNotification* notification, void* data);
  void OnQORActivateCB(QORCommand* from, QORNotification* notification, void* data);
  void OnReversePointCB(QORCommand* from, QORNotification* notification, void* data);
  void BeginManipulateCB(QORCommand* from, QORNotification* notification, void* data);
  void ManipulateTransArrowCB(QORCommand* from, QORNotification* notification, void* data);
  void ManipulateRotArrowCB(QORCommand* from, QORNotification* notification, void* data);
  void EndManipulateCB(QORCommand* from, QORNotification* notification, void* data);

  // The manipulator attached to a part's representation, or null.
  static QOR3DManipulator* ManipulatorOf(QORRep* rep);
  // Sends one of the kept notifications to the father with its sending part.
  void SendKept(QORNotification* notification, const char* className, int sending);
  // The slowing factor of a drag step: 1 / max(1, warp).
  double WarpFactor() const;
  // A handle-local point in world coordinates (through the rep axis and the product-level matrix).
  QORMathPoint ToWorld(const QORMathPoint& local) const;
  void ColourBag(QOR3DBagRep* bag, unsigned int element);
  void ColourAttributes(QORGraphicAttributeSet& set, unsigned int element) const;

  bool _parts;
  bool _visibility = true;
  bool _reversePointVisibility = false;
  bool _transArrowVisibility = true;
  bool _rotArrowVisibility = true;
  QOR3DBagRep* _rootBag = nullptr;
  QOR3DBagRep* _originMarkerBag = nullptr;
  QOR3DCustomRep* _leverRep = nullptr;
  QOR3DBagRep* _secondPointBag = nullptr;
  QOR3DBagRep* _transArrowBag = nullptr;
  QOR3DBagRep* _railArrowBag = nullptr;
  QOR3DBagRep* _rotArrowBag = nullptr;
  QOR3DArcCircleRep* _railCircle = nullptr;
  QOR3DCustomRep* _rotAxisSegment = nullptr;
  QOR3DBagRep* _reversePointBag = nullptr;
  QOR3DPointRep* _cursorMarker = nullptr;
  QOR3DPointRep* _solutionMarker = nullptr;
  QORMathPoint _cursorPoint{0.0, 0.0, 0.0};
  QORMathPoint _solutionPoint{0.0, 0.0, 0.0};
  double _radius = 0.0;
  RadiusValueRange _radiusValueRange = RadiusValueRange(0);
  QORMathAxis _repAxis;
  // From the handle's own frame to _repAxis, set with the axis: every part asks it at every view
  // change. The identity fits the default axis, which is the world's.
  const QORMathTransformation& RepTransformation() const { return _repTransformation; }
  QORMathTransformation _repTransformation;
  // The editor may end before the handle.
  QORSysWeakRef<QORFrmEditor> _editor;
  QOR3DViewpoint* _viewpoint = nullptr;
  QORCallback _viewpointCookie = 0;
  AvailableRotationAxis _availableRotationAxis = AvailableRotationAxis(2);
  RotationMode _rotationMode = RotationMode(3);
  QORNotification* _beginNotif = nullptr;
  QORNotification* _manipulateNotif = nullptr;
  QORNotification* _endNotif = nullptr;
  QORNotification* _reverseNotif = nullptr;
  unsigned char _constraintMode = 0;
  int _constraintDecision = 0;
  bool _secondPointMovable = true;
  bool _manipulating = false;
  double _warpValue = 1.0;
  QOR3DAppTorqueHandleDragPlane _dragPlane;
  int _elementStates[8] = {1, 1, 1, 1, 0, 0, 0, 0};
  QOR3DAppColorManager* _colorManager = nullptr;
  int _lengthSign = 1;

 private:
  // Takes the element out of the set it was placed in, if it is still there, and lets it go
  // with the graphics it owns.
  void ReleaseElement();
  // Empties the parts' bags and primitives.
  void EmptyParts();
  void EndManipulators();

  // The interactive-set element, with the handle's reference from its creation, whether a set
  // took it or not, and whatever left first.
  QOR3DApp3DISO* _element = nullptr;
  // The set that took the element; it may go with its editor before the handle ends.
  QORSysWeakRef<QORISO> _elementSet;
  // RequestDelayedDestruction ran: the parts and the manipulators are handed over.
  bool _ended = false;
  // Follows the viewpoint's life: a viewpoint whose viewer died is no longer used.
  QORBaseUnknown_WR _viewpointRef;

  // The pointer reaches the parts through an editor plugged into the viewer of the viewpoint:
  // hovering preactivates a part, a press and release without motion clicks it, a press and
  // motion drags it, each step being the motion of the pointer carried into the model.
  void PlugMouse();
  void UnplugMouse();
  QORIMouseEditor::Action SelectMouseAction(QORMouseInteraction_Id id, QORNotification* notification, void* data,
                                            QORManipulator* first, QORManipulator* second);
  int OnMouseHover(QORNotification* notification, void* data, QORManipulator* first, QORManipulator* second);
  int OnMousePress(QORNotification* notification, void* data, QORManipulator* first, QORManipulator* second);
  int OnMouseDrag(QORNotification* notification, void* data, QORManipulator* first, QORManipulator* second);
  int OnMouseRelease(QORNotification* notification, void* data, QORManipulator* first, QORManipulator* second);
  // One of the parts' manipulators, or null for any other.
  QOR3DManipulator* OwnManipulator(QORManipulator* manipulator) const;
  // The part under the pointer: the arrows start at the second point and are offered after it,
  // so within the second point's own grab square the second point is taken instead of them.
  QOR3DManipulator* PartUnderPointer(QORManipulator* pointed, QORNotification* notification) const;
  // The part under the pointer becomes the preactivated one, the previous one told it is left.
  void HoverOver(QOR3DManipulator* manipulator);
  // Where the line of sight through a pixel meets the plane through point normal to normal.
  bool PixelOnPlane(const QORMathPoint2Df& pixel, const QORMathPoint& point, const QORMathVector& normal,
                    QORMathPoint& hit) const;
  // The parts are drawn, and so found under the pointer, through the viewpoint, which holds
  // this root bag until the handle ends.
  QORRep* _shownRep = nullptr;
  QORIMouseEditor* _mouseEditor = nullptr;
  QORViewer* _mouseViewer = nullptr;
  QORBaseUnknown_WR _mouseViewerLife;
  // The parts may end (the handle's end hands them over) while the pointer is on them.
  QORBaseUnknown_WR _hovered;
  QORBaseUnknown_WR _pressed;
  bool _mouseDragging = false;
  QORMathPoint2Df _lastPixel;

 protected:
  // The viewpoint while it lives, else null.
  QOR3DViewpoint* Viewpoint() const;
};
