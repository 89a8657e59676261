// The owner-forwarding mouse-device editor, with the robot tests, served as QORIMouseEditor by itself.
#include "QOR3DAppMouseEditorWrapper.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORDevice.h"
#include "QORPressEvent.h"
#include "QORReleaseEvent.h"
#include "QORV3DWidget.h"
#include "QORVar.h"

#include <utility>

// Lets an object that is no mouse editor answer as one, by forwarding to member functions it hands
// over. GetActionForInteraction asks the owner for an action, keeps it and returns the wrapper's
// own Action in its place; Action then runs the kept one on the owner. The owner is held weakly,
// so each forwarded call first locks it and falls back to a neutral answer when it is gone.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppMouseEditorWrapper, QORExtIMouseEditor)
QOR3DAPP_REGISTER_BOA(QORIMouseEditor, QOR3DAppMouseEditorWrapper)

QOR3DAppMouseEditorWrapper::QOR3DAppMouseEditorWrapper(QORBaseUnknown* owner, ActionSelector actionSelector,
                                                       PriorityGetter priorityGetter)
    : _owner(owner), _actionSelector(actionSelector), _priorityGetter(priorityGetter) {
  // The weak reference watches the implementation object, while _owner keeps the pointer that the
  // member functions are called on.
  if (owner) _ownerLife.Set(owner->GetImpl());
}

QOR3DAppMouseEditorWrapper::~QOR3DAppMouseEditorWrapper() {
  _owner = nullptr;
  _actionSelector = nullptr;
  _priorityGetter = nullptr;
  _pendingAction = nullptr;
}

// The result carries a reference that the caller must adopt; it is null once the owner has died,
// even though _owner still holds the old address.
QORBaseUnknown* QOR3DAppMouseEditorWrapper::LockOwner() const { return _owner ? _ownerLife.Get() : nullptr; }

bool QOR3DAppMouseEditorWrapper::RobotLetsThrough(QORMouseInteraction_Id id, QORNotification* notification) const {
  // A robot is a 3D widget; one that cannot say it is visible is taken as hidden.
  const QORV3DWidget* widget = QORSysDynamicCast<QORV3DWidget>(_owner);
  if (!widget || widget->GetVisibleFlag() == 0) return false;
  // Interactions other than a right press or release need no more than a visible robot; those two
  // also depend on the device's right-button flag.
  if (id != QORMouseInteraction_PressRight && id != QORMouseInteraction_ReleaseRight) return true;
  QORPressEvent* press = QORSysDynamicCast<QORPressEvent>(notification);
  QORReleaseEvent* release = QORSysDynamicCast<QORReleaseEvent>(notification);
  QORDevice* device = press ? press->GetDevice() : nullptr;
  if (!device && release) device = release->GetDevice();
  return device && device->GetRightButtonManipulationFlag();
}

QORIMouseEditor::Action QOR3DAppMouseEditorWrapper::GetActionForInteraction(QORMouseInteraction_Id id,
                                                                            QORNotification* notification,
                                                                            void* data, QORManipulator* first,
                                                                            QORManipulator* second) {
  // Whatever was selected before and not run is stale now.
  _pendingAction = nullptr;
  QORSmartPtr<QORBaseUnknown> alive = QORSmartPtr<QORBaseUnknown>::Adopt(LockOwner());
  if (!alive || !_actionSelector) return nullptr;
  // The robot test comes before the selector, so a refused robot is never asked for an action.
  if (_owner->IsAKindOf("QOR3DAppCtlRobotBase") && !RobotLetsThrough(id, notification)) return nullptr;
  QORBaseUnknown* owner = _owner;
  _pendingAction = (owner->*_actionSelector)(id, notification, data, first, second);
  return _pendingAction ? static_cast<QORIMouseEditor::Action>(&QOR3DAppMouseEditorWrapper::Action) : nullptr;
}

int QOR3DAppMouseEditorWrapper::Action(QORNotification* notification, void* data, QORManipulator* first,
                                       QORManipulator* second) {
  // The action is taken out before it runs, so one selection runs at most once and a second call
  // returns 0.
  const QORIMouseEditor::Action action = std::exchange(_pendingAction, nullptr);
  QORSmartPtr<QORBaseUnknown> alive = QORSmartPtr<QORBaseUnknown>::Adopt(LockOwner());
  if (!alive || !action) return 0;
  // The owner may let go of the wrapper from its action: nothing of the wrapper is used after it.
  QORBaseUnknown* owner = _owner;
  return (owner->*action)(notification, data, first, second);
}

const QORIMouseEditor::InteractorPriority& QOR3DAppMouseEditorWrapper::GetPriority() {
  QORSmartPtr<QORBaseUnknown> alive = QORSmartPtr<QORBaseUnknown>::Adopt(LockOwner());
  // Without a live owner or a getter the wrapper's own priority is returned, so the reference
  // stays valid.
  if (!alive || !_priorityGetter) return _priority;
  QORBaseUnknown* owner = _owner;
  return (owner->*_priorityGetter)();
}
