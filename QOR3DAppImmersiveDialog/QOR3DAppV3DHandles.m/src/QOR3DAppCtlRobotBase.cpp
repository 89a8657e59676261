// The robot base: construction and destruction, properties, the drag road, feedback accumulation, world scale and its meta-class builder.
#include "QOR3DAppCtlRobotBase.h"

#include "QOR3DAppColorFactory.h"
#include "QOR3DAppCtlRobotBaseBeginDrag.h"
#include "QOR3DAppCtlRobotBaseEndDrag.h"
#include "QOR3DAppCtlRobotBaseRows.h"
#include "QOR3DAppCtlRobotMouseEntryLeaveNotif.h"
#include "QOR3DAppCtlRobotMouseOverOrigin.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppManipulatorBase.h"
#include "QOR3DAppMouseEditorWrapper.h"
#include "QOR3DAppVNavSettings.h"
#include "QORCheck.h"
#include "QORCleaner.h"
#include "QORMathConstants.h"
#include "QORMathLine.h"
#include "QORMathPlane.h"
#include "QORMouseDeviceEditor.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventSlot.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSysSettingRepository.h"
#include "QORTolerance.h"
#include "QORV3DCtlHandle.h"
#include "QORV3DCtlHandleRotation.h"
#include "QORV3DCtlHandleScale.h"
#include "QORV3DCtlHandleTranslation.h"
#include "QORViewer.h"
#include "QORViewpoint.h"

#include <algorithm>
#include <cmath>

QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCtlRobotBase, QORV3DCtl)

QOR3DAppCtlRobotBase::QOR3DAppCtlRobotBase(QORCommand* father) : QORV3DCtl(nullptr, QORString("")) {
  _productLevelModelMatrix = QOR3DAppManipulatorBase::GetProductLevelModelMatrix();
  // The selector and the getter are called through the virtual table: a robot's own
  // GetActionForInteraction and GetPriority answer.
  _mouseEditorWrapper = new QOR3DAppMouseEditorWrapper(
      this, static_cast<QOR3DAppMouseEditorWrapper::ActionSelector>(&QOR3DAppCtlRobotBase::GetActionForInteraction),
      static_cast<QOR3DAppMouseEditorWrapper::PriorityGetter>(&QOR3DAppCtlRobotBase::GetPriority));
  _internalCommand = new QORCommand(father, QORString(""));
  _basicTransformation = std::make_unique<QORMathTransformation>();

  QORISYPIntrospectable_var self(static_cast<QORBaseUnknown*>(this));
  _colorManager.ConnectSypProperty(self, "FirstDirectionColor",
                                   QOR3DAppColorFactory::GetRole(QOR3DAppColorFactory::FirstAxisDirectionColor));
  _colorManager.ConnectSypProperty(self, "SecondDirectionColor",
                                   QOR3DAppColorFactory::GetRole(QOR3DAppColorFactory::SecondAxisDirectionColor));
  _colorManager.ConnectSypProperty(self, "ThirdDirectionColor",
                                   QOR3DAppColorFactory::GetRole(QOR3DAppColorFactory::ThirdAxisDirectionColor));
  _colorManager.ConnectSypProperty(self, "FourthDirectionColor",
                                   QOR3DAppColorFactory::GetRole(QOR3DAppColorFactory::FourthAxisDirectionColor));
  _colorManager.ConnectSypProperty(self, "FifthDirectionColor",
                                   QOR3DAppColorFactory::GetRole(QOR3DAppColorFactory::FifthAxisDirectionColor));

  if (QORSysSettingRepository* repository = QOR3DAppVNavSettings::GetRepository())
    _settingsCallback = AddCallback(repository, QORSysSettingRepository_Updated, &QOR3DAppCtlRobotBase::SettingsChangedCB);
}

