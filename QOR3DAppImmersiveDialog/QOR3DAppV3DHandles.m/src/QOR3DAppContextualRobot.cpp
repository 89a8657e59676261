// The contextual robot: its two translation handles and flags, frame, press, picking, remote steps and its meta-class builder.
#include "QOR3DAppContextualRobot.h"

#include "QOR3DAppContextualRobotDrag.h"
#include "QOR3DAppCtlRobotBaseBeginDrag.h"
#include "QOR3DAppCtlRobotBaseEndDrag.h"
#include "QOR3DAppCtlRobotBaseRows.h"
#include "QOR3DAppCtlRobotLooks.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DViewpoint.h"
#include "QORMotionEvent.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSYPTemplateData.h"
#include "QORV3DCtlHandle.h"
#include "QORV3DCtlHandleTranslation.h"
#include "QORV3DGraphicPrimitive.h"
#include "QORV3DLay3D.h"

#include <cmath>
#include <new>

// Moves an element along two directions, U and V, with one translation handle for each, driven by
// dragging a handle or by remote motion. TemplateDataUpdated fills _handles and _layouts from the
// template, and SetPosition lays the handles out along the frame. A press or a pick then sets
// _manipulatedIndex, through which GetManipulationData finds the constraints that the following
// steps use. Both lists count from 1, so TU is 1, TV is 2, and 0 stands for no handle.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppContextualRobot, QOR3DAppCtlRobotBase)

QOR3DAPP_ROBOT_IMPLEMENT_ROUTED_EVENTS(QOR3DAppContextualRobot)

namespace {
const char* const kStyleFile = "QOR3DAppContextualRobot.QORSYPStyle";
// Entry 0 belongs to TU and entry 1 to TV, one less than the handle's index.
const char* const kStepFlags[2] = {"HandleTUStepFlag", "HandleTVStepFlag"};
const char* const kVisibleFlags[2] = {"HandleTUVisibleFlag", "HandleTVVisibleFlag"};
// The robot is drawn smaller than the others, so that it sits on the element it moves.
const float kZoomScalingFactor = 0.6f;

QORMathPoint TranslationOf(const QOR4x4Matrix& m) {
  QORMathVectorf f1, f2, f3, t;
  // Only the translation is kept; the three direction components are dropped. The values pass
  // through single precision on the way.
  m.GetComponents(f1, f2, f3, t);
  return QORMathPoint(t.GetX(), t.GetY(), t.GetZ());
}

QORMathVectorf Single(const QORMathVector& v) {
  return QORMathVectorf(static_cast<float>(v.GetX()), static_cast<float>(v.GetY()), static_cast<float>(v.GetZ()));
}

// The handle's grab primitive, whose manipulator parameters drive its moves.
QORV3DGraphicPrimitive* GrabPrimitive(QORSYPTemplateData* data) {
  // Null when there is no template data, no element of that name, or one of another kind, so
  // callers test the result before using it.
  return data ? QORSysKindCast<QORV3DGraphicPrimitive>(data->FindFromName("GPManip")) : nullptr;
}
}  // namespace

QOR3DAppContextualRobot::QOR3DAppContextualRobot(QORCommand* father) : QOR3DAppCtlRobotBase(father) {
  // The base receives these arrays by pointer, so they must outlive the robot; that is why they
  // have static storage.
  _visibleFlagNames = kVisibleFlags;
  _stepFlagNames = kStepFlags;
}

QOR3DAppContextualRobot::~QOR3DAppContextualRobot() = default;

// Gives null when the allocation fails. Robots are to be made here rather than by the constructor
// alone, which applies neither the styles nor FinishCreation.
QOR3DAppContextualRobot* QOR3DAppContextualRobot::CreateRobot(QORCommand* father) {
  QOR3DAppContextualRobot* robot = new (std::nothrow) QOR3DAppContextualRobot(father);
  if (!robot) return nullptr;
  robot->ApplyCreationStyle();
  // Should the common sheet not apply at all, this robot's own template is still given.
  QORUnicodeString templateName("");
  robot->GetTemplateName(templateName);
  robot->SetStyle(kStyleFile, templateName, "", false);
  robot->FinishCreation();
  return robot;
}

