// The robot base's remote manipulation and keyboard: the mouse-editor wrapper's plugging, the interactions the robot takes and the actions that run them.
#include "QOR3DAppCtlRobotBase.h"

#include "QOR3DAppMouseEditorWrapper.h"
#include "QOR3DAppRobotFeedbackWidget.h"
#include "QOR3DAppVidCtlBase.h"
#include "QOR3DAppVNavSettings.h"
#include "QORCheck.h"
#include "QOR3DViewpoint.h"
#include "QORI3DMultiViewpointViewer.h"
#include "QORIAfrWindowManager.h"
#include "QORIndicator.h"
#include "QORKeyboardDevice.h"
#include "QORMotionEvent.h"
#include "QORMouseDevice.h"
#include "QORMouseDeviceEditor.h"
#include "QORPressEvent.h"
#include "QORRecord.h"
#include "QORReleaseEvent.h"
#include "QORSelector.h"
#include "QORV3DCtlHandle.h"
#include "QORViewer.h"
#include "QORViewerEvent.h"
#include "QORViewpoint.h"
#include "QORVizViewer.h"

#include <chrono>

// ---------------------------------------------------------------------------------------------
// Remote manipulation: the wrapper's plugging, the choice of the interactions the robot takes,
// and the actions that run them. Which handle moves and how belongs to the robots.

QORIMouseEditor::Action QOR3DAppCtlRobotBase::GetActionForInteraction(QORMouseInteraction_Id id,
                                                                      QORNotification* notification, void*,
                                                                      QORManipulator* first, QORManipulator* second) {
  const int mode = EvaluateRemoteManipulationMode(id, notification, first, second);
  // No action means the robot leaves the interaction to others.
  if (mode == 0) return nullptr;
  if (mode == 1) {
    // A drag that follows a text edit too closely is the end of the typing, not a manipulation.
    const auto since = std::chrono::steady_clock::now() - QOR3DAppVidCtlBase::GetLastEditingFinishedTime();
    // Dividing by 1e9 keeps the fraction of a second: 0.05 s after the edit is refused, 0.1 s is
    // accepted. Mode 2 does not have this delay.
    if (std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 1e9 < 0.1) return nullptr;
  }
  const RobotAction action = GetActionForInteractionCore(id, mode);
  // The wrapper keeps the robot alive while the action runs: no reference of the robot's own.
  return action ? static_cast<QORIMouseEditor::Action>(action) : nullptr;
}

// Turns an interaction number into the method that will run it. In mode 2 the handle is the one
// found under the pointer; in mode 1 the button picks it, and this method stores the choice in
// _manipulatedIndex.
QOR3DAppCtlRobotBase::RobotAction QOR3DAppCtlRobotBase::GetActionForInteractionCore(QORMouseInteraction_Id id,
                                                                                   int mode) {
  const int interaction = static_cast<int>(id);
  // Only interactions 1, 8, 9 and 15 are served and no state changes here: MoveNoButtonAction has
  // already had the handle looked up from the pointer's position.
  if (mode == 2) {
    switch (interaction) {
      case 1: return &QOR3DAppCtlRobotBase::PressButtonAction;
      case 8: return &QOR3DAppCtlRobotBase::MoveNoButtonAction;
      case 9: return &QOR3DAppCtlRobotBase::MoveButtonAction;
      case 15: return &QOR3DAppCtlRobotBase::ReleaseButtonAction;
      default: return nullptr;
    }
  }
  if (mode != 1) return nullptr;
  // The button of the interaction: a press of buttons 1 to 5, a move or a release with 1 to 3;
  // the third is the right one.
  int button = 0;
  RobotAction action = nullptr;
  bool chooses = false;
  if (interaction >= 1 && interaction <= 5) {
    // Presses are numbered by their button, so interaction 3 is the right press.
    button = interaction;
    action = button == 3 ? &QOR3DAppCtlRobotBase::PressRightButtonAction : &QOR3DAppCtlRobotBase::PressButtonAction;
    chooses = true;
  } else if (interaction >= 9 && interaction <= 11) {
    // Interactions 9, 10 and 11 become buttons 1, 2 and 3.
    button = interaction - 8;
    action = button == 3 ? &QOR3DAppCtlRobotBase::MoveRightButtonAction : &QOR3DAppCtlRobotBase::MoveButtonAction;
    // A move that arrives without its press chooses as the press would have.
    chooses = !_remoteButtonDown;
  } else if (interaction >= 15 && interaction <= 17) {
    // Interactions 15, 16 and 17 become buttons 1, 2 and 3.
    button = interaction - 14;
    action =
        button == 3 ? &QOR3DAppCtlRobotBase::ReleaseRightButtonAction : &QOR3DAppCtlRobotBase::ReleaseButtonAction;
  } else {
    return nullptr;
  }
  const int index = RemoteHandleForButton(button);
  // Index 0 means that this button drives no handle.
  if (!index) return nullptr;
  // A release is passed on without asking whether the handle is still usable, so that a drag whose
  // handle was hidden or disabled meanwhile can still end.
  if (interaction >= 15) {
    _remoteButtonDown = false;
    return action;
  }
  // A move after its press keeps the handle the press chose; usability is not checked again in the
  // middle of a drag.
  if (!chooses) return action;
  if (IsRemotelyUsable(index)) {
    _remoteButtonDown = true;
    _manipulatedIndex = index;
    return action;
  }
  // A press aimed at a hidden or disabled handle does nothing.
  _manipulatedIndex = 0;
  // With the flag down, the next move chooses afresh: it is taken if the handle has become usable
  // by then.
  _remoteButtonDown = false;
  return nullptr;
}

