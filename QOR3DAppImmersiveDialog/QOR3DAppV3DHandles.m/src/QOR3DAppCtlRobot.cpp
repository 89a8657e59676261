// The translate-rotate-scale robot: its handles and flags, frame, press, highlight, dock and its meta-class builder.
#include "QOR3DAppCtlRobot.h"

#include "QOR3DAppCtlRobotAxisDoubleClick.h"
#include "QOR3DAppCtlRobotBaseRelocate.h"
#include "QOR3DAppCtlRobotBaseRows.h"
#include "QOR3DAppCtlRobotDrag.h"
#include "QOR3DAppCtlRobotLooks.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QORFrmLayout.h"
#include "QORFrmWindow.h"
#include "QORMathConstants.h"
#include "QORMathLine.h"
#include "QORMathPlane.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORV3DCtlHandle.h"
#include "QORV3DGraphicPrimitive.h"
#include "QORViewer.h"

#include <new>

// Keeps one frame, an origin and three directions, and derives from it the drawn placement and the
// manipulator parameters of each handle. The template fills a list whose positions are the handle
// indices, and these indices also select flags, axes and notifications. Frame changes made through
// SetPosition reach the layout constraints and then the handles. A press refreshes those
// parameters before the drag, while entry and leave events set the pressed flags that the dynamic
// axes read. The ghost flag decides whether a manipulation is reported as a relocation of the
// robot or as an ordinary drag.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCtlRobot, QOR3DAppCtlRobotBase)

QOR3DAPP_ROBOT_IMPLEMENT_ROUTED_EVENTS(QOR3DAppCtlRobot)

namespace {
// Template element names, in handle-index order (index 1 first).
const char* const kHandleElements[QOR3DAppCtlRobot::HandleCount] = {
    "HandleTX",  "HandleTY",  "HandleTZ",  "HandleSX",  "HandleSY",  "HandleSZ", "HandleTXY",
    "HandleTXZ", "HandleTYZ", "HandleRXY", "HandleRXZ", "HandleRYZ", "HandleTO"};
// The thirteen visibility properties, in the order a drag announces them.
const char* const kVisibleAnnounceOrder[QOR3DAppCtlRobot::HandleCount] = {
    "HandleTXYVisibleFlag", "HandleTXZVisibleFlag", "HandleTYZVisibleFlag", "HandleRXYVisibleFlag",
    "HandleRXZVisibleFlag", "HandleRYZVisibleFlag", "HandleTXVisibleFlag",  "HandleTYVisibleFlag",
    "HandleTZVisibleFlag",  "HandleTOVisibleFlag",  "HandleSXVisibleFlag",  "HandleSYVisibleFlag",
    "HandleSZVisibleFlag"};
// The nine step-flag properties, in the order step mode and the settings widget set them.
const char* const kStepFlagOrder[9] = {"HandleTXStepFlag",  "HandleTYStepFlag",  "HandleTZStepFlag",
                                       "HandleTXYStepFlag", "HandleTXZStepFlag", "HandleTYZStepFlag",
                                       "HandleRXYStepFlag", "HandleRXZStepFlag", "HandleRYZStepFlag"};
// Runs parallel to kStepFlagOrder: SetStepMode takes the index and the property name from the same
// position, for example TXY and "HandleTXYStepFlag" at position 3. Reordering one table without
// the other would announce the wrong property.
const int kStepFlagIndices[9] = {QOR3DAppCtlRobot::TX,  QOR3DAppCtlRobot::TY,  QOR3DAppCtlRobot::TZ,
                                 QOR3DAppCtlRobot::TXY, QOR3DAppCtlRobot::TXZ, QOR3DAppCtlRobot::TYZ,
                                 QOR3DAppCtlRobot::RXY, QOR3DAppCtlRobot::RXZ, QOR3DAppCtlRobot::RYZ};

// The dynamic axes, X, Y and Z, as the template names them.
const char* const kAxisLines[3] = {"LineX", "LineY", "LineZ"};
// Opacity of a dynamic axis while it is shown; otherwise the line goes back to the opacity read
// from the template.
constexpr int kDrawnAxis = 255;

// A plane or rotation handle lights the translation and scale handles of the two axes that
// span its plane.
bool IsLitWith(int entered, int index) {
  // The pointed handle always lights itself, which is all that happens for the translation, scale
  // and dock handles.
  if (index == entered) return true;
  switch (entered) {
    case QOR3DAppCtlRobot::TXY:
    case QOR3DAppCtlRobot::RXY:
      // The literals follow kHandleElements: 1 to 3 translate along X, Y and Z, and 4 to 6 scale
      // along them. Entering TXY therefore lights TX, TY, SX and SY besides itself, but not RXY,
      // which lies in the same plane.
      return index == 1 || index == 2 || index == 4 || index == 5;
    case QOR3DAppCtlRobot::TXZ:
    case QOR3DAppCtlRobot::RXZ:
      return index == 1 || index == 3 || index == 4 || index == 6;
    case QOR3DAppCtlRobot::TYZ:
    case QOR3DAppCtlRobot::RYZ:
      return index == 2 || index == 3 || index == 5 || index == 6;
    default:
      return false;
  }
}
}  // namespace

