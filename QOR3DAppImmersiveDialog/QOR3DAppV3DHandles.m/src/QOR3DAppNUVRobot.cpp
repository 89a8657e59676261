// The N-U-V robot: its handles and flags, frame placement, press, highlight, dock and its meta-class builder.
#include "QOR3DAppNUVRobot.h"

#include "QOR3DAppCtlRobotBaseRelocate.h"
#include "QOR3DAppCtlRobotBaseRows.h"
#include "QOR3DAppCtlRobotLooks.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppNUVRobotDrag.h"
#include "QOR3DViewpoint.h"
#include "QORMathLine.h"
#include "QORMathPlane.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSYPTemplateData.h"
#include "QORV3DCtlHandle.h"
#include "QORV3DCtlHandlePlaneTranslation.h"
#include "QORV3DCtlHandleRotation.h"
#include "QORV3DCtlHandleTranslation.h"
#include "QORV3DGraphicPrimitive.h"
#include "QORV3DLay3D.h"
#include "QORV3DLay3DConstraints.h"

#include <new>

// Holds a frame (origin, u, v, n) and turns it into a local axis for each translation, plane and
// rotation handle. TemplateDataUpdated must fill the handle and group lists first, because
// SetPosition returns E_FAIL while the groups are absent. OnPress then finds the pressed handle,
// reads its axis back from the group layout and prepares the basic transformation from it. Handles
// are addressed throughout by a 1-based index, which is also their position in _handles, and
// _manipulatedIndex carries the current one between calls and into the notifications.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppNUVRobot, QOR3DAppCtlRobotBase)

QOR3DAPP_ROBOT_IMPLEMENT_ROUTED_EVENTS(QOR3DAppNUVRobot)

