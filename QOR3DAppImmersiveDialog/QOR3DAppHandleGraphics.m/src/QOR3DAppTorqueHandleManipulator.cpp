// The torque handle: construction, its parts and manipulators, the client interface and its end.
#include "QOR3DAppTorqueHandleManipulator.h"

#include "QOR3DApp3DISO.h"
#include "QOR3DAppArcArrowRep.h"
#include "QOR3DAppColorFactory.h"
#include "QOR3DAppColorManager.h"
#include "QOR3DAppFixedArrowRep.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppPointRep.h"
#include "QOR3DAppTorqueHandleBeginManipulateNotif.h"
#include "QOR3DAppTorqueHandleCustomRep.h"
#include "QOR3DAppTorqueHandleEndManipulateNotif.h"
#include "QOR3DAppTorqueHandleManipulateNotif.h"
#include "QOR3DAppTorqueHandleReverseNotif.h"
#include "QOR3DArcCircleRep.h"
#include "QOR3DBagRep.h"
#include "QOR3DManipulator.h"
#include "QOR3DPointRep.h"
#include "QOR3DViewpoint.h"
#include "QORCleaner.h"
#include "QORFrmEditor.h"
#include "QORFrmLayout.h"
#include "QORFrmWindow.h"
#include "QORI3DGeoVisu.h"
#include "QORISO.h"
#include "QORMathConstants.h"
#include "QORMathTransformation.h"
#include "QORViewer.h"

#include <cmath>
#include <new>
#include <vector>

// Runs an interactive torque handle: a lever with a draggable second point, a reverse point, and
// translation and rotation arrows, all placed by one axis, a radius and a rotation mode. The
// graphics hang under a root bag carried by an element in the editor's set, and manipulators on
// the bags turn mouse events into callbacks. Graphics must exist before the manipulators made on
// them. A changed axis, radius or mode is stored first, and then parts and manipulators are
// brought in line with it. At the end the parts are emptied while the element still keeps the bags
// alive, and only then are the pointers to them dropped.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppTorqueHandleManipulator, QOR3DAppManipulatorBase)

namespace {
QOR3DBagRep* NewBag() { return QOR3DBagRep::CreateRep(); }
}  // namespace

// The order matters: the viewpoint comes first because mode 2 takes its rotation axis from it,
// then the representations, then the manipulators built on them, and then their placement. With
// parts false, only the lever is made under the root bag.
QOR3DAppTorqueHandleManipulator::QOR3DAppTorqueHandleManipulator(QORCommand* father, const QORString& name,
                                                                 bool parts)
    : QOR3DAppManipulatorBase(father, name), _parts(parts) {
  _colorManager = new QOR3DAppColorManager();
  _lengthSign = 1;
  _beginNotif = new QOR3DAppTorqueHandleBeginManipulateNotif();
  _manipulateNotif = new QOR3DAppTorqueHandleManipulateNotif();
  _endNotif = new QOR3DAppTorqueHandleEndManipulateNotif();
  _reverseNotif = new QOR3DAppTorqueHandleReverseNotif();
  if (QORViewer* viewer = GetCurrentViewer()) {
    _viewpoint = viewer->GetMain3DViewpoint();
    // The reference lets Viewpoint() find out later whether the raw pointer still leads to a
    // living object.
    _viewpointRef.Set(_viewpoint);
  }
  if (_viewpoint) AddViewpointCB();
  InstantiateReps();
  InstantiateManipulators();
  UpdateManipulators();
  SetDefaultVisibility();
  Refresh();
  PlugMouse();
}

// Works both after RequestDelayedDestruction and without it: that method leaves the notifications,
// the element and the cookie cleared, so the steps below find nothing to do a second time.
QOR3DAppTorqueHandleManipulator::~QOR3DAppTorqueHandleManipulator() {
  // A handle let go without RequestDelayedDestruction still gives back what it holds.
  for (QORNotification** n : {&_beginNotif, &_manipulateNotif, &_endNotif, &_reverseNotif}) {
    if (*n) (*n)->Release();
    *n = nullptr;
  }
  UnplugMouse();
  if (_viewpointCookie) RemoveCallback(_viewpointCookie);
  ReleaseElement();
  // _ended tells that the child manipulators have already been asked to go, so they are not asked
  // twice.
  if (!_ended) EndManipulators();
  _rootBag = _originMarkerBag = _secondPointBag = _transArrowBag = _railArrowBag = _rotArrowBag = nullptr;
  _reversePointBag = nullptr;
  _leverRep = _rotAxisSegment = nullptr;
  _railCircle = nullptr;
  _cursorMarker = _solutionMarker = nullptr;
  _editor.Reset();
  _viewpoint = nullptr;
  delete _colorManager;
  _colorManager = nullptr;
}

