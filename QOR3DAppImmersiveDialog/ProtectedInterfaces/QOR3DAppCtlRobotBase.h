// QOR3DAppCtlRobotBase: the abstract base of the manipulator robots: handles, drag road, notifications, settings and colours.
#pragma once

#include "QOR3DAppColorManager.h"
#include "QOR3DAppImmersiveDialogExport.h"
#include "QOR4x4Matrix.h"
#include "QORIMouseEditor.h"
#include "QORISYPIntrospectable.h"
#include "QORList.h"
#include "QORMathAxis.h"
#include "QORMathLine.h"
#include "QORMathPoint.h"
#include "QORMathPoint2Df.h"
#include "QORMathTransformation.h"
#include "QORMathVector.h"
#include "QORMouseInteraction_Id.h"
#include "QORV3DCtl.h"
#include "QORV3DManipulationEventArgs.h"
#include "QORV3DManipulatorParameters.h"
#include "QORVidColor.h"
#include "QORVidCtl.h"
#include "QORWeakRef.h"

#include <memory>
#include <span>
#include <typeinfo>

class QOR3DViewpoint;
class QOR3DAppMouseEditorWrapper;
class QOR3DAppRobotFeedbackWidget;
class QORDeviceEvent;
class QORSYPEventArgs;
class QORCallbackManager;
class QORManipulator;
class QORMotionEvent;
class QORMouseDeviceEditor;
class QORNotification;
class QORSYPEvent;
class QORViewer;

QORBaseUnknown* fctCreateQOR3DAppCtlRobotBaseSYPMetaClassBuilder();

// In a robot's class body: the six routed events every robot class declares, each owned by that
// class's meta-class (QOR3DAPP_ROBOT_IMPLEMENT_ROUTED_EVENTS makes them in its source).
#define QOR3DAPP_ROBOT_DECLARE_ROUTED_EVENTS \
  static QORSYPEvent* BeginRelocate();       \
  static QORSYPEvent* Relocate();            \
  static QORSYPEvent* EndRelocate();         \
  static QORSYPEvent* BeginDrag();           \
  static QORSYPEvent* Drag();                \
  static QORSYPEvent* EndDrag();