QOR3DAppCtlRobotBase::~QOR3DAppCtlRobotBase() {
  _basicTransformation.reset();
  _pCurrentMovePosition.reset();
  if (_internalCommand) {
    _internalCommand->RequestDelayedDestruction();
    _internalCommand = nullptr;
  }
  if (_feedbackWidget) {
    _feedbackWidget->RequestDelayedDestruction();
    _feedbackWidget = nullptr;
  }
  UnplugRemoteManipulation();
  if (_mouseEditorWrapper) {
    _mouseEditorWrapper->Release();
    _mouseEditorWrapper = nullptr;
  }
  if (_mouseDeviceEditor) {
    _mouseDeviceEditor->Release();
    _mouseDeviceEditor = nullptr;
  }
  if (_windowMouseDeviceEditor) {
    _windowMouseDeviceEditor->Release();
    _windowMouseDeviceEditor = nullptr;
  }
  SetViewpoint(nullptr);
  if (QORSysSettingRepository* repository = QOR3DAppVNavSettings::GetRepository())
    if (_settingsCallback) RemoveCallback(repository, _settingsCallback);
  _settingsCallback = 0;
}

// ---------------------------------------------------------------------------------------------
// Factory and frames.

QOR3DAppCtlRobotBase* QOR3DAppCtlRobotBase::CreateRobot(TypeOfRobot type, QORCommand* father) {
  // Types 1 to 4 are the robots' own factories, which their classes bring; none is built in
  // yet, so every type gives no robot.
  (void)type;
  (void)father;
  return nullptr;
}

HRESULT QOR3DAppCtlRobotBase::CreateAxisFromDirection(const QORMathVector& direction, QORMathAxis& axis) {
  static const QORMathVector kUnits[3] = {QORMathI, QORMathJ, QORMathK};
  HRESULT result = E_FAIL;
  for (int i = 0; i < 3 && FAILED(result); ++i) {
    if (direction.IsParallel(kUnits[i])) continue;
    QORMathVector a = direction ^ kUnits[i];
    a.Normalize();
    QORMathVector b = direction ^ a;
    b.Normalize();
    result = axis.Set(QORMathPoint(0, 0, 0), direction, a, b);
  }
  return result;
}

HRESULT QOR3DAppCtlRobotBase::CreateAxisFromNormalAndDirection(const QORMathVector& normal,
                                                               const QORMathVector& direction, QORMathAxis& axis) {
  if (direction.IsParallel(normal)) return E_FAIL;
  const QORMathPlane plane(QORMathPoint(0, 0, 0), normal);
  QORMathVector u(plane.Project(QORMathPoint(direction.GetX(), direction.GetY(), direction.GetZ())));
  if (FAILED(u.Normalize())) return E_FAIL;
  const QORMathVector w = normal ^ u;
  return axis.SetVectors(u, w, normal);
}

// ---------------------------------------------------------------------------------------------
// Event names and routed events.

const char* QOR3DAppCtlRobotBase::GetBeginDragEvent() { return "QOR3DAppCtlRobotBaseBeginDrag"; }
const char* QOR3DAppCtlRobotBase::GetEndDragEvent() { return "QOR3DAppCtlRobotBaseEndDrag"; }
const char* QOR3DAppCtlRobotBase::GetBeginRelocateEvent() { return "QOR3DAppCtlRobotBaseBeginRelocate"; }
const char* QOR3DAppCtlRobotBase::GetEndRelocateEvent() { return "QOR3DAppCtlRobotBaseEndRelocate"; }
const char* QOR3DAppCtlRobotBase::GetRelocateEvent() { return "QOR3DAppCtlRobotBaseRelocate"; }
const char* QOR3DAppCtlRobotBase::GetMouseOverOriginEvent() { return "QOR3DAppCtlRobotMouseOverOrigin"; }
const char* QOR3DAppCtlRobotBase::GetModifyIncrementEvent() { return "QOR3DAppCtlRobotModifyIncrement"; }
const char* QOR3DAppCtlRobotBase::GetMouseEntryLeaveEvent() { return "QOR3DAppCtlRobotMouseEntryLeaveNotif"; }

QOR3DAPP_ROBOT_IMPLEMENT_ROUTED_EVENTS(QOR3DAppCtlRobotBase)

QORCallbackManager* QOR3DAppCtlRobotBase::GetCallbackManager() { return _internalCommand; }

// ---------------------------------------------------------------------------------------------
// Notifications.

