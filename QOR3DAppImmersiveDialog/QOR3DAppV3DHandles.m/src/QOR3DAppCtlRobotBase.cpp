// The robot base: construction and destruction, the robot factory and frames, event names, notifications and the properties.
#include "QOR3DAppCtlRobotBase.h"

#include "QOR3DAppColorFactory.h"
#include "QOR3DAppContextualRobot.h"
#include "QOR3DAppCtlRobot.h"
#include "QOR3DAppCtlRobotBaseBeginDrag.h"
#include "QOR3DAppCtlRobotBaseBeginRelocate.h"
#include "QOR3DAppCtlRobotBaseEndDrag.h"
#include "QOR3DAppCtlRobotBaseEndRelocate.h"
#include "QOR3DAppCtlRobotBaseRows.h"
#include "QOR3DAppNUVRobot.h"
#include "QOR3DAppNUVWXRobot.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppManipulatorBase.h"
#include "QORMouseDeviceEditor.h"
#include "QOR3DAppMouseEditorWrapper.h"
#include "QOR3DAppRobotFeedbackWidget.h"
#include "QOR3DAppVNavSettings.h"
#include "QORCleaner.h"
#include "QORFrmLayout.h"
#include "QORFrmWindow.h"
#include "QORCommand.h"
#include "QORNotification.h"
#include "QORMathConstants.h"
#include "QORMathPlane.h"
#include "QORSYP.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSysSettingRepository.h"
#include "QORV3DCtlHandle.h"
#include "QOR3DViewpoint.h"
#include "QORViewer.h"

#include <bit>
#include <cstdint>

// Builds and tears down what the robots have in common and keeps the state their manipulation
// shares. Construction ties the robot to an internal command, a mouse editor wrapper, role colours
// and the settings repository; CreateRobot picks a concrete robot, while ApplyCreationStyle and
// FinishCreation give it a size and a viewpoint. Notifications leave through the internal command.
// The property setters store the value before dispatching the property by name, so a listener that
// reads it back finds the new one. Handle frames are computed from directions, with a memo to
// spare repeated work.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCtlRobotBase, QORV3DCtl)

QOR3DAppCtlRobotBase::QOR3DAppCtlRobotBase(QORCommand* father) : QORV3DCtl(nullptr, QORString("")) {
  _productLevelModelMatrix = QOR3DAppManipulatorBase::GetProductLevelModelMatrix();
  // The selector and the getter are called through the virtual table: a robot's own
  // GetActionForInteraction and GetPriority answer.
  _mouseEditorWrapper = new QOR3DAppMouseEditorWrapper(
      this, static_cast<QOR3DAppMouseEditorWrapper::ActionSelector>(&QOR3DAppCtlRobotBase::GetActionForInteraction),
      static_cast<QOR3DAppMouseEditorWrapper::PriorityGetter>(&QOR3DAppCtlRobotBase::GetPriority));
  // The father is kept only through this command: SendRobotNotification asks the command for it,
  // so nothing is sent once the command is gone.
  _internalCommand = new QORCommand(father, QORString(""));
  _basicTransformation = std::make_unique<QORMathTransformation>();

  // The colour manager reaches the properties below by their names as strings, so renaming one of
  // them means changing the string here as well.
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

  // Without a repository no callback is added and _settingsCallback keeps its initial value, which
  // the destructor tests before removing anything.
  if (QORSysSettingRepository* repository = QOR3DAppVNavSettings::GetRepository())
    _settingsCallback = AddCallback(repository, QORSysSettingRepository_Updated, &QOR3DAppCtlRobotBase::SettingsChangedCB);
}

