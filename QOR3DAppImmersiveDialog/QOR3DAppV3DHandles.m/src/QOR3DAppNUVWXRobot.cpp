// The N-U-V-W-X robot: its handles and flags, placement, press, highlight, dock and its meta-class builder.
#include "QOR3DAppNUVWXRobot.h"

#include "QOR3DAppCtlRobotBaseRelocate.h"
#include "QOR3DAppCtlRobotBaseRows.h"
#include "QOR3DAppCtlRobotLooks.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppNUVWXRobotDrag.h"
#include "QORMathConstants.h"
#include "QORMathLine.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORV3DCtlHandle.h"
#include "QORV3DCtlHandleTranslation.h"
#include "QORV3DLay3D.h"
#include "QOR3DViewpoint.h"

#include <new>

// Runs a robot with six handles: five slide along U, V, W, X and N, and one at the origin slides
// in the plane facing N. TemplateDataUpdated lists the handles so that list position, flag slot
// and _manipulatedIndex are one index, starting at 1. SetPosition lays the handles out and stores
// the frame, and UpdateHandleParameters then passes that frame and the step flags on to them. A
// press sets the index and, where a basic transformation is wanted, derives it from the axis
// SetPosition gave the handle.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppNUVWXRobot, QOR3DAppCtlRobotBase)

QOR3DAPP_ROBOT_IMPLEMENT_ROUTED_EVENTS(QOR3DAppNUVWXRobot)

namespace {
// Template element names, in handle-index order (index 1 first).
const char* const kHandleElements[QOR3DAppNUVWXRobot::HandleCount] = {"HandleTu", "HandleTv", "HandleTw",
                                                                      "HandleTx", "HandleTn", "HandleTO"};
// The strings must match the properties registered by the meta-class builder below. The table
// starts at 0, so handle i has its name at i - 1: HandleTx, index 4, is entry 3.
const char* const kVisibleFlags[QOR3DAppNUVWXRobot::HandleCount] = {
    "HandleTuVisibleFlag", "HandleTvVisibleFlag", "HandleTwVisibleFlag",
    "HandleTxVisibleFlag", "HandleTnVisibleFlag", "HandleTOVisibleFlag"};
// The five step flags, in handle order: the order step mode and connections set them.
const char* const kStepFlags[5] = {"HandleTuStepFlag", "HandleTvStepFlag", "HandleTwStepFlag", "HandleTxStepFlag",
                                   "HandleTnStepFlag"};
}  // namespace

QOR3DAppNUVWXRobot::QOR3DAppNUVWXRobot(QORCommand* father) : QOR3DAppCtlRobotBase(father) {
  _visibleFlagNames = kVisibleFlags;
  _stepFlagNames = kStepFlags;
  // Slot 0 is filled too, although handle indices start at 1, so that index 0 reads a defined
  // value. The check state starts at 1 for the five direction handles and at 0 for the origin
  // handle.
  for (int i = 0; i <= HandleCount; ++i) {
    _visibleFlags[i] = 1;
    _enableFlags[i] = 1;
    _checkStates[i] = i >= Tu && i <= Tn ? 1 : 0;
    _stepFlags[i] = 0;
  }
}

QOR3DAppNUVWXRobot::~QOR3DAppNUVWXRobot() = default;

// Returns null when memory runs out. The two creation calls come after the constructor has
// finished, so virtual calls made in them reach this class's overrides.
QOR3DAppNUVWXRobot* QOR3DAppNUVWXRobot::CreateRobot(QORCommand* father) {
  QOR3DAppNUVWXRobot* robot = new (std::nothrow) QOR3DAppNUVWXRobot(father);
  if (!robot) return nullptr;
  robot->ApplyCreationStyle();
  robot->FinishCreation();
  return robot;
}

const char* QOR3DAppNUVWXRobot::GetDragEvent() { return "QOR3DAppNUVWXRobotDrag"; }