void QOR3DAppCtlRobotBase::SendRobotNotification(QORNotification* notification) {
  if (!notification) return;
  if (_internalCommand) _internalCommand->SendNotification(_internalCommand->GetFather(), notification);
  QORCleaner::DeleteOnTransactionEnd(notification);
}

void QOR3DAppCtlRobotBase::NotifyHandleAction(QORNotification* notification, unsigned char moved) {
  SendRobotNotification(notification);
  _moved = moved != 0;
}

// ---------------------------------------------------------------------------------------------
// Properties.

void QOR3DAppCtlRobotBase::SetColor(QORVidColor& field, const QORVidColor& color, const char* property) {
  if (field == color) return;
  field = color;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, property);
}
void QOR3DAppCtlRobotBase::SetFirstDirectionColor(const QORVidColor& c) {
  SetColor(_firstDirectionColor, c, "FirstDirectionColor");
}
void QOR3DAppCtlRobotBase::SetSecondDirectionColor(const QORVidColor& c) {
  SetColor(_secondDirectionColor, c, "SecondDirectionColor");
}
void QOR3DAppCtlRobotBase::SetThirdDirectionColor(const QORVidColor& c) {
  SetColor(_thirdDirectionColor, c, "ThirdDirectionColor");
}
void QOR3DAppCtlRobotBase::SetFourthDirectionColor(const QORVidColor& c) {
  SetColor(_fourthDirectionColor, c, "FourthDirectionColor");
}
void QOR3DAppCtlRobotBase::SetFifthDirectionColor(const QORVidColor& c) {
  SetColor(_fifthDirectionColor, c, "FifthDirectionColor");
}

void QOR3DAppCtlRobotBase::SetTranslationIncrement(double value) {
  if (value == _translationIncrement) return;
  _translationIncrement = value;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "TranslationIncrement");
}

void QOR3DAppCtlRobotBase::SetRotationIncrement(double value) {
  if (value == _rotationIncrement) return;
  _rotationIncrement = value;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "RotationIncrement");
}

void QOR3DAppCtlRobotBase::SetMouseWarp(double value) {
  if (value == _mouseWarp) return;
  _mouseWarp = value;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "MouseWarp");
}

void QOR3DAppCtlRobotBase::SetStepMode(const unsigned char& stepMode) {
  const bool on = stepMode != 0;
  if (on == _stepMode) return;
  _stepMode = on;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "StepMode");
}

void QOR3DAppCtlRobotBase::SetShowSpinnerFeedback(int show) {
  const bool on = show != 0;
  if (on == _showSpinnerFeedback) return;
  _showSpinnerFeedback = on;
  if (!on && _feedbackWidget) {
    _feedbackWidget->RequestDelayedDestruction();
    _feedbackWidget = nullptr;
  }
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "ShowSpinnerFeedback");
}

void QOR3DAppCtlRobotBase::SetScaleMode(const unsigned char& scaleMode) {
  const bool on = scaleMode != 0;
  if (on == _scaleMode) return;
  _scaleMode = on;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "ScaleMode");
  RefreshTemplateStyleAndVariation();
}

void QOR3DAppCtlRobotBase::SetRotateMode(int rotateMode) {
  _rotateMode = rotateMode != 0;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "RotateMode");
}

void QOR3DAppCtlRobotBase::SetDynamicAxis(int axis) {
  if (axis == _dynamicAxis) return;
  _dynamicAxis = axis;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "DynamicAxis");
  RefreshTemplateStyleAndVariation();
}

void QOR3DAppCtlRobotBase::SetPreviousDynamicAxis(int axis) {
  if (axis == _previousDynamicAxis) return;
  _previousDynamicAxis = axis;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "PreviousDynamicAxis");
}

int QOR3DAppCtlRobotBase::GetBoundingSphereRadiusInMM() const {
  return static_cast<int>(GetLay3DConstraints().GetBoundingSphereRadius());
}

void QOR3DAppCtlRobotBase::SetBoundingSphereRadiusInMM(int radius) {
  if (radius == GetBoundingSphereRadiusInMM()) return;
  QORV3DLay3DConstraints constraints = GetLay3DConstraints();
  constraints.SetBoundingSphereRadius(static_cast<float>(radius));
  SetLay3DConstraints(constraints);
  ApplyConstraints();
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "BoundingSphereRadiusInMM");
}