// Gives the viewpoint only while the reference still leads to the same object, else null. Use this
// rather than _viewpoint, which can outlive its viewer.
QOR3DViewpoint* QOR3DAppTorqueHandleManipulator::Viewpoint() const {
  return _viewpoint && _viewpointRef.Peek() == _viewpoint ? _viewpoint : nullptr;
}

QORViewer* QOR3DAppTorqueHandleManipulator::GetCurrentViewer() const {
  QORFrmLayout* layout = QORFrmLayout::GetCurrentLayout();
  QORFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  return window ? window->GetViewer() : nullptr;
}

void QOR3DAppTorqueHandleManipulator::Draw() {
  if (QORViewer* viewer = GetCurrentViewer()) viewer->Draw();
}

void QOR3DAppTorqueHandleManipulator::AddViewpointCB() {
  QOR3DViewpoint* vp = Viewpoint();
  // An existing cookie means the callback is in place; a second one would overwrite the cookie,
  // and the first could no longer be removed.
  if (!vp || _viewpointCookie) return;
  _viewpointCookie = AddCallback(vp->GetCallbackManager(), QORViewpoint::VIEWPOINT_MODIFIED(),
                                 &QOR3DAppTorqueHandleManipulator::ViewpointModifiedCB, nullptr);
}

void QOR3DAppTorqueHandleManipulator::RemoveViewpointCB() {
  // By cookie: the viewpoint may be gone with its viewer.
  if (_viewpointCookie) RemoveCallback(_viewpointCookie);
  _viewpointCookie = 0;
  _viewpoint = nullptr;
  _viewpointRef.Reset();
}

void QOR3DAppTorqueHandleManipulator::SetAllOff() {
  for (int& s : _elementStates) s = 0;
}

void QOR3DAppTorqueHandleManipulator::SetDefaultVisibility() {
  // Elements 0 to 3 start in state 1 and elements 4 to 7 in state 0.
  for (unsigned int e = 0; e < 8; ++e) SetState(e, e <= 3 ? 1 : 0);
}