void QOR3DAppNUVWXRobot::GetTemplateName(QORUnicodeString& name) {
  name = _scaleMode ? "ScalingRobot" : "TranslatorRobot";
}

// ---------------------------------------------------------------------------------------------
// Flags.

void QOR3DAppNUVWXRobot::SetStep(int index, const unsigned char& value, const char* property) {
  // The handles learn of a step flag through their manipulator parameters, so these are rebuilt
  // after the flag is stored; in the other order they would keep the previous state.
  SetFlag(_stepFlags[index], value, property);
  UpdateHandleParameters();
}

unsigned char QOR3DAppNUVWXRobot::GetVisible(int index) const { return VisibleDuringDrag(index, _visibleFlags[index]); }

void QOR3DAppNUVWXRobot::SetStepMode(const unsigned char& stepMode) {
  // Goes through SetStep so that each flag is set under its own property name. Tu + i relies on Tu
  // to Tn being consecutive; the origin handle has no step.
  for (int i = 0; i < 5; ++i) SetStep(Tu + i, stepMode, kStepFlags[i]);
  QOR3DAppCtlRobotBase::SetStepMode(stepMode);
}

// ---------------------------------------------------------------------------------------------
// Notifications.

QORNotification* QOR3DAppNUVWXRobot::GetManipulationNotification(QORV3DManipulationEventArgs* args) {
  if (GetGhostFlag()) return new QOR3DAppCtlRobotBaseRelocate(args, IsRelocateOnSelected(args), _manipulatedIndex);
  return MakeStepNotification<QOR3DAppNUVWXRobotDrag>(args, _manipulatedIndex);
}

// ---------------------------------------------------------------------------------------------
// Template and placement.

void QOR3DAppNUVWXRobot::TemplateDataUpdated() {
  // Without template data the lists keep their content. With data they are emptied first: a second
  // template's elements would otherwise start at position 7, and indices 1 to 6 would still reach
  // the old handles.
  if (QORSYPTemplateData* data = GetTemplateData()) {
    _handles.RemoveAll();
    // Missing elements keep their place, so that a position in the list is always the index.
    for (const char* element : kHandleElements) _handles.Append(data->FindFromName(element));
    // The list gets its one entry even when the element is missing, so readers of _layouts[1] must
    // check the entry as well as the size.
    _layouts.RemoveAll();
    _layouts.Append(data->FindFromName("TranslationHandles"));
    UpdateHandleParameters();
    QOR3DAppCtlRobotLooks::Complete(data, _handles);
  }
  QORV3DCtl::TemplateDataUpdated();
}

// Field order is not handle order: N is in _thirdDirection, W and X in the fourth and fifth. The
// default case serves both Tn and TO, because the origin handle needs N as the normal of its
// plane.
const QORMathVector& QOR3DAppNUVWXRobot::DirectionOf(int index) const {
  switch (index) {
    case Tu: return _firstDirection;
    case Tv: return _secondDirection;
    case Tw: return _fourthDirection;
    case Tx: return _fifthDirection;
    default: return _thirdDirection;
  }
}

