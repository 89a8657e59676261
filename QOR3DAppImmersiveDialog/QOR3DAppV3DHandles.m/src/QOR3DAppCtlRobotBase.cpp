// The robot base: construction and destruction, properties, the drag road, feedback accumulation, world scale and its meta-class builder.
#include "QOR3DAppCtlRobotBase.h"

#include "QOR3DAppColorFactory.h"
#include "QOR3DAppContextualRobot.h"
#include "QOR3DAppCtlRobot.h"
#include "QOR3DAppCtlRobotBaseBeginDrag.h"
#include "QOR3DAppCtlRobotBaseEndDrag.h"
#include "QOR3DAppCtlRobotBaseRows.h"
#include "QOR3DAppCtlRobotMouseEntryLeaveNotif.h"
#include "QOR3DAppCtlRobotModifyIncrement.h"
#include "QOR3DAppCtlRobotMouseOverOrigin.h"
#include "QOR3DAppNUVRobot.h"
#include "QOR3DAppNUVWXRobot.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppManipulatorBase.h"
#include "QOR3DAppMouseEditorWrapper.h"
#include "QOR3DAppRobotFeedbackWidget.h"
#include "QOR3DAppVidCtlBase.h"
#include "QOR3DAppVNavSettings.h"
#include "QORCheck.h"
#include "QORCleaner.h"
#include "QORGraphicWindow.h"
#include "QOR3DViewpoint.h"
#include "QORI3DMultiViewpointViewer.h"
#include "QORIAfrWindowManager.h"
#include "QORIndicator.h"
#include "QORKeyboardDevice.h"
#include "QORMathConstants.h"
#include "QORMathLine.h"
#include "QORMathPlane.h"
#include "QORMotionEvent.h"
#include "QORMouseDevice.h"
#include "QORMouseDeviceEditor.h"
#include "QORPressEvent.h"
#include "QORRecord.h"
#include "QORReleaseEvent.h"
#include "QORSYP.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventSlot.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSelector.h"
#include "QORSysSettingRepository.h"
#include "QORTolerance.h"
#include "QORV3DCtlHandle.h"
#include "QORV3DCtlHandleRotation.h"
#include "QORV3DCtlHandleScale.h"
#include "QORV3DCtlHandleTranslation.h"
#include "QORViewer.h"
#include "QORViewerEvent.h"
#include "QORViewpoint.h"
#include "QORVidLay2DSyncToViewpointConstraints.h"
#include "QORVidWidgetSyncWithViewpoint.h"
#include "QORVizViewer.h"