// Starts with all handles visible and enabled, and with stepping off. The name tables are static,
// so the pointers kept here stay valid for the life of the robot.
QOR3DAppCtlRobot::QOR3DAppCtlRobot(QORCommand* father) : QOR3DAppCtlRobotBase(father) {
  _visibleFlagNames = kVisibleAnnounceOrder;
  _stepFlagNames = kStepFlagOrder;
  // The loop includes HandleCount because handle indices start at 1. Slot 0 is filled as well, so
  // reading a flag for index 0, the result for an unknown handle, gives a defined value.
  for (int i = 0; i <= HandleCount; ++i) {
    _handleVisibleFlags[i] = 1;
    _handleEnableFlags[i] = 1;
    _handleStepFlags[i] = 0;
    // Only RXY, RYZ, RXZ and the six axis handles have a check state; it starts checked.
    _handleCheckStates[i] = (i >= TX && i <= SZ) || (i >= RXY && i <= RYZ) ? 1 : 0;
  }
}

QOR3DAppCtlRobot::~QOR3DAppCtlRobot() = default;

// Builds the robot in two stages: the creation steps run only once the constructor has finished,
// style first and completion last. Returns null when the allocation fails, so callers must test
// the result.
QOR3DAppCtlRobot* QOR3DAppCtlRobot::Create3DAppCtlRobot(QORCommand* father) {
  QOR3DAppCtlRobot* robot = new (std::nothrow) QOR3DAppCtlRobot(father);
  if (!robot) return nullptr;
  robot->ApplyCreationStyle();
  robot->FinishCreation();
  return robot;
}

// This name matches the notification class that GetManipulationNotification builds for ordinary
// drags; the two must change together.
const char* QOR3DAppCtlRobot::GetDragEvent() { return "QOR3DAppCtlRobotDrag"; }
const char* QOR3DAppCtlRobot::GetAxisDoubleClickEvent() { return "QOR3DAppCtlRobotAxisDoubleClick"; }

// ---------------------------------------------------------------------------------------------
// Flags.

unsigned char QOR3DAppCtlRobot::GetVisible(int index) const { return VisibleDuringDrag(index, _handleVisibleFlags[index], true); }

// Pushes the mode into the nine handles that can step, each with its own property name, before the
// base takes the global value. The scale handles and the dock are not in the table and keep their
// step flags.
void QOR3DAppCtlRobot::SetStepMode(const unsigned char& stepMode) {
  for (int i = 0; i < 9; ++i) SetStep(kStepFlagIndices[i], stepMode, kStepFlagOrder[i]);
  QOR3DAppCtlRobotBase::SetStepMode(stepMode);
}