void QOR3DAppCtlRobotBase::SetRemoteManipulationMode(int mode, bool force) {
  if (mode == _remoteManipulationMode && !force) return;
  _remoteManipulationMode = mode;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "RemoteManipulationMode");
  if (mode == 0)
    UnplugRemoteManipulation();
  else if (mode == 1 || mode == 2)
    PlugRemoteManipulation();
}

// ---------------------------------------------------------------------------------------------
// Remote manipulation: the wrapper's plugging. The choice of actions belongs to the robots.

QORIMouseEditor::Action QOR3DAppCtlRobotBase::GetActionForInteraction(QORMouseInteraction_Id, QORNotification*, void*,
                                                                      QORManipulator*, QORManipulator*) {
  return nullptr;
}

const QORIMouseEditor::InteractorPriority& QOR3DAppCtlRobotBase::GetPriority() { return _priority; }

void QOR3DAppCtlRobotBase::PlugRemoteManipulation() {
  QORViewpoint* viewpoint = GetViewpoint();
  QORViewer* viewer = viewpoint ? viewpoint->GetViewer() : nullptr;
  if (!viewer || !_mouseEditorWrapper) return;
  if (_pluggedViewer && _pluggedViewer != viewer) {
    _pluggedViewer->RemoveMouseDeviceEditor(_mouseEditorWrapper, _editorMode);
    if (_mouseDeviceEditor) {
      _mouseDeviceEditor->Release();
      _mouseDeviceEditor = nullptr;
    }
    if (_windowViewer) _windowViewer->RemoveMouseDeviceEditor(_mouseEditorWrapper, _editorMode);
  }
  _pluggedViewer = viewer;
  _editorMode = QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::NavigationMode) == 0 ? 1u : 0u;
  _pluggedViewer->AddMouseDeviceEditor(_mouseEditorWrapper, _editorMode);
  if (!_mouseDeviceEditor) _mouseDeviceEditor = QORMouseDeviceEditor::CreateQORMouseDeviceEditor(viewer->GetVizViewer());
}

void QOR3DAppCtlRobotBase::UnplugRemoteManipulation() {
  if (_pluggedViewer && _mouseEditorWrapper) {
    _pluggedViewer->RemoveMouseDeviceEditor(_mouseEditorWrapper, _editorMode);
    if (_windowViewer) _windowViewer->RemoveMouseDeviceEditor(_mouseEditorWrapper, _editorMode);
  }
  _pluggedViewer = nullptr;
  _windowViewer = nullptr;
}

void QOR3DAppCtlRobotBase::SettingsChangedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                             QORCallback) {
  if (_remoteManipulationMode == 0) return;
  UnplugRemoteManipulation();
  PlugRemoteManipulation();
}

// ---------------------------------------------------------------------------------------------
// Life, style and world scale.

void QOR3DAppCtlRobotBase::ReleaseDependents() {
  SetRemoteManipulationMode(0, false);
  if (QORV3DTopWidget::GetViewpoint()) SetViewpoint(nullptr);
  _colorManager.DisconnectAllSypProperties();
}

void QOR3DAppCtlRobotBase::RefreshTemplateStyleAndVariation() {
  QORUnicodeString templateName("");
  GetTemplateName(templateName);
  static const char* const kVariations[] = {"DynamicAxesOn", "DynamicAxesOver", "DynamicAxesOff", "DynamicAxesMove"};
  const QORUnicodeString variation(_dynamicAxis >= 0 && _dynamicAxis <= 3 ? kVariations[_dynamicAxis] : "");
  SetStyle("QOR3DAppV3DHandles.QORSYPStyle", templateName, variation, false);
  RefreshPositionAndDirections();
  QORSmartPtr<QORViewpoint> viewpoint(QORV3DTopWidget::GetViewpoint());
  SetViewpoint(nullptr);
  SetViewpoint(viewpoint.Get());
}