// The derived robot is already destroyed when this body runs, so virtual calls made from here stop
// at this class and reach no override of a derived robot.
QOR3DAppCtlRobotBase::~QOR3DAppCtlRobotBase() {
  _basicTransformation.reset();
  _pCurrentMovePosition.reset();
  // From here on SendRobotNotification sends nothing, because it tests this pointer, but it still
  // hands the notification over for deletion.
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
  // Release gives up the robot's own reference and the pointer is cleared at once, so later
  // teardown steps cannot reach an editor through it. The two device editors below follow the same
  // pattern.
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
  // The repository is asked for again rather than remembered, so the removal depends on it still
  // being available at this point.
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

// The radius setter returns early when the radius is already 25, so the template refresh is a call
// of its own and runs in either case.
void QOR3DAppCtlRobotBase::ApplyCreationStyle() {
  SetBoundingSphereRadiusInMM(25);
  RefreshTemplateStyleAndVariation();
}

// Attaches the robot to the main 3D viewpoint of the current window. If the layout, the window or
// the viewer is missing, the robot simply stays without a viewpoint from here.
void QOR3DAppCtlRobotBase::FinishCreation() {
  SetResizeFactor(1.0f);
  QORFrmLayout* layout = QORFrmLayout::GetCurrentLayout();
  QORFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  QORViewer* viewer = window ? window->GetViewer() : nullptr;
  if (viewer) SetViewpoint(viewer->GetMain3DViewpoint());
}

// A null handle answers 0 without a search, so 0 must not be taken for the position of a handle.
int QOR3DAppCtlRobotBase::IndexOfHandle(QORBaseUnknown* handle) const {
  if (!handle) return 0;
  return _handles.Locate(handle);
}

// Completes one direction to a frame at the origin, with the direction as its first vector. For
// (0, 0, 1) the first unit vector will do: a = K ^ I = (0, 1, 0) and b = K ^ a = (-1, 0, 0).
HRESULT QOR3DAppCtlRobotBase::CreateAxisFromDirection(const QORMathVector& direction, QORMathAxis& axis) {
  static const QORMathVector kUnits[3] = {QORMathI, QORMathJ, QORMathK};
  // Starting from a failure lets the loop run, and it is also the answer when every unit vector is
  // skipped as parallel.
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

namespace {
// Compares bit patterns, not values: 0.0 and -0.0 count as different, and a NaN matches the same
// NaN. A recalled result therefore belongs to exactly the input it was computed from.
bool SameBits(const QORMathVector& a, const QORMathVector& b) {
  return std::bit_cast<std::uint64_t>(a.GetX()) == std::bit_cast<std::uint64_t>(b.GetX()) &&
         std::bit_cast<std::uint64_t>(a.GetY()) == std::bit_cast<std::uint64_t>(b.GetY()) &&
         std::bit_cast<std::uint64_t>(a.GetZ()) == std::bit_cast<std::uint64_t>(b.GetZ());
}
}  // namespace

// The memo holds a single entry, so two inputs asked for in turn displace each other and are
// computed each time.
bool QOR3DAppCtlRobotBase::LocalAxisMemo::Recalls(const QORMathVector& first, const QORMathVector& second) const {
  return kept && SameBits(directions[0], first) && SameBits(directions[1], second);
}

// A failed result is kept as well, so an input that fails is not computed again while it stays the
// last one asked.
void QOR3DAppCtlRobotBase::LocalAxisMemo::Keep(const QORMathVector& first, const QORMathVector& second, HRESULT made,
                                               const QORMathAxis& local) {
  directions[0] = first;
  directions[1] = second;
  result = made;
  axis = local;
  kept = true;
}

HRESULT QOR3DAppCtlRobotBase::CreateAxisFromDirection(const QORMathVector& direction, QORMathAxis& axis,
                                                      LocalAxisMemo& memo) {
  // Only one direction matters here, so the second key is filled with a zero vector. The keys do
  // not tell which computation filled the memo, hence a memo should serve one kind of computation
  // only.
  const QORMathVector none(0, 0, 0);
  if (!memo.Recalls(direction, none)) {
    QORMathAxis made;
    const HRESULT result = CreateAxisFromDirection(direction, made);
    memo.Keep(direction, none, result, made);
  }
  // A failure leaves the axis as it was given, as CreateAxisFromDirection does.
  if (SUCCEEDED(memo.result)) axis = memo.axis;
  return memo.result;
}

// Moves a handle's manipulator to a new origin and direction. Null, or an object that is not a
// QORV3DCtlHandle, is ignored silently.
void QOR3DAppCtlRobotBase::FollowFrame(QORBaseUnknown* handle, int fallbackType, const QORMathPoint& origin,
                                       const QORMathVector& direction) {
  QORV3DCtlHandle* h = QORSysKindCast<QORV3DCtlHandle>(handle);
  if (!h) return;
  // This is a local copy, so nothing changes on the handle until SetManipulatorParameters puts the
  // whole set back.
  QORV3DManipulatorParameters parameters = h->GetManipulatorParameters();
  // The fallback applies only to a handle that has no type yet; a type chosen earlier survives
  // each change of frame.
  if (parameters.GetType() == QORV3DManipulatorParameters::None) parameters.SetType(fallbackType);
  parameters.SetOrigin(origin);
  parameters.SetDirection(direction);
  h->SetManipulatorParameters(parameters);
}

// Builds a frame whose third vector is the normal and whose first is the part of the direction
// lying across it. Normal (0, 0, 1) with direction (1, 0, 1) gives u = (1, 0, 0) and w = (0, 1,
// 0). The normal is used as given, so w takes its length.
HRESULT QOR3DAppCtlRobotBase::CreateAxisFromNormalAndDirection(const QORMathVector& normal,
                                                               const QORMathVector& direction, QORMathAxis& axis) {
  // A direction along the normal projects onto the origin and leaves nothing to build u from.
  if (direction.IsParallel(normal)) return E_FAIL;
  const QORMathPlane plane(QORMathPoint(0, 0, 0), normal);
  // The plane passes through the origin, so the projected tip of the direction can be read
  // directly as a vector.
  QORMathVector u(plane.Project(QORMathPoint(direction.GetX(), direction.GetY(), direction.GetZ())));
  if (FAILED(u.Normalize())) return E_FAIL;
  const QORMathVector w = normal ^ u;
  return axis.SetVectors(u, w, normal);
}

// ---------------------------------------------------------------------------------------------
// Event names and routed events.

const char* QOR3DAppCtlRobotBase::GetBeginDragEvent() { return "QOR3DAppCtlRobotBaseBeginDrag"; }
// The begin and end names are spelled exactly like the notification classes, so a class and its
// string have to be renamed together.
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
  // The father held by the internal command is the target; without the command the notification
  // goes unsent but is still disposed of below.
  if (_internalCommand) _internalCommand->SendNotification(_internalCommand->GetFather(), notification);
  // Takes over ownership: the caller must pass an object made with new and must not delete it.
  // Deletion waits for the end of the transaction, so receivers can still read it until then.
  QORCleaner::DeleteOnTransactionEnd(notification);
}

// The ghost flag decides between relocating and dragging. It is read again when the end
// notification is made, so it must not change in between if begin and end are to match.
QORNotification* QOR3DAppCtlRobotBase::GetBeginManipulationNotification() {
  if (GetGhostFlag()) return new QOR3DAppCtlRobotBaseBeginRelocate();
  return new QOR3DAppCtlRobotBaseBeginDrag();
}

QORNotification* QOR3DAppCtlRobotBase::GetEndManipulationNotification() {
  if (GetGhostFlag()) return new QOR3DAppCtlRobotBaseEndRelocate();
  return new QOR3DAppCtlRobotBaseEndDrag();
}

// The notification goes out before _moved is stored, so a receiver still finds the value of the
// previous action there.
void QOR3DAppCtlRobotBase::NotifyHandleAction(QORNotification* notification, unsigned char moved) {
  SendRobotNotification(notification);
  _moved = moved != 0;
}

// ---------------------------------------------------------------------------------------------
// Properties.


void QOR3DAppCtlRobotBase::SetFlag(unsigned char& field, const unsigned char& value, const char* property) {
  // Leaving on an equal value also stops a change from circling between properties bound both
  // ways. The bytes are compared as they are, so going from 1 to 2 is announced as a change.
  if (field == value) return;
  field = value;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, property);
}