// Makes the graphics, hangs them under the root bag, and gives that bag to a new element placed in
// the editor's set. Each creation may fail and leave a null, so each part is tested before use.
void QOR3DAppTorqueHandleManipulator::InstantiateReps() {
  _rootBag = NewBag();
  const QOR3DAppColorRole& defaultRole = QOR3DAppColorFactory::GetRole(QOR3DAppColorFactory::ManipulatorDefault);
  if (_parts) {
    _cursorMarker = QOR3DPointRep::CreateRep(QORMathPointf(0.0f, 0.0f, 0.0f), 13);
    _solutionMarker = QOR3DPointRep::CreateRep(QORMathPointf(0.0f, 0.0f, 0.0f), 3);
    for (QOR3DPointRep* marker : {_cursorMarker, _solutionMarker}) {
      if (!marker) continue;
      // Show mode 1 hides and 0 shows, as in SetVisibility; the markers start hidden.
      marker->SetShowMode(1, 0);
      marker->SetPickMode(1);
    }
    _originMarkerBag = NewBag();
    _secondPointBag = NewBag();
    _reversePointBag = NewBag();
    _rotAxisSegment = QOR3DCustomRep::CreateRep();
    if (_reversePointBag) _reversePointBag->SetShowMode(1, 0);

    const QORGraphicAttributeSet m1(0xFF040400u, 0xFFFFFFFFu);
    QORGraphicAttributeSet m2(0xFD040400u, 0x000000FFu);
    // Only m2 takes the colour of the default role; m1 keeps the one given above.
    _colorManager->ApplyToGraphicAttrSet(m2, defaultRole);
    const QORMathTransformation& T = RepTransformation();

    if (_originMarkerBag) {
      _originMarkerBag->SetPickMode(1);
      const QORMathPointf origin(0.0f, 0.0f, 0.0f);
      // Two symbols are laid over each other at the origin, 12 first and 5 after it. If one cannot
      // be made, the other is still added.
      for (auto [symbol, attributes] : {std::pair<QORSymbolType, QORGraphicAttributeSet>{12, m1}, {5, m2}}) {
        QOR3DAppPointRep* point = QOR3DAppPointRep::CreateRep(origin, symbol, attributes, false);
        if (!point) continue;
        point->SetTransformation(T);
        // Must come before BuildRep, which then leaves the pick child empty: the origin marker is
        // only drawn.
        point->SetPickFlag(false);
        point->BuildRep();
        _originMarkerBag->AddChild(point);
        point->SetBoundingElement(QOR3DBoundingSphere(origin, 0.0f, 8.0f));
      }
    }
    _transArrowBag = NewBag();
    if (_transArrowBag) {
      if (QOR3DAppFixedArrowRep* arrow = QOR3DAppFixedArrowRep::CreateRep(
              QORMathPointf(0.0f, 0.0f, 0.0f), QORMathDirectionf(), QORGraphicAttributeSet(0xFD042400u, 0xFFu), true)) {
        arrow->_transformation = T;
        arrow->BuildRep();
        _transArrowBag->AddChild(arrow);
      }
      _transArrowBag->SetInheritanceMode(0x1004);
      _transArrowBag->SetPickMode(0);
      _transArrowBag->SetShowMode(1, 0);
    }
    _railArrowBag = NewBag();
    if (_railArrowBag) {
      if (QOR3DAppFixedArrowRep* arrow = QOR3DAppFixedArrowRep::CreateRep(
              QORMathPointf(0.0f, 0.0f, 0.0f), QORMathDirectionf(), QORGraphicAttributeSet(0xFD081400u, 0xFFu), false)) {
        arrow->_transformation = T;
        arrow->BuildRep();
        _railArrowBag->AddChild(arrow);
      }
      _railArrowBag->SetPickMode(1);
      _railArrowBag->SetShowMode(1, 0);
    }
    _rotArrowBag = NewBag();
    if (_rotArrowBag) {
      _rotArrowBag->SetPickMode(0);
      _rotArrowBag->SetShowMode(1, 0);
      // The arc has two plane modes for three rotation modes: 1 for mode 1, and 0 for modes 2 and
      // 3.
      const int planeMode = _rotationMode == 1 ? 1 : 0;
      if (QOR3DAppArcArrowRep* arc = QOR3DAppArcArrowRep::CreateRep(planeMode, true)) {
        arc->SetInheritanceMode(0x1054);
        _colorManager->ApplyToRep(*arc, defaultRole);
        arc->SetGraphicAttributeSet(QORGraphicAttributeSet(0xFD042400u, 0xFFu));
        arc->_transformation = T;
        arc->BuildRep();
        _rotArrowBag->AddChild(arc);
      }
    }
    const bool mode1 = _rotationMode == 1;
    // The circle lies in the root bag's own coordinates, so its normal is an axis of the handle:
    // z, the third direction, in mode 1 and y, the second, otherwise. These are the directions
    // GetRotationAxis returns for modes 1 and 3.
    _railCircle = QOR3DArcCircleRep::CreateRep(
        QORMathPointf(0.0f, 0.0f, 0.0f), mode1 ? QORMathVectorf(0.0f, 0.0f, 1.0f) : QORMathVectorf(0.0f, 1.0f, 0.0f),
        static_cast<float>(_radius), mode1 ? QORMathVectorf(1.0f, 0.0f, 0.0f) : QORMathVectorf(0.0f, 0.0f, 1.0f), 0.0f,
        static_cast<float>(QOR2PI), 0);
    if (_railCircle) {
      _railCircle->SetInheritanceMode(0x1004);
      _colorManager->ApplyToRep(*_railCircle, defaultRole);
      _railCircle->SetLineType(3);
      _railCircle->SetPickMode(1);
      _railCircle->SetShowMode(1, 0);
    }
    if (_rotAxisSegment) {
      _rotAxisSegment->SetInheritanceMode(0x1004);
      _rotAxisSegment->SetInheritanceMode(0x40);
      _rotAxisSegment->SetLineType(3);
      _rotAxisSegment->SetPickMode(1);
      _rotAxisSegment->SetShowMode(1, 0);
    }
  }
  // Made even without parts, so the lever is what every handle has.
  _leverRep = QOR3DAppTorqueHandleCustomRep::CreateRep();
  if (_leverRep) _leverRep->SetPickMode(1);

  if (_rootBag) {
    QORRep* children[] = {_leverRep,     _secondPointBag, _reversePointBag, _cursorMarker,
                          _solutionMarker, _originMarkerBag, _transArrowBag, _railArrowBag,
                          _rotArrowBag,  _railCircle,     _rotAxisSegment};
    // Without parts most of these are null and are skipped; the root bag then holds the lever
    // alone.
    for (QORRep* child : children)
      if (child) _rootBag->AddChild(child);
  }

  _element = new (std::nothrow) QOR3DApp3DISO(_rootBag);
  if (!_element) return;
  // The editor is looked up only once, so that graphics made later go to the same editor even if
  // another has become current.
  if (_editor.IsNull()) _editor.Set(QORFrmEditor::GetCurrentEditor());
  // Without a set nothing shows the element, but it still owns the parts until the handle ends.
  QORFrmEditor* editor = _editor.Peek();
  if (QORISO* iso = editor ? editor->GetISO() : nullptr) {
    iso->AddElement(_element);
    // Remembers the set the element was added to, because ReleaseElement has to take it out of
    // that one.
    _elementSet.Set(iso);
  }
}