void QOR3DAppCtlRobotBase::DefineWorldScale(bool enable, const QORMathVector& scale) {
  const double tol = QORGetDefaultTolerance().GetLengthTolerance();
  const bool unchanged = enable == _worldScaleEnabled && std::fabs(scale.GetX() - _worldScale.GetX()) <= tol &&
                         std::fabs(scale.GetY() - _worldScale.GetY()) <= tol &&
                         std::fabs(scale.GetZ() - _worldScale.GetZ()) <= tol;
  _worldScaleEnabled = enable;
  _worldScale = enable ? scale : QORMathVector(1, 1, 1);
  _worldScaleMatrix = QOR4x4Matrix(QORMathVectorf(static_cast<float>(_worldScale.GetX()), 0, 0),
                                   QORMathVectorf(0, static_cast<float>(_worldScale.GetY()), 0),
                                   QORMathVectorf(0, 0, static_cast<float>(_worldScale.GetZ())), QORMathVectorf(0, 0, 0));
  _inverseWorldScaleMatrix = _worldScaleMatrix.GetInverse();
  if (enable && unchanged) RefreshPositionAndDirections();
}

// ---------------------------------------------------------------------------------------------
// The drag road.

double QOR3DAppCtlRobotBase::GetUsedMouseWarp() const {
  // A warp that is not a number would turn every step into one; it warps nothing instead.
  if (std::isnan(_mouseWarp)) return 1.0;
  return 1.0 / std::clamp(_mouseWarp, 1.0, 10000.0);
}

void QOR3DAppCtlRobotBase::AccumulateFeedback(const QORMathTransformation& t) {
  double angle = 0.0;
  QORMathLine line;
  if (t.IsRotation(angle, line, 0.0)) {
    // The platform answers an angle in [0, pi] about a line of either sense; the feedback counts
    // it about the manipulated handle's own axis, so that turning back decreases it.
    double unitAngle = 0.0;
    QORMathLine unitLine;
    if (_basicTransformation && _basicTransformation->IsRotation(unitAngle, unitLine, 0.0) &&
        line.GetDirection() * unitLine.GetDirection() < 0.0)
      angle = -angle;
    double x = std::fmod(_feedback[0] + angle * QORRadianToDegree, 360.0);
    if (x < 0.0) x += 360.0;
    _feedback[0] = x;
  } else if (_scaleMode) {
    double factor = _feedback[0];
    GetScaleFromScalingTransfo(t, factor);
    _feedback[0] = factor;
  } else {
    const QORMathVector& v = t.GetVector();
    _feedback[0] += v.GetX();
    _feedback[1] += v.GetY();
    _feedback[2] += v.GetZ();
  }
}

void QOR3DAppCtlRobotBase::ComputeManipulationEventArgs(MoveAction kind, QORV3DManipulationEventArgs* in,
                                                        QORV3DManipulationEventArgs*& out) {
  if (!in) return;
  QORMathTransformation t = in->GetTransformation();
  const double f = GetUsedMouseWarp();
  if (_applyMouseWarp && !_stepMode && !GetGhostFlag() && f != 1.0) {
    if (kind == Rotation) {
      double angle = 0.0;
      QORMathLine line;
      if (t.IsRotation(angle, line, 0.0)) t = QORMathTransformation(angle * f, line);
    } else {
      t.SetVector(t.GetVector() * f);
    }
  }
  out = new QORV3DManipulationEventArgs(in->GetEvent(), in->GetTimeStamp(), in->GetViewer(), in->GetMousePosition(),
                                        in->GetPickedElementIntersectionPoint(), in->GetElementNormal(),
                                        in->GetIndicationSegmentDirection(), in->GetPathElement(), in->GetModifiers(),
                                        t, in->GetPressedButton());
}