namespace {
// Template element names, in handle-index order (index 1 first).
const char* const kHandleElements[QOR3DAppNUVRobot::HandleCount] = {
    "HandleTU", "HandleTV", "HandleTN", "HandleTUV", "HandleTUN", "HandleTVN", "HandleRUV", "HandleRUN", "HandleRVN",
    "HandleTO"};
// The group layouts, in their list order.
const char* const kGroupElements[3] = {"RotationHandles", "TranslationHandles", "PlanarTranslationHandles"};
// The ten visibility properties, in the order a drag announces them.
const char* const kVisibleAnnounceOrder[QOR3DAppNUVRobot::HandleCount] = {
    "HandleTUVVisibleFlag", "HandleTUNVisibleFlag", "HandleTVNVisibleFlag", "HandleRUVVisibleFlag",
    "HandleRUNVisibleFlag", "HandleRVNVisibleFlag", "HandleTUVisibleFlag",  "HandleTVVisibleFlag",
    "HandleTNVisibleFlag",  "HandleTOVisibleFlag"};
// The nine step-flag properties, in the order step mode and the bindings go through them.
const char* const kStepFlagOrder[9] = {"HandleTUStepFlag",  "HandleTVStepFlag",  "HandleTNStepFlag",
                                       "HandleTUVStepFlag", "HandleTUNStepFlag", "HandleTVNStepFlag",
                                       "HandleRUVStepFlag", "HandleRUNStepFlag", "HandleRVNStepFlag"};
// Lets SetStepMode run through the setters in a loop. The table below has to stay in the same
// order as kStepFlagOrder.
typedef void (QOR3DAppNUVRobot::*FlagSetter)(const unsigned char&);
const FlagSetter kStepFlagSetters[9] = {
    &QOR3DAppNUVRobot::SetHandleTUStepFlag,  &QOR3DAppNUVRobot::SetHandleTVStepFlag,
    &QOR3DAppNUVRobot::SetHandleTNStepFlag,  &QOR3DAppNUVRobot::SetHandleTUVStepFlag,
    &QOR3DAppNUVRobot::SetHandleTUNStepFlag, &QOR3DAppNUVRobot::SetHandleTVNStepFlag,
    &QOR3DAppNUVRobot::SetHandleRUVStepFlag, &QOR3DAppNUVRobot::SetHandleRUNStepFlag,
    &QOR3DAppNUVRobot::SetHandleRVNStepFlag};

// The 1-based group position of a handle index: rotations in the first layout, axis
// translations in the second, plane translations in the third; 0 for none.
int GroupOf(int index) {
  // The range tests rely on each family having consecutive indices. For example RUN, the eighth
  // handle element, lies between RUV and RVN and gives 1, while the dock TO and index 0 fall
  // through to 0.
  if (index >= QOR3DAppNUVRobot::TU && index <= QOR3DAppNUVRobot::TN) return 2;
  if (index >= QOR3DAppNUVRobot::TUV && index <= QOR3DAppNUVRobot::TVN) return 3;
  if (index >= QOR3DAppNUVRobot::RUV && index <= QOR3DAppNUVRobot::RVN) return 1;
  return 0;
}

// The type of manipulation of a group's handles when their look gives none.
int TypeOfGroup(int group) {
  return group == 1   ? QORV3DManipulatorParameters::Rotation
         : group == 2 ? QORV3DManipulatorParameters::Line
                      : QORV3DManipulatorParameters::Plane;
}

// Whether the list entry is of the class its group asks for.
bool IsOfGroupClass(int group, QORBaseUnknown* handle) {
  switch (group) {
    case 1: return QORSysKindCast<QORV3DCtlHandleRotation>(handle) != nullptr;
    case 2: return QORSysKindCast<QORV3DCtlHandleTranslation>(handle) != nullptr;
    case 3: return QORSysKindCast<QORV3DCtlHandlePlaneTranslation>(handle) != nullptr;
    default: return false;
  }
}

// A plane or rotation handle lights the axis translation handles of the two directions that
// span its plane.
bool IsLitWith(int entered, int index) {
  // Covers the axis handles and the dock too, which light nothing but themselves.
  if (index == entered) return true;
  switch (entered) {
    case QOR3DAppNUVRobot::TUV:
    case QOR3DAppNUVRobot::RUV:
      return index == QOR3DAppNUVRobot::TU || index == QOR3DAppNUVRobot::TV;
    case QOR3DAppNUVRobot::TUN:
    case QOR3DAppNUVRobot::RUN:
      // SetPosition spans TUN with v and n, and RUN with n and n ^ u, so the axes lit here are V
      // and N although the names mention U.
      return index == QOR3DAppNUVRobot::TV || index == QOR3DAppNUVRobot::TN;
    case QOR3DAppNUVRobot::TVN:
    case QOR3DAppNUVRobot::RVN:
      return index == QOR3DAppNUVRobot::TU || index == QOR3DAppNUVRobot::TN;
    default:
      return false;
  }
}

// An exact comparison without tolerance: a very short vector does not count as null.
bool IsNull(const QORMathVector& v) { return v.GetX() == 0.0 && v.GetY() == 0.0 && v.GetZ() == 0.0; }

QORMathPoint TranslationOf(const QOR4x4Matrix& m) {
  QORMathVectorf f1, f2, f3, t;
  m.GetComponents(f1, f2, f3, t);
  return QORMathPoint(t.GetX(), t.GetY(), t.GetZ());
}
}  // namespace

QOR3DAppNUVRobot::QOR3DAppNUVRobot(QORCommand* father) : QOR3DAppCtlRobotBase(father) {
  // Both name tables have static storage, so these pointers stay valid for the robot's whole life.
  _visibleFlagNames = kVisibleAnnounceOrder;
  _stepFlagNames = kStepFlagOrder;
  // The bound is inclusive because slots are addressed by handle index, 1 to HandleCount. Slot 0
  // stands for no handle and stays off.
  for (int i = 0; i <= HandleCount; ++i) {
    // The three axis translations and the dock start visible and enabled; the six plane and
    // rotation handles start off.
    const unsigned char on = i == TU || i == TV || i == TN || i == TO ? 1 : 0;
    _handleVisibleFlags[i] = on;
    _handleEnableFlags[i] = on;
  }
  for (unsigned char& c : _handleCheckStates) c = 1;
  for (unsigned char& s : _handleStepFlags) s = 0;
}