// Puts a manipulator on each movable bag and connects its events. The callbacks are shared, so the
// number passed as data tells them which element is meant: 1 the reverse point, 2 the second
// point, 4 the translation arrow, 6 the rotation arrow. The manipulate callbacks differ for each
// element and need no number.
void QOR3DAppTorqueHandleManipulator::InstantiateManipulators() {
  typedef QOR3DAppTorqueHandleManipulator H;
  auto make = [this](const char* name, QORRep* rep, int style) {
    // The handle is the father command, which is how EndManipulators finds these manipulators
    // again; no other pointer to them is kept.
    return new (std::nothrow) QOR3DManipulator(this, QORString(name), rep, style, 0);
  };
  // The number itself travels in the pointer, so the callbacks must cast it back and must not
  // dereference it.
  auto data = [](intptr_t element) { return reinterpret_cast<void*>(element); };
  if (QOR3DManipulator* m = make("SecondPointManipulator", _secondPointBag, 2)) {
    AddAnalyseNotificationCB(m, QORManipulator::GetQORActivate(), &H::OnQORActivateCB, data(2));
    AddAnalyseNotificationCB(m, QORManipulator::GetQORPreactivate(), &H::MoveOverCB, data(2));
    AddAnalyseNotificationCB(m, QORManipulator::GetQOREndPreactivate(), &H::EndMoveOverCB, data(2));
    AddAnalyseNotificationCB(m, QORManipulator::GetQORBeginManipulate(), &H::BeginManipulateCB, data(2));
    AddAnalyseNotificationCB(m, QORManipulator::GetQORManipulate(), &H::ManipulateCB, nullptr);
    AddAnalyseNotificationCB(m, QORManipulator::GetQOREndManipulate(), &H::EndManipulateCB, data(2));
  }
  // The reverse point is clicked, not dragged, so it has no begin, manipulate or end callbacks.
  if (QOR3DManipulator* m = make("ReversePointManipulator", _reversePointBag, 0)) {
    AddAnalyseNotificationCB(m, QORManipulator::GetQORActivate(), &H::OnReversePointCB, nullptr);
    AddAnalyseNotificationCB(m, QORManipulator::GetQORPreactivate(), &H::MoveOverCB, data(1));
    AddAnalyseNotificationCB(m, QORManipulator::GetQOREndPreactivate(), &H::EndMoveOverCB, data(1));
  }
  if (QOR3DManipulator* m = make("TranslationArrowManipulator", _transArrowBag, 1)) {
    AddAnalyseNotificationCB(m, QORManipulator::GetQORActivate(), &H::OnQORActivateCB, data(4));
    AddAnalyseNotificationCB(m, QORManipulator::GetQORPreactivate(), &H::MoveOverCB, data(4));
    AddAnalyseNotificationCB(m, QORManipulator::GetQOREndPreactivate(), &H::EndMoveOverCB, data(4));
    AddAnalyseNotificationCB(m, QORManipulator::GetQORBeginManipulate(), &H::BeginManipulateCB, data(4));
    AddAnalyseNotificationCB(m, QORManipulator::GetQORManipulate(), &H::ManipulateTransArrowCB, nullptr);
    AddAnalyseNotificationCB(m, QORManipulator::GetQOREndManipulate(), &H::EndManipulateCB, data(4));
  }
  if (QOR3DManipulator* m = make("RotationArrowManipulator", _rotArrowBag, 4)) {
    AddAnalyseNotificationCB(m, QORManipulator::GetQORActivate(), &H::OnQORActivateCB, data(6));
    AddAnalyseNotificationCB(m, QORManipulator::GetQORPreactivate(), &H::MoveOverCB, data(6));
    AddAnalyseNotificationCB(m, QORManipulator::GetQOREndPreactivate(), &H::EndMoveOverCB, data(6));
    AddAnalyseNotificationCB(m, QORManipulator::GetQORBeginManipulate(), &H::BeginManipulateCB, data(6));
    AddAnalyseNotificationCB(m, QORManipulator::GetQORManipulate(), &H::ManipulateRotArrowCB, nullptr);
    AddAnalyseNotificationCB(m, QORManipulator::GetQOREndManipulate(), &H::EndManipulateCB, data(6));
  }
}