const char* QOR3DAppContextualRobot::GetDragEvent() { return "QOR3DAppContextualRobotDrag"; }
void QOR3DAppContextualRobot::GetTemplateName(QORUnicodeString& name) { name = "TranslatorRobot"; }

// ---------------------------------------------------------------------------------------------
// Flags.

unsigned char QOR3DAppContextualRobot::GetVisible(int index) const { return VisibleDuringDrag(index, _visible[index]); }

// The mode goes to both handles, replacing a step flag set on one handle alone, before the base
// takes it.
void QOR3DAppContextualRobot::SetStepMode(const unsigned char& stepMode) {
  SetHandleTUStepFlag(stepMode);
  SetHandleTVStepFlag(stepMode);
  QOR3DAppCtlRobotBase::SetStepMode(stepMode);
}

// ---------------------------------------------------------------------------------------------
// Notifications: every step is a drag, relocating or not.

QORNotification* QOR3DAppContextualRobot::GetBeginManipulationNotification() {
  return new QOR3DAppCtlRobotBaseBeginDrag();
}

QORNotification* QOR3DAppContextualRobot::GetManipulationNotification(QORV3DManipulationEventArgs* args) {
  // The step reports _manipulatedIndex, so the index must still be that of the moving handle when
  // this is called.
  return MakeStepNotification<QOR3DAppContextualRobotDrag>(args, _manipulatedIndex);
}

QORNotification* QOR3DAppContextualRobot::GetEndManipulationNotification() {
  return new QOR3DAppCtlRobotBaseEndDrag();
}

// ---------------------------------------------------------------------------------------------
// Template, frame and placement.

void QOR3DAppContextualRobot::TemplateDataUpdated() {
  // The robots' shared refresh applies their common sheet, whose template of this name is the
  // translate-rotate-scale robot's: this robot's own sheet is applied in its place (it has no
  // variations), so that a later refresh keeps the two handles.
  if (GetTemplateData() && GetStyleFile() != QORUnicodeString(kStyleFile) &&
      SUCCEEDED(SetStyle(kStyleFile, GetStyleTemplate(), "", false)))
    return;
  // Reached when this robot's sheet is already in force, when applying it failed, or when there is
  // no template data. In the last case the lists keep their former content.
  if (QORSYPTemplateData* data = GetTemplateData()) {
    _handles.RemoveAll();
    // Missing elements keep their place, so that a position in the list is always the index.
    _handles.Append(data->FindFromName("HandleTU"));
    // After RemoveAll the two appends put HandleTU at 1 and HandleTV at 2, matching the TU and TV
    // indices.
    _handles.Append(data->FindFromName("HandleTV"));
    _layouts.RemoveAll();
    _layouts.Append(data->FindFromName("TranslationHandles"));
    QOR3DAppCtlRobotLooks::Complete(data, _handles);
  }
  // Read, changed and written back, so that only the zoom factor changes and the axis given by
  // SetPosition survives a refresh.
  QORV3DLay3DConstraints constraints = GetLay3DConstraints();
  constraints.SetZoomScalingFactor(kZoomScalingFactor);
  SetLay3DConstraints(constraints);
  QORV3DCtl::TemplateDataUpdated();
}

// Finds the layout constraints of the handle at _manipulatedIndex, and its template data when
// templateData is not null. It fails with both outputs untouched when the layout is missing, when
// the index is outside 1 to _handles.Size(), or when that place holds no translation handle. An
// index of 0, left by a press from an unknown sender, is refused here.
HRESULT QOR3DAppContextualRobot::GetManipulationData(QORV3DLay3DConstraints& constraints,
                                                     QORSYPTemplateData** templateData) const {
  if (_layouts.Size() < 1) return E_FAIL;
  QORV3DLay3D* layout = QORSysKindCast<QORV3DLay3D>(_layouts[1]);
  if (!layout) return E_FAIL;
  if (_manipulatedIndex < 1 || _manipulatedIndex > _handles.Size()) return E_FAIL;
  QORV3DCtlHandleTranslation* handle = QORSysKindCast<QORV3DCtlHandleTranslation>(_handles[_manipulatedIndex]);
  if (!handle) return E_FAIL;
  layout->GetChildConstraints(handle, constraints);
  if (templateData) *templateData = handle->GetTemplateData();
  return S_OK;
}