// ---------------------------------------------------------------------------------------------
// Notifications.

QORNotification* QOR3DAppCtlRobot::GetManipulationNotification(QORV3DManipulationEventArgs* args) {
  // While the ghost flag is set, the robot itself is being moved, so listeners get a relocation
  // and not a drag to apply to their object. Both kinds carry _manipulatedIndex, which must
  // therefore be up to date before this call.
  if (GetGhostFlag()) return new QOR3DAppCtlRobotBaseRelocate(args, IsRelocateOnSelected(args), _manipulatedIndex);
  return MakeStepNotification<QOR3DAppCtlRobotDrag>(args, _manipulatedIndex);
}

// ---------------------------------------------------------------------------------------------
// Template, frame and placement.

void QOR3DAppCtlRobot::GetTemplateName(QORUnicodeString& name) { name = _scaleMode ? "ScalingRobot" : "TranslatorRobot"; }

// Rebuilds everything that depends on template elements. The list must be filled before the
// parameters and looks are applied to it, and the rest opacities must be read before
// UpdateDynamicAxes writes to the same lines. Without template data only the base update runs.
void QOR3DAppCtlRobot::TemplateDataUpdated() {
  if (QORSYPTemplateData* data = GetTemplateData()) {
    // Emptying the list first keeps the positions right when the template is updated again;
    // otherwise the new elements would land after index 13.
    _handles.RemoveAll();
    // Missing elements keep their place, so that a position in the list is always the index.
    for (const char* element : kHandleElements) _handles.Append(data->FindFromName(element));
    UpdateHandleParameters();
    QOR3DAppCtlRobotLooks::Complete(data, _handles);
    // The lines come from the sheet with the look of the dynamic-axes variation at rest.
    for (int a = 0; a < 3; ++a)
      if (auto* line = QORSysKindCast<QORV3DGraphicPrimitive>(data->FindFromName(kAxisLines[a])))
        _axisRestOpacity[a] = line->GetOpacity();
    UpdateDynamicAxes();
  }
  QORV3DCtl::TemplateDataUpdated();
}

// Gives the direction a handle works with: the axis itself for translation and scale, and the
// normal for planes and rotations. TXY and RXY thus return the third direction, while TYZ and RYZ
// fall to the default and return the first.
const QORMathVector& QOR3DAppCtlRobot::AxisOf(int index) const {
  switch (index) {
    case TY: case SY: case TXZ: case RXZ:
      return _secondDirection;
    case TZ: case SZ: case TXY: case RXY:
      return _thirdDirection;
    default:
      return _firstDirection;
  }
}

// Stores the frame and places the robot on it. The parameters come in the order origin, z, x, y,
// whereas QORMathAxis takes x, y, z, so calls must not mix the two. If no axis can be built, a
// null pointer is passed on and the result is E_FAIL.
HRESULT QOR3DAppCtlRobot::SetPosition(const QORMathPoint& origin, const QORMathVector& z, const QORMathVector& x,
                                      const QORMathVector& y) {
  QORMathAxis axis;
  bool built = false;
  if (_productLevelModelMatrix.IsIdentity()) {
    _origin = origin;
    _thirdDirection = z;
    _firstDirection = x;
    _secondDirection = y;
    built = SUCCEEDED(axis.Set(origin, x, y, z));
  } else {
    QORMathAxis given;
    if (SUCCEEDED(given.Set(origin, x, y, z))) {
      // The given frame is turned into a matrix, combined with the product matrix and split again.
      // What is stored is the combined frame, so the handle parameters and GetPosition work with
      // that one and not with the arguments.
      const QOR4x4Matrix product = QOR4x4Matrix(given) * _productLevelModelMatrix;
      QORMathVectorf f1, f2, f3, t;
      product.GetComponents(f1, f2, f3, t);
      _firstDirection = QORMathVector(f1.GetX(), f1.GetY(), f1.GetZ());
      _secondDirection = QORMathVector(f2.GetX(), f2.GetY(), f2.GetZ());
      _thirdDirection = QORMathVector(f3.GetX(), f3.GetY(), f3.GetZ());
      _origin = QORMathPoint(t.GetX(), t.GetY(), t.GetZ());
      built = SUCCEEDED(axis.Set(_origin, _firstDirection, _secondDirection, _thirdDirection));
    }
  }
  return InternalSetPosition(built ? &axis : nullptr, false);
}