void QOR3DAppTorqueHandleManipulator::CreateTorqueHandle() {
  InstantiateReps();
  InstantiateManipulators();
  UpdateManipulators();
}

// Null when there is no representation or its manipulator is of another class; callers test the
// result before using it.
QOR3DManipulator* QOR3DAppTorqueHandleManipulator::ManipulatorOf(QORRep* rep) {
  return rep ? QORSysDynamicCast<QOR3DManipulator>(rep->GetManipulator()) : nullptr;
}

// Moves the manipulators to the present axis and radius, so it must follow each change of either.
// With origin (1, 0, 0), radius 5 and first direction (0, 1, 0), the second point and the
// translation arrow go to (1, 5, 0).
void QOR3DAppTorqueHandleManipulator::UpdateManipulators() {
  const QORMathPoint origin = _repAxis.GetOrigin();
  const QORMathPoint p2 = origin + _radius * _repAxis.GetFirstDirection();
  Update2ndPntManipulator(p2);
  if (QOR3DManipulator* m = ManipulatorOf(_transArrowBag)) {
    m->SetPosition(QORMathAxis(p2));
    QORMathVector d = _repAxis.GetFirstDirection();
    // A direction without length cannot guide a translation, so x stands in for it.
    if (FAILED(d.Normalize())) d = QORMathVector(1.0, 0.0, 0.0);
    m->SetTranslationDirection(d);
  }
  if (QOR3DManipulator* m = ManipulatorOf(_rotArrowBag)) {
    m->SetPosition(QORMathAxis(origin));
    // The arrow turns about the line through the handle's origin, while the second point and the
    // translation arrow sit at the lever's end.
    m->SetRotationLine(QORMathLine(origin, GetRotationAxis()));
  }
}

void QOR3DAppTorqueHandleManipulator::Update2ndPntManipulator(const QORMathPoint& secondPoint) {
  // Cleared before the tests, so that without a manipulator or an available rotation the point
  // counts as not movable.
  _secondPointMovable = false;
  QOR3DManipulator* m = ManipulatorOf(_secondPointBag);
  if (!m || !RotationIsAvailable()) return;
  m->SetPosition(QORMathAxis(secondPoint));
  // The plane passes through the second point with the rotation axis as its normal, which confines
  // the drag to movement across that axis.
  m->SetTranslationPlane(QORMathPlane(secondPoint, GetRotationAxis()));
  _secondPointMovable = true;
}

// Modes 1 and 3 turn about the handle's own third and second directions. Mode 2 follows the line
// of sight, so its answer changes with the view; without a living viewpoint it is (1, 0, 0).
QORMathVector QOR3DAppTorqueHandleManipulator::GetRotationAxis() {
  switch (_rotationMode) {
    case 1:
      return _repAxis.GetThirdDirection();
    case 3:
      return _repAxis.GetSecondDirection();
    case 2:
      if (QOR3DViewpoint* vp = Viewpoint()) return vp->GetSightDirection().GetValue();
      return QORMathVector(1.0, 0.0, 0.0);
    default:
      return QORMathVector(0.0, 0.0, 0.0);
  }
}