void QOR3DAppCtlRobotBase::PerformBeginDrag(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) {
  if (!GetGhostFlag() && args) {
    if (args->GetPressedButton() == 1) {
      _dragging = true;
      _pickedPoint = args->GetPickedElementIntersectionPoint();
    } else if (args->GetPressedButton() == 2) {
      _dockRelocating = true;
      SetGhostFlag(1);
    }
  }
  QORNotification* notification = GetBeginManipulationNotification();
  const unsigned char rotation = IsRotationHandle(sender);
  if (QOR3DAppCtlRobotBaseBeginDrag* begin = QORSysDynamicCast<QOR3DAppCtlRobotBaseBeginDrag>(notification))
    begin->SetIsRotation(rotation);
  NotifyHandleAction(notification, _moved);
  HideNonMovingHandles(sender);
  UpdateFeedbackLabel(sender != nullptr);
}

void QOR3DAppCtlRobotBase::PerformEndDrag(QORBaseUnknown* sender, QORV3DMouseEventArgs*) {
  QORNotification* notification = GetEndManipulationNotification();
  ShowNonMovingHandles(sender);
  if (_dockRelocating) {
    SetGhostFlag(0);
    _dockRelocating = false;
  }
  NotifyHandleAction(notification, _moved);
  _dragging = false;
}

void QOR3DAppCtlRobotBase::OnBeginDrag(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) {
  PerformBeginDrag(sender, args);
}

void QOR3DAppCtlRobotBase::OnEndDrag(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) {
  PerformEndDrag(sender, args);
}

void QOR3DAppCtlRobotBase::HandleTranslate(QORBaseUnknown*, QORV3DManipulationEventArgs* args) {
  if (!args) return;
  QORV3DManipulationEventArgs* warped = nullptr;
  ComputeManipulationEventArgs(Translation, args, warped);
  if (warped) {
    const QORMathTransformation t = warped->GetTransformation();
    TransformPosition(t, 1);
    AccumulateFeedback(t);
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "FeedbackValue");
  }
  QORNotification* notification = GetManipulationNotification(warped);
  if (warped) warped->Release();
  SendRobotNotification(notification);
  _moved = true;
}

void QOR3DAppCtlRobotBase::HandleRotate(QORBaseUnknown*, QORV3DManipulationEventArgs* args) {
  if (!args) return;
  QORV3DManipulationEventArgs* warped = nullptr;
  ComputeManipulationEventArgs(Rotation, args, warped);
  if (warped) {
    const QORMathTransformation t = warped->GetTransformation();
    TransformPosition(t, 1);
    AccumulateFeedback(t);
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "FeedbackValue");
  }
  QORNotification* notification = GetManipulationNotification(warped);
  if (warped) warped->Release();
  SendRobotNotification(notification);
  _moved = true;
}

void QOR3DAppCtlRobotBase::OnRelease(QORBaseUnknown* sender, QORV3DMouseEventArgs*) {
  if (!sender && !_moved) return;
  UpdateFeedbackLabel(1);
  _moved = false;
}

void QOR3DAppCtlRobotBase::ApplyTransfo(QORV3DManipulationEventArgs* args, const unsigned char& move) {
  if (!args) return;
  const QORMathTransformation t = args->GetTransformation();
  if (move) TransformPosition(t, 1);
  AccumulateFeedback(t);
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "FeedbackValue");
}

double QOR3DAppCtlRobotBase::GetFeedbackValue() {
  if (!_basicTransformation) return 0.0;
  double v = 0.0;
  if (_basicTransformation->IsRotation(0.0)) {
    v = std::sqrt(_feedback[0] * _feedback[0] + _feedback[1] * _feedback[1] + _feedback[2] * _feedback[2]);
  } else if (!_scaleMode) {
    v = QORMathVector(_feedback[0], _feedback[1], _feedback[2]) * _basicTransformation->GetVector();
  } else {
    v = _feedback[0];
  }
  return std::floor(v * 1000.0 + 0.5) / 1000.0;
}

void QOR3DAppCtlRobotBase::SetFeedbackValue(double value) {
  // A typed value that is not a finite number would move the robot to nowhere: refused.
  if (!std::isfinite(value) || value == GetFeedbackValue()) return;
  const bool wasDragging = _dragging;
  if (!wasDragging) SetBeginFeedbackManipulation(false);
  ApplyGlobalLengthValue(value);
  if (!wasDragging) SetEndFeedbackManipulation();
}

void QOR3DAppCtlRobotBase::SetBeginFeedbackManipulation(bool dragging) {
  SendRobotNotification(GetBeginManipulationNotification());
  _dragging = dragging;
}

