// QOR3DAppCtlRobot: the translate-rotate-scale robot: thirteen handles that translate, rotate and scale along a local frame.
#pragma once

#include "QOR3DAppCtlRobotBase.h"
#include "QOR3DAppImmersiveDialogExport.h"

QORBaseUnknown* fctCreateQOR3DAppCtlRobotSYPMetaClassBuilder();

// The robot a client command puts on a selection. Its template ("TranslatorRobot", or
// "ScalingRobot" in scale mode) names one element per handle, "Handle" followed by the code; the
// list of handles always has these thirteen places, an element missing from the template
// leaving a null entry:
//   1 TX  2 TY  3 TZ        translation along X, Y, Z
//   4 SX  5 SY  6 SZ        scale along X, Y, Z
//   7 TXY 8 TXZ 9 TYZ       translation in a plane (about the normal Z, Y, X)
//   10 RXY 11 RXZ 12 RYZ    rotation in a plane (about Z, Y, X)
//   13 TO                   the origin (dock)
// The frame is given in the order origin, Z, X, Y (SetPosition) and kept as the product-level
// frame; what is drawn also carries the world scale.
//
// Each handle has a visibility and an enabling flag, nine have a check state and nine a step
// flag, every one a property of the same name (HandleTXVisibleFlag, HandleRXYStepFlag, ...)
// that the template binds to. While ShowManipulatedSenderOnlyFlag is set, a drag hides every
// handle but the lit ones (the moving handle and the handles of its axes).
class ExportedByQOR3DAppImmersiveDialog QOR3DAppCtlRobot : public QOR3DAppCtlRobotBase {
  QOR_DECLARE_CLASS(QOR3DAppCtlRobot)
  friend QORBaseUnknown* fctCreateQOR3DAppCtlRobotSYPMetaClassBuilder();

 public:
  enum Handle { TX = 1, TY, TZ, SX, SY, SZ, TXY, TXZ, TYZ, RXY, RXZ, RYZ, TO, HandleCount = TO };

  explicit QOR3DAppCtlRobot(QORCommand* father = nullptr);

  // A new robot (one reference, the caller's) with its style applied and, when the current
  // window has a viewer, attached to that viewer's main 3D viewpoint.
  static QOR3DAppCtlRobot* Create3DAppCtlRobot(QORCommand* father);

  QOR3DAPP_ROBOT_DECLARE_ROUTED_EVENTS
  static const char* GetAxisDoubleClickEvent();

  // --- Frame: origin, then the directions Z, X, Y. ---
  HRESULT SetPosition(const QORMathPoint& origin, const QORMathVector& z, const QORMathVector& x,
                      const QORMathVector& y);
  HRESULT GetPosition(QORMathPoint& origin, QORMathVector& z, QORMathVector& x, QORMathVector& y) const;

  // --- Per-handle flags. ---
#define QOR3DAPP_CTLROBOT_FLAG_ACCESSORS_(Code, Family, Store)                                  \
  unsigned char GetHandle##Code##Family() const { return Get##Store(Code); }                    \
  void SetHandle##Code##Family(const unsigned char& value) {                                    \
    Set##Store(Code, value, "Handle" #Code #Family);                                            \
  }