// Hands out the stored frame in the same z, x, y order that SetPosition takes. It includes the
// product matrix, but not the world scale, which affects only the drawn axis.
HRESULT QOR3DAppCtlRobot::GetPosition(QORMathPoint& origin, QORMathVector& z, QORMathVector& x,
                                      QORMathVector& y) const {
  origin = _origin;
  z = _thirdDirection;
  x = _firstDirection;
  y = _secondDirection;
  return S_OK;
}

// Places the drawing on an axis and leaves the stored frame alone. A null axis fails before
// anything is changed. SetPosition passes false for the label, so its callers refresh the label
// themselves when they need it.
HRESULT QOR3DAppCtlRobot::InternalSetPosition(const QORMathAxis* axis, bool updateLabel) {
  if (!axis) return E_FAIL;
  // The current constraints are read, given a new axis and written back, so their other settings
  // survive the move.
  QORV3DLay3DConstraints constraints = GetLay3DConstraints();
  QORMathAxis drawn = *axis;
  if (_worldScaleEnabled) {
    // World scale changes a copy used for display only. With a scaling by 2 about the world
    // origin, a robot at (10, 0, 0) is drawn at (20, 0, 0), while _origin and the handle
    // parameters stay at (10, 0, 0).
    const QOR4x4Matrix scaled = QOR4x4Matrix(*axis) * _worldScaleMatrix;
    QORMathVectorf f1, f2, f3, t;
    scaled.GetComponents(f1, f2, f3, t);
    drawn.Set(QORMathPoint(t.GetX(), t.GetY(), t.GetZ()), QORMathVector(f1.GetX(), f1.GetY(), f1.GetZ()),
              QORMathVector(f2.GetX(), f2.GetY(), f2.GetZ()), QORMathVector(f3.GetX(), f3.GetY(), f3.GetZ()));
  }
  constraints.SetAxis(drawn);
  SetLay3DConstraints(constraints);
  UpdateHandleParameters();
  if (updateLabel) UpdateFeedbackLabel(1);
  return S_OK;
}

// Gives each handle its motion type, origin, direction, step activation and increments. It must
// run again whenever one of these changes, since the handles receive a parameters object and not a
// link to the robot's fields.
void QOR3DAppCtlRobot::UpdateHandleParameters() {
  // The list may still be empty before the template arrives, and the flag arrays end at
  // HandleCount, so both limits are needed.
  for (int i = 1; i <= _handles.Size() && i <= HandleCount; ++i) {
    QORV3DCtlHandle* handle = QORSysKindCast<QORV3DCtlHandle>(_handles[i]);
    // Template elements that are missing or are not handles keep their position but get no
    // parameters.
    if (!handle) continue;
    // Line is the default and stays for indices 1 to 6, the translation and scale handles. The
    // range tests below rely on the plane indices and the rotation indices each being contiguous.
    int type = QORV3DManipulatorParameters::Line;
    QORMathVector direction = AxisOf(i);
    if (i >= TXY && i <= TYZ) {
      type = QORV3DManipulatorParameters::Plane;
    } else if (i >= RXY && i <= RYZ) {
      type = QORV3DManipulatorParameters::Rotation;
    } else if (i == TO) {
      // The dock follows the pointer onto whatever lies under it, seen from anywhere: it has no
      // plane of its own that could be seen edge-on and stop it.
      type = QORV3DManipulatorParameters::Free;
      // AxisOf has no case for the dock and would return the first direction, so the third is set
      // here.
      direction = _thirdDirection;
    }
    QORV3DManipulatorParameters parameters(type, _origin, direction);
    parameters.SetStepActivation(_handleStepFlags[i] != 0);
    parameters.SetTranslationIncrement(_translationIncrement);
    parameters.SetRotationIncrement(_rotationIncrement);
    handle->SetManipulatorParameters(parameters);
  }
}