QOR3DAppNUVRobot::~QOR3DAppNUVRobot() { _handleGroups.RemoveAll(); }

QOR3DAppNUVRobot* QOR3DAppNUVRobot::CreateRobot(QORCommand* father) {
  // The non-throwing new gives null when memory runs out, and the caller receives that null.
  QOR3DAppNUVRobot* robot = new (std::nothrow) QOR3DAppNUVRobot(father);
  if (!robot) return nullptr;
  // Done after construction, since virtual calls reach this class's overrides only once its own
  // constructor is running or finished.
  robot->ApplyCreationStyle();
  robot->FinishCreation();
  return robot;
}

const char* QOR3DAppNUVRobot::GetDragEvent() { return "QOR3DAppNUVRobotDrag"; }
void QOR3DAppNUVRobot::GetTemplateName(QORUnicodeString& name) { name = "TranslatorRobot"; }

// ---------------------------------------------------------------------------------------------
// Flags.

unsigned char QOR3DAppNUVRobot::GetVisible(int index) const { return VisibleDuringDrag(index, _handleVisibleFlags[index]); }

void QOR3DAppNUVRobot::SetStepMode(const unsigned char& stepMode) {
  // The nine flags are set before the base records the mode. The dock has no step flag and is left
  // out.
  for (FlagSetter setter : kStepFlagSetters) (this->*setter)(stepMode);
  QOR3DAppCtlRobotBase::SetStepMode(stepMode);
}

// ---------------------------------------------------------------------------------------------
// Notifications.

QORNotification* QOR3DAppNUVRobot::GetManipulationNotification(QORV3DManipulationEventArgs* args) {
  // With the ghost flag set, the manipulation is reported as a relocation of the robot, not as an
  // ordinary drag step.
  if (GetGhostFlag()) return new QOR3DAppCtlRobotBaseRelocate(args, IsRelocateOnSelected(args), _manipulatedIndex);
  return MakeStepNotification<QOR3DAppNUVRobotDrag>(args, _manipulatedIndex);
}

// ---------------------------------------------------------------------------------------------
// Template and frame.

void QOR3DAppNUVRobot::TemplateDataUpdated() {
  // The base applies the shared robot sheet; this robot's template of the same name lives in its
  // own sheet, which replaces it (that application comes back here).
  if (GetStyleFile() != QORUnicodeString(GetStyleSheetName()) &&
      SUCCEEDED(SetStyle(GetStyleSheetName(), GetStyleTemplate(), GetStyleVariation(), false)))
    return;
  // Reached when the robot's own sheet is already in place or could not be applied. Without
  // template data the earlier lists are kept.
  if (QORSYPTemplateData* data = GetTemplateData()) {
    _handles.RemoveAll();
    // Missing elements keep their place, so that a position in the list is always the index.
    for (const char* element : kHandleElements) _handles.Append(data->FindFromName(element));
    _handleGroups.RemoveAll();
    for (const char* element : kGroupElements) _handleGroups.Append(data->FindFromName(element));
    QOR3DAppCtlRobotLooks::Complete(data, _handles);
  }
  // Names QORV3DCtl explicitly, so any handling in QOR3DAppCtlRobotBase is bypassed.
  QORV3DCtl::TemplateDataUpdated();
}