// Places the robot at origin and its handles along u and v. The frame is recorded only if no
// handle failed, so GetPosition keeps the former one after an error. Without a layout there are no
// handles to place: the frame is still recorded and S_OK returned, so a position can be given
// before the template exists.
HRESULT QOR3DAppContextualRobot::SetPosition(const QORMathPoint& origin, const QORMathVector& n,
                                             const QORMathVector& u, const QORMathVector& v) {
  QORMathPoint placed = origin;
  // With an identity matrix the origin is taken as given, which also spares it the conversion to
  // single precision below.
  if (!_productLevelModelMatrix.IsIdentity()) {
    const QOR4x4Matrix given(Single(u), Single(v), Single(n),
                             QORMathVectorf(static_cast<float>(origin.GetX()), static_cast<float>(origin.GetY()),
                                            static_cast<float>(origin.GetZ())));
    placed = TranslationOf(given * _productLevelModelMatrix);
  }
  QORV3DLay3DConstraints constraints = GetLay3DConstraints();
  QORMathAxis at;
  at.Set(placed, QORMathI, QORMathJ, QORMathK);
  // Only the translation of the scaled axis is kept. The robot's own axis stays parallel to the
  // world axes, while the directions u and v are carried by the handles' constraints.
  if (_worldScaleEnabled) at.Set(TranslationOf(QOR4x4Matrix(at) * _worldScaleMatrix), QORMathI, QORMathJ, QORMathK);
  constraints.SetAxis(at);
  SetLay3DConstraints(constraints);

  HRESULT result = S_OK;
  QORV3DLay3D* layout = _layouts.Size() >= 1 ? QORSysKindCast<QORV3DLay3D>(_layouts[1]) : nullptr;
  if (layout) {
    const QORMathVector* directions[2] = {&u, &v};
    // Both handles follow the frame whatever their enable flags, so that turning TV on later
    // shows it in place.
    for (int index = TU; index <= TV && SUCCEEDED(result); ++index) {
      QORV3DCtlHandleTranslation* handle =
          index <= _handles.Size() ? QORSysKindCast<QORV3DCtlHandleTranslation>(_handles[index]) : nullptr;
      if (!handle) {
        result = E_FAIL;
        break;
      }
      QORV3DLay3DConstraints handleConstraints;
      layout->GetChildConstraints(handle, handleConstraints);
      QORMathAxis axis;
      // The array counts from 0 and the handles from 1: TU, index 1, reads directions[0], which is
      // u, and TV, index 2, reads directions[1], which is v.
      result = CreateAxisFromDirection(*directions[index - 1], axis, _localAxes[index]);
      if (SUCCEEDED(result)) {
        handleConstraints.SetAxis(axis);
        layout->SetChildConstraints(handle, handleConstraints);
        // The manipulator's line takes the robot's origin, world scale included, and the handle's
        // own first direction.
        FollowFrame(handle, QORV3DManipulatorParameters::Line, at.GetOrigin(), axis.GetFirstDirection());
      }
    }
  }
  if (SUCCEEDED(result)) {
    _origin = placed;
    _thirdDirection = n;
    _firstDirection = u;
    _secondDirection = v;
  }
  return result;
}

// Gives the frame recorded by SetPosition, not the handles' current constraints. Its origin has
// the product-level matrix applied but not the world scale.
HRESULT QOR3DAppContextualRobot::GetPosition(QORMathPoint& origin, QORMathVector& n, QORMathVector& u,
                                             QORMathVector& v) const {
  origin = _origin;
  n = _thirdDirection;
  u = _firstDirection;
  v = _secondDirection;
  return S_OK;
}

void QOR3DAppContextualRobot::RefreshPositionAndDirections() {
  // A frame with a zero direction is not placed, since no handle could be aligned with it.
  if (_firstDirection.SquareNorm() > 0.0 && _secondDirection.SquareNorm() > 0.0 && _thirdDirection.SquareNorm() > 0.0)
    SetPosition(_origin, _thirdDirection, _firstDirection, _secondDirection);
}