void QOR3DAppCtlRobotBase::SetUserResizeFlag(const unsigned char& flag) { SetFlag(_userResize, flag, "UserResizeFlag"); }
unsigned char QOR3DAppCtlRobotBase::GetUserResizeFlag() const { return _userResize; }

// One source property drives every name in _stepFlagNames. DisconnectHandles walks the same list
// and needs the same source and property to undo it.
void QOR3DAppCtlRobotBase::ConnectHandles(const QORISYPIntrospectable_var& source, const QORUnicodeString& property) {
  for (const char* name : _stepFlagNames) QORSYP::Connect(source.Get(), property, this, name, 1);
}

void QOR3DAppCtlRobotBase::DisconnectHandles(const QORISYPIntrospectable_var& source,
                                             const QORUnicodeString& property) {
  for (const char* name : _stepFlagNames) QORSYP::Disconnect(source.Get(), property, this, name);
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
  // Reduced to on or off before the comparison, so 1 followed by 2 is no change and is not
  // announced.
  const bool on = stepMode != 0;
  if (on == _stepMode) return;
  _stepMode = on;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "StepMode");
}

void QOR3DAppCtlRobotBase::SetShowSpinnerFeedback(int show) {
  const bool on = show != 0;
  if (on == _showSpinnerFeedback) return;
  _showSpinnerFeedback = on;
  // Turning the feedback off drops the widget at once; turning it on creates none here, as
  // UpdateFeedbackLabel makes it when it is next needed.
  if (!on) ReleaseFeedbackWidget(false);
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "ShowSpinnerFeedback");
}