// Handle indices start at 1. The 0 given here makes GetActionForInteractionCore refuse each button
// in mode 1; a robot that takes remote drags has to answer otherwise.
int QOR3DAppCtlRobotBase::RemoteHandleForButton(int) const { return 0; }

bool QOR3DAppCtlRobotBase::IsRemotelyUsable(int) const { return false; }

// Returned by reference, so a caller that keeps it sees PressButtonAction raise the priority to 3
// and the release bring it back to 1.
const QORIMouseEditor::InteractorPriority& QOR3DAppCtlRobotBase::GetPriority() { return _priority; }

// Must be called before either viewer pointer is used: besides answering, it clears the pointers
// whose life marker has gone null.
QORViewer* QOR3DAppCtlRobotBase::LivePluggedViewer() {
  // The viewers are not counted: one that died under the robot is forgotten, never reached.
  if (_pluggedViewer && _pluggedViewerLife.IsNull()) _pluggedViewer = nullptr;
  // The window viewer is cleared here too, although only the plugged one is returned: plugging and
  // unplugging read _windowViewer after this call.
  if (_windowViewer && _windowViewerLife.IsNull()) _windowViewer = nullptr;
  return _pluggedViewer;
}

// True only for a mouse event whose current viewer event comes from a QUV viewer in interaction
// state 0. A null event, another device or a missing viewer gives false, which callers treat as an
// ordinary device.
bool QOR3DAppCtlRobotBase::PassesDeviceTest(QORDeviceEvent* event) {
  QORMouseDevice* mouse = event ? QORSysDynamicCast<QORMouseDevice>(event->GetDevice()) : nullptr;
  QORViewerEvent* viewerEvent = mouse ? mouse->GetCurrentViewerEvent() : nullptr;
  QORViewer* viewer = viewerEvent ? viewerEvent->GetViewer() : nullptr;
  return viewer && viewer->IsQUVViewer() && viewer->GetQUVInteractionState() == 0;
}

QORBaseUnknown* QOR3DAppCtlRobotBase::GetManipulatedHandle() const {
  // The list counts from 1 to Size(), so index 0, meaning no handle chosen, gives null and not the
  // first one.
  if (_manipulatedIndex < 1 || _manipulatedIndex > _handles.Size()) return nullptr;
  return _handles[_manipulatedIndex];
}