HRESULT QOR3DAppContextualRobot::TransformPosition(const QORMathTransformation& t, const unsigned char& updateLabel) {
  const HRESULT hr = SetPosition(t * _origin, t * _thirdDirection, t * _firstDirection, t * _secondDirection);
  if (SUCCEEDED(hr)) UpdateFeedbackLabel(updateLabel);
  return hr;
}

unsigned char QOR3DAppContextualRobot::IsRotationHandle(QORBaseUnknown*) const { return 0; }

// ---------------------------------------------------------------------------------------------
// Press, the basic transformation, the scaling the robot does not have.

void QOR3DAppContextualRobot::OnPress(QORBaseUnknown* sender, QORV3DMouseEventArgs*) {
  _feedback[0] = _feedback[1] = _feedback[2] = 0.0;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "FeedbackValue");
  _moved = false;
  _feedbackReshowPending = true;
  // A null sender keeps the index chosen earlier, for example by
  // UpdateManipulatedIndexFromMousePos. A sender that is not one of the handles gives 0, which
  // GetManipulationData refuses.
  if (sender) _manipulatedIndex = _handles.Locate(sender);
  // A press only overwrites an existing basic transformation; UpdateBasicTransformation is what
  // creates one.
  if (!_basicTransformation) return;
  QORV3DLay3DConstraints constraints;
  QORSYPTemplateData* data = nullptr;
  if (FAILED(GetManipulationData(constraints, &data))) return;
  const QORMathVector d = constraints.GetAxis().GetFirstDirection();
  if (QORV3DGraphicPrimitive* grab = GrabPrimitive(data)) {
    _manipulationType = grab->GetManipulatorParameters().GetType();
    *_basicTransformation = QORMathTransformation(d);
  }
}

// Makes the basic transformation from the first direction of the manipulated handle. When
// GetManipulationData fails, the former one is kept.
void QOR3DAppContextualRobot::UpdateBasicTransformation() {
  QORV3DLay3DConstraints constraints;
  if (FAILED(GetManipulationData(constraints, nullptr))) return;
  _basicTransformation = std::make_unique<QORMathTransformation>(constraints.GetAxis().GetFirstDirection());
}

// Empty overrides keep the base's scaling from acting on this robot. The transformation and the
// scale passed by reference are left as the caller set them.
void QOR3DAppContextualRobot::HandleScale(QORBaseUnknown*, QORV3DManipulationEventArgs*) {}
void QOR3DAppContextualRobot::HandleScaleCore(QORMathTransformation&, QORV3DManipulationEventArgs*) {}
void QOR3DAppContextualRobot::GetScalingTransformation(const QORMathVector&, double, QORMathTransformation&) {}
void QOR3DAppContextualRobot::GetScaleFromScalingTransfo(const QORMathTransformation&, double&) {}

// ---------------------------------------------------------------------------------------------
// Highlight and hiding.

void QOR3DAppContextualRobot::ManageEntryLeave(QORBaseUnknown* sender, QORSYPEvent* event) {
  if (!sender || !event || !_handles.Locate(sender)) return;
  const bool entry = event == QORV3DCtlHandle::Entry();
  // On entry the comparison presses the sender and clears the other handle, so two handles are
  // never left pressed together. An event other than Entry counts as a leave and clears both.
  for (int i = 1; i <= _handles.Size(); ++i) {
    QORV3DCtlHandle* handle = QORSysKindCast<QORV3DCtlHandle>(_handles[i]);
    if (handle) handle->SetPressedFlag(entry && _handles[i] == sender ? 1 : 0);
  }
  QOR3DAppCtlRobotLooks::Light(_handles);
}

// ---------------------------------------------------------------------------------------------
// Remote manipulation: which handle a press or a hover chooses, and the move of one step.

int QOR3DAppContextualRobot::RemoteHandleForButton(int button) const {
  return button == 1 ? TU : button == 2 ? TV : 0;
}

// Tests the stored visible flag rather than GetVisible, so that what VisibleDuringDrag makes of it
// does not change the answer.
bool QOR3DAppContextualRobot::IsRemotelyUsable(int index) const { return _enable[index] && _visible[index]; }