void QOR3DAppCtlRobot::RefreshPositionAndDirections() {
  // A direction of zero length cannot form a frame, so a robot whose directions are not all set is
  // left untouched.
  if (_firstDirection.SquareNorm() > 0.0 && _secondDirection.SquareNorm() > 0.0 && _thirdDirection.SquareNorm() > 0.0)
    SetPosition(_origin, _thirdDirection, _firstDirection, _secondDirection);
}

// Moves the origin and all three directions by the same transformation, then refreshes the label,
// which SetPosition does not do. The unnamed flag has no effect here.
HRESULT QOR3DAppCtlRobot::TransformPosition(const QORMathTransformation& t, const unsigned char&) {
  const HRESULT hr = SetPosition(t * _origin, t * _thirdDirection, t * _firstDirection, t * _secondDirection);
  UpdateFeedbackLabel(1);
  return hr;
}

unsigned char QOR3DAppCtlRobot::IsRotationHandle(QORBaseUnknown* handle) const {
  const int index = IndexOfHandle(handle);
  // An unknown handle has index 0, falls outside the range and so counts as no rotation handle.
  return index >= RXY && index <= RYZ ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Press and the basic transformation.

void QOR3DAppCtlRobot::OnPress(QORBaseUnknown* sender, QORV3DMouseEventArgs*) {
  // The feedback starts at the neutral value of the motion: a factor of 1 when scaling, a
  // displacement of 0 otherwise.
  _feedback[0] = _scaleMode ? 1.0 : 0.0;
  _feedback[1] = _feedback[2] = 0.0;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "FeedbackValue");
  _moved = false;
  _feedbackReshowPending = true;
  // The step flags and increments may have changed since the robot was placed: the drag that
  // this press begins moves by the current ones.
  if (sender) UpdateHandleParameters();
  // From here on the press only prepares the basic transformation, so it ends when there is none
  // to fill.
  if (!_basicTransformation) return;
  // Without a sender the index of the previous manipulation is kept, and the range check that
  // follows protects the list access from an index of 0 or one past the end.
  if (sender) _manipulatedIndex = IndexOfHandle(sender);
  if (_manipulatedIndex < 1 || _manipulatedIndex > _handles.Size()) return;
  // The manipulator parameters are those of the handle's "GPManip" primitive when its
  // template has one, else the handle's own, which the robot gives it from its frame.
  QORV3DCtlHandle* handle = QORSysKindCast<QORV3DCtlHandle>(_handles[_manipulatedIndex]);
  if (!handle) return;
  const int type = handle->GetManipulatorParameters().GetType();
  if (type == QORV3DManipulatorParameters::None) return;
  // Remembered for UpdateBasicTransformation, which recomputes the transformation later without
  // looking at the handle again.
  _manipulationType = type;
  SetBasicTransformation(AxisOf(_manipulatedIndex), _origin);
}

void QOR3DAppCtlRobot::UpdateBasicTransformation() { SetBasicTransformation(AxisOf(_manipulatedIndex), _origin); }

// Writes the unit motion of the current manipulation type: a translation by the axis vector for
// Line, a rotation of 1.0 about the axis through the point for Rotation, and the identity for
// planes and the free dock, which have no single direction.
void QOR3DAppCtlRobot::SetBasicTransformation(const QORMathVector& axis, const QORMathPoint& point) {
  if (!_basicTransformation) return;
  if (_manipulationType == QORV3DManipulatorParameters::Line) {
    *_basicTransformation = QORMathTransformation(axis);
  } else if (_manipulationType == QORV3DManipulatorParameters::Rotation) {
    // An axis that gives no valid line leaves the previous transformation in place.
    const QORMathLine line(point, axis);
    if (!line.IsValid()) return;
    *_basicTransformation = QORMathTransformation(1.0, line);
  } else {
    *_basicTransformation = QORMathTransformation();
  }
}