#define QOR3DAPP_CTLROBOT_VISIBLE_ENABLE_(Code)              \
  QOR3DAPP_CTLROBOT_FLAG_ACCESSORS_(Code, VisibleFlag, Visible) \
  QOR3DAPP_CTLROBOT_FLAG_ACCESSORS_(Code, EnableFlag, Enable)
  QOR3DAPP_CTLROBOT_VISIBLE_ENABLE_(TX)
  QOR3DAPP_CTLROBOT_VISIBLE_ENABLE_(TY)
  QOR3DAPP_CTLROBOT_VISIBLE_ENABLE_(TZ)
  QOR3DAPP_CTLROBOT_VISIBLE_ENABLE_(SX)
  QOR3DAPP_CTLROBOT_VISIBLE_ENABLE_(SY)
  QOR3DAPP_CTLROBOT_VISIBLE_ENABLE_(SZ)
  QOR3DAPP_CTLROBOT_VISIBLE_ENABLE_(TXY)
  QOR3DAPP_CTLROBOT_VISIBLE_ENABLE_(TXZ)
  QOR3DAPP_CTLROBOT_VISIBLE_ENABLE_(TYZ)
  QOR3DAPP_CTLROBOT_VISIBLE_ENABLE_(RXY)
  QOR3DAPP_CTLROBOT_VISIBLE_ENABLE_(RXZ)
  QOR3DAPP_CTLROBOT_VISIBLE_ENABLE_(RYZ)
  QOR3DAPP_CTLROBOT_VISIBLE_ENABLE_(TO)
  QOR3DAPP_CTLROBOT_FLAG_ACCESSORS_(RXY, CheckState, CheckState)
  QOR3DAPP_CTLROBOT_FLAG_ACCESSORS_(RYZ, CheckState, CheckState)
  QOR3DAPP_CTLROBOT_FLAG_ACCESSORS_(RXZ, CheckState, CheckState)
  QOR3DAPP_CTLROBOT_FLAG_ACCESSORS_(TX, CheckState, CheckState)
  QOR3DAPP_CTLROBOT_FLAG_ACCESSORS_(TY, CheckState, CheckState)
  QOR3DAPP_CTLROBOT_FLAG_ACCESSORS_(TZ, CheckState, CheckState)
  QOR3DAPP_CTLROBOT_FLAG_ACCESSORS_(SX, CheckState, CheckState)
  QOR3DAPP_CTLROBOT_FLAG_ACCESSORS_(SY, CheckState, CheckState)
  QOR3DAPP_CTLROBOT_FLAG_ACCESSORS_(SZ, CheckState, CheckState)
  QOR3DAPP_CTLROBOT_FLAG_ACCESSORS_(TX, StepFlag, Step)
  QOR3DAPP_CTLROBOT_FLAG_ACCESSORS_(TY, StepFlag, Step)
  QOR3DAPP_CTLROBOT_FLAG_ACCESSORS_(TZ, StepFlag, Step)
  QOR3DAPP_CTLROBOT_FLAG_ACCESSORS_(RXY, StepFlag, Step)
  QOR3DAPP_CTLROBOT_FLAG_ACCESSORS_(RXZ, StepFlag, Step)
  QOR3DAPP_CTLROBOT_FLAG_ACCESSORS_(RYZ, StepFlag, Step)
  QOR3DAPP_CTLROBOT_FLAG_ACCESSORS_(TXY, StepFlag, Step)
  QOR3DAPP_CTLROBOT_FLAG_ACCESSORS_(TXZ, StepFlag, Step)
  QOR3DAPP_CTLROBOT_FLAG_ACCESSORS_(TYZ, StepFlag, Step)