// Chooses TU or TV by comparing the screen direction from the robot's origin to the pointer with
// the projected directions u, v and n. TU is the fallback when the pointer lies within 6 of the
// origin, too near to give a reliable direction, or when no direction matches. If the projection
// fails, the index keeps its former value.
void QOR3DAppContextualRobot::UpdateManipulatedIndexFromMousePos(const QORMathPoint2Df& position) {
  QORMathVector sight;
  QORMathPoint2Df o, tips[3];
  // Without a viewer there is no window to pick in: nothing is picked.
  if (!ProjectFrameForPicking(sight, o, tips)) return;
  const QORMathPoint2Df &pu = tips[0], &pv = tips[1], &pn = tips[2];
  _manipulatedIndex = TU;
  QORMathVector2Df d = position - o;
  if (d.Norm() <= 6.0f) return;
  d.Normalize();
  // A direction seen end-on has no screen image: it is aligned with nothing.
  auto unit = [](QORMathVector2Df w) {
    if (w.Norm() > 0.0f) w.Normalize();
    return w;
  };
  const QORMathVector2Df u = unit(pu - o), v = unit(pv - o), n = unit(pn - o);
  // The vectors are normalized, so each product is a cosine, and 0.985 in absolute value means
  // within about 10 degrees of the line, on either side of the origin. Example: with u = (1, 0)
  // and v = (0, 1) on screen, a pointer at (100, 5) from the origin gives du = 0.999 and dv =
  // 0.05, so au holds, av does not, and TU is chosen.
  const double du = d * u, dv = d * v, dn = d * n;
  const bool au = std::fabs(du) > 0.985, av = std::fabs(dv) > 0.985, an = std::fabs(dn) > 0.985;
  int index = TU;
  // A direction close to the line of sight has hardly any length on screen, so its screen angle
  // says little; these cases therefore come before the purely screen-based ones. The threshold
  // reads as a cosine only while the sight and the robot's directions have unit length.
  if (sight * _firstDirection > 0.985) {
    index = av ? TV : TU;
  } else if (sight * _secondDirection > 0.985) {
    index = TU;
  } else if (sight * _thirdDirection > 0.985) {
    index = av ? TV : TU;
  } else if (au && !av) {
    index = TU;
  } else if (au && av) {
    // U and V fall on one screen line. If n lies on it too, TU wins; otherwise the side of the
    // origin decides: du = 0.99 gives TU and du = -0.99 gives TV.
    index = an ? TU : (du > 0.0 ? TU : TV);
  } else if (av) {
    // V alone is aligned, which gives TV on both sides of the origin unless n shares its line.
    // Then only the positive side is V's: dv = 0.99 gives TV and dv = -0.99 gives TU.
    index = an && dv <= 0.0 ? TU : TV;
  }
  _manipulatedIndex = index;
}

// Runs one remote step for the handle at _manipulatedIndex. A notification that is not a motion,
// an index outside the list, or a handle without a grab primitive returns 1 before any step is
// run; otherwise the result is that of RunRemoteStep.
int QOR3DAppContextualRobot::ApplyMoveButtonAction(QORNotification* notification) {
  if (!QORSysDynamicCast<QORMotionEvent>(notification)) return 1;
  if (_manipulatedIndex < 1 || _manipulatedIndex > _handles.Size()) return 1;
  QORV3DCtl* handle = QORSysKindCast<QORV3DCtl>(_handles[_manipulatedIndex]);
  QORV3DGraphicPrimitive* grab = handle ? GrabPrimitive(handle->GetTemplateData()) : nullptr;
  if (!grab) return 1;
  return RunRemoteStep(notification, handle, grab->GetManipulatorParameters());
}

// The robot only translates: a grab primitive of another kind moves nothing.
void QOR3DAppContextualRobot::MoveRemotely(QORBaseUnknown* handle, int type, QORV3DManipulationEventArgs* args) {
  if (type == QORV3DManipulatorParameters::Line && _manipulatedIndex <= HandleCount) HandleTranslate(handle, args);
}

