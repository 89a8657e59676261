// QOR3DAppMouseEditorWrapper: a mouse-device editor that hands the viewer's questions to member functions of its owner.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORExtIMouseEditor.h"
#include "QORWeakRef.h"

// The owner (a robot, the crown mouse menu) makes the wrapper with three of its members, cast to
// the wrapper's types:
//
//   _wrapper = new QOR3DAppMouseEditorWrapper(this,
//       static_cast<QOR3DAppMouseEditorWrapper::ActionSelector>(&QORMyOwner::GetActionForInteraction),
//       static_cast<QOR3DAppMouseEditorWrapper::PriorityGetter>(&QORMyOwner::GetPriority));
//
// and plugs it into its viewers itself (QORViewer::AddMouseDeviceEditor); the wrapper never
// unplugs itself. The selector answers a member function of the owner, cast to
// QORIMouseEditor::Action, or null; the wrapper keeps it as its pending action and answers the
// viewer its own Action, which runs the pending action once.
//
// An owner whose meta-class is a kind of "QOR3DAppCtlRobotBase" gets two tests first: a hidden
// robot (QORV3DWidget::GetVisibleFlag) declines everything, and a right-button press or release
// goes on only when its event has a device that lets the right button manipulate
// (QORDevice::GetRightButtonManipulationFlag).
//
// The owner is not counted. It is followed through a weak reference: once it is gone the wrapper
// declines every interaction, runs nothing and answers its own priority. The wrapper keeps the
// owner alive only while it calls one of the owner's members, so an owner needs no reference of
// its own for a pending action, and a selection that is never run keeps nothing alive.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppMouseEditorWrapper : public QORExtIMouseEditor {
  QOR_DECLARE_CLASS(QOR3DAppMouseEditorWrapper)

 public:
  typedef QORIMouseEditor::Action (QORBaseUnknown::*ActionSelector)(QORMouseInteraction_Id id,
                                                                    QORNotification* notification, void* data,
                                                                    QORManipulator* first, QORManipulator* second);
  typedef const InteractorPriority& (QORBaseUnknown::*PriorityGetter)();

  // Any of the three may be null.
  QOR3DAppMouseEditorWrapper(QORBaseUnknown* owner, ActionSelector actionSelector, PriorityGetter priorityGetter);

  QORIMouseEditor::Action GetActionForInteraction(QORMouseInteraction_Id id, QORNotification* notification,
                                                  void* data, QORManipulator* first,
                                                  QORManipulator* second) override;
  // The owner's priority getter's answer, or the wrapper's own priority (0, 0) without owner or
  // getter.
  const InteractorPriority& GetPriority() override;

  // Runs the pending action on the owner and forgets it: its result, or 0 when there is no
  // pending action or no owner any more (the pending action is forgotten then too).
  int Action(QORNotification* notification, void* data, QORManipulator* first, QORManipulator* second);

  // Whether a selected action waits for Action.
  bool HasPendingAction() const { return _pendingAction != nullptr; }

 protected:
  ~QOR3DAppMouseEditorWrapper() override;

 private:
  // The owner with one reference added for the caller, or null when it is gone or was never set.
  QORBaseUnknown* LockOwner() const;
  // The owner's own tests when it is a robot: whether it lets the interaction reach the selector.
  bool RobotLetsThrough(QORMouseInteraction_Id id, QORNotification* notification) const;

  QORBaseUnknown* _owner = nullptr;
  ActionSelector _actionSelector = nullptr;
  PriorityGetter _priorityGetter = nullptr;
  InteractorPriority _priority;
  QORIMouseEditor::Action _pendingAction = nullptr;
  QORBaseUnknown_WR _ownerLife;  // the owner's implementation, which decides its life
};