HRESULT QOR3DAppNUVWXRobot::SetPosition(const QORMathPoint& origin, const QORMathVector& n, const QORMathVector& u,
                                        const QORMathVector& v, const QORMathVector& w, const QORMathVector& x) {
  QORMathPoint placed = origin;
  // Only the translation of the product is kept, as the new origin. If U, V and N cannot form an
  // axis, Set fails and the origin stays as given.
  if (!_productLevelModelMatrix.IsIdentity()) {
    QORMathAxis given;
    if (SUCCEEDED(given.Set(origin, u, v, n))) {
      const QOR4x4Matrix product = QOR4x4Matrix(given) * _productLevelModelMatrix;
      QORMathVectorf f1, f2, f3, t;
      product.GetComponents(f1, f2, f3, t);
      placed = QORMathPoint(t.GetX(), t.GetY(), t.GetZ());
    }
  }
  QORV3DLay3DConstraints constraints = GetLay3DConstraints();
  QORMathAxis frame;
  frame.Set(placed, QORMathI, QORMathJ, QORMathK);
  // The world scale acts on the layout frame only; the origin stored below stays unscaled. The
  // axes are put back to I, J, K, since orientation is applied handle by handle further down.
  if (_worldScaleEnabled) {
    const QOR4x4Matrix scaled = QOR4x4Matrix(frame) * _worldScaleMatrix;
    QORMathVectorf f1, f2, f3, t;
    scaled.GetComponents(f1, f2, f3, t);
    frame.Set(QORMathPoint(t.GetX(), t.GetY(), t.GetZ()), QORMathI, QORMathJ, QORMathK);
  }
  constraints.SetAxis(frame);
  SetLay3DConstraints(constraints);

  // An empty list fails the call with the stored frame unchanged. A list whose entry is not a
  // layout passes: the handles are then skipped and the frame is still stored.
  if (_layouts.Size() < 1) return E_FAIL;
  HRESULT result = S_OK;
  if (QORV3DLay3D* layout = QORSysKindCast<QORV3DLay3D>(_layouts[1])) {
    // Handle order U, V, W, X, N, unlike the parameters, which begin with N. Handle i takes entry
    // i - 1, so Tn, index 5, takes entry 4.
    const QORMathVector* directions[5] = {&u, &v, &w, &x, &n};
    for (int i = Tu; i <= Tn && SUCCEEDED(result); ++i) {
      // A disabled handle keeps its old axis and may be absent from the template; a missing
      // enabled handle ends the loop with E_FAIL.
      if (!_enableFlags[i]) continue;
      QORV3DCtlHandleTranslation* handle =
          i <= _handles.Size() ? QORSysKindCast<QORV3DCtlHandleTranslation>(_handles[i]) : nullptr;
      if (!handle) {
        result = E_FAIL;
        break;
      }
      QORV3DLay3DConstraints own;
      // The constraints are read, given the new axis and written back, so their other settings
      // survive. GetManipulationData later takes the direction of manipulation from this axis.
      layout->GetChildConstraints(handle, own);
      QORMathAxis axis;
      result = CreateAxisFromDirection(*directions[i - 1], axis, _localAxes[i]);
      if (SUCCEEDED(result)) {
        own.SetAxis(axis);
        layout->SetChildConstraints(handle, own);
      }
    }
  }
  if (FAILED(result)) return result;
  // Stored only after the handles have succeeded, so a failure keeps the previous frame in the
  // fields. The arguments can be references to these same fields, as from
  // RefreshPositionAndDirections, so each field must be paired with its own direction.
  _origin = placed;
  _thirdDirection = n;
  _firstDirection = u;
  _secondDirection = v;
  _fourthDirection = w;
  _fifthDirection = x;
  UpdateHandleParameters();
  return S_OK;
}

HRESULT QOR3DAppNUVWXRobot::GetPosition(QORMathPoint& origin, QORMathVector& n, QORMathVector& u, QORMathVector& v,
                                        QORMathVector& w, QORMathVector& x) const {
  origin = _origin;
  n = _thirdDirection;
  u = _firstDirection;
  v = _secondDirection;
  w = _fourthDirection;
  x = _fifthDirection;
  return S_OK;
}

void QOR3DAppNUVWXRobot::UpdateHandleParameters() {
  // Bounded by the list as well, because a step flag can be set before the template has filled it;
  // the loop then does nothing.
  for (int i = 1; i <= _handles.Size() && i <= HandleCount; ++i) {
    QORV3DCtlHandle* handle = QORSysKindCast<QORV3DCtlHandle>(_handles[i]);
    if (!handle) continue;
    // The origin handle slides in the plane facing N; the others along their own direction.
    const int type = i == TO ? QORV3DManipulatorParameters::Plane : QORV3DManipulatorParameters::Line;
    // A handle whose look carries a grab keeps what its look binds (its steps among them).
    if (handle->HasManipElement()) {
      FollowFrame(handle, type, _origin, DirectionOf(i));
      continue;
    }
    QORV3DManipulatorParameters parameters(type, _origin, DirectionOf(i));
    // The parameters are built anew on each call, so the step state has to be set again each time.
    parameters.SetStepActivation(i != TO && _stepFlags[i] != 0);
    handle->SetManipulatorParameters(parameters);
  }
}