#undef QOR3DAPP_CTLROBOT_VISIBLE_ENABLE_
#undef QOR3DAPP_CTLROBOT_FLAG_ACCESSORS_

  // Three further visibility flags for template elements that are not handles (never filtered).
  unsigned char GetHandleLXVisibleFlag() const { return _lineVisibleFlags[0]; }
  void SetHandleLXVisibleFlag(const unsigned char& value) { SetFlag(_lineVisibleFlags[0], value, "HandleLXVisibleFlag"); }
  unsigned char GetHandleLYVisibleFlag() const { return _lineVisibleFlags[1]; }
  void SetHandleLYVisibleFlag(const unsigned char& value) { SetFlag(_lineVisibleFlags[1], value, "HandleLYVisibleFlag"); }
  unsigned char GetHandleLZVisibleFlag() const { return _lineVisibleFlags[2]; }
  void SetHandleLZVisibleFlag(const unsigned char& value) { SetFlag(_lineVisibleFlags[2], value, "HandleLZVisibleFlag"); }

  // --- Handlers of this robot, bound by name. ---
  // Jumps the relocating robot onto the picked element, its Z along the element normal.
  void HandleDockDrag(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args);
  // A double click on TX, TY or TZ sends the axis double-click notification.
  void OnAxisDoubleClick(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);

  // --- The robot's side of the base's operations. ---
  void TemplateDataUpdated() override;
  const char* GetDragEvent() override;
  QORNotification* GetManipulationNotification(QORV3DManipulationEventArgs* args) override;
  QORMathTransformation GetTransformation(QORNotification* notification, QORV3DManipulatorParameters& parameters,
                                          bool& skip) override;
  void SetStepMode(const unsigned char& stepMode) override;
  void OnPress(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) override;
  int RemoteHandleForButton(int button) const override;
  bool IsRemotelyUsable(int index) const override;
  void UpdateManipulatedIndexFromMousePos(const QORMathPoint2Df& position) override;
  // Scales along the robot axes that the handle's step moved, measured from the start of the
  // drag, damped by a power law and by the mouse warp; the robot itself does not move.
  void HandleScale(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args) override;
  void HandleScaleCore(QORMathTransformation& scaling, QORV3DManipulationEventArgs* args) override;
  void GetScalingTransformation(const QORMathVector& vector, double factor, QORMathTransformation& scaling) override;
  void GetScaleFromScalingTransfo(const QORMathTransformation& transformation, double& scale) override;
  void UpdateBasicTransformation() override;
  void OnDockDoubleClick(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) override;
  int ApplyMoveButtonAction(QORNotification* notification) override;
  void MoveRemotely(QORBaseUnknown* handle, int type, QORV3DManipulationEventArgs* args) override;
  void HideNonMovingHandles(QORBaseUnknown* sender) override;
  void ShowNonMovingHandles(QORBaseUnknown* sender) override;
  void ManageEntryLeave(QORBaseUnknown* handle, QORSYPEvent* event) override;
  void RefreshPositionAndDirections() override;
  unsigned char IsRotationHandle(QORBaseUnknown* handle) const override;
  HRESULT TransformPosition(const QORMathTransformation& transformation, const unsigned char& updateLabel) override;
  void GetTemplateName(QORUnicodeString& name) override;

 protected:
  ~QOR3DAppCtlRobot() override;

 private:
  unsigned char GetVisible(int index) const;
  void SetVisible(int index, const unsigned char& value, const char* property) {
    SetFlag(_handleVisibleFlags[index], value, property);
  }
  unsigned char GetEnable(int index) const { return _handleEnableFlags[index]; }
  void SetEnable(int index, const unsigned char& value, const char* property) {
    SetFlag(_handleEnableFlags[index], value, property);
  }
  unsigned char GetCheckState(int index) const { return _handleCheckStates[index]; }
  void SetCheckState(int index, const unsigned char& value, const char* property) {
    SetFlag(_handleCheckStates[index], value, property);
  }
  unsigned char GetStep(int index) const { return _handleStepFlags[index]; }
  // A handle's step flag is its step activation: the handle then moves in whole increments.
  void SetStep(int index, const unsigned char& value, const char* property) {
    SetFlag(_handleStepFlags[index], value, property);
    UpdateHandleParameters();
  }
  // The axis group of a handle index: X for 1, 4, 9, 12 (and outside 1 to 12), Y for 2, 5,
  // 8, 11, Z for 3, 6, 7, 10.
  const QORMathVector& AxisOf(int index) const;
  void SetBasicTransformation(const QORMathVector& axis, const QORMathPoint& point);
  // Shows the dynamic axes as DynamicAxis says: at their rest look, or drawn while the pointer
  // lights a handle of their axis (1, "shown under the pointer") or while a drag moves the robot
  // (3); 0 keeps the look the sheet gives them (drawn), 2 keeps them hidden.
  void UpdateDynamicAxes();
  // Makes the dock the manipulated handle when it is the sender.
  void TakeDockIndex(QORBaseUnknown* sender);
  HRESULT InternalSetPosition(const QORMathAxis* axis, bool updateLabel);
  // Gives every handle its manipulator parameters from the frame: a line along its axis, a
  // plane normal to it, a rotation about it, the origin handle a free motion; and its step
  // activation from its step flag.
  void UpdateHandleParameters();

  unsigned char _handleVisibleFlags[HandleCount + 1];
  unsigned char _handleEnableFlags[HandleCount + 1];
  unsigned char _handleCheckStates[HandleCount + 1];
  unsigned char _handleStepFlags[HandleCount + 1];
  unsigned char _lineVisibleFlags[3] = {1, 1, 1};
  // The dynamic axes, the template's axis lines "LineX", "LineY" and "LineZ": the opacity the
  // sheet's variation gives each at rest, and whether a drag is moving the robot.
  int _axisRestOpacity[3] = {255, 255, 255};
  bool _axesMoving = false;
  QORMathPoint _scaleCenter;
  QORMathPoint _scaleCurrentPoint;
  int _scaledAxisCount = 1;
};