#include <algorithm>
#include <chrono>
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
  if (QOR3DAppRobotFeedbackWidget* widget = FeedbackWidget()) {
    // The robot's own bindings end with it; the widget's binding back follows it weakly.
    _feedbackWidget = nullptr;
    widget->DetachRobot();
    widget->RequestDelayedDestruction();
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
  // Types 1 to 4 are the robots' own factories, which their classes bring; a type whose robot
  // is not built in yet gives no robot.
  switch (type) {
    case TranslateRotateScaleRobot:
      return QOR3DAppCtlRobot::Create3DAppCtlRobot(father);
    case NUVRobot: return QOR3DAppNUVRobot::CreateRobot(father);
    case NUVWXRobot: return QOR3DAppNUVWXRobot::CreateRobot(father);
    case ContextualRobot: return QOR3DAppContextualRobot::CreateRobot(father);
    default:
      return nullptr;
  }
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

void QOR3DAppCtlRobotBase::FollowFrame(QORBaseUnknown* handle, int fallbackType, const QORMathPoint& origin,
                                       const QORMathVector& direction) {
  QORV3DCtlHandle* h = QORSysDynamicCast<QORV3DCtlHandle>(handle);
  if (!h) return;
  QORV3DManipulatorParameters parameters = h->GetManipulatorParameters();
  if (parameters.GetType() == QORV3DManipulatorParameters::None) parameters.SetType(fallbackType);
  parameters.SetOrigin(origin);
  parameters.SetDirection(direction);
  h->SetManipulatorParameters(parameters);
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
  if (!on) ReleaseFeedbackWidget(false);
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
// Remote manipulation: the wrapper's plugging, the choice of the interactions the robot takes,
// and the actions that run them. Which handle moves and how belongs to the robots.

QORIMouseEditor::Action QOR3DAppCtlRobotBase::GetActionForInteraction(QORMouseInteraction_Id id,
                                                                      QORNotification* notification, void*,
                                                                      QORManipulator* first, QORManipulator* second) {
  const int mode = EvaluateRemoteManipulationMode(id, notification, first, second);
  if (mode == 0) return nullptr;
  if (mode == 1) {
    // A drag that follows a text edit too closely is the end of the typing, not a manipulation.
    const auto since = std::chrono::steady_clock::now() - QOR3DAppVidCtlBase::GetLastEditingFinishedTime();
    if (std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 1e9 < 0.1) return nullptr;
  }
  const RobotAction action = GetActionForInteractionCore(id, mode);
  // The wrapper keeps the robot alive while the action runs: no reference of the robot's own.
  return action ? static_cast<QORIMouseEditor::Action>(action) : nullptr;
}

const QORIMouseEditor::InteractorPriority& QOR3DAppCtlRobotBase::GetPriority() { return _priority; }

QORViewer* QOR3DAppCtlRobotBase::LivePluggedViewer() {
  // The viewers are not counted: one that died under the robot is forgotten, never reached.
  if (_pluggedViewer && _pluggedViewerLife.IsNull()) _pluggedViewer = nullptr;
  if (_windowViewer && _windowViewerLife.IsNull()) _windowViewer = nullptr;
  return _pluggedViewer;
}

bool QOR3DAppCtlRobotBase::PassesDeviceTest(QORDeviceEvent* event) {
  QORMouseDevice* mouse = event ? QORSysDynamicCast<QORMouseDevice>(event->GetDevice()) : nullptr;
  QORViewerEvent* viewerEvent = mouse ? mouse->GetCurrentViewerEvent() : nullptr;
  QORViewer* viewer = viewerEvent ? viewerEvent->GetViewer() : nullptr;
  return viewer && viewer->IsQUVViewer() && viewer->GetQUVInteractionState() == 0;
}

QORBaseUnknown* QOR3DAppCtlRobotBase::GetManipulatedHandle() const {
  if (_manipulatedIndex < 1 || _manipulatedIndex > _handles.Size()) return nullptr;
  return _handles[_manipulatedIndex];
}

int QOR3DAppCtlRobotBase::EvaluateRemoteManipulationMode(QORMouseInteraction_Id id, QORNotification* notification,
                                                         QORManipulator* first, QORManipulator* second) {
  if ((!_activatable && !_onContextualDecorator) || _remoteManipulationMode == 0) return 0;
  const int result = _remoteManipulationMode;
  bool specialDevice = false;
  const bool press = id >= QORMouseInteraction_PressLeft && id <= QORMouseInteraction_PressRight;
  QORViewpoint* viewpoint = GetViewpoint();
  QORViewer* viewer = viewpoint ? viewpoint->GetViewer() : nullptr;
  auto isSelector = [](QORManipulator* m) { return m && QORSysDynamicCast<QORSelector>(m) != nullptr; };
  auto isIndicator = [](QORManipulator* m) { return m && QORSysDynamicCast<QORIndicator>(m) != nullptr; };

  enum { SecondStep, SelectorStep, VisibilityStep } next = SelectorStep;
  if (press) {
    QORPressEvent* event = QORSysDynamicCast<QORPressEvent>(notification);
    if (event && PassesDeviceTest(event)) {
      specialDevice = true;
      if (id != QORMouseInteraction_PressRight) return 0;
      if (viewer && viewer->GetMouseDevice()) first = viewer->GetMouseDevice()->GetCurrentManipulator();
    }
    if (first) {
      if (isSelector(first)) return result;
      if (!isIndicator(first)) return 0;
    }
    next = VisibilityStep;
  } else if (id >= QORMouseInteraction_MoveLeft && id <= QORMouseInteraction_MoveRight) {
    if (!GetVisibleFlag()) return 0;
    QORMotionEvent* event = QORSysDynamicCast<QORMotionEvent>(notification);
    if (event && PassesDeviceTest(event)) {
      specialDevice = true;
      if (id != QORMouseInteraction_MoveRight) return 0;
      next = SelectorStep;
    } else {
      next = SecondStep;
    }
  } else if (id >= QORMouseInteraction_ReleaseLeft && id <= QORMouseInteraction_ReleaseRight) {
    QORReleaseEvent* event = QORSysDynamicCast<QORReleaseEvent>(notification);
    if (event && PassesDeviceTest(event)) {
      specialDevice = true;
      if (id != QORMouseInteraction_ReleaseRight) return 0;
      next = SelectorStep;
    } else {
      next = SecondStep;
    }
  }
  if (next == SecondStep) {
    if (second && !isSelector(second) && !isIndicator(second)) return 0;
    next = SelectorStep;
  }
  if (next == SelectorStep && isSelector(first)) return result;

  if (!GetVisibleFlag()) return 0;
  if (specialDevice || !press) return result;
  // A press from an ordinary device is taken only in the empty space of the robot's viewpoint.
  if (!viewpoint) return result;
  QORVizViewer* vizViewer = viewer ? viewer->GetVizViewer() : nullptr;
  QORManipulator* background = vizViewer ? vizViewer->GetDefaultBackgroundIndicator() : nullptr;
  if (viewer) {
    QORI3DMultiViewpointViewer_var multi = QORQueryInterface<QORI3DMultiViewpointViewer>(viewer);
    if (multi && multi->IsMultiViewpointActive() && viewpoint->GetIndicator()) background = viewpoint->GetIndicator();
  }
  return background && first && first->GetImpl() == background->GetImpl() ? result : 0;
}

int QOR3DAppCtlRobotBase::PressButtonAction(QORNotification* notification, void* data, QORManipulator* first,
                                            QORManipulator* second) {
  QORViewpoint* viewpoint = GetViewpoint();
  QORViewer* viewer = viewpoint ? viewpoint->GetViewer() : nullptr;
  if (first && QORSysDynamicCast<QORSelector>(first)) {
    if (_mouseDeviceEditor) _mouseDeviceEditor->ActivateAndBeginManipulate(notification, data, first, second);
  } else if (viewer && viewer->GetMouseDevice()) {
    viewer->GetMouseDevice()->ResetCurrentManipulator();
  }
  _priority.priority = 3;
  if (QORBaseUnknown* handle = GetManipulatedHandle()) ManageEntryLeave(handle, QORV3DCtlHandle::Entry());
  OnPress(nullptr, nullptr);
  _pCurrentMovePosition.reset();
  if (QORPressEvent* press = QORSysDynamicCast<QORPressEvent>(notification)) {
    _pCurrentMovePosition = std::make_unique<QORMathPoint2Df>(press->GetPosition().GetX(), press->GetPosition().GetY());
    _pressTime = press->GetTimeStamp();
  }
  QOR3DViewpoint* viewpoint3D = QORSysDynamicCast<QOR3DViewpoint>(viewpoint);
  if (viewpoint3D && viewer && _pCurrentMovePosition) {
    float width = 0.0f, height = 0.0f;
    viewer->GetGraphicSize(width, height);
    viewpoint3D->ComputeModelFromPixel(*_pCurrentMovePosition, _pressSightPoints[0], _pressSightPoints[1], width, height,
                                       viewer->GetSupport().GetMMInSupportUnit(), viewer->GetSupport().GetRatioWH());
  }
  return 1;
}

int QOR3DAppCtlRobotBase::PressRightButtonAction(QORNotification* notification, void* data, QORManipulator* first,
                                                 QORManipulator* second) {
  _rightPressed = true;
  QORPressEvent* press = QORSysDynamicCast<QORPressEvent>(notification);
  if (press && PassesDeviceTest(press)) {
    if (_windowMouseDeviceEditor) _windowMouseDeviceEditor->ActivateAndBeginManipulate(notification, data, first, second);
    return 1;
  }
  return PressButtonAction(notification, data, first, second);
}

int QOR3DAppCtlRobotBase::MoveButtonAction(QORNotification* notification, void*, QORManipulator*, QORManipulator*) {
  return ApplyMoveButtonAction(notification);
}

int QOR3DAppCtlRobotBase::MoveRightButtonAction(QORNotification* notification, void* data, QORManipulator* first,
                                                QORManipulator* second) {
  QORMotionEvent* motion = QORSysDynamicCast<QORMotionEvent>(notification);
  if (motion && PassesDeviceTest(motion)) return 1;
  return MoveButtonAction(notification, data, first, second);
}

int QOR3DAppCtlRobotBase::MoveNoButtonAction(QORNotification* notification, void* data, QORManipulator* first,
                                             QORManipulator* second) {
  if (QORMotionEvent* motion = QORSysDynamicCast<QORMotionEvent>(notification)) {
    ModifyMotionEventForReplay(motion);
    UpdateManipulatedIndexFromMousePos(motion->GetPosition());
  }
  for (int i = 1; i <= _handles.Size(); ++i)
    if (_handles[i]) ManageEntryLeave(_handles[i], QORV3DCtlHandle::Leave());
  if (QORBaseUnknown* handle = GetManipulatedHandle()) ManageEntryLeave(handle, QORV3DCtlHandle::Entry());
  return _mouseDeviceEditor ? _mouseDeviceEditor->MoveMoveoverOrPreactivatePointedManip(notification, data, first, second)
                            : 0;
}

int QOR3DAppCtlRobotBase::ReleaseButtonAction(QORNotification* notification, void* data, QORManipulator* first,
                                              QORManipulator* second) {
  _rightPressed = false;
  if (_mouseDeviceEditor) {
    QORManipulator* target = second;
    QORReleaseEvent* release = QORSysDynamicCast<QORReleaseEvent>(notification);
    if (first && QORSysDynamicCast<QORIndicator>(first) && release &&
        static_cast<unsigned int>(release->GetTimeStamp() - _pressTime) < 500u && !_moved) {
      // A click in the empty space: the platform's editor has it, as if the robot were not there.
      QORViewer* viewer = LivePluggedViewer();
      QORKeyboardDevice* keyboard = viewer ? viewer->GetKeyboardDevice() : nullptr;
      if (!keyboard || !keyboard->GetKeyStatus(0x1000000)) {
        _mouseDeviceEditor->ActivateAndBeginManipulate(notification, data, first, second);
        if (first->GetDeviceState() == QORManipulator::Active) target = first;
      }
    }
    _mouseDeviceEditor->EndPlugedActionPreactivateNewManip(notification, data, first, target);
  }
  return ReleaseButtonCommonAction();
}

int QOR3DAppCtlRobotBase::ReleaseRightButtonAction(QORNotification* notification, void* data, QORManipulator* first,
                                                   QORManipulator* second) {
  _rightPressed = false;
  QORReleaseEvent* release = QORSysDynamicCast<QORReleaseEvent>(notification);
  if (release && PassesDeviceTest(release)) {
    if (_windowMouseDeviceEditor)
      _windowMouseDeviceEditor->EndPlugedActionPreactivateNewManip(notification, data, first, second);
    return 1;
  }
  if (_mouseDeviceEditor) {
    if (!release) {
      _mouseDeviceEditor->EndPlugedActionPreactivateNewManip(notification, data, first, second);
    } else if (static_cast<unsigned int>(release->GetTimeStamp() - _pressTime) < 500u && !_moved) {
      // A short right click that moved nothing: the application's contextual menu.
      if (QORMouseDevice* mouse = QORSysDynamicCast<QORMouseDevice>(release->GetDevice()))
        mouse->OpenContextualMenu(static_cast<int>(release->GetPosition().GetX()),
                                  static_cast<int>(release->GetPosition().GetY()));
    } else {
      _mouseDeviceEditor->EndPlugedActionPreactivateNewManip(notification, data, first, second);
    }
  }
  return ReleaseButtonCommonAction();
}

int QOR3DAppCtlRobotBase::ReleaseButtonCommonAction() {
  // The robot's answers below may let go of the robot: it lives until the release is done.
  QORSmartPtr<QORBaseUnknown> self(this);
  QORBaseUnknown* handle = GetManipulatedHandle();
  // A begun drag ends whether its steps moved anything or not (refused steps, a handle that
  // moves nothing remotely); one that never began has no end to send.
  const bool ended = _dragBegun;
  if (ended) {
    PerformEndDrag(handle, nullptr);
  } else if (handle && QORSysDynamicCast<QORV3DCtl>(handle)) {
    ShowNonMovingHandles(handle);
    _dragging = false;
  }
  _priority.priority = 1;
  if (QORBaseUnknown* h = GetManipulatedHandle()) ManageEntryLeave(h, QORV3DCtlHandle::Leave());
  if (_moved || ended) {
    UpdateFeedbackLabel(1);
    if (QOR3DAppRobotFeedbackWidget* widget = FeedbackWidget()) widget->SetDragging(false);
  }
  _moved = false;
  _pCurrentMovePosition.reset();
  return 1;
}

void QOR3DAppCtlRobotBase::GeneralModifiersModifiedCB(QORCallbackEvent, QORCallbackManager*,
                                                      QORNotification* notification, void* data, QORCallback) {
  QORDeviceEvent* event = QORSysDynamicCast<QORDeviceEvent>(notification);
  if (!event) return;
  if (event->GetModifierState() & 1u) {
    _modifierHeld = true;
    return;
  }
  if (!_modifierHeld) return;
  _modifierHeld = false;
  QORSmartPtr<QORBaseUnknown> self(this);
  // Letting go of the modifier ends a remote manipulation as a release would.
  if (_rightPressed) {
    ReleaseRightButtonAction(notification, data, nullptr, nullptr);
    return;
  }
  _rightPressed = false;
  if (_mouseDeviceEditor) _mouseDeviceEditor->EndPlugedActionPreactivateNewManip(notification, data, nullptr, nullptr);
  ReleaseButtonCommonAction();
}

void QOR3DAppCtlRobotBase::RecoverVisuInfoFromNotif(QORNotification* notification, unsigned int& time,
                                                    QORMathPoint2Df& position, int& modifiers, int& state) {
  QORMotionEvent* motion = QORSysDynamicCast<QORMotionEvent>(notification);
  if (!motion) {
    Check_Pointer_Failed__("pVueNotification", "", "QOR3DAppCtlRobotBase", __LINE__);
    return;
  }
  ModifyMotionEventForReplay(motion);
  time = motion->GetTimeStamp();
  position = motion->GetPosition();
  state = motion->GetState();
  if (!_pCurrentMovePosition) _pCurrentMovePosition = std::make_unique<QORMathPoint2Df>(position);
  QORMouseDevice* mouse = QORSysDynamicCast<QORMouseDevice>(motion->GetDevice());
  modifiers = mouse ? static_cast<int>(mouse->getGeneralModifiers()) : 0;
}

void QOR3DAppCtlRobotBase::ModifyMotionEventForReplay(QORMotionEvent* event) {
  QORRecord* record = QORRecord::GetMain();
  if (event && record && record->IsReplay()) event->SetPosition(event->GetRecordedPosition());
}

QORMotionEvent* QOR3DAppCtlRobotBase::GetRemoteMotion(QORNotification* notification, const char* robotClass) {
  if (!_pCurrentMovePosition) {
    Check_Pointer_Failed__("_pCurrentMovePosition", "", robotClass, __LINE__);
    return nullptr;
  }
  QORMotionEvent* motion = QORSysDynamicCast<QORMotionEvent>(notification);
  if (!motion) {
    Check_Pointer_Failed__("pVueNotification", "", robotClass, __LINE__);
    return nullptr;
  }
  ModifyMotionEventForReplay(motion);
  return motion;
}

bool QOR3DAppCtlRobotBase::ProjectFrameForPicking(QORMathVector& sight, QORMathPoint2Df& origin,
                                                  QORMathPoint2Df tips[3]) const {
  QOR3DViewpoint* viewpoint = QORSysDynamicCast<QOR3DViewpoint>(GetViewpoint());
  QORViewer* viewer = viewpoint ? viewpoint->GetViewer() : nullptr;
  if (!viewpoint || !viewer) return false;
  float width = 0.0f, height = 0.0f;
  viewer->GetGraphicSize(width, height);
  const float mm = viewer->GetMMInSupportUnit();
  const float ratio = viewpoint->GetRatioWH();
  sight = QORMathVector(viewpoint->GetSightDirection().GetValue());
  sight.Normalize();
  viewpoint->ComputePixelFromModel(_origin, origin, width, height, mm, ratio);
  const QORMathVector* directions[3] = {&_firstDirection, &_secondDirection, &_thirdDirection};
  for (int i = 0; i < 3; ++i) viewpoint->ComputePixelFromModel(_origin + *directions[i], tips[i], width, height, mm, ratio);
  return true;
}

bool QOR3DAppCtlRobotBase::ComputeRemoteSightPoints(QOR3DViewpoint* viewpoint, const QORMathPoint2Df& pixel,
                                                    QORMathPoint& a1, QORMathPoint& a2, QORMathPoint& b1,
                                                    QORMathPoint& b2) const {
  if (!viewpoint || !_pCurrentMovePosition) return false;
  QORViewer* viewer = viewpoint->GetViewer();
  float width = 0.0f, height = 0.0f, mm = 0.0f, ratio = 0.0f;
  if (viewer) {
    viewer->GetGraphicSize(width, height);
    mm = viewer->GetSupport().GetMMInSupportUnit();
    ratio = viewer->GetSupport().GetRatioWH();
  }
  return SUCCEEDED(viewpoint->ComputeModelFromPixel(pixel, a1, a2, width, height, mm, ratio)) &&
         SUCCEEDED(viewpoint->ComputeModelFromPixel(*_pCurrentMovePosition, b1, b2, width, height, mm, ratio));
}

void QOR3DAppCtlRobotBase::PlugRemoteManipulation() {
  QORViewpoint* viewpoint = GetViewpoint();
  QORViewer* viewer = viewpoint ? viewpoint->GetViewer() : nullptr;
  if (!viewer || !_mouseEditorWrapper) return;
  QORViewer* plugged = LivePluggedViewer();
  if (plugged && plugged != viewer) {
    plugged->RemoveMouseDeviceEditor(_mouseEditorWrapper, _editorMode);
    if (_mouseDeviceEditor) {
      _mouseDeviceEditor->Release();
      _mouseDeviceEditor = nullptr;
    }
    if (_windowViewer) _windowViewer->RemoveMouseDeviceEditor(_mouseEditorWrapper, _editorMode);
    // The keyboard followed is that of the plugged viewer.
    if (_keyboardCallback) RemoveCallback(_keyboardCallback);
    _keyboardCallback = 0;
  }
  _pluggedViewer = viewer;
  _pluggedViewerLife.Set(viewer);
  _editorMode = QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::NavigationMode) == 0 ? 1u : 0u;
  _pluggedViewer->AddMouseDeviceEditor(_mouseEditorWrapper, _editorMode);
  if (!_mouseDeviceEditor) _mouseDeviceEditor = QORMouseDeviceEditor::CreateQORMouseDeviceEditor(viewer->GetVizViewer());

  if (!_windowViewer) {
    _windowViewer = QORIAfrWindowManager::GetInstance()->GetViewer();
    _windowViewerLife.Set(_windowViewer);
  }
  if (_windowViewer) {
    _windowViewer->AddMouseDeviceEditor(_mouseEditorWrapper, _editorMode);
    if (!_windowMouseDeviceEditor)
      _windowMouseDeviceEditor = QORMouseDeviceEditor::CreateQORMouseDeviceEditor(_windowViewer->GetVizViewer());
  }

  QORVizViewer* vizViewer = _pluggedViewer->GetVizViewer();
  if (_keyboardCallback == 0 && vizViewer && vizViewer->GetKeyboardDevice())
    _keyboardCallback = AddCallback(vizViewer->GetKeyboardDevice(), QORKeyboardDevice::GENERAL_MODIFIERS_MODIFIED(),
                                    &QOR3DAppCtlRobotBase::GeneralModifiersModifiedCB);
}

void QOR3DAppCtlRobotBase::UnplugRemoteManipulation() {
  if (QORViewer* plugged = LivePluggedViewer()) {
    if (_mouseEditorWrapper) {
      plugged->RemoveMouseDeviceEditor(_mouseEditorWrapper, _editorMode);
      if (_windowViewer) _windowViewer->RemoveMouseDeviceEditor(_mouseEditorWrapper, _editorMode);
    }
  }
  // By cookie: the keyboard may be gone with its viewer.
  if (_keyboardCallback) RemoveCallback(_keyboardCallback);
  _keyboardCallback = 0;
  _pluggedViewer = nullptr;
  _windowViewer = nullptr;
  _pluggedViewerLife.Reset();
  _windowViewerLife.Reset();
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
  // Remote manipulation ends unannounced: a robot settings widget still bound to the robot would
  // take the announcement for the user's choice and save mode 0 over the user's setting.
  _remoteManipulationMode = 0;
  UnplugRemoteManipulation();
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

bool QOR3DAppCtlRobotBase::IsMouseWarpApplied() const {
  return _applyMouseWarp && !_stepMode && !GetGhostFlag() && GetUsedMouseWarp() != 1.0;
}

void QOR3DAppCtlRobotBase::FollowGrab(const QORMathTransformation& step) {
  if (!_grabFollowed) return;
  _grabMotion = step * _grabMotion;
  if (IsMouseWarpApplied()) _grabWarped = true;
}

void QOR3DAppCtlRobotBase::PutCursorOn(const QORMathPoint& point) const {
  QOR3DViewpoint* viewpoint = QORSysDynamicCast<QOR3DViewpoint>(GetViewpoint());
  QORViewer* viewer = viewpoint ? viewpoint->GetViewer() : nullptr;
  QORGraphicWindow* window = viewer ? dynamic_cast<QORGraphicWindow*>(&viewer->GetSupport()) : nullptr;
  if (!window) return;
  float w = 0.0f, h = 0.0f;
  viewer->GetGraphicSize(w, h);
  QORMathPoint2Df pixel;
  if (FAILED(viewpoint->ComputePixelFromModel(point, pixel, w, h, viewer->GetSupport().GetMMInSupportUnit(),
                                              viewer->GetSupport().GetRatioWH())))
    return;
  const float x = pixel.GetX(), y = pixel.GetY();
  if (!std::isfinite(x) || !std::isfinite(y) || x < 0.0f || y < 0.0f || x > w || y > h) return;
  window->SetMousePosition(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

void QOR3DAppCtlRobotBase::ComputeManipulationEventArgs(MoveAction kind, QORV3DManipulationEventArgs* in,
                                                        QORV3DManipulationEventArgs*& out) {
  if (!in) return;
  QORMathTransformation t = in->GetTransformation();
  const double f = GetUsedMouseWarp();
  if (IsMouseWarpApplied()) {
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
  // Whatever the button, a drag that scales measures from where it was picked, not from where
  // an earlier drag was.
  if (args) _pickedPoint = args->GetPickedElementIntersectionPoint();
  // The user holds the handle under the pointer; a remote drag, a relocation or another button
  // leaves the cursor to the user.
  _grabFollowed = sender && args && !GetGhostFlag() && args->GetPressedButton() == 1;
  _grabWarped = false;
  _grabPoint = _pickedPoint;
  _grabMotion = QORMathTransformation();
  if (!GetGhostFlag() && args) {
    if (args->GetPressedButton() == 1) {
      _dragging = true;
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
  _dragBegun = true;
  HideNonMovingHandles(sender);
  if (QOR3DAppRobotFeedbackWidget* widget = FeedbackWidget()) widget->SetDragging(true);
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
  _dragBegun = false;
  _dragging = false;
  // The mouse warp slowed the robot down against the pointer: the cursor goes back onto the point
  // the user grabbed, where the robot has taken it, so that the next grab starts on the handle.
  // Free drags without a warp and stepped drags leave the cursor where the user's hand put it.
  if (_grabFollowed && _grabWarped) PutCursorOn(_grabMotion * _grabPoint);
  _grabFollowed = false;
  _grabWarped = false;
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
    FollowGrab(t);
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
    FollowGrab(t);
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
  if (QOR3DAppRobotFeedbackWidget* widget = FeedbackWidget()) widget->SetDragging(false);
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
  return std::floor(GetExactFeedbackValue() * 1000.0 + 0.5) / 1000.0;
}

double QOR3DAppCtlRobotBase::GetExactFeedbackValue() const {
  if (!_basicTransformation) return 0.0;
  double v = 0.0;
  if (_basicTransformation->IsRotation(0.0)) {
    v = std::sqrt(_feedback[0] * _feedback[0] + _feedback[1] * _feedback[1] + _feedback[2] * _feedback[2]);
  } else if (!_scaleMode) {
    v = QORMathVector(_feedback[0], _feedback[1], _feedback[2]) * _basicTransformation->GetVector();
  } else {
    v = _feedback[0];
  }
  return v;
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
  // Measured from the value as accumulated: from the rounded one shown, the move would fall
  // short of the typed value by the rounding.
  const double current = GetExactFeedbackValue();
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


// ---------------------------------------------------------------------------------------------
// The feedback widget: made on demand, bound to FeedbackValue, placed beside the origin.

QOR3DAppRobotFeedbackWidget* QOR3DAppCtlRobotBase::FeedbackWidget() const {
  return static_cast<QOR3DAppRobotFeedbackWidget*>(_feedbackWidget);
}

QORVidCtl* QOR3DAppCtlRobotBase::GetFeedbackWidget() const { return FeedbackWidget(); }

void QOR3DAppCtlRobotBase::ReleaseFeedbackWidget(bool hide) {
  QOR3DAppRobotFeedbackWidget* widget = FeedbackWidget();
  if (!widget) return;
  _feedbackWidget = nullptr;
  if (hide) widget->SetVisibleFlag(0);
  // The widget lives on until the end of the transaction: it must reach the robot no more.
  widget->DetachRobot();
  QORBaseUnknown* self = GetImpl();
  QORSYP::Disconnect(self, "FeedbackValue", widget, "FeedbackValue");
  QORSYP::Disconnect(widget, "FeedbackValue", self, "FeedbackValue");
  QORSYP::Disconnect(self, "RotationIncrement", widget, "SingleStepValue");
  QORSYP::Disconnect(self, "TranslationIncrement", widget, "SingleStepValue");
  widget->RequestDelayedDestruction();
}

void QOR3DAppCtlRobotBase::UpdateFeedbackLabel(const unsigned char& place) {
  if (!_showSpinnerFeedback || !_updateFeedbackWidget || !GetVisibleFlag()) {
    _updateFeedbackWidget = true;
    _feedbackReshowPending = false;
    return;
  }
  QORBaseUnknown* self = GetImpl();
  if (!_feedbackWidget) {
    QOR3DAppRobotFeedbackWidget* created = QOR3DAppRobotFeedbackWidget::Create(this);
    _feedbackWidget = created;
    QORSYP::Connect(self, "FeedbackValue", created, "FeedbackValue", 1);
    QORSYP::Connect(created, "FeedbackValue", self, "FeedbackValue", 0);
  }
  QOR3DAppRobotFeedbackWidget* widget = FeedbackWidget();

  int wanted = 0;
  if (widget && _basicTransformation && _stepMode) wanted = _basicTransformation->IsRotation(0.0) ? 1 : 2;
  if (wanted != _incrementBinding) {
    if (widget && _incrementBinding == 1) QORSYP::Disconnect(self, "RotationIncrement", widget, "SingleStepValue");
    if (widget && _incrementBinding == 2) QORSYP::Disconnect(self, "TranslationIncrement", widget, "SingleStepValue");
    _incrementBinding = wanted;
    if (widget) {
      if (!_stepMode)
        widget->ResetSingleStepValue();
      else if (wanted == 1)
        QORSYP::Connect(self, "RotationIncrement", widget, "SingleStepValue", 1);
      else if (wanted == 2)
        QORSYP::Connect(self, "TranslationIncrement", widget, "SingleStepValue", 1);
    }
  }

  if (!widget || !place) {
    _feedbackReshowPending = false;
    return;
  }
  const QORMathPoint& anchor = GetLay3DConstraints().GetAxis().GetOrigin();
  QORMathPoint2Df connection(60.0f, -60.0f);
  QORViewpoint* viewpoint = GetViewpoint();
  QORViewer* viewer = viewpoint ? viewpoint->GetViewer() : nullptr;
  QORVizViewer* vizViewer = viewer ? viewer->GetVizViewer() : nullptr;
  if (vizViewer) {
    const QORSupport& support = viewer->GetSupport();
    connection = QORMathPoint2Df(connection.GetX() * support.GetRatioWH() * support.GetMMInSupportUnit(),
                                 connection.GetY() * support.GetMMInSupportUnit());
  }
  QORSmartPtr<QORVidLay2DSyncToViewpointConstraints> constraints =
      QORSmartPtr<QORVidLay2DSyncToViewpointConstraints>::Adopt(new QORVidLay2DSyncToViewpointConstraints());
  constraints->SetAnchorPoint(QORMathPointf(static_cast<float>(anchor.GetX()), static_cast<float>(anchor.GetY()),
                                            static_cast<float>(anchor.GetZ())));
  constraints->SetConnectionPoint(connection);
  QORVidAddWidgetSyncWithViewpoint(widget, constraints.Get(), vizViewer);
  if (_feedbackReshowPending || widget->GetDragging()) widget->SetVisibleFlag(0);
  widget->SetVisibleFlag(1);
  _feedbackReshowPending = false;
}

void QOR3DAppCtlRobotBase::EnableFeedbackWidget(bool enable) {
  if (enable) {
    ReleaseFeedbackWidget(true);
    _feedbackWidget = QOR3DAppRobotFeedbackWidget::Create(this);
  }
  if (QOR3DAppRobotFeedbackWidget* widget = FeedbackWidget()) {
    widget->SetDragging(enable);
    widget->SetEnabledByClient(enable);
    if (!enable) {
      widget->SetMouseCursorOffset(QORMathVector2Df(1.0f, -1.0f));
      ReleaseFeedbackWidget(true);
    }
  }
}

void QOR3DAppCtlRobotBase::EnableIncrementWidget(bool show) {
  if (QOR3DAppRobotFeedbackWidget* widget = FeedbackWidget()) widget->SetModifyIncrement(show);
}

void QOR3DAppCtlRobotBase::ResetFeedbackWidget() {
  if (QOR3DAppRobotFeedbackWidget* widget = FeedbackWidget()) {
    widget->SetDragging(false);
    widget->SetEnabledByClient(false);
    widget->SetMouseCursorOffset(QORMathVector2Df(1.0f, -1.0f));
    ReleaseFeedbackWidget(true);
  }
  if (_basicTransformation) *_basicTransformation = QORMathTransformation();
  _incrementBinding = 0;
}

void QOR3DAppCtlRobotBase::SetFeedbackValueToWidget(double value) {
  if (QOR3DAppRobotFeedbackWidget* widget = FeedbackWidget()) widget->SetFeedbackValue(value);
}

void QOR3DAppCtlRobotBase::ModifyIncrementByFeedbackWidget(QORSYPEventArgs*) {
  SendRobotNotification(new QOR3DAppCtlRobotModifyIncrement());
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