void QOR3DAppCtlRobotBase::SetEndFeedbackManipulation() {
  SendRobotNotification(GetEndManipulationNotification());
  _dragging = false;
}

void QOR3DAppCtlRobotBase::ApplyGlobalLengthValue(const double& value) {
  if (!_basicTransformation) return;
  const double current = GetFeedbackValue();
  QORMathTransformation t;
  QORSYPEvent* event = nullptr;
  double angle = 0.0;
  QORMathLine line;
  const bool rotation = _basicTransformation->IsRotation(angle, line, 0.0);
  if (rotation) {
    t = QORMathTransformation((value - current) * QORDegreeToRadian, line);
    event = QORV3DCtlHandleRotation::Rotate();
  } else {
    QORMathVector d = _basicTransformation->GetVector();
    if (d.Norm() == 0.0) d = QORMathVector(_feedback[0], _feedback[1], _feedback[2]);
    if (d.Norm() == 0.0) return;
    d.Normalize();
    if (_scaleMode) {
      GetScalingTransformation(d, value, t);
      event = QORV3DCtlHandleScale::Scale();
    } else {
      t = QORMathTransformation(d * (value - current));
      event = QORV3DCtlHandleTranslation::Translate();
    }
  }
  if (!event) return;
  QORViewpoint* viewpoint = GetViewpoint();
  QORViewer* viewer = viewpoint ? viewpoint->GetViewer() : nullptr;
  QORV3DManipulationEventArgs* args =
      new QORV3DManipulationEventArgs(event, 0, viewer ? viewer->GetVizViewer() : nullptr, QORMathPoint2Df(0, 0),
                                      QORMathPoint(0, 0, 0), QORMathVector(1, 0, 0), QORMathVector(1, 0, 0), nullptr,
                                      0, t, 1);
  const bool showSpinner = _showSpinnerFeedback;
  _showSpinnerFeedback = false;
  _applyMouseWarp = false;
  if (rotation)
    HandleRotate(nullptr, args);
  else if (_scaleMode)
    HandleScaleCore(t, args);
  else
    HandleTranslate(nullptr, args);
  _applyMouseWarp = true;
  _showSpinnerFeedback = showSpinner;
  args->Release();
}

void QOR3DAppCtlRobotBase::HandleBeginExternalTranslate() {
  QORNotification* notification = GetBeginManipulationNotification();
  if (QOR3DAppCtlRobotBaseBeginDrag* begin = QORSysDynamicCast<QOR3DAppCtlRobotBaseBeginDrag>(notification))
    begin->SetExternalTranslate(1);
  SendRobotNotification(notification);
}

void QOR3DAppCtlRobotBase::HandleExternalTranslate(QORV3DManipulationEventArgs* args) {
  _applyMouseWarp = false;
  HandleTranslate(nullptr, args);
  _applyMouseWarp = true;
}

void QOR3DAppCtlRobotBase::HandleEndExternalTranslate() {
  QORNotification* notification = GetEndManipulationNotification();
  if (QOR3DAppCtlRobotBaseEndDrag* end = QORSysDynamicCast<QOR3DAppCtlRobotBaseEndDrag>(notification))
    end->SetExternalTranslate(1);
  SendRobotNotification(notification);
}

bool QOR3DAppCtlRobotBase::IsRelocateOnSelected(QORV3DManipulationEventArgs* args) const {
  return _dockButton == 2 && args && args->GetEvent() && QORV3DCtlHandle::Drag() &&
         std::string(args->GetEvent()->GetName()) == QORV3DCtlHandle::Drag()->GetName();
}

void QOR3DAppCtlRobotBase::UpdateFeedbackLabel(const unsigned char&) {
  if (!_feedbackWidget) _updateFeedbackWidget = true;
}

// ---------------------------------------------------------------------------------------------
// The dock (origin) handle and hovering.

void QOR3DAppCtlRobotBase::OnDockPress(QORBaseUnknown*, QORV3DMouseEventArgs* args) {
  _moved = false;
  if (args) _dockButton = args->GetPressedButton();
}