// Mode 1 needs an available axis of 1 or 2, and mode 3 needs 0 or 2, so 2 allows both. Mode 2 does
// not depend on the setting.
unsigned char QOR3DAppTorqueHandleManipulator::RotationIsAvailable() const {
  const int a = _availableRotationAxis;
  if (_rotationMode == 1) return a == 1 || a == 2;
  if (_rotationMode == 3) return a == 0 || a == 2;
  return _rotationMode == 2;
}

// The tests for modes 1 and 3 repeat those of RotationIsAvailable and must change with them. A
// mode whose axis is not available gets the same role as mode 2.
const QOR3DAppColorRole& QOR3DAppTorqueHandleManipulator::GetHighlightColor() const {
  const int a = _availableRotationAxis;
  if (_rotationMode == 1 && (a == 1 || a == 2))
    return QOR3DAppColorFactory::GetRole(QOR3DAppColorFactory::TorqueHandleActiveUV);
  if (_rotationMode == 3 && (a == 0 || a == 2))
    return QOR3DAppColorFactory::GetRole(QOR3DAppColorFactory::TorqueHandleActiveN);
  return QOR3DAppColorFactory::GetRole(QOR3DAppColorFactory::TorqueHandleActiveVP);
}

QORMathVector QOR3DAppTorqueHandleManipulator::ComputePerpendicularAxis(const QORMathVector& v,
                                                                        unsigned char normalize) const {
  return PerpendicularAxisOf(v, normalize != 0);
}

// Crosses v with the coordinate axis along which v is smallest, z on a tie with z, so that the
// product stays well away from 0. For v (0, 0, 2), y is chosen and the product is (2, 0, 0), or
// (1, 0, 0) when normalized. A zero v gives a zero product.
QORMathVector QOR3DAppTorqueHandleManipulator::PerpendicularAxisOf(const QORMathVector& v, bool normalize) {
  const double x = std::fabs(v.GetX()), y = std::fabs(v.GetY()), z = std::fabs(v.GetZ());
  QORMathVector e(0.0, 0.0, 1.0);
  if (y <= x && y < z)
    e = QORMathVector(0.0, 1.0, 0.0);
  else if (x < y && x < z)
    e = QORMathVector(1.0, 0.0, 0.0);
  QORMathVector p = e ^ v;
  if (normalize) p.Normalize();
  return p;
}

// Places the root bag, and with it all parts, by the axis followed by the product-level model
// matrix. The parts themselves can therefore be built around (0, 0, 0).
void QOR3DAppTorqueHandleManipulator::SetBagOrientation(const QORMathAxis& axis) {
  QOR4x4Matrix m;
  m.SetComponents(axis.GetFirstDirection(), axis.GetSecondDirection(), axis.GetThirdDirection(), axis.GetOrigin());
  if (!_productLevelModelMatrix.IsIdentity()) m *= _productLevelModelMatrix;
  if (_rootBag) _rootBag->SetMatrix(m);
}

// Takes the same two steps as the root bag's placement, so a point given in the parts' coordinates
// ends where it is drawn.
QORMathPoint QOR3DAppTorqueHandleManipulator::ToWorld(const QORMathPoint& local) const {
  const QORMathPoint product = RepTransformation() * local;
  return _productLevelModelMatrix.IsIdentity() ? product : _productLevelModelMatrix.multiply(product);
}

// Returns (0, 0, 0) when there is no representation or no 3D manipulator on it, which a caller
// cannot tell from a handle standing at the origin.
QORMathPoint QOR3DAppTorqueHandleManipulator::GetHandlePos(const QOR3DRep* rep) const {
  if (!rep) return QORMathPoint(0.0, 0.0, 0.0);
  QORManipulator* any = rep->GetManipulator();
  QOR3DManipulator* manip = QORSysDynamicCast<QOR3DManipulator>(any);
  return manip ? manip->GetPosition().GetOrigin() : QORMathPoint(0.0, 0.0, 0.0);
}

void QOR3DAppTorqueHandleManipulator::ApplyNewAxisFromManipulation(const QORMathAxis& axis) { SetRepAxis(axis); }

double QOR3DAppTorqueHandleManipulator::angleToRotAxis() { return 0.0; }