void QOR3DAppCtlRobotBase::SetScaleMode(const unsigned char& scaleMode) {
  const bool on = scaleMode != 0;
  if (on == _scaleMode) return;
  _scaleMode = on;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "ScaleMode");
  // Comes after _scaleMode is stored, so the refresh works with the new mode.
  RefreshTemplateStyleAndVariation();
}

// There is no test for an equal value, so listeners are told on every call, even when the mode
// stays the same.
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
  // The cast cuts the fraction off: a stored radius of 25.9 reads as 25.
  return static_cast<int>(GetLay3DConstraints().GetBoundingSphereRadius());
}

void QOR3DAppCtlRobotBase::SetBoundingSphereRadiusInMM(int radius) {
  if (radius == GetBoundingSphereRadiusInMM()) return;
  // The constraints are changed as a copy and set back whole before ApplyConstraints is called.
  QORV3DLay3DConstraints constraints = GetLay3DConstraints();
  constraints.SetBoundingSphereRadius(static_cast<float>(radius));
  SetLay3DConstraints(constraints);
  ApplyConstraints();
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "BoundingSphereRadiusInMM");
}

void QOR3DAppCtlRobotBase::SetRemoteManipulationMode(int mode, bool force) {
  // With force, an unchanged mode is announced again and its plugging or unplugging is repeated.
  if (mode == _remoteManipulationMode && !force) return;
  _remoteManipulationMode = mode;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "RemoteManipulationMode");
  // Any mode other than 0, 1 or 2 is stored and announced, but leaves the present plugging as it
  // is.
  if (mode == 0)
    UnplugRemoteManipulation();
  else if (mode == 1 || mode == 2)
    PlugRemoteManipulation();
}

// ---------------------------------------------------------------------------------------------
// Life.

void QOR3DAppCtlRobotBase::ReleaseDependents() {
  // Remote manipulation ends unannounced: a robot settings widget still bound to the robot would
  // take the announcement for the user's choice and save mode 0 over the user's setting.
  _remoteManipulationMode = 0;
  UnplugRemoteManipulation();
  // The qualified name asks the top widget's own version, bypassing any override of GetViewpoint.
  if (QORV3DTopWidget::GetViewpoint()) SetViewpoint(nullptr);
  // Undoes the colour connections made in the constructor.
  _colorManager.DisconnectAllSypProperties();
  ForgetStep();
}