// ---------------------------------------------------------------------------------------------
// Highlight and hiding.

void QOR3DAppCtlRobot::ManageEntryLeave(QORBaseUnknown* sender, QORSYPEvent* event) {
  const int entered = IndexOfHandle(sender);
  if (!entered || !event) return;
  const bool entry = event == QORV3DCtlHandle::Entry();
  for (int i = 1; i <= _handles.Size(); ++i) {
    QORV3DCtlHandle* handle = QORSysKindCast<QORV3DCtlHandle>(_handles[i]);
    if (handle) handle->SetPressedFlag(entry && IsLitWith(entered, i) ? 1 : 0);
  }
  QOR3DAppCtlRobotLooks::Light(_handles);
  UpdateDynamicAxes();
}

// Chooses between full and rest opacity for each axis line. Mode 1 follows the highlight and mode
// 3 follows the drag; any other value leaves the lines at rest. Entering TXY in mode 1 sets the
// flags of TX, TY, SX and SY, so LineX and LineY go to 255 and LineZ keeps its rest opacity.
void QOR3DAppCtlRobot::UpdateDynamicAxes() {
  QORSYPTemplateData* data = GetTemplateData();
  if (!data) return;
  auto lit = [this](int index) {
    QORV3DCtlHandle* handle =
        index <= _handles.Size() ? QORSysKindCast<QORV3DCtlHandle>(_handles[index]) : nullptr;
    // An index beyond the list or an element that is no handle counts as not lit.
    return handle && handle->GetPressedFlag();
  };
  for (int a = 0; a < 3; ++a) {
    auto* line = QORSysKindCast<QORV3DGraphicPrimitive>(data->FindFromName(kAxisLines[a]));
    if (!line) continue;
    // The highlight lights the translation and scale handles of every axis the pointed handle
    // moves along or in.
    bool drawn = false;
    // Adding the axis number works because the X, Y and Z handles of each family have consecutive
    // indices.
    if (_dynamicAxis == 1) drawn = lit(TX + a) || lit(SX + a);
    // This does not depend on the axis, so all three lines appear together during a drag.
    if (_dynamicAxis == 3) drawn = _axesMoving;
    line->SetOpacity(drawn ? kDrawnAxis : _axisRestOpacity[a]);
  }
}

// The dynamic axes show the drag too.
void QOR3DAppCtlRobot::HideNonMovingHandles(QORBaseUnknown* sender) {
  // The flag must change before UpdateDynamicAxes reads it; ShowNonMovingHandles does the reverse
  // at the end of the drag.
  _axesMoving = true;
  UpdateDynamicAxes();
  QOR3DAppCtlRobotBase::HideNonMovingHandles(sender);
}

void QOR3DAppCtlRobot::ShowNonMovingHandles(QORBaseUnknown* sender) {
  _axesMoving = false;
  UpdateDynamicAxes();
  QOR3DAppCtlRobotBase::ShowNonMovingHandles(sender);
}

// ---------------------------------------------------------------------------------------------
// The dock and the axis double click.

void QOR3DAppCtlRobot::OnDockDoubleClick(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) {
  TakeDockIndex(sender);
  const bool wasRelocating = GetGhostFlag() != 0;
  SetGhostFlag(1);
  SetPosition(_origin, QORMathK, QORMathI, QORMathJ);
  UpdateFeedbackLabel(1);
  QOR3DAppCtlRobotBase::OnDockDoubleClick(sender, args);
  SetGhostFlag(wasRelocating ? 0 : 1);
}

// The dock is pressed through the base's own press handler, which leaves the manipulated index to the robots: the
// relocations the dock sends name the dock, not the handle pressed before it.
void QOR3DAppCtlRobot::TakeDockIndex(QORBaseUnknown* sender) {
  // A sender that is not in the list gives 0, and the current index is then kept.
  if (const int index = IndexOfHandle(sender)) _manipulatedIndex = index;
}