HRESULT QOR3DAppNUVRobot::SetPosition(const QORMathPoint& origin, const QORMathVector& n, const QORMathVector& u,
                                      const QORMathVector& v) {
  const QORMathVector uv = u ^ v;
  // The sign makes nu * s point to v's side for either handedness. With u = (1,0,0), v = (0,1,0)
  // and n = (0,0,-1), u ^ v is (0,0,1) and its product with n is -1, so s is -1; n ^ u is
  // (0,-1,0), and times s that is (0,1,0), which is v. Parallel or null u and v give no handedness
  // and keep 1.
  const double s = IsNull(uv) || uv * n > 0.0 ? 1.0 : -1.0;
  QORMathPoint placed = origin;
  // Only the origin is taken through the product matrix; the directions are used as given. An axis
  // that cannot be built returns here, before anything has been changed.
  if (!_productLevelModelMatrix.IsIdentity()) {
    QORMathAxis given;
    const HRESULT hr = given.Set(origin, u, v, n);
    if (FAILED(hr)) return hr;
    placed = TranslationOf(QOR4x4Matrix(given) * _productLevelModelMatrix);
  }
  QORV3DLay3DConstraints own = GetLay3DConstraints();
  QORMathAxis robotAxis(placed);
  // World scale moves the axis given to the layout and to FollowFrame. The origin stored at the
  // end is the unscaled one.
  if (_worldScaleEnabled) robotAxis.SetOrigin(TranslationOf(QOR4x4Matrix(robotAxis) * _worldScaleMatrix));
  own.SetAxis(robotAxis);
  SetLay3DConstraints(own);

  const QORMathVector nu = n ^ u;
  // The two in-plane directions of each plane and rotation handle, by handle index.
  const QORMathVector planeDirections[HandleCount + 1][2] = {
      {}, {}, {}, {}, {u, nu * s}, {v, n}, {u, n}, {u, nu * s}, {n, nu}, {n, v ^ n}, {}};
  static const int kGroupHandles[3][3] = {{RUV, RUN, RVN}, {TU, TV, TN}, {TUV, TUN, TVN}};
  for (int group = 1; group <= 3; ++group) {
    // Groups are addressed from 1, so a list shorter than the group number means the template has
    // not supplied it.
    if (_handleGroups.Size() < group) return E_FAIL;
    QORV3DLay3D* layout = QORSysKindCast<QORV3DLay3D>(_handleGroups[group]);
    // A group element that is missing or is no layout is skipped with its three handles, and the
    // other groups are still placed.
    if (!layout) continue;
    for (int index : kGroupHandles[group - 1]) {
      QORBaseUnknown* entry = index <= _handles.Size() ? _handles[index] : nullptr;
      if (!IsOfGroupClass(group, entry)) return E_FAIL;
      QORV3DWidget* widget = QORSysKindCast<QORV3DWidget>(entry);
      QORV3DLay3DConstraints constraints;
      // The present constraints are read first so that replacing the axis below leaves their other
      // settings as they were.
      layout->GetChildConstraints(widget, constraints);
      QORMathAxis local;
      HRESULT hr = S_OK;
      LocalAxisMemo& memo = _localAxes[index];
      if (index <= TN) {
        hr = CreateAxisFromDirection(index == TU ? u : index == TV ? v : n, local, memo);
      } else {
        const QORMathVector& first = planeDirections[index][0];
        const QORMathVector& second = planeDirections[index][1];
        // The plane is rebuilt only when one of its two directions differs from those remembered,
        // so moving just the origin reuses the axis.
        if (!memo.Recalls(first, second)) {
          QORMathPlane plane;
          QORMathAxis made;
          HRESULT planeMade = plane.SetDirections(first, second);
          if (SUCCEEDED(planeMade)) {
            QORMathVector d1, d2;
            plane.GetDirections(d1, d2);
            planeMade = made.Set(QORMathPoint(0, 0, 0), d1, d2, plane.GetNormal());
          }
          // A failure is remembered as well: the same unusable directions give the same error
          // again without another attempt.
          memo.Keep(first, second, planeMade, made);
        }
        hr = memo.result;
        if (SUCCEEDED(hr)) local = memo.axis;
      }
      if (FAILED(hr)) return hr;
      constraints.SetAxis(local);
      layout->SetChildConstraints(widget, constraints);
      FollowFrame(entry, TypeOfGroup(group), robotAxis.GetOrigin(),
                  index <= TN ? local.GetFirstDirection() : local.GetThirdDirection());
    }
  }
  // The dock slides in the plane facing N.
  if (TO <= _handles.Size())
    FollowFrame(_handles[TO], QORV3DManipulatorParameters::Plane, robotAxis.GetOrigin(), n);
  // The frame is stored only after the groups have been handled, so GetPosition still returns the
  // previous one after an early return.
  _origin = placed;
  _firstDirection = u;
  _secondDirection = v;
  _thirdDirection = n;
  return S_OK;
}