// Describes the step to the shared StepRemoteMotion, which computes the transformation. A
// manipulator that is not a line, or a handle that GetManipulationData refuses, marks the frame as
// moving nothing; StepRemoteMotion is still called then, so the result and skip come from it in
// that case as well.
QORMathTransformation QOR3DAppContextualRobot::GetTransformation(QORNotification* notification,
                                                                 QORV3DManipulatorParameters& parameters,
                                                                 bool& skip) {
  RemoteStepFrame frame;
  QORV3DLay3DConstraints constraints;
  frame.movesNothing = parameters.GetType() != QORV3DManipulatorParameters::Line ||
                       FAILED(GetManipulationData(constraints, nullptr));
  // The constraints are filled only when movesNothing is false: for a manipulator that is not a
  // line, the test above stops before GetManipulationData is called.
  if (!frame.movesNothing && (_manipulatedIndex == TU || _manipulatedIndex == TV))
    frame.direction = constraints.GetAxis().GetFirstDirection();
  frame.reverseReferenceLine = true;
  return StepRemoteMotion(notification, parameters, frame, "QOR3DAppContextualRobot", skip);
}

// ---------------------------------------------------------------------------------------------
// Meta-class builder.

QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppContextualRobot)
QOR_SYP_PROPERTIES_BEGIN
  QOR3DAPP_ROBOT_ROW_FeedbackValue(QOR3DAppContextualRobot)
  QOR3DAPP_ROBOT_ROW_TranslationIncrement(QOR3DAppContextualRobot)
  QOR3DAPP_ROBOT_ROW_RotationIncrement(QOR3DAppContextualRobot)
  QOR3DAPP_ROBOT_ROW_MouseWarp(QOR3DAppContextualRobot)
QOR_SYP_PROPERTIES_END
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR3DAPP_ROBOT_ROW_StepMode(QOR3DAppContextualRobot)
  QOR3DAPP_ROBOT_ROW_ShowSpinnerFeedback(QOR3DAppContextualRobot)
  QOR3DAPP_ROBOT_ROW_RemoteManipulationMode(QOR3DAppContextualRobot)
  QOR3DAPP_ROBOT_ROW_DynamicAxis(QOR3DAppContextualRobot)
  QOR3DAPP_ROBOT_ROW_PreviousDynamicAxis(QOR3DAppContextualRobot)
  QOR3DAPP_ROBOT_ROW_BoundingSphereRadiusInMM(QOR3DAppContextualRobot)
  QOR_SYP_PROPERTY_BOOL(QOR3DAppContextualRobot, HandleTUVisibleFlag)
  QOR_SYP_PROPERTY_BOOL(QOR3DAppContextualRobot, HandleTVVisibleFlag)
  QOR_SYP_PROPERTY_BOOL(QOR3DAppContextualRobot, HandleTUEnableFlag)
  QOR_SYP_PROPERTY_BOOL(QOR3DAppContextualRobot, HandleTVEnableFlag)
  QOR_SYP_PROPERTY_BOOL(QOR3DAppContextualRobot, UserResizeFlag)
  QOR_SYP_PROPERTY_BOOL(QOR3DAppContextualRobot, ShowManipulatedSenderOnlyFlag)
  QOR_SYP_PROPERTY_BOOL(QOR3DAppContextualRobot, HandleTUCheckState)
  QOR_SYP_PROPERTY_BOOL(QOR3DAppContextualRobot, HandleTVCheckState)
  QOR_SYP_PROPERTY_BOOL(QOR3DAppContextualRobot, HandleTUStepFlag)
  QOR_SYP_PROPERTY_BOOL(QOR3DAppContextualRobot, HandleTVStepFlag)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR3DAPP_ROBOT_ROUTED_EVENT_ROWS(QOR3DAppContextualRobot)
QOR_SYP_EVENTS_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QOR3DAppContextualRobot, HandleTranslate, QORV3DManipulationEventArgs)
  QOR_SYP_HANDLER(QOR3DAppContextualRobot, OnPress, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppContextualRobot, OnBeginDrag, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppContextualRobot, OnEndDrag, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppContextualRobot, OnRelease, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppContextualRobot, OnMouseEntryLeave, QORV3DMouseEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppContextualRobot), "QOR3DAppCtlRobotBase")

QOR3DAPP_REGISTER_BUILDER(QOR3DAppContextualRobot)