// Snaps the robot onto the element under the pointer, with its z direction along the element's
// normal. This needs the ghost flag, a viewer, a picked element and a normal of non-zero length;
// if one is missing, the robot stays where it is and no notification is sent.
void QOR3DAppCtlRobot::HandleDockDrag(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args) {
  TakeDockIndex(sender);
  QORFrmLayout* layout = args && GetGhostFlag() ? QORFrmLayout::GetCurrentLayout() : nullptr;
  QORFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  QORViewer* viewer = window ? window->GetViewer() : nullptr;
  if (viewer && viewer->GetVizViewer() && args->GetPathElement() && args->GetElementNormal().SquareNorm() > 0.0) {
    const QORMathPoint p = args->GetPickedElementIntersectionPoint();
    const QORMathPlane plane(p, args->GetElementNormal());
    QORMathAxis from, to;
    // The old frame has to be captured before SetPosition overwrites the fields, because the
    // transformation sent to listeners leads from it to the new one.
    if (plane.IsValid() && SUCCEEDED(from.Set(_origin, _firstDirection, _secondDirection, _thirdDirection)) &&
        SUCCEEDED(to.Set(p, plane.GetFirstDirection(), plane.GetSecondDirection(), plane.GetNormal()))) {
      SetPosition(p, plane.GetNormal(), plane.GetFirstDirection(), plane.GetSecondDirection());
      UpdateFeedbackLabel(1);
      // The incoming arguments are copied with the transformation replaced by the move the robot
      // really made, from the old frame to the snapped one.
      QORV3DManipulationEventArgs* moved = new QORV3DManipulationEventArgs(
          args->GetEvent(), args->GetTimeStamp(), args->GetViewer(), args->GetMousePosition(),
          args->GetPickedElementIntersectionPoint(), args->GetElementNormal(), args->GetIndicationSegmentDirection(),
          args->GetPathElement(), 0, QORMathTransformation(from, to), args->GetPressedButton());
      // The ghost flag was tested above, so this yields a relocation notification. The local
      // reference to the arguments is released only after the notification has been built from
      // them.
      QORNotification* notification = GetManipulationNotification(moved);
      moved->Release();
      NotifyHandleAction(notification, _moved);
    }
  }
  // Set last, so the notification above still carries the value from before this step. It is set
  // even when the robot could not be snapped.
  _moved = true;
}

void QOR3DAppCtlRobot::OnAxisDoubleClick(QORBaseUnknown* sender, QORV3DMouseEventArgs*) {
  if (!sender) return;
  // The index is taken for any sender, but only the three translation handles send a notification;
  // a double click on a scale handle, for instance, ends here.
  _manipulatedIndex = IndexOfHandle(sender);
  if (_manipulatedIndex >= TX && _manipulatedIndex <= TZ)
    NotifyHandleAction(new QOR3DAppCtlRobotAxisDoubleClick(_manipulatedIndex), _moved);
}

// ---------------------------------------------------------------------------------------------
// Meta-class builder.

#define QOR3DAPP_CTLROBOT_FLAG_ROW_(Code, Family) QOR_SYP_PROPERTY_BOOL(QOR3DAppCtlRobot, Handle##Code##Family)

// Publishes the properties, events and handlers by name. The flag rows paste their parts together,
// so (TXY, VisibleFlag) becomes HandleTXYVisibleFlag, the spelling used in kVisibleAnnounceOrder.
// The step rows cover the nine names of kStepFlagOrder, and the check-state rows cover the nine
// handles that the constructor starts as checked. A handler added to or renamed in the class needs
// its row changed here too.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppCtlRobot)
QOR_SYP_PROPERTIES_BEGIN
  QOR3DAPP_ROBOT_ROW_FeedbackValue(QOR3DAppCtlRobot)
  QOR3DAPP_ROBOT_ROW_TranslationIncrement(QOR3DAppCtlRobot)
  QOR3DAPP_ROBOT_ROW_RotationIncrement(QOR3DAppCtlRobot)
  QOR3DAPP_ROBOT_ROW_MouseWarp(QOR3DAppCtlRobot)