// The one place where the axis changes: the transformation and the bag matrix are derived from it
// together, so that ToWorld and the drawn parts agree. Both must be set before the refresh and the
// manipulator update, which work from the new state.
void QOR3DAppTorqueHandleManipulator::SetRepAxis(const QORMathAxis& axis) {
  _repAxis = axis;
  _repTransformation = QORMathTransformation(QORMathOIJK, axis);
  SetBagOrientation(axis);
  Refresh();
  UpdateManipulators();
}

// In range 0 a negative radius becomes 0; in the others -3 stays -3 and puts the second point on
// the opposite side of the origin. A caller that goes on to set the axis passes refresh as 0,
// since SetRepAxis updates everything anyway.
void QOR3DAppTorqueHandleManipulator::SetRadius(const double& radius, unsigned char refresh) {
  _radius = _radiusValueRange == 0 && radius < 0.0 ? 0.0 : radius;
  if (!refresh) return;
  UpdateManipulators();
  Refresh();
}

void QOR3DAppTorqueHandleManipulator::SetRadiusValueRange(const RadiusValueRange& range) {
  _radiusValueRange = range;
  // A radius allowed under the former range may not be allowed now, so it is brought to 0 at once
  // rather than at the next SetRadius.
  if (range == 0 && _radius < 0.0) {
    _radius = 0.0;
    UpdateManipulators();
    Refresh();
  }
}

// Values outside 1 to 3 are ignored. The new mode is stored first, because the arrow, the rail and
// the manipulators all read it.
void QOR3DAppTorqueHandleManipulator::SetRotationMode(const RotationMode& mode) {
  if (mode < 1 || mode > 3) return;
  _rotationMode = mode;
  RefreshRotArrow();
  if (_railCircle) {
    const float r = static_cast<float>(_radius);
    const QORMathPointf centre(0.0f, 0.0f, 0.0f);
    // Modes 1 and 3 have a fixed circle in the handle's coordinates, with the same normals as in
    // InstantiateReps. Mode 2 turns about the sight, so its circle is left to RefreshRotRailRep.
    if (mode == 1)
      _railCircle->Modify(centre, QORMathVectorf(0.0f, 0.0f, 1.0f), r, r, QORMathVectorf(1.0f, 0.0f, 0.0f), 0.0f,
                          static_cast<float>(QOR2PI), 0);
    else if (mode == 3)
      _railCircle->Modify(centre, QORMathVectorf(0.0f, 1.0f, 0.0f), r, r, QORMathVectorf(0.0f, 0.0f, 1.0f), 0.0f,
                          static_cast<float>(QOR2PI), 0);
    else
      RefreshRotRailRep();
  }
  UpdateManipulators();
  Refresh();
}

// Hides or shows the whole handle through the root bag; the visibility flags of the single parts
// are not touched.
void QOR3DAppTorqueHandleManipulator::SetVisibility(const unsigned char& visible) {
  const bool v = visible != 0;
  if (v == _visibility) return;
  _visibility = v;
  if (_rootBag) _rootBag->SetShowMode(v ? 0 : 1, 1);
  // Parts and manipulators are brought up to date when the handle appears; hiding needs neither.
  if (v) {
    UpdateManipulators();
    Refresh();
  }
}

// Without parts there is no reverse point to show, so the request is dropped and the flag keeps
// its value.
void QOR3DAppTorqueHandleManipulator::SetReversePointVisibility(const unsigned char& visible) {
  const bool v = visible != 0;
  if (!_parts || v == _reversePointVisibility) return;
  _reversePointVisibility = v;
  RefreshReversePoint();
}

void QOR3DAppTorqueHandleManipulator::SetTransArrowVisibility(const unsigned char& visible) {
  const bool v = visible != 0;
  if (!_parts || v == _transArrowVisibility) return;
  _transArrowVisibility = v;
  RefreshTransArrow();
  // The second point is refreshed along with the arrow, here and in SetRotArrowVisibility, before
  // the view is drawn once for both.
  RefreshSecondPoint();
  Draw();
}

void QOR3DAppTorqueHandleManipulator::SetRotArrowVisibility(const unsigned char& visible) {
  const bool v = visible != 0;
  if (!_parts || v == _rotArrowVisibility) return;
  _rotArrowVisibility = v;
  RefreshRotArrow();
  RefreshSecondPoint();
  Draw();
}