// Answers 0 to refuse the interaction or the robot's own mode to accept it. Presses, moves and
// releases enter the same chain of tests at different steps; an accepted selector ends the chain
// early.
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

  // The steps run in the order written and each entry point goes on through those after it. Other
  // interactions, such as a move without a button, keep SelectorStep.
  enum { SecondStep, SelectorStep, VisibilityStep } next = SelectorStep;
  if (press) {
    QORPressEvent* event = QORSysDynamicCast<QORPressEvent>(notification);
    if (event && PassesDeviceTest(event)) {
      specialDevice = true;
      if (id != QORMouseInteraction_PressRight) return 0;
      // For such a device the manipulator passed in is replaced by the one the viewer's mouse
      // currently holds, and the tests below judge that one.
      if (viewer && viewer->GetMouseDevice()) first = viewer->GetMouseDevice()->GetCurrentManipulator();
    }
    if (first) {
      // A press on a selector is taken before the visibility test, so even a hidden robot gets it.
      if (isSelector(first)) return result;
      if (!isIndicator(first)) return 0;
    }
    // The manipulator has just been judged, so the selector step would add nothing.
    next = VisibilityStep;
  } else if (id >= QORMouseInteraction_MoveLeft && id <= QORMouseInteraction_MoveRight) {
    // Moves need a visible robot from the start, even over a selector. A release has no such test
    // here, so a robot hidden during a drag can still receive the release over a selector.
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
    // No second manipulator is fine; one that is neither a selector nor an indicator belongs to
    // something else, and the robot stays out.
    if (second && !isSelector(second) && !isIndicator(second)) return 0;
    next = SelectorStep;
  }
  if (next == SelectorStep && isSelector(first)) return result;

  if (!GetVisibleFlag()) return 0;
  // Moves and releases need no more than this, nor does a right press that passed the device test.
  if (specialDevice || !press) return result;
  // A press from an ordinary device is taken only in the empty space of the robot's viewpoint.
  if (!viewpoint) return result;
  QORVizViewer* vizViewer = viewer ? viewer->GetVizViewer() : nullptr;
  // The indicator that stands for empty space; a press is accepted only if it landed on this one.
  QORManipulator* background = vizViewer ? vizViewer->GetDefaultBackgroundIndicator() : nullptr;
  if (viewer) {
    QORI3DMultiViewpointViewer_var multi = QORQueryInterface<QORI3DMultiViewpointViewer>(viewer);
    // With several viewpoints active each has its own background, so a press in a neighbouring
    // viewpoint does not reach this robot.
    if (multi && multi->IsMultiViewpointActive() && viewpoint->GetIndicator()) background = viewpoint->GetIndicator();
  }
  // Implementations are compared and not the pointers, since two pointers can stand for the same
  // object. With no background or no manipulator the press is refused.
  return background && first && first->GetImpl() == background->GetImpl() ? result : 0;
}

// Prepares a remote drag: it raises the priority, enters the chosen handle and records the
// position, time and line of sight of the press. The begin notification is not sent from here.
int QOR3DAppCtlRobotBase::PressButtonAction(QORNotification* notification, void* data, QORManipulator* first,
                                            QORManipulator* second) {
  QORViewpoint* viewpoint = GetViewpoint();
  QORViewer* viewer = viewpoint ? viewpoint->GetViewer() : nullptr;
  if (first && QORSysDynamicCast<QORSelector>(first)) {
    // Over a selector the platform's editor also starts its manipulation; ReleaseButtonAction
    // later ends it.
    if (_mouseDeviceEditor) _mouseDeviceEditor->ActivateAndBeginManipulate(notification, data, first, second);
  } else if (viewer && viewer->GetMouseDevice()) {
    viewer->GetMouseDevice()->ResetCurrentManipulator();
  }
  // Held until ReleaseButtonCommonAction sets it back to 1.
  _priority.priority = 3;
  if (QORBaseUnknown* handle = GetManipulatedHandle()) ManageEntryLeave(handle, QORV3DCtlHandle::Entry());
  OnPress(nullptr, nullptr);
  // Dropped first, so that a notification that is no press leaves no start position from an
  // earlier drag.
  _pCurrentMovePosition.reset();
  if (QORPressEvent* press = QORSysDynamicCast<QORPressEvent>(notification)) {
    _pCurrentMovePosition = std::make_unique<QORMathPoint2Df>(press->GetPosition().GetX(), press->GetPosition().GetY());
    // The releases measure from here whether the press was a click.
    _pressTime = press->GetTimeStamp();
  }
  QOR3DViewpoint* viewpoint3D = QORSysDynamicCast<QOR3DViewpoint>(viewpoint);
  // Two model points on the line of sight under the pressed pixel. They keep their former values
  // if there is no 3D viewpoint, viewer or position.
  if (viewpoint3D && viewer && _pCurrentMovePosition)
    viewer->ComputeModelFromPixel(*viewpoint3D, *_pCurrentMovePosition, _pressSightPoints[0], _pressSightPoints[1]);
  return 1;
}

int QOR3DAppCtlRobotBase::PressRightButtonAction(QORNotification* notification, void* data, QORManipulator* first,
                                                 QORManipulator* second) {
  // Tells GeneralModifiersModifiedCB which release to run if the modifier is let go first.
  _rightPressed = true;
  QORPressEvent* press = QORSysDynamicCast<QORPressEvent>(notification);
  // Such a press goes to the window's editor alone: the handle is not entered and the priority
  // stays.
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
  // The press went to the window's editor, so the move is reported as handled and must not drag
  // the robot.
  if (motion && PassesDeviceTest(motion)) return 1;
  return MoveButtonAction(notification, data, first, second);
}