HRESULT QOR3DAppNUVRobot::GetPosition(QORMathPoint& origin, QORMathVector& n, QORMathVector& u,
                                      QORMathVector& v) const {
  origin = _origin;
  n = _thirdDirection;
  u = _firstDirection;
  v = _secondDirection;
  return S_OK;
}

HRESULT QOR3DAppNUVRobot::TransformPosition(const QORMathTransformation& t, const unsigned char& updateLabel) {
  // The feedback label is updated only if the new frame was accepted.
  const HRESULT hr = SetPosition(t * _origin, t * _thirdDirection, t * _firstDirection, t * _secondDirection);
  if (SUCCEEDED(hr)) UpdateFeedbackLabel(updateLabel);
  return hr;
}

void QOR3DAppNUVRobot::RefreshPositionAndDirections() {
  // Does nothing while one of the directions is null, as no handle axis could be built from it.
  if (_thirdDirection.SquareNorm() > 0.0 && _firstDirection.SquareNorm() > 0.0 && _secondDirection.SquareNorm() > 0.0)
    SetPosition(_origin, _thirdDirection, _firstDirection, _secondDirection);
}

unsigned char QOR3DAppNUVRobot::IsRotationHandle(QORBaseUnknown* handle) const {
  const int index = IndexOfHandle(handle);
  return index >= RUV && index <= RVN ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Press and the basic transformation.

HRESULT QOR3DAppNUVRobot::GetManipulationData(QORV3DLay3DConstraints& constraints, QORSYPTemplateData** data) {
  const int group = GroupOf(_manipulatedIndex);
  // Index 0 and the dock belong to no group, so they fail here and callers get no axis for them.
  if (!group || _manipulatedIndex > _handles.Size() || _handleGroups.Size() < group) return E_FAIL;
  QORV3DLay3D* layout = QORSysKindCast<QORV3DLay3D>(_handleGroups[group]);
  QORBaseUnknown* entry = _handles[_manipulatedIndex];
  if (!layout || !entry || !IsOfGroupClass(group, entry)) return E_FAIL;
  QORV3DCtl* handle = QORSysKindCast<QORV3DCtl>(entry);
  layout->GetChildConstraints(handle, constraints);
  if (data) *data = handle->GetTemplateData();
  return S_OK;
}

bool QOR3DAppNUVRobot::GetManipulationDirection(QORMathVector& direction) {
  QORV3DLay3DConstraints constraints;
  if (FAILED(GetManipulationData(constraints))) return false;
  const QORMathAxis& axis = constraints.GetAxis();
  // Matches the axes SetPosition builds: an axis handle moves along its first direction, while a
  // plane or rotation handle has its plane's normal as the third.
  direction = _manipulatedIndex <= TN ? axis.GetFirstDirection() : axis.GetThirdDirection();
  return true;
}

void QOR3DAppNUVRobot::SetBasicTransformation(const QORMathVector& direction) {
  if (!_basicTransformation) return;
  if (_manipulationType == QORV3DManipulatorParameters::Line) {
    *_basicTransformation = QORMathTransformation(direction);
  } else if (_manipulationType == QORV3DManipulatorParameters::Rotation) {
    // The turning line passes through the stored origin, so that must be current. An invalid line
    // leaves the earlier transformation in place.
    const QORMathLine line(_origin, direction);
    if (!line.IsValid()) return;
    *_basicTransformation = QORMathTransformation(1.0, line);
  } else {
    *_basicTransformation = QORMathTransformation();
  }
}

void QOR3DAppNUVRobot::UpdateBasicTransformation() {
  QORMathVector direction;
  // Uses the manipulation type read at the last press; only the direction is refreshed.
  if (GetManipulationDirection(direction)) SetBasicTransformation(direction);
}

void QOR3DAppNUVRobot::OnPress(QORBaseUnknown* sender, QORV3DMouseEventArgs*) {
  _feedback[0] = _feedback[1] = _feedback[2] = 0.0;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "FeedbackValue");
  _moved = false;
  _feedbackReshowPending = true;
  // A null sender keeps the index already chosen, for instance by
  // UpdateManipulatedIndexFromMousePos.
  if (sender) _manipulatedIndex = IndexOfHandle(sender);
  if (!_basicTransformation) return;
  QORV3DLay3DConstraints constraints;
  QORSYPTemplateData* data = nullptr;
  // Pressing the dock ends here, with the manipulation type and basic transformation unchanged.
  if (FAILED(GetManipulationData(constraints, &data)) || !data) return;
  QORV3DGraphicPrimitive* primitive = QORSysKindCast<QORV3DGraphicPrimitive>(data->FindFromName("GPManip"));
  if (!primitive) return;
  // Has to be read before SetBasicTransformation, which picks a translation, a rotation or neither
  // from it.
  _manipulationType = primitive->GetManipulatorParameters().GetType();
  const QORMathAxis& axis = constraints.GetAxis();
  SetBasicTransformation(_manipulatedIndex <= TN ? axis.GetFirstDirection() : axis.GetThirdDirection());
}