// Empties the bag from the last child to the first, so the indices still to come stay valid.
void QOR3DAppTorqueHandleManipulator::RemoveChildren(QOR3DBagRep* bag) {
  if (!bag) return;
  for (int i = bag->GetChildCount() - 1; i >= 0; --i) {
    QORRep* child = bag->GetChild(i);
    // Holds the child across its removal from the bag, whose reference may be the last one, so
    // that Destroy still has an object to work on.
    child->AddRef();
    bag->RemoveChild(child);
    child->Destroy();
    child->Release();
  }
}

// Takes out the contents but leaves the bags themselves in place. The bags must still be alive, so
// this has to run before the element gives up the root bag.
void QOR3DAppTorqueHandleManipulator::EmptyParts() {
  for (QOR3DBagRep* bag :
       {_originMarkerBag, _secondPointBag, _transArrowBag, _railArrowBag, _rotArrowBag, _reversePointBag})
    RemoveChildren(bag);
  RemoveGPs(_leverRep);
  RemoveGPs(_rotAxisSegment);
}

// Takes the element out of its set, empties the parts and gives up the handle's reference. Callers
// must clear their pointers to the graphics afterwards, as both the destructor and
// RequestDelayedDestruction do.
void QOR3DAppTorqueHandleManipulator::ReleaseElement() {
  if (!_element) return;
  // Adopt takes over the reference that Get returned, so the set is released when this method
  // ends.
  QORSmartPtr<QORISO> iso = QORSmartPtr<QORISO>::Adopt(_elementSet.Get());
  // The set may still live without holding the element any more, so membership is tested as well.
  if (iso && iso->IsElement(_element)) {
    QORI3DGeoVisu* visu = nullptr;
    if (SUCCEEDED(_element->QueryInterface(IID_QORI3DGeoVisu, reinterpret_cast<void**>(&visu))) && visu) {
      // Empties the parts only while the element still has a representation; otherwise the bag
      // pointers could lead to destroyed objects.
      if (visu->GiveRep()) EmptyParts();
      visu->Release();
    }
    iso->RemoveElement(_element);
  } else if (_element->GetAttachedRep()) {
    // Out of every set (never placed, or taken out by someone else): the parts are emptied
    // while the root bag, and so the bags under it, still live.
    EmptyParts();
  }
  // The element destroys its bag, and with it whatever is left of the handle's graphics.
  _element->Release();
  // Cleared so that a later call, such as the destructor's, returns at the first line.
  _element = nullptr;
  _elementSet.Reset();
}

void QOR3DAppTorqueHandleManipulator::EndManipulators() {
  // The manipulators are the handle's child commands: they end with it.
  std::vector<QORCommand*> children;
  // The children are collected first and asked to go afterwards, so the child list is not walked
  // while manipulators may be leaving it.
  for (QORCommand* child : GetChildren())
    if (QORSysDynamicCast<QOR3DManipulator>(child)) children.push_back(child);
  for (QORCommand* child : children) child->RequestDelayedDestruction();
}

// Ends the handle in order: hide it, cut the mouse and viewpoint callbacks so that no event
// reaches half-removed parts, release the graphics, and then end the manipulators and the command
// itself.
void QOR3DAppTorqueHandleManipulator::RequestDelayedDestruction() {
  if (_visibility) {
    _visibility = false;
    if (_rootBag) _rootBag->SetShowMode(1, 1);
  }
  UnplugMouse();
  RemoveViewpointCB();
  ReleaseElement();
  // The graphics went with the element, so these pointers must not be used again; methods called
  // from here on find null and skip the part.
  _rootBag = _originMarkerBag = _secondPointBag = _transArrowBag = _railArrowBag = _rotArrowBag = nullptr;
  _leverRep = _rotAxisSegment = nullptr;
  _railCircle = nullptr;
  _cursorMarker = _solutionMarker = nullptr;
  _reversePointBag = nullptr;
  _editor.Reset();
  for (QORNotification** n : {&_beginNotif, &_manipulateNotif, &_endNotif, &_reverseNotif}) {
    // The notifications are handed over for deletion at the end of the transaction, whereas the
    // destructor releases them at once. Clearing the pointers keeps the destructor from releasing
    // them again.
    if (*n) QORCleaner::DeleteOnTransactionEnd(*n);
    *n = nullptr;
  }
  EndManipulators();
  // Tells the destructor that the manipulators have already been dealt with.
  _ended = true;
  QOR3DAppManipulatorBase::RequestDelayedDestruction();
}