// Hovering without a button: the pointer's position chooses the handle that a later mode 2 press
// will take.
int QOR3DAppCtlRobotBase::MoveNoButtonAction(QORNotification* notification, void* data, QORManipulator* first,
                                             QORManipulator* second) {
  if (QORMotionEvent* motion = QORSysDynamicCast<QORMotionEvent>(notification)) {
    // Corrects the position before the lookup below reads it; the other way round, a replay would
    // pick the handle from the live pointer.
    ModifyMotionEventForReplay(motion);
    UpdateManipulatedIndexFromMousePos(motion->GetPosition());
  }
  // All handles are left before the current one is entered, so the one hovered before does not
  // stay highlighted.
  for (int i = 1; i <= _handles.Size(); ++i)
    if (_handles[i]) ManageEntryLeave(_handles[i], QORV3DCtlHandle::Leave());
  if (QORBaseUnknown* handle = GetManipulatedHandle()) ManageEntryLeave(handle, QORV3DCtlHandle::Entry());
  return _mouseDeviceEditor ? _mouseDeviceEditor->MoveMoveoverOrPreactivatePointedManip(notification, data, first, second)
                            : 0;
}

// Lets the platform's editor finish its part first, then closes the robot's drag through the
// common action.
int QOR3DAppCtlRobotBase::ReleaseButtonAction(QORNotification* notification, void* data, QORManipulator* first,
                                              QORManipulator* second) {
  _rightPressed = false;
  if (_mouseDeviceEditor) {
    // Stays the second manipulator unless the click below activates the first.
    QORManipulator* target = second;
    QORReleaseEvent* release = QORSysDynamicCast<QORReleaseEvent>(notification);
    // The unsigned difference is compared with 500: pressed at 1000, a release at 1499 is a click
    // and one at 1500 is not. A release stamped before the press wraps to a huge value and does
    // not count.
    if (first && QORSysDynamicCast<QORIndicator>(first) && release &&
        static_cast<unsigned int>(release->GetTimeStamp() - _pressTime) < 500u && !_moved) {
      // A click in the empty space: the platform's editor has it, as if the robot were not there.
      QORViewer* viewer = LivePluggedViewer();
      QORKeyboardDevice* keyboard = viewer ? viewer->GetKeyboardDevice() : nullptr;
      // With this key held the begin below is skipped, and the editor only receives the end.
      if (!keyboard || !keyboard->GetKeyStatus(0x1000000)) {
        // PressButtonAction kept this press from the editor because it hit no selector, so the
        // begin is sent now, just before the end that follows.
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
  // Closes what PressRightButtonAction gave to the window's editor. The robot was never pressed in
  // that case, so the common action is skipped.
  if (release && PassesDeviceTest(release)) {
    if (_windowMouseDeviceEditor)
      _windowMouseDeviceEditor->EndPlugedActionPreactivateNewManip(notification, data, first, second);
    return 1;
  }
  if (_mouseDeviceEditor) {
    // The modifier callback comes here with an event that need not be a release: there is no time
    // or position to judge a click by, so the editor is only told to end.
    if (!release) {
      _mouseDeviceEditor->EndPlugedActionPreactivateNewManip(notification, data, first, second);
    } else if (static_cast<unsigned int>(release->GetTimeStamp() - _pressTime) < 500u && !_moved) {
      // A short right click that moved nothing: the application's contextual menu.
      if (QORMouseDevice* mouse = QORSysDynamicCast<QORMouseDevice>(release->GetDevice()))
        mouse->OpenContextualMenu(static_cast<int>(release->GetPosition().GetX()),
                                  static_cast<int>(release->GetPosition().GetY()));
    } else {
      // A long press or one that moved the robot was a manipulation and opens no menu.
      _mouseDeviceEditor->EndPlugedActionPreactivateNewManip(notification, data, first, second);
    }
  }
  return ReleaseButtonCommonAction();
}

// The end of every remote release: it closes the drag, lowers the priority, leaves the handle and
// clears the state the press set up.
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
    // Pressed but never dragged: the handles are shown again without sending an end.
    ShowNonMovingHandles(handle);
    _dragging = false;
  }
  _priority.priority = 1;
  // Asked for again and not reused from above, because the end notification has run in between and
  // may have changed the handles.
  if (QORBaseUnknown* h = GetManipulatedHandle()) ManageEntryLeave(h, QORV3DCtlHandle::Leave());
  if (_moved || ended) {
    UpdateFeedbackLabel(1);
    if (QOR3DAppRobotFeedbackWidget* widget = FeedbackWidget()) widget->SetDragging(false);
  }
  // Cleared last, since the test above and the click tests in the releases read it.
  _moved = false;
  _pCurrentMovePosition.reset();
  return 1;
}

// Only the change from held to released acts. The callback fires for other modifiers too, so
// _modifierHeld remembers whether bit 1 was seen set.
void QOR3DAppCtlRobotBase::GeneralModifiersModifiedCB(QORCallbackEvent, QORCallbackManager*,
                                                      QORNotification* notification, void* data, QORCallback) {
  QORDeviceEvent* event = QORSysDynamicCast<QORDeviceEvent>(notification);
  if (!event) return;
  if (event->GetModifierState() & 1u) {
    _modifierHeld = true;
    return;
  }
  // Without this, each modifier event with the bit clear would end the manipulation again.
  if (!_modifierHeld) return;
  _modifierHeld = false;
  // Two calls follow on the second path, and the robot must outlive both.
  QORSmartPtr<QORBaseUnknown> self(this);
  // Letting go of the modifier ends a remote manipulation as a release would.
  if (_rightPressed) {
    // Goes through the right button's release so that its own device and editor handling applies.
    ReleaseRightButtonAction(notification, data, nullptr, nullptr);
    return;
  }
  _rightPressed = false;
  // The left path without its click test: nothing was released, so only the end is passed on.
  if (_mouseDeviceEditor) _mouseDeviceEditor->EndPlugedActionPreactivateNewManip(notification, data, nullptr, nullptr);
  ReleaseButtonCommonAction();
}

// Fills the four outputs from a motion event. Any other notification is reported and leaves them
// unwritten, so callers should initialise them.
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
  // A move without a press becomes its own start, so the first displacement measured is zero and
  // the robot does not jump.
  if (!_pCurrentMovePosition) _pCurrentMovePosition = std::make_unique<QORMathPoint2Df>(position);
  QORMouseDevice* mouse = QORSysDynamicCast<QORMouseDevice>(motion->GetDevice());
  // Without a mouse device the modifiers read as 0, as if no key were held.
  modifiers = mouse ? static_cast<int>(mouse->getGeneralModifiers()) : 0;
}