HRESULT QOR3DAppNUVWXRobot::GetManipulationData(QORV3DLay3DConstraints& constraints,
                                                QORV3DCtlHandleTranslation** handle) const {
  // Cleared first so that the caller sees null on each failure path. Only indices 1 to 5 pass: 0,
  // which means no handle, and TO, which is 6, both fail.
  if (handle) *handle = nullptr;
  if (_manipulatedIndex < Tu || _manipulatedIndex > Tn || _manipulatedIndex > _handles.Size()) return E_FAIL;
  QORV3DLay3D* layout = _layouts.Size() >= 1 ? QORSysKindCast<QORV3DLay3D>(_layouts[1]) : nullptr;
  QORV3DCtlHandleTranslation* translation = QORSysKindCast<QORV3DCtlHandleTranslation>(_handles[_manipulatedIndex]);
  if (!layout || !translation) return E_FAIL;
  if (FAILED(layout->GetChildConstraints(translation, constraints))) return E_FAIL;
  if (handle) *handle = translation;
  return S_OK;
}

void QOR3DAppNUVWXRobot::RefreshPositionAndDirections() {
  // A zero vector cannot orient a handle, so nothing is placed again until five non-zero
  // directions are stored.
  if (_thirdDirection.SquareNorm() > 0.0 && _firstDirection.SquareNorm() > 0.0 &&
      _secondDirection.SquareNorm() > 0.0 && _fourthDirection.SquareNorm() > 0.0 &&
      _fifthDirection.SquareNorm() > 0.0)
    SetPosition(_origin, _thirdDirection, _firstDirection, _secondDirection, _fourthDirection, _fifthDirection);
}

HRESULT QOR3DAppNUVWXRobot::TransformPosition(const QORMathTransformation& t, const unsigned char& updateLabel) {
  // The label is refreshed only on success, since a failure leaves the stored frame as it was.
  const HRESULT hr = SetPosition(t * _origin, t * _thirdDirection, t * _firstDirection, t * _secondDirection,
                                 t * _fourthDirection, t * _fifthDirection);
  if (SUCCEEDED(hr)) UpdateFeedbackLabel(updateLabel);
  return hr;
}

unsigned char QOR3DAppNUVWXRobot::IsRotationHandle(QORBaseUnknown*) const { return 0; }

// ---------------------------------------------------------------------------------------------
// Press and the basic transformation.

void QOR3DAppNUVWXRobot::OnPress(QORBaseUnknown* sender, QORV3DMouseEventArgs*) {
  _feedback[0] = _feedback[1] = _feedback[2] = 0.0;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "FeedbackValue");
  _moved = false;
  _feedbackReshowPending = true;
  // Must come before GetManipulationData, which works from this index. A null sender keeps the
  // index chosen earlier, for instance by UpdateManipulatedIndexFromMousePos.
  if (sender) _manipulatedIndex = IndexOfHandle(sender);
  if (!_basicTransformation) return;
  QORV3DLay3DConstraints constraints;
  QORV3DCtlHandleTranslation* handle = nullptr;
  if (FAILED(GetManipulationData(constraints, &handle))) return;
  // The handle's parameters are those of its "GPManip" primitive when it has one.
  const int type = handle->GetManipulatorParameters().GetType();
  if (type == QORV3DManipulatorParameters::None) return;
  _manipulationType = type;
  SetBasicTransformationFrom(constraints.GetAxis().GetFirstDirection());
}