void QOR3DAppCtlRobotBase::OnDockRelease(QORBaseUnknown*, QORV3DMouseEventArgs*) {
  if (!_moved && _dockButton == 1) SetGhostFlag(GetGhostFlag() ? 0 : 1);
}

void QOR3DAppCtlRobotBase::OnBeginDockDrag(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) {
  if (!GetGhostFlag() && args && (args->GetPressedButton() == 1 || args->GetPressedButton() == 2)) {
    _dockRelocating = true;
    SetGhostFlag(1);
    NotifyHandleAction(GetBeginManipulationNotification(), _moved);
  }
  HideNonMovingHandles(sender);
}

void QOR3DAppCtlRobotBase::OnDockDoubleClick(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) {
  PerformDockDoubleClick(sender, args);
  OnPress(nullptr, nullptr);
}

void QOR3DAppCtlRobotBase::PerformDockDoubleClick(QORBaseUnknown*, QORV3DMouseEventArgs* a) {
  QORV3DManipulationEventArgs* args = nullptr;
  if (a) {
    args = new QORV3DManipulationEventArgs(a->GetEvent(), a->GetTimeStamp(), a->GetViewer(), a->GetMousePosition(),
                                           a->GetPickedElementIntersectionPoint(), a->GetElementNormal(),
                                           a->GetIndicationSegmentDirection(), a->GetPathElement(), 0,
                                           QORMathTransformation(), a->GetPressedButton());
  } else {
    QORSYPEvent* event = QORV3DCtlHandleTranslation::Translate();
    if (!event) return;
    QORViewpoint* viewpoint = GetViewpoint();
    QORViewer* viewer = viewpoint ? viewpoint->GetViewer() : nullptr;
    args = new QORV3DManipulationEventArgs(event, 0, viewer ? viewer->GetVizViewer() : nullptr, QORMathPoint2Df(0, 0),
                                           QORMathPoint(0, 0, 0), QORMathVector(1, 0, 0), QORMathVector(1, 0, 0),
                                           nullptr, 0, QORMathTransformation(), 1);
  }
  QORNotification* notification = GetManipulationNotification(args);
  args->Release();
  NotifyHandleAction(notification, _moved);
}

void QOR3DAppCtlRobotBase::OnMouseEntryLeave(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) {
  if (!sender || !args || _dynamicAxis == 2) return;
  QORSYPEvent* event = args->GetEvent();
  ManageEntryLeave(sender, event);
  if (event && event == QORV3DCtlHandle::Entry())
    SendRobotNotification(new QOR3DAppCtlRobotMouseEntryLeaveNotif(1));
  else if (event && event == QORV3DCtlHandle::Leave())
    SendRobotNotification(new QOR3DAppCtlRobotMouseEntryLeaveNotif(0));
}

void QOR3DAppCtlRobotBase::OnMouseOverOrigin(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) {
  if (!sender || !args || _dynamicAxis == 2 || !args->GetEvent()) return;
  QORSYPEvent* event = args->GetEvent();
  NotifyHandleAction(new QOR3DAppCtlRobotMouseOverOrigin(event == QORV3DCtlHandle::Entry() ? 1 : 0), _moved);
  ManageEntryLeave(sender, event);
}

// ---------------------------------------------------------------------------------------------
// Meta-class builder: the five direction colours, on the 3D control's introspection class.

QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppCtlRobotBase)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QOR3DAppCtlRobotBase, FirstDirectionColor, QORVidColor)
  QOR_SYP_PROPERTY(QOR3DAppCtlRobotBase, SecondDirectionColor, QORVidColor)
  QOR_SYP_PROPERTY(QOR3DAppCtlRobotBase, ThirdDirectionColor, QORVidColor)
  QOR_SYP_PROPERTY(QOR3DAppCtlRobotBase, FourthDirectionColor, QORVidColor)
  QOR_SYP_PROPERTY(QOR3DAppCtlRobotBase, FifthDirectionColor, QORVidColor)
QOR_SYP_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(nullptr, "QORV3DCtl")

QOR3DAPP_REGISTER_BUILDER(QOR3DAppCtlRobotBase)