// The robot has no scale handles.
void QOR3DAppNUVRobot::HandleScale(QORBaseUnknown*, QORV3DManipulationEventArgs*) {}
void QOR3DAppNUVRobot::HandleScaleCore(QORMathTransformation&, QORV3DManipulationEventArgs*) {}
void QOR3DAppNUVRobot::GetScalingTransformation(const QORMathVector&, double, QORMathTransformation&) {}
void QOR3DAppNUVRobot::GetScaleFromScalingTransfo(const QORMathTransformation&, double&) {}

// ---------------------------------------------------------------------------------------------
// Highlight and hiding.

void QOR3DAppNUVRobot::ManageEntryLeave(QORBaseUnknown* sender, QORSYPEvent* event) {
  const int entered = IndexOfHandle(sender);
  if (!entered || !event) return;
  const bool entry = event == QORV3DCtlHandle::Entry();
  for (int i = 1; i <= _handles.Size(); ++i) {
    QORV3DCtlHandle* handle = QORSysKindCast<QORV3DCtlHandle>(_handles[i]);
    // Every handle is written, not just the lit ones. Entering RUV sets RUV, TU and TV and clears
    // the rest, so nothing stays lit from a handle entered before; any event other than Entry
    // clears them all.
    if (handle) handle->SetPressedFlag(entry && IsLitWith(entered, i) ? 1 : 0);
  }
  // Runs after the loop so that the looks are worked out from the complete set of flags.
  QOR3DAppCtlRobotLooks::Light(_handles);
}

// ---------------------------------------------------------------------------------------------
// The dock.

void QOR3DAppNUVRobot::HandleDockDrag(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args) {
  DockOntoStepTarget(sender, args);
}

void QOR3DAppNUVRobot::OnDockDoubleClick(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) {
  RelocateByDockDoubleClick(sender, args);
}