// Rereads the direction from the handle's current axis but keeps the manipulation type of the last
// press.
void QOR3DAppNUVWXRobot::UpdateBasicTransformation() {
  QORV3DLay3DConstraints constraints;
  if (SUCCEEDED(GetManipulationData(constraints, nullptr)))
    SetBasicTransformationFrom(constraints.GetAxis().GetFirstDirection());
}

// A line type gives a translation by the vector itself, so (0, 1, 0) moves by one along Y; a
// rotation type gives a turn of 1.0 about the line through _origin; other types give identity. An
// invalid line leaves the previous transformation in place.
void QOR3DAppNUVWXRobot::SetBasicTransformationFrom(const QORMathVector& direction) {
  if (!_basicTransformation) return;
  if (_manipulationType == QORV3DManipulatorParameters::Line) {
    *_basicTransformation = QORMathTransformation(direction);
  } else if (_manipulationType == QORV3DManipulatorParameters::Rotation) {
    const QORMathLine line(_origin, direction);
    if (!line.IsValid()) return;
    *_basicTransformation = QORMathTransformation(1.0, line);
  } else {
    *_basicTransformation = QORMathTransformation();
  }
}

// ---------------------------------------------------------------------------------------------
// Scaling: none.

void QOR3DAppNUVWXRobot::HandleScale(QORBaseUnknown*, QORV3DManipulationEventArgs*) {}
// The transformation is left untouched, so the caller gets back what it passed in.
void QOR3DAppNUVWXRobot::HandleScaleCore(QORMathTransformation&, QORV3DManipulationEventArgs*) {}
void QOR3DAppNUVWXRobot::GetScalingTransformation(const QORMathVector&, double, QORMathTransformation&) {}
void QOR3DAppNUVWXRobot::GetScaleFromScalingTransfo(const QORMathTransformation&, double&) {}

// ---------------------------------------------------------------------------------------------
// Highlight and hiding.

void QOR3DAppNUVWXRobot::ManageEntryLeave(QORBaseUnknown* sender, QORSYPEvent* event) {
  if (!sender || !event) return;
  const int entered = IndexOfHandle(sender);
  if (!IsIndex(entered) || !_enableFlags[entered]) return;
  const bool entry = event == QORV3DCtlHandle::Entry();
  // Each handle is written, not just the sender, so one whose leave event never came is cleared
  // too. Entering Tv gives 0, 1, 0, 0, 0, 0; a leave gives six zeros.
  for (int i = 1; i <= _handles.Size(); ++i) {
    QORV3DCtlHandle* handle = QORSysKindCast<QORV3DCtlHandle>(_handles[i]);
    if (handle) handle->SetPressedFlag(entry && _handles[i] == sender ? 1 : 0);
  }
  QOR3DAppCtlRobotLooks::Light(_handles);
}

// ---------------------------------------------------------------------------------------------
// The dock.

void QOR3DAppNUVWXRobot::OnDockDoubleClick(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) {
  RelocateByDockDoubleClick(sender, args);
}

void QOR3DAppNUVWXRobot::HandleDockDrag(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args) {
  DockOntoStepTarget(sender, args);
}

// ---------------------------------------------------------------------------------------------
// Meta-class builder.

#define QOR3DAPP_NUVWX_FLAG_ROW_(Code, Family) QOR_SYP_PROPERTY_BOOL(QOR3DAppNUVWXRobot, Handle##Code##Family)
// Makes one row for each direction handle: Tu with StepFlag becomes HandleTuStepFlag, which must
// equal the string in kStepFlags. The origin handle has only visible and enable rows, added
// separately below.
#define QOR3DAPP_NUVWX_FAMILY_ROWS_(Family)  \
  QOR3DAPP_NUVWX_FLAG_ROW_(Tu, Family)       \
  QOR3DAPP_NUVWX_FLAG_ROW_(Tv, Family)       \
  QOR3DAPP_NUVWX_FLAG_ROW_(Tw, Family)       \
  QOR3DAPP_NUVWX_FLAG_ROW_(Tx, Family)       \
  QOR3DAPP_NUVWX_FLAG_ROW_(Tn, Family)

QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppNUVWXRobot)
QOR_SYP_PROPERTIES_BEGIN
  QOR3DAPP_ROBOT_ROW_FeedbackValue(QOR3DAppNUVWXRobot)
  QOR3DAPP_ROBOT_ROW_TranslationIncrement(QOR3DAppNUVWXRobot)
  QOR3DAPP_ROBOT_ROW_RotationIncrement(QOR3DAppNUVWXRobot)
  QOR3DAPP_ROBOT_ROW_MouseWarp(QOR3DAppNUVWXRobot)
QOR_SYP_PROPERTIES_END
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR3DAPP_ROBOT_ROW_StepMode(QOR3DAppNUVWXRobot)
  QOR3DAPP_ROBOT_ROW_ShowSpinnerFeedback(QOR3DAppNUVWXRobot)
  QOR3DAPP_ROBOT_ROW_RemoteManipulationMode(QOR3DAppNUVWXRobot)
  QOR3DAPP_ROBOT_ROW_ScaleMode(QOR3DAppNUVWXRobot)
  QOR3DAPP_ROBOT_ROW_RotateMode(QOR3DAppNUVWXRobot)
  QOR3DAPP_ROBOT_ROW_DynamicAxis(QOR3DAppNUVWXRobot)
  QOR3DAPP_ROBOT_ROW_PreviousDynamicAxis(QOR3DAppNUVWXRobot)
  QOR3DAPP_ROBOT_ROW_BoundingSphereRadiusInMM(QOR3DAppNUVWXRobot)
  QOR3DAPP_NUVWX_FAMILY_ROWS_(VisibleFlag)
  QOR3DAPP_NUVWX_FLAG_ROW_(TO, VisibleFlag)
  QOR3DAPP_NUVWX_FAMILY_ROWS_(EnableFlag)
  QOR3DAPP_NUVWX_FLAG_ROW_(TO, EnableFlag)
  QOR_SYP_PROPERTY_BOOL(QOR3DAppNUVWXRobot, UserResizeFlag)
  QOR_SYP_PROPERTY_BOOL(QOR3DAppNUVWXRobot, ShowManipulatedSenderOnlyFlag)
  QOR3DAPP_NUVWX_FAMILY_ROWS_(CheckState)
  QOR3DAPP_NUVWX_FAMILY_ROWS_(StepFlag)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR3DAPP_ROBOT_ROUTED_EVENT_ROWS(QOR3DAppNUVWXRobot)
QOR_SYP_EVENTS_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QOR3DAppNUVWXRobot, HandleTranslate, QORV3DManipulationEventArgs)
  QOR_SYP_HANDLER(QOR3DAppNUVWXRobot, HandleRotate, QORV3DManipulationEventArgs)
  QOR_SYP_HANDLER(QOR3DAppNUVWXRobot, HandleScale, QORV3DManipulationEventArgs)
  QOR_SYP_HANDLER(QOR3DAppNUVWXRobot, HandleDockDrag, QORV3DManipulationEventArgs)
  QOR_SYP_HANDLER(QOR3DAppNUVWXRobot, OnPress, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppNUVWXRobot, OnBeginDrag, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppNUVWXRobot, OnEndDrag, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppNUVWXRobot, OnBeginDockDrag, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppNUVWXRobot, OnEndDockDrag, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppNUVWXRobot, OnRelease, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppNUVWXRobot, OnDockPress, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppNUVWXRobot, OnDockRelease, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppNUVWXRobot, OnDockDoubleClick, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppNUVWXRobot, OnMouseOverOrigin, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppNUVWXRobot, OnMouseEntryLeave, QORV3DMouseEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppNUVWXRobot), "QOR3DAppCtlRobotBase")

#undef QOR3DAPP_NUVWX_FAMILY_ROWS_
#undef QOR3DAPP_NUVWX_FLAG_ROW_

QOR3DAPP_REGISTER_BUILDER(QOR3DAppNUVWXRobot)
