// The navigation-cube face: its announced properties, its grab area's manipulation, the "Rotate" event and its meta-class builder.
#include "QOR3DAppCtlVNavFace.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORCheck.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventSlot.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORTolerance.h"
#include "QORV3DGraphicPrimitive.h"
#include "QORV3DMathBoxing.h"

#include <new>

// Keeps the state one cube face is drawn from and turns drags on its grab area into the bubbling
// "Rotate" event. The template binds its properties: a setter ignores an equal value, stores a new
// one and announces it together with the read-only properties that depend on it. The plane, the
// current plane and the quarter share one path, which also derives whether the face is current and
// whether it is seen square on. Once the template is loaded, its grab primitive is told to turn
// about the rotation point.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCtlVNavFace, QORV3DCtlHandle)
QOR3DAPP_REGISTER_BUILDER(QOR3DAppCtlVNavFace)

namespace {
// The face's grab area turns freely about the rotation point.
constexpr int kFreeRotationManipulation = 4;
}  // namespace

// The static slot is shared by all faces, so listeners and the raising code name the same event.
QORSYPEvent* QOR3DAppCtlVNavFace::Rotate() {
  static QORSYPEventSlot slot;
  return slot.Get(QORV3DWidget::GetEventFactory(), "Rotate", QORSYPRoutingBubble,
                  QORV3DManipulationEventArgs::MetaObject(), QOR3DAppCtlVNavFace::MetaObject(), __FILE__, __LINE__);
}

QOR3DAppCtlVNavFace::QOR3DAppCtlVNavFace() : QORV3DCtlHandle() {
  SetStyle(QORUnicodeString("QOR3DAppCtlVNavFace.QORSYPStyle"), QORUnicodeString("Default"), QORUnicodeString(""),
           false);
}

QOR3DAppCtlVNavFace::~QOR3DAppCtlVNavFace() = default;

void QOR3DAppCtlVNavFace::Announce(const char* property) { QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, property); }

// The shown halo is computed from this flag, so it has to be announced with it or the template
// would keep drawing the former halo.
void QOR3DAppCtlVNavFace::SetIsCurrentWorkPlane(const int& value) {
  if (value == _isCurrentWorkPlane) return;
  _isCurrentWorkPlane = value;
  Announce("IsCurrentWorkPlane");
  Announce("ShownHaloTexture");
}

// The field is a reference to one of this face's own members, so the alignment must be read before
// it is written and again after. The shown colour is announced only when the two differ: for plane
// 1, going from quarter 12 to 13 keeps the face aligned and announces the quarter alone.
void QOR3DAppCtlVNavFace::SetPlaneState(int& field, int value, const char* property) {
  if (value == field) return;
  const bool aligned = IsViewAligned();
  field = value;
  Announce(property);
  if (aligned != IsViewAligned()) Announce("ShownColor");
  // Plane 0 means none, so a face without a plane does not become current when the cube has no
  // current plane either. With work plane 2, a current plane going from 0 to 2 sets the flag to 1.
  SetIsCurrentWorkPlane(_workPlane != 0 && _workPlane == _currentWorkPlane ? 1 : 0);
}

void QOR3DAppCtlVNavFace::SetWorkPlane(const int& plane) { SetPlaneState(_workPlane, plane, "WorkPlane"); }
void QOR3DAppCtlVNavFace::SetCurrentWorkPlane(const int& plane) {
  SetPlaneState(_currentWorkPlane, plane, "CurrentWorkPlane");
}
void QOR3DAppCtlVNavFace::SetQuarter(const int& quarter) { SetPlaneState(_quarter, quarter, "Quarter"); }

bool QOR3DAppCtlVNavFace::IsViewAligned() const {
  // The quarters of the X axis are 8 and 9, of Y 10 and 11, of Z 12 and 13; the planes normal to
  // them are 2, 3 and 1.
  switch (_workPlane) {
    case 1:
      return _quarter == 12 || _quarter == 13;
    case 2:
      return _quarter == 8 || _quarter == 9;
    case 3:
      return _quarter == 10 || _quarter == 11;
    default:
      return false;
  }
}

void QOR3DAppCtlVNavFace::SetTexture(const QORUnicodeString& value) {
  if (value == _texture) return;
  _texture = value;
  Announce("Texture");
}

void QOR3DAppCtlVNavFace::SetHaloTexture(const QORUnicodeString& value) {
  if (value == _haloTexture) return;
  _haloTexture = value;
  Announce("HaloTexture");
  // This halo is drawn only while the face is not the current plane; otherwise the shown one has
  // not changed. The setter of the other halo tests the opposite.
  if (!_isCurrentWorkPlane) Announce("ShownHaloTexture");
}

void QOR3DAppCtlVNavFace::SetHaloTextureCurPlane(const QORUnicodeString& value) {
  if (value == _haloTextureCurPlane) return;
  _haloTextureCurPlane = value;
  Announce("HaloTextureCurPlane");
  if (_isCurrentWorkPlane) Announce("ShownHaloTexture");
}

void QOR3DAppCtlVNavFace::SetBordersColor(const QORVidColor& value) {
  if (value == _bordersColor) return;
  _bordersColor = value;
  Announce("BordersColor");
}

void QOR3DAppCtlVNavFace::SetFaceColor(const QORVidColor& value) {
  if (value == _faceColor) return;
  _faceColor = value;
  Announce("FaceColor");
  // Out of alignment the shown colour is a default one, which a new face colour does not alter.
  if (IsViewAligned()) Announce("ShownColor");
}