void QOR3DAppCtlRobotBase::ModifyMotionEventForReplay(QORMotionEvent* event) {
  QORRecord* record = QORRecord::GetMain();
  // During a replay the live pointer means nothing; the event takes the recorded position, so each
  // reader of it must call this first.
  if (event && record && record->IsReplay()) event->SetPosition(event->GetRecordedPosition());
}

// Gives a move ready for use, or null if there is no start position or the notification is no
// motion; the caller must then stop. The class name serves only the error report.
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

// Projects the origin and the ends of the three directions to pixels, so that handles can be
// picked on the screen. On false the outputs have not been written.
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
  // Brought to unit length, so that callers can use its products with other unit vectors as
  // cosines.
  sight.Normalize();
  viewpoint->ComputePixelFromModel(_origin, origin, width, height, mm, ratio);
  const QORMathVector* directions[3] = {&_firstDirection, &_secondDirection, &_thirdDirection};
  // Each tip is the origin moved by one direction vector; its offset from the origin's pixel shows
  // how that axis runs and how much it is foreshortened.
  for (int i = 0; i < 3; ++i) viewpoint->ComputePixelFromModel(_origin + *directions[i], tips[i], width, height, mm, ratio);
  return true;
}

// Gives two model points on the line of sight under the current pixel (a1, a2) and two under the
// start position (b1, b2), from which a displacement can be worked out.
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
  // The second pair is computed only if the first succeeded, so after a false neither pair may be
  // used.
  return SUCCEEDED(viewpoint->ComputeModelFromPixel(pixel, a1, a2, width, height, mm, ratio)) &&
         SUCCEEDED(viewpoint->ComputeModelFromPixel(*_pCurrentMovePosition, b1, b2, width, height, mm, ratio));
}