QOR_SYP_PROPERTIES_END
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR3DAPP_ROBOT_ROW_StepMode(QOR3DAppCtlRobot)
  QOR3DAPP_ROBOT_ROW_ShowSpinnerFeedback(QOR3DAppCtlRobot)
  QOR3DAPP_ROBOT_ROW_RemoteManipulationMode(QOR3DAppCtlRobot)
  QOR3DAPP_ROBOT_ROW_ScaleMode(QOR3DAppCtlRobot)
  QOR3DAPP_ROBOT_ROW_RotateMode(QOR3DAppCtlRobot)
  QOR3DAPP_ROBOT_ROW_DynamicAxis(QOR3DAppCtlRobot)
  QOR3DAPP_ROBOT_ROW_PreviousDynamicAxis(QOR3DAppCtlRobot)
  QOR3DAPP_ROBOT_ROW_BoundingSphereRadiusInMM(QOR3DAppCtlRobot)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(TXY, VisibleFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(TXZ, VisibleFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(TYZ, VisibleFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(RXY, VisibleFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(RXZ, VisibleFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(RYZ, VisibleFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(TX, VisibleFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(TY, VisibleFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(TZ, VisibleFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(TO, VisibleFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(SX, VisibleFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(SY, VisibleFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(SZ, VisibleFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(LX, VisibleFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(LY, VisibleFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(LZ, VisibleFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(TXY, EnableFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(TXZ, EnableFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(TYZ, EnableFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(RXY, EnableFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(RXZ, EnableFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(RYZ, EnableFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(TX, EnableFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(TY, EnableFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(TZ, EnableFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(TO, EnableFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(SX, EnableFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(SY, EnableFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(SZ, EnableFlag)
  QOR_SYP_PROPERTY_BOOL(QOR3DAppCtlRobot, UserResizeFlag)
  QOR_SYP_PROPERTY_BOOL(QOR3DAppCtlRobot, ShowManipulatedSenderOnlyFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(RXY, CheckState)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(RYZ, CheckState)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(RXZ, CheckState)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(TX, CheckState)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(TY, CheckState)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(TZ, CheckState)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(SX, CheckState)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(SY, CheckState)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(SZ, CheckState)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(TX, StepFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(TY, StepFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(TZ, StepFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(RXY, StepFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(RXZ, StepFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(RYZ, StepFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(TXY, StepFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(TXZ, StepFlag)
  QOR3DAPP_CTLROBOT_FLAG_ROW_(TYZ, StepFlag)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR3DAPP_ROBOT_ROUTED_EVENT_ROWS(QOR3DAppCtlRobot)
QOR_SYP_EVENTS_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QOR3DAppCtlRobot, HandleTranslate, QORV3DManipulationEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlRobot, HandleRotate, QORV3DManipulationEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlRobot, HandleScale, QORV3DManipulationEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlRobot, HandleDockDrag, QORV3DManipulationEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlRobot, OnPress, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlRobot, OnBeginDrag, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlRobot, OnEndDrag, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlRobot, OnBeginDockDrag, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlRobot, OnEndDockDrag, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlRobot, OnRelease, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlRobot, OnAxisDoubleClick, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlRobot, OnDockPress, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlRobot, OnDockRelease, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlRobot, OnDockDoubleClick, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlRobot, OnMouseOverOrigin, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlRobot, OnMouseEntryLeave, QORV3DMouseEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppCtlRobot), "QOR3DAppCtlRobotBase")

#undef QOR3DAPP_CTLROBOT_FLAG_ROW_

QOR3DAPP_REGISTER_BUILDER(QOR3DAppCtlRobot)