void QOR3DAppCtlVNavFace::SetFaceDimension(const QORMathPoint2Df& value) {
  const QORTolerance& tolerance = QORGetDefaultTolerance();
  if (tolerance.IsEqual(value.GetX(), _faceDimension.GetX()) && tolerance.IsEqual(value.GetY(), _faceDimension.GetY()))
    return;
  _faceDimension = value;
  Announce("FaceDimension");
}

void QOR3DAppCtlVNavFace::SetRotationPoint(const QORMathPoint& value) {
  // Compared as the template gives it, in single precision.
  const QORTolerance& tolerance = QORGetDefaultTolerance();
  auto same = [&tolerance](double a, double b) { return tolerance.IsEqual(static_cast<float>(a), static_cast<float>(b)); };
  if (same(value.GetX(), _rotationPoint.GetX()) && same(value.GetY(), _rotationPoint.GetY()) &&
      same(value.GetZ(), _rotationPoint.GetZ()))
    return;
  _rotationPoint = value;
  Announce("RotationPoint");
}

void QOR3DAppCtlVNavFace::TemplateDataUpdated() {
  QORV3DCtlHandle::TemplateDataUpdated();
  // The rotation point is read at this moment, so it has to be set before the template data is
  // updated for the grab area to turn about it.
  QORV3DManipulatorParameters parameters(kFreeRotationManipulation, _rotationPoint, QORMathVector(1, 0, 0));
  if (!GetTemplateData()) return;
  if (QORV3DGraphicPrimitive* grab =
          QORSysDynamicCast<QORV3DGraphicPrimitive>(TryRetrieveSypNamedObject(QORUnicodeString("GPManip"))))
    grab->SetManipulatorParameters(parameters);
}

// Raises the drag again as "Rotate" with the same data. The arguments object is reused from step
// to step, which saves an allocation per mouse move, as long as no handler has kept it.
void QOR3DAppCtlVNavFace::HandleDrag(QORBaseUnknown*, QORV3DManipulationEventArgs* args) {
  if (!args) return;
  if (args->GetEvent() == QORV3DGraphicPrimitive::Drag()) args->SetHandled(true);
  // A face is never a top widget of its own: it cannot move itself.
  if (GetAutoPositionUpdateFlag())
    CheckFailure__("AutoPositionUpdate FAILED", "Fonctionality only available on higher top widget", __FILE__,
                   __LINE__);
  QORSYPEventFactory* factory = QORV3DWidget::GetEventFactory();
  if (!factory) Check_Pointer_Failed__("pEventFactory", "", __FILE__, __LINE__);
  // One rotation per drag step: the arguments of the last one are made over when nobody kept them.
  QORSmartPtr<QORV3DManipulationEventArgs> rotate = _rotateArgs;
  // Two holders are expected here, the member and the local pointer; a third means a handler kept
  // the last arguments, and rewriting them would change them under it. The incoming arguments are
  // not reused either, since they are the source of the copy below.
  if (!rotate || rotate.Get() == args || !rotate->IsHeldOnlyBy(2)) {
    rotate = QORSmartPtr<QORV3DManipulationEventArgs>::Adopt(new (std::nothrow) QORV3DManipulationEventArgs());
    if (!rotate) return;
    _rotateArgs = rotate;
  }
  rotate->Renew(factory ? Rotate() : nullptr, args->GetTimeStamp(), args->GetViewer(), args->GetMousePosition(),
                args->GetPickedElementIntersectionPoint(), args->GetElementNormal(),
                args->GetIndicationSegmentDirection(), args->GetPathElement(), args->GetModifiers(),
                args->GetTransformation(), args->GetPressedButton());
  // Handlers run inside this call and may keep the arguments, which is why the holders are counted
  // again afterwards.
  if (!Dispatch(rotate.Get())) Check_TRUE_Failed__("Dispatch(pArgs)", "", __FILE__, __LINE__);
  // Kept for the next step, they hold nothing of this one meanwhile.
  if (rotate->IsHeldOnlyBy(2)) rotate->Renew();
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppCtlVNavFace)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QOR3DAppCtlVNavFace, BordersColor, QORVidColor)
  QOR_SYP_PROPERTY(QOR3DAppCtlVNavFace, FaceColor, QORVidColor)
  QOR_SYP_PROPERTY_RO(QOR3DAppCtlVNavFace, ShownColor, QORVidColor)
  QOR_SYP_PROPERTY(QOR3DAppCtlVNavFace, FaceDimension, QORMathPoint2Df)
  QOR_SYP_PROPERTY(QOR3DAppCtlVNavFace, RotationPoint, QORMathPoint)
QOR_SYP_PROPERTIES_END
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT(QOR3DAppCtlVNavFace, IsCurrentWorkPlane)
  QOR_SYP_PROPERTY_INT(QOR3DAppCtlVNavFace, WorkPlane)
  QOR_SYP_PROPERTY_INT(QOR3DAppCtlVNavFace, CurrentWorkPlane)
  QOR_SYP_PROPERTY_INT(QOR3DAppCtlVNavFace, Quarter)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QOR3DAppCtlVNavFace, Texture)
  QOR_SYP_PROPERTY_STRING(QOR3DAppCtlVNavFace, HaloTexture)
  QOR_SYP_PROPERTY_STRING(QOR3DAppCtlVNavFace, HaloTextureCurPlane)
  QOR_SYP_PROPERTY_STRING_RO(QOR3DAppCtlVNavFace, ShownHaloTexture)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR_SYP_EVENT(QOR3DAppCtlVNavFace, Rotate)
QOR_SYP_EVENTS_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QOR3DAppCtlVNavFace, HandleDrag, QORV3DManipulationEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END_WITH_ENTRIES(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppCtlVNavFace), "QORV3DCtlHandle",
                                            QORSYPRoutedEventEntriesOf<QORV3DWidget>::Get())