// Registers the wrapper with the viewpoint's viewer and with the application window's viewer, and
// follows the keyboard. If the robot now sits in another viewer, it is first taken out of the old
// one.
void QOR3DAppCtlRobotBase::PlugRemoteManipulation() {
  QORViewpoint* viewpoint = GetViewpoint();
  QORViewer* viewer = viewpoint ? viewpoint->GetViewer() : nullptr;
  if (!viewer || !_mouseEditorWrapper) return;
  QORViewer* plugged = LivePluggedViewer();
  if (plugged && plugged != viewer) {
    // Removed with the mode it was added under, so this has to come before _editorMode is read
    // again below.
    plugged->RemoveMouseDeviceEditor(_mouseEditorWrapper, _editorMode);
    if (_mouseDeviceEditor) {
      // This editor was created for the old viewer; setting it to null lets the code below create
      // one for the new viewer.
      _mouseDeviceEditor->Release();
      _mouseDeviceEditor = nullptr;
    }
    if (_windowViewer) _windowViewer->RemoveMouseDeviceEditor(_mouseEditorWrapper, _editorMode);
    // The keyboard followed is that of the plugged viewer.
    if (_keyboardCallback) RemoveCallback(_keyboardCallback);
    // Zero means not subscribed and makes the end of this method follow the new viewer's keyboard.
    _keyboardCallback = 0;
  }
  _pluggedViewer = viewer;
  // Set along with the pointer: LivePluggedViewer relies on it to notice that the viewer has died.
  _pluggedViewerLife.Set(viewer);
  // A navigation setting of 0 gives mode 1, and any other value gives mode 0. The value is kept
  // because the removals must use the same one.
  _editorMode = QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::NavigationMode) == 0 ? 1u : 0u;
  _pluggedViewer->AddMouseDeviceEditor(_mouseEditorWrapper, _editorMode);
  if (!_mouseDeviceEditor) _mouseDeviceEditor = QORMouseDeviceEditor::CreateQORMouseDeviceEditor(viewer->GetVizViewer());

  if (!_windowViewer) {
    // Looked up only while none is known, which includes the case where the former one died and
    // LivePluggedViewer cleared it.
    _windowViewer = QORIAfrWindowManager::GetInstance()->GetViewer();
    _windowViewerLife.Set(_windowViewer);
  }
  if (_windowViewer) {
    _windowViewer->AddMouseDeviceEditor(_mouseEditorWrapper, _editorMode);
    if (!_windowMouseDeviceEditor)
      _windowMouseDeviceEditor = QORMouseDeviceEditor::CreateQORMouseDeviceEditor(_windowViewer->GetVizViewer());
  }

  QORVizViewer* vizViewer = _pluggedViewer->GetVizViewer();
  // The cookie test keeps repeated plugging from subscribing twice, which would run the modifier
  // callback twice.
  if (_keyboardCallback == 0 && vizViewer && vizViewer->GetKeyboardDevice())
    _keyboardCallback = AddCallback(vizViewer->GetKeyboardDevice(), QORKeyboardDevice::GENERAL_MODIFIERS_MODIFIED(),
                                    &QOR3DAppCtlRobotBase::GeneralModifiersModifiedCB);
}

void QOR3DAppCtlRobotBase::UnplugRemoteManipulation() {
  // Asked through LivePluggedViewer so that a viewer that has died is not called; the window
  // viewer is checked by the same call.
  if (QORViewer* plugged = LivePluggedViewer()) {
    if (_mouseEditorWrapper) {
      plugged->RemoveMouseDeviceEditor(_mouseEditorWrapper, _editorMode);
      if (_windowViewer) _windowViewer->RemoveMouseDeviceEditor(_mouseEditorWrapper, _editorMode);
    }
  }
  // By cookie: the keyboard may be gone with its viewer.
  if (_keyboardCallback) RemoveCallback(_keyboardCallback);
  // Lets the next plugging subscribe again.
  _keyboardCallback = 0;
  // Pointers and life markers are cleared together, so neither can describe a viewer that the
  // other has dropped.
  _pluggedViewer = nullptr;
  _windowViewer = nullptr;
  _pluggedViewerLife.Reset();
  _windowViewerLife.Reset();
}

void QOR3DAppCtlRobotBase::SettingsChangedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                             QORCallback) {
  if (_remoteManipulationMode == 0) return;
  // Unplugging comes first because it needs the old mode. If the setting goes from 0 to another
  // value, the wrapper is removed under mode 1, then added under mode 0 once plugging has read the
  // new setting.
  UnplugRemoteManipulation();
  PlugRemoteManipulation();
}