// A robot is a 3D control drawn from a style template whose handles the user drags. The base
// runs what every robot shares: the drag road from a handle's press to its release, with the
// notifications it sends to the client command (from its internal command, to that command's
// father, then handed to the cleaner), the relocation mode (the ghost flag), the mouse warp, the
// feedback value accumulated during a drag, the direction colours bound to colour roles, the
// world scale, the mouse-editor wrapper of remote manipulation with its choice of handle and its
// step rule (StepRemoteMotion), and the flags every robot has. Each robot supplies its handle
// table and frame through the pure virtual operations and a few tables and hooks: which handles
// exist (filling _handles in its TemplateDataUpdated, naming its step and visibility flags), how a
// handle's drag moves the robot, what each remote button chooses and which direction a remote
// step follows, its drag notification.
//
// The base's code reads by concern: QOR3DAppCtlRobotBase.cpp (construction, properties, flags),
// ...HandleDrag.cpp, ...Feedback.cpp, ...RemoteManipulation.cpp, ...RemoteStep.cpp, ...Styles.cpp.
//
// Calling order of one handle drag, as the robot's meta-class binds the handles' events:
// OnPress, OnBeginDrag, any number of HandleTranslate / HandleRotate (or HandleScale),
// OnEndDrag, OnRelease.
//
// Life: the client calls ReleaseDependents before it lets the robot go; until then the colour
// bindings keep the robot alive.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppCtlRobotBase : public QORV3DCtl {
  QOR_DECLARE_CLASS(QOR3DAppCtlRobotBase)
  friend QORBaseUnknown* fctCreateQOR3DAppCtlRobotBaseSYPMetaClassBuilder();

 public:
  enum TypeOfRobot { TranslateRotateScaleRobot = 1, NUVRobot = 2, NUVWXRobot = 3, ContextualRobot = 4 };
  enum MoveAction { Rotation = 0, Translation = 1 };

  // An action of remote manipulation: run once by the mouse-editor wrapper.
  typedef int (QOR3DAppCtlRobotBase::*RobotAction)(QORNotification* notification, void* data, QORManipulator* first,
                                                     QORManipulator* second);

  explicit QOR3DAppCtlRobotBase(QORCommand* father = nullptr);

  // A new robot of the type (one reference, the caller's), made by that robot's own factory;
  // null for a type other than 1 to 4, and while that robot's module part is not there.
  static QOR3DAppCtlRobotBase* CreateRobot(TypeOfRobot type, QORCommand* father);
  static HRESULT CreateAxisFromDirection(const QORMathVector& direction, QORMathAxis& axis);
  // The local axis a handle's constraints were last given and the one or two directions it was
  // made from, so that a step that does not turn the robot, which asks for the same axis again,
  // finds it made. The directions are compared bit for bit, so that the axis found is the very
  // one they would make.
  struct LocalAxisMemo {
    bool Recalls(const QORMathVector& first, const QORMathVector& second) const;
    void Keep(const QORMathVector& first, const QORMathVector& second, HRESULT made, const QORMathAxis& local);
    QORMathVector directions[2];
    QORMathAxis axis;
    HRESULT result = E_FAIL;
    bool kept = false;
  };
  // CreateAxisFromDirection, through the memo of the handle it is for.
  static HRESULT CreateAxisFromDirection(const QORMathVector& direction, QORMathAxis& axis, LocalAxisMemo& memo);
  static HRESULT CreateAxisFromNormalAndDirection(const QORMathVector& normal, const QORMathVector& direction,
                                                  QORMathAxis& axis);
  // Makes a handle's manipulator follow the frame where it is drawn: its origin and direction (the axis of a
  // line, the normal of a plane or of a turn) are set, its type, step activation and increments kept as its look
  // gives them; a handle whose look gives no type takes the fallback type, so that it still moves.
  static void FollowFrame(QORBaseUnknown* handle, int fallbackType, const QORMathPoint& origin,
                          const QORMathVector& direction);

  // Event names of the notifications (their class names).
  static const char* GetBeginDragEvent();
  static const char* GetEndDragEvent();
  static const char* GetBeginRelocateEvent();
  static const char* GetEndRelocateEvent();
  static const char* GetRelocateEvent();

  // The six routed events every robot class declares in its meta-class; null, with the pointer
  // check "pEventFactory", without the toolkit's event factory.
  QOR3DAPP_ROBOT_DECLARE_ROUTED_EVENTS

  // The sender of every notification of the robot.
  QORCallbackManager* GetCallbackManager() override;
  QORCommand* GetInternalCommand() const { return _internalCommand; }

  // --- The 34 operations every robot cites, in this order. ---
  virtual const char* GetDragEvent() = 0;                                                   // 1
  virtual const char* GetMouseOverOriginEvent();                                            // 2
  virtual const char* GetModifyIncrementEvent();                                            // 3
  virtual const char* GetMouseEntryLeaveEvent();                                            // 4
  virtual void ReleaseDependents();                                                         // 5
  virtual void SetScaleMode(const unsigned char& scaleMode);                                // 6
  // A relocation's begin and end while the ghost flag is set, else a drag's; a robot whose every
  // step is a drag says so itself.
  virtual QORNotification* GetBeginManipulationNotification();                              // 7
  virtual QORNotification* GetManipulationNotification(QORV3DManipulationEventArgs* args) = 0;  // 8
  virtual QORNotification* GetEndManipulationNotification();                                // 9
  virtual QORMathTransformation GetTransformation(QORNotification* notification,
                                                  QORV3DManipulatorParameters& parameters, bool& snapped) = 0;  // 10
  virtual void SetStepMode(const unsigned char& stepMode);                                  // 11
  // Resets the feedback ((1, 0, 0) in scale mode, else zero) and dispatches FeedbackValue,
  // clears _moved, sets _feedbackReshowPending, sets _manipulatedIndex from the sender when
  // given, and _manipulationType and _basicTransformation from the manipulated handle. Called
  // with both arguments null too.
  virtual void OnPress(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) = 0;             // 12
  // Bind (and unbind) the robot's step flags, those of _stepFlagNames, to a source's property.
  virtual void ConnectHandles(const QORISYPIntrospectable_var& source, const QORUnicodeString& property);     // 13
  virtual void DisconnectHandles(const QORISYPIntrospectable_var& source, const QORUnicodeString& property);  // 14
  // Mode 2: the pointed handle's press, hover, move and release. Mode 1: a press (ids 1 to 5) or
  // the first move of a drag (9 to 11) chooses the handle of its button (RemoteHandleForButton),
  // refused with no handle when that one is hidden or disabled; later moves keep it, and a
  // release (15 to 17) ends the choice. Null for an interaction of a button the robot lacks.
  virtual RobotAction GetActionForInteractionCore(QORMouseInteraction_Id id, int mode);    // 15
  virtual void UpdateManipulatedIndexFromMousePos(const QORMathPoint2Df& position) = 0;     // 16
  // The wrapper's action selector: the robot's action for a remote interaction, or null (see
  // EvaluateRemoteManipulationMode). The wrapper keeps the robot alive while the action runs; the
  // robot takes no reference of its own for it.
  virtual QORIMouseEditor::Action GetActionForInteraction(QORMouseInteraction_Id id, QORNotification* notification,
                                                          void* data, QORManipulator* first,
                                                          QORManipulator* second);  // 17
  virtual const QORIMouseEditor::InteractorPriority& GetPriority();                         // 18
  virtual void HandleScale(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args) = 0;  // 19
  virtual void HandleScaleCore(QORMathTransformation& transformation, QORV3DManipulationEventArgs* args) = 0;  // 20
  virtual void GetScalingTransformation(const QORMathVector& direction, double factor,
                                        QORMathTransformation& transformation) = 0;  // 21
  virtual void GetScaleFromScalingTransfo(const QORMathTransformation& transformation, double& factor) = 0;  // 22
  virtual void UpdateBasicTransformation() = 0;                                             // 23
  virtual void OnDockDoubleClick(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);       // 24
  virtual void SetUserResizeFlag(const unsigned char& flag);                                // 25
  virtual unsigned char GetUserResizeFlag() const;                                          // 26
  virtual int ApplyMoveButtonAction(QORNotification* notification) = 0;                     // 27
  // A drag hides the handles that do not move when ShowManipulatedSenderOnlyFlag asks it, and
  // its end shows them again; either way the visibility flags are announced.
  virtual void HideNonMovingHandles(QORBaseUnknown* sender);                                // 28
  virtual void ShowNonMovingHandles(QORBaseUnknown* sender);                                // 29
  virtual void ManageEntryLeave(QORBaseUnknown* handle, QORSYPEvent* event) = 0;            // 30
  virtual void RefreshPositionAndDirections() = 0;                                          // 31
  virtual unsigned char IsRotationHandle(QORBaseUnknown* handle) const = 0;                 // 32
  virtual HRESULT TransformPosition(const QORMathTransformation& transformation, const unsigned char& updateLabel) = 0;  // 33
  virtual void GetTemplateName(QORUnicodeString& name) = 0;                                 // 34

  // --- Handlers the robots' meta-classes bind by name. ---
  void HandleTranslate(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args);
  void HandleRotate(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args);
  void OnBeginDrag(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void OnEndDrag(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void OnEndDockDrag(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) { OnEndDrag(sender, args); }
  void OnRelease(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void OnDockPress(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void OnDockRelease(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void OnBeginDockDrag(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void OnMouseEntryLeave(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void OnMouseOverOrigin(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);

  // --- Drag and feedback. ---
  void HandleBeginExternalTranslate();
  void HandleExternalTranslate(QORV3DManipulationEventArgs* args);
  void HandleEndExternalTranslate();
  // Rounded to the nearest thousandth: the angle, the signed distance along the manipulated
  // handle's unit move, or the scale factor.
  double GetFeedbackValue();
  // Brings the feedback value to value in one manipulation (begin, step, end outside a drag);
  // a value that is not a finite number is refused.
  void SetFeedbackValue(double value);
  void SetBeginFeedbackManipulation(bool dragging);
  void SetEndFeedbackManipulation();

  // --- Properties. ---
  double& GetTranslationIncrement() { return _translationIncrement; }
  void SetTranslationIncrement(double value);
  double& GetRotationIncrement() { return _rotationIncrement; }
  void SetRotationIncrement(double value);
  double& GetMouseWarp() { return _mouseWarp; }
  void SetMouseWarp(double value);
  int GetStepMode() const { return _stepMode ? 1 : 0; }
  int GetShowSpinnerFeedback() const { return _showSpinnerFeedback ? 1 : 0; }
  void SetShowSpinnerFeedback(int show);
  int GetRemoteManipulationMode() const { return _remoteManipulationMode; }
  void SetRemoteManipulationMode(int mode, bool force = false);
  int GetScaleMode() const { return _scaleMode ? 1 : 0; }
  int GetRotateMode() const { return _rotateMode ? 1 : 0; }
  void SetRotateMode(int rotateMode);
  int& GetDynamicAxis() { return _dynamicAxis; }
  void SetDynamicAxis(int axis);
  int& GetPreviousDynamicAxis() { return _previousDynamicAxis; }
  void SetPreviousDynamicAxis(int axis);
  int GetBoundingSphereRadiusInMM() const;
  void SetBoundingSphereRadiusInMM(int radius);

  // Shown during a drag: only the handle being dragged, or every handle.
  unsigned char GetShowManipulatedSenderOnlyFlag() const { return _showManipulatedSenderOnly; }
  void SetShowManipulatedSenderOnlyFlag(const unsigned char& value) {
    SetFlag(_showManipulatedSenderOnly, value, "ShowManipulatedSenderOnlyFlag");
  }

  unsigned char IsActivatable() const { return _activatable ? 1 : 0; }
  void SetActivatable(unsigned char activatable) { _activatable = activatable != 0; }
  unsigned char OnContextualDecorator() const { return _onContextualDecorator ? 1 : 0; }
  void SetOnContextualDecorator(unsigned char on) { _onContextualDecorator = on != 0; }
  void SetUpdateFeedbackWidget(unsigned char update) { _updateFeedbackWidget = update != 0; }

  // --- Feedback widget. ---
  // Enabling makes a new widget for the client (it feeds it through SetFeedbackValueToWidget)
  // and freezes its Dragging flag; disabling lets the widget go.
  void EnableFeedbackWidget(bool enable);
  void EnableIncrementWidget(bool show);
  // Lets the widget go and forgets the basic transformation and the increment binding.
  void ResetFeedbackWidget();
  void SetFeedbackValueToWidget(double value);
  // The widget's increment button: a QOR3DAppCtlRobotModifyIncrement to the client.
  void ModifyIncrementByFeedbackWidget(QORSYPEventArgs* args);
  // The widget as the control it is (its properties are the styles' view of it), borrowed; null
  // when there is none.
  QORVidCtl* GetFeedbackWidget() const;

  // --- Remote manipulation. ---
  // Reads a motion event (its recorded position during a replay): its time stamp, position,
  // button state word and its mouse device's general modifiers (0 for another device); the
  // reference position of remote manipulation is set from it when there is none. Another
  // notification fails the pointer check "pVueNotification" and leaves the outputs unchanged.
  void RecoverVisuInfoFromNotif(QORNotification* notification, unsigned int& time, QORMathPoint2Df& position,
                                int& modifiers, int& state);
  QORViewer* GetPluggedViewer() const { return _pluggedViewer; }
  QORViewer* GetWindowViewer() const { return _windowViewer; }

  // --- World scale. ---
  void DefineWorldScale(bool enable, const QORMathVector& scale);
  bool IsWorldScaleEnabled() const { return _worldScaleEnabled; }

  // --- Read-only views for the robots, the client and tests. ---
  int GetManipulatedIndex() const { return _manipulatedIndex; }
  // The 1-based position of handle in the handle list, 0 when absent or null.
  int IndexOfHandle(QORBaseUnknown* handle) const;
  const QORListPtrQORBaseUnknown& GetHandles() const { return _handles; }
  QOR3DAppMouseEditorWrapper* GetMouseEditorWrapper() const { return _mouseEditorWrapper; }
  bool IsDragging() const { return _dragging; }
  bool AreNonMovingHandlesHidden() const { return _nonMovingHandlesHidden; }
  bool IsRemoteButtonDown() const { return _remoteButtonDown; }
  bool HasMoved() const { return _moved; }
  const QORVidColor& GetFirstDirectionColorValue() const { return _firstDirectionColor; }

 protected:
  ~QOR3DAppCtlRobotBase() override;

  // One step of a translation or rotation handle: the robot moves by the step as the mouse warp
  // slows it, the feedback accumulates it, and the drag (or relocate) notification goes out.
  void HandleMove(MoveAction kind, QORV3DManipulationEventArgs* args);
  // output holds one reference for the caller. The robot keeps the arguments for the next step
  // and makes them over in place when nobody else can reach them.
  void ComputeManipulationEventArgs(MoveAction kind, QORV3DManipulationEventArgs* input,
                                    QORV3DManipulationEventArgs*& output);
  // A drag step's notification, one reference for the caller: the last step's made over in place
  // when the robot alone still holds it, a new one otherwise, so that a notification the client
  // kept keeps its own step's values. Drag has the constructor (args, handleIndex) and a Renew of
  // the same arguments.
  template <class Drag>
  QORNotification* MakeStepNotification(QORV3DManipulationEventArgs* args, int handleIndex) {
    Drag* drag = _stepNotificationType == &typeid(Drag) && _stepNotification->IsHeldOnlyBy(1)
                     ? static_cast<Drag*>(_stepNotification.Get())
                     : nullptr;
    if (drag) {
      drag->Renew(args, handleIndex);
    } else {
      drag = new Drag(args, handleIndex);
      _stepNotification = QORSmartPtr<QORBaseUnknown>::Adopt(drag);
      _stepNotificationType = &typeid(Drag);
    }
    _stepNotificationArgs = args;
    drag->AddRef();
    return drag;
  }
  // Lets go of the last step's arguments and notification (and the path they hold).
  void ForgetStep();
  void ApplyTransfo(QORV3DManipulationEventArgs* args, const unsigned char& move);
  void ApplyGlobalLengthValue(const double& value);
  // The feedback value as accumulated, before the rounding that shows it.
  double GetExactFeedbackValue() const;
  // _basicTransformation->IsRotation(angle, line, 0.0) (false without one), found again only
  // once the transformation is another: a drag asks it at every step, of what its press set.
  bool IsBasicRotation(double& angle, QORMathLine& line) const;
  double GetUsedMouseWarp() const;
  bool IsRelocateOnSelected(QORV3DManipulationEventArgs* args) const;
  void NotifyHandleAction(QORNotification* notification, unsigned char moved);
  // The feedback widget's side of a drag; without a feedback widget only the label's update
  // flag goes back to true.
  virtual void UpdateFeedbackLabel(const unsigned char& place);
  void RefreshTemplateStyleAndVariation();
  // Sends from the internal command to its father, then hands the notification to the cleaner.
  void SendRobotNotification(QORNotification* notification);
  void PerformBeginDrag(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void PerformEndDrag(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void PerformDockDoubleClick(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  // The dock of a robot that docks onto what it is dragged over (QOR3DAppDockStepTarget): while
  // relocating, the robot jumps onto the step's target and the client is told of it, named as
  // the dock.
  void DockOntoStepTarget(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args);
  // A double click of that dock is a relocation of its own, ended at once.
  void RelocateByDockDoubleClick(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  // A handle's visibility as its flag property reads: the stored flag, except while a drag shows
  // only the dragged handle, which hides every other (a handle missing from the template too,
  // when missingHidden says so).
  unsigned char VisibleDuringDrag(int index, unsigned char stored, bool missingHidden = false) const;
  // Announces the robot's visibility-flag properties, those of _visibleFlagNames.
  void AnnounceVisibleFlags();
  // What a robot's factory does with a new robot: its bounding sphere and style first, then
  // (after any style of its own) its resize factor and the main 3D viewpoint of the current
  // window's viewer, when there is one.
  void ApplyCreationStyle();
  void FinishCreation();
  // Accumulates a step's transformation into the feedback value (degrees in [0, 360), a
  // translation sum, or a scale factor).
  void AccumulateFeedback(const QORMathTransformation& transformation);
  // Whether a drag step is slowed by the mouse warp now.
  bool IsMouseWarpApplied() const;
  // Carries the grabbed point along with a step that moved the robot.
  void FollowGrab(const QORMathTransformation& step);
  // Puts the cursor on the pixel of a model point in the robot's viewer; nothing when the point is
  // not seen inside it.
  void PutCursorOn(const QORMathPoint& point) const;
  void PlugRemoteManipulation();
  void UnplugRemoteManipulation();
  // The remote mode to use for an interaction, or 0 when the robot declines it.
  int EvaluateRemoteManipulationMode(QORMouseInteraction_Id id, QORNotification* notification,
                                     QORManipulator* first, QORManipulator* second);
  void ModifyMotionEventForReplay(QORMotionEvent* event);
  // The start of every robot's remote step: the notification as a motion event, corrected for
  // replay, or null with a check report (file robotClass) when it is not one or when no
  // reference position is kept.
  QORMotionEvent* GetRemoteMotion(QORNotification* notification, const char* robotClass);
  // The robot frame as its viewer shows it, for picking the handle under the cursor: the unit
  // sight, the pixel of the origin and the pixels of the tips of the three directions. False
  // without a 3D viewpoint in a viewer: there is no window to pick in.
  bool ProjectFrameForPicking(QORMathVector& sight, QORMathPoint2Df& origin, QORMathPoint2Df tips[3]) const;
  // The model points under pixel (a1, a2) and under the reference position (b1, b2), projected
  // through viewpoint with its viewer's graphic size; false when either projection fails.
  bool ComputeRemoteSightPoints(QOR3DViewpoint* viewpoint, const QORMathPoint2Df& pixel, QORMathPoint& a1,
                                QORMathPoint& a2, QORMathPoint& b1, QORMathPoint& b2) const;
  // How a robot reads one remote step; the robots differ only in these.
  struct RemoteStepFrame {
    // What the manipulated handle follows: a line handle's axis, a plane's or a turn's normal.
    QORMathVector direction;
    // The handle cannot be stepped now (no frame for it, disabled, not a kind the robot moves):
    // the motion moves nothing, and is not held back either.
    bool movesNothing = false;
    // The previous sight line runs from its far point to its near one.
    bool reverseReferenceLine = false;
    // The previous sight line is the press's, kept for the whole drag: the step measures the
    // motion since the press.
    bool measureFromPress = false;
    // An off-grid line step snaps along the motion, by the size of the snap, instead of against it.
    bool lineSnapAlongMotion = false;
  };
  // What a line step measured, for a robot that makes something else of it than a translation:
  // the line, and the parameters on it of the points closest to the current and previous sight lines.
  struct RemoteLineMeasure {
    bool measured = false;
    QORMathLine line;
    double current = 0.0, previous = 0.0;
  };
  // The move of one remote motion of the manipulated handle, as parameters drive it and frame reads
  // it: a line, plane or turn step through the step rule of step mode. Held back (heldBack set,
  // the identity answered) when step mode keeps a motion short of an increment; the reference
  // position then stays, so that motions add up. Every other answer moves the reference to the
  // motion's position, the identity included (no viewpoint, no sight line, an edge-on plane). A
  // notification that is not a motion fails its check (file robotClass) and moves nothing.
  QORMathTransformation StepRemoteMotion(QORNotification* notification, const QORV3DManipulatorParameters& parameters,
                                         const RemoteStepFrame& frame, const char* robotClass, bool& heldBack,
                                         RemoteLineMeasure* measure = nullptr);
  // The remote step of a handle whose moves parameters drive: begins the drag on the first motion,
  // steps the motion (GetTransformation) and hands the move to MoveRemotely. Answers 1, the
  // wrapper's "taken", whether or not anything moved.
  int RunRemoteStep(QORNotification* notification, QORBaseUnknown* handle, QORV3DManipulatorParameters parameters);
  // Applies one remote move: a turn with HandleRotate, a line or plane step with HandleTranslate.
  // The robots keep to the handles of their tables that translate.
  virtual void MoveRemotely(QORBaseUnknown* handle, int type, QORV3DManipulationEventArgs* args);

  // The handle a remote press of button (1 to 5) chooses, 0 when the robot has no such button.
  virtual int RemoteHandleForButton(int button) const;
  // Whether the handle may be chosen remotely: shown and enabled, by the flags the client set.
  virtual bool IsRemotelyUsable(int index) const;

  // The actions of remote manipulation, as GetActionForInteractionCore hands them out.
  int PressButtonAction(QORNotification* notification, void* data, QORManipulator* first, QORManipulator* second);
  int PressRightButtonAction(QORNotification* notification, void* data, QORManipulator* first,
                             QORManipulator* second);
  int MoveButtonAction(QORNotification* notification, void* data, QORManipulator* first, QORManipulator* second);
  int MoveNoButtonAction(QORNotification* notification, void* data, QORManipulator* first, QORManipulator* second);
  int MoveRightButtonAction(QORNotification* notification, void* data, QORManipulator* first,
                            QORManipulator* second);
  int ReleaseButtonAction(QORNotification* notification, void* data, QORManipulator* first, QORManipulator* second);
  int ReleaseRightButtonAction(QORNotification* notification, void* data, QORManipulator* first,
                               QORManipulator* second);
  int ReleaseButtonCommonAction();
  void GeneralModifiersModifiedCB(QORCallbackEvent event, QORCallbackManager* publisher, QORNotification* notification,
                                  void* data, QORCallback cookie);
  // Whether a device event comes from a mouse whose current viewer event is in a QUV viewer that
  // leaves it to the scene: such interactions belong to the frame's window viewer.
  static bool PassesDeviceTest(QORDeviceEvent* event);
  QOR3DAppRobotFeedbackWidget* FeedbackWidget() const;
  // _pluggedViewer (and _windowViewer) once a viewer that died under the robot is forgotten.
  QORViewer* LivePluggedViewer();
  // The handle _manipulatedIndex names, or null when it names none.
  QORBaseUnknown* GetManipulatedHandle() const;
  // Hides the feedback widget when asked, detaches it from the robot, unbinds it and requests its
  // delayed destruction.
  void ReleaseFeedbackWidget(bool hide);
  void SettingsChangedCB(QORCallbackEvent event, QORCallbackManager* publisher, QORNotification* notification,
                         void* data, QORCallback cookie);

  // Stores a changed flag and announces the property; an unchanged one is not announced.
  void SetFlag(unsigned char& field, const unsigned char& value, const char* property);

  QORVidColor _firstDirectionColor, _secondDirectionColor, _thirdDirectionColor, _fourthDirectionColor,
      _fifthDirectionColor;
  int _incrementBinding = 0;
  QORCommand* _internalCommand = nullptr;
  // The feedback widget, a command of the widget tree made on demand; none yet.
  QORCommand* _feedbackWidget = nullptr;
  bool _moved = false;
  // The last step's arguments and notification, for the next step; _stepNotificationArgs is the
  // arguments that notification holds (alive as long as it is), only compared.
  QORSmartPtr<QORV3DManipulationEventArgs> _stepArgs;
  QORSmartPtr<QORBaseUnknown> _stepNotification;
  const std::type_info* _stepNotificationType = nullptr;
  const QORV3DManipulationEventArgs* _stepNotificationArgs = nullptr;
  bool _dockRelocating = false;
  bool _feedbackReshowPending = false;
  int _dockButton = 0;
  bool _dragging = false;
  // A begin notification went out and its end has not yet: the client may hold something open
  // for the drag (an undo step) until the end comes.
  bool _dragBegun = false;
  QORMathPoint _pickedPoint;
  // A first-button drag of a handle under the pointer: the grabbed point, the motion the robot
  // has given it so far, and whether the mouse warp held the robot back from the pointer, which
  // then has the cursor put back on the grab when the drag ends.
  bool _grabFollowed = false;
  bool _grabWarped = false;
  QORMathPoint _grabPoint;
  QORMathTransformation _grabMotion;
  QORMathPoint _pressSightPoints[2];
  double _feedback[3] = {0.0, 0.0, 0.0};
  int _dynamicAxis = 0;
  int _previousDynamicAxis = 0;
  bool _rotateMode = false;
  double _rotationIncrement = 45.0;
  double _translationIncrement = 5.0;
  double _mouseWarp = 1.0;
  std::unique_ptr<QORMathTransformation> _basicTransformation;
  // What IsBasicRotation last found, and of which transformation, compared bit for bit.
  struct BasicRotationMemo {
    QORMathTransformation of;
    bool kept = false;
    bool rotation = false;
    double angle = 0.0;
    QORMathLine line;
  };
  mutable BasicRotationMemo _basicRotation;
  bool _stepMode = false;
  bool _showSpinnerFeedback = false;
  bool _applyMouseWarp = true;
  QORListPtrQORBaseUnknown _handles;
  bool _scaleMode = false;
  QORMathPoint _origin;
  QORMathVector _firstDirection, _secondDirection, _thirdDirection;
  bool _worldScaleEnabled = false;
  QORMathVector _worldScale;
  QOR4x4Matrix _worldScaleMatrix, _inverseWorldScaleMatrix;
  int _manipulatedIndex = -1;
  int _manipulationType = 0;
  QORIMouseEditor::InteractorPriority _priority{1, 0};
  QOR3DAppMouseEditorWrapper* _mouseEditorWrapper = nullptr;
  QORMouseDeviceEditor* _mouseDeviceEditor = nullptr;
  QORMouseDeviceEditor* _windowMouseDeviceEditor = nullptr;
  QORViewer* _pluggedViewer = nullptr;
  QORViewer* _windowViewer = nullptr;
  std::unique_ptr<QORMathPoint2Df> _pCurrentMovePosition;
  unsigned int _pressTime = 0;
  QOR4x4Matrix _productLevelModelMatrix;
  int _remoteManipulationMode = 1;
  bool _activatable = false;
  bool _onContextualDecorator = false;
  bool _updateFeedbackWidget = true;
  QOR3DAppColorManager _colorManager;
  QORCallback _settingsCallback = 0;
  unsigned int _editorMode = 0;
  QORCallback _keyboardCallback = 0;
  bool _modifierHeld = false;
  bool _rightPressed = false;
  // The robot's step-flag properties, in the order the settings widget binds them, and its
  // visibility-flag properties, in the order a drag announces them.
  std::span<const char* const> _stepFlagNames;
  std::span<const char* const> _visibleFlagNames;
  unsigned char _userResize = 1;
  unsigned char _showManipulatedSenderOnly = 1;
  // A drag hides the handles that do not move, when the flag above asks it.
  bool _nonMovingHandlesHidden = false;
  // A remote button is down: the moves keep the handle its press chose.
  bool _remoteButtonDown = false;
  // The two viewers, followed: they are not counted.
  QORSysWeakRef<QORViewer> _pluggedViewerLife, _windowViewerLife;

 private:
  QORVidColor GetFirstDirectionColor() const { return _firstDirectionColor; }
  void SetFirstDirectionColor(const QORVidColor& color);
  QORVidColor GetSecondDirectionColor() const { return _secondDirectionColor; }
  void SetSecondDirectionColor(const QORVidColor& color);
  QORVidColor GetThirdDirectionColor() const { return _thirdDirectionColor; }
  void SetThirdDirectionColor(const QORVidColor& color);
  QORVidColor GetFourthDirectionColor() const { return _fourthDirectionColor; }
  void SetFourthDirectionColor(const QORVidColor& color);
  QORVidColor GetFifthDirectionColor() const { return _fifthDirectionColor; }
  void SetFifthDirectionColor(const QORVidColor& color);
  void SetColor(QORVidColor& field, const QORVidColor& color, const char* property);
};
