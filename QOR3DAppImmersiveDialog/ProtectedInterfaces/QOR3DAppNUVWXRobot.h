// QOR3DAppNUVWXRobot: the translation-only robot: five translation handles along the directions N, U, V, W, X and an origin handle.
#pragma once

#include "QOR3DAppCtlRobotBase.h"
#include "QOR3DAppImmersiveDialogExport.h"
#include "QORV3DLay3DConstraints.h"

class QORV3DCtlHandleTranslation;

QORBaseUnknown* fctCreateQOR3DAppNUVWXRobotSYPMetaClassBuilder();

// The robot a client command puts where a thing moves along free directions. Its template
// ("TranslatorRobot", or "ScalingRobot" in scale mode) names the handles "HandleTu", "HandleTv",
// "HandleTw", "HandleTx", "HandleTn", "HandleTO" and the 3D layout "TranslationHandles" that
// places the five direction handles; the handle list always has these six places, an element
// missing from the template leaving a null entry:
//   1 Tu  2 Tv  3 Tw  4 Tx  5 Tn   translation along U, V, W, X, N
//   6 TO                          the origin (dock)
// The frame is given in the order origin, N, U, V, W, X (SetPosition); U, V and N are kept in the
// base's first, second and third directions.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppNUVWXRobot : public QOR3DAppCtlRobotBase {
  QOR_DECLARE_CLASS(QOR3DAppNUVWXRobot)
  friend QORBaseUnknown* fctCreateQOR3DAppNUVWXRobotSYPMetaClassBuilder();

 public:
  enum Handle { Tu = 1, Tv, Tw, Tx, Tn, TO, HandleCount = TO };

  explicit QOR3DAppNUVWXRobot(QORCommand* father = nullptr);

  // A new robot (one reference, the caller's) with its style applied and, when the current
  // window has a viewer, attached to that viewer's main 3D viewpoint; null when it cannot be made.
  static QOR3DAppNUVWXRobot* CreateRobot(QORCommand* father);

  QOR3DAPP_ROBOT_DECLARE_ROUTED_EVENTS

  // --- Frame: origin, then the directions N, U, V, W, X. ---
  // S_OK, E_FAIL before a template gave the layout or when a handle to place is not a
  // translation handle, or the failure of the axis built from an enabled handle's direction.
  HRESULT SetPosition(const QORMathPoint& origin, const QORMathVector& n, const QORMathVector& u,
                      const QORMathVector& v, const QORMathVector& w, const QORMathVector& x);
  HRESULT GetPosition(QORMathPoint& origin, QORMathVector& n, QORMathVector& u, QORMathVector& v, QORMathVector& w,
                      QORMathVector& x) const;

  // --- Per-handle flags. ---
#define QOR3DAPP_NUVWX_FLAG_ACCESSORS_(Code, Family, Store)                 \
  unsigned char GetHandle##Code##Family() const { return Get##Store(Code); } \
  void SetHandle##Code##Family(const unsigned char& value) { Set##Store(Code, value, "Handle" #Code #Family); }
#define QOR3DAPP_NUVWX_DIRECTION_FLAGS_(Code)                 \
  QOR3DAPP_NUVWX_FLAG_ACCESSORS_(Code, VisibleFlag, Visible)  \
  QOR3DAPP_NUVWX_FLAG_ACCESSORS_(Code, EnableFlag, Enable)    \
  QOR3DAPP_NUVWX_FLAG_ACCESSORS_(Code, CheckState, CheckState) \
  QOR3DAPP_NUVWX_FLAG_ACCESSORS_(Code, StepFlag, Step)
  QOR3DAPP_NUVWX_DIRECTION_FLAGS_(Tu)
  QOR3DAPP_NUVWX_DIRECTION_FLAGS_(Tv)
  QOR3DAPP_NUVWX_DIRECTION_FLAGS_(Tw)
  QOR3DAPP_NUVWX_DIRECTION_FLAGS_(Tx)
  QOR3DAPP_NUVWX_DIRECTION_FLAGS_(Tn)
  QOR3DAPP_NUVWX_FLAG_ACCESSORS_(TO, VisibleFlag, Visible)
  QOR3DAPP_NUVWX_FLAG_ACCESSORS_(TO, EnableFlag, Enable)
#undef QOR3DAPP_NUVWX_DIRECTION_FLAGS_
#undef QOR3DAPP_NUVWX_FLAG_ACCESSORS_
  // The stored flags by handle index (1 to 6), without the hiding rule of the visibility getters.
  unsigned char GetStoredVisibleFlag(int index) const { return IsIndex(index) ? _visibleFlags[index] : 0; }
  unsigned char GetStoredEnableFlag(int index) const { return IsIndex(index) ? _enableFlags[index] : 0; }

  // --- Handlers of this robot, bound by name. ---
  // While relocating, jumps the robot onto the point picked on the element under the pointer or,
  // over nothing, moves it with the pointer in its dock plane (through its origin, facing N), and
  // reports the move as a relocation step of the dock.
  void HandleDockDrag(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args);

  // --- The robot's side of the base's operations. ---
  void TemplateDataUpdated() override;
  const char* GetDragEvent() override;
  QORNotification* GetManipulationNotification(QORV3DManipulationEventArgs* args) override;
  QORMathTransformation GetTransformation(QORNotification* notification, QORV3DManipulatorParameters& parameters,
                                          bool& heldBack) override;
  void SetStepMode(const unsigned char& stepMode) override;
  void OnPress(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) override;
  int RemoteHandleForButton(int button) const override;
  bool IsRemotelyUsable(int index) const override;
  void UpdateManipulatedIndexFromMousePos(const QORMathPoint2Df& position) override;
  // This robot does not scale.
  void HandleScale(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args) override;
  void HandleScaleCore(QORMathTransformation& scaling, QORV3DManipulationEventArgs* args) override;
  void GetScalingTransformation(const QORMathVector& vector, double factor, QORMathTransformation& scaling) override;
  void GetScaleFromScalingTransfo(const QORMathTransformation& transformation, double& scale) override;
  void UpdateBasicTransformation() override;
  void OnDockDoubleClick(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) override;
  int ApplyMoveButtonAction(QORNotification* notification) override;
  void MoveRemotely(QORBaseUnknown* handle, int type, QORV3DManipulationEventArgs* args) override;
  void ManageEntryLeave(QORBaseUnknown* handle, QORSYPEvent* event) override;
  void RefreshPositionAndDirections() override;
  unsigned char IsRotationHandle(QORBaseUnknown* handle) const override;
  HRESULT TransformPosition(const QORMathTransformation& transformation, const unsigned char& updateLabel) override;
  void GetTemplateName(QORUnicodeString& name) override;
  // The template's layout of the direction handles; null without a template or when it has none.
  QORBaseUnknown* GetTranslationLayout() const { return _layouts.Size() >= 1 ? _layouts[1] : nullptr; }

 protected:
  ~QOR3DAppNUVWXRobot() override;

 private:
  static bool IsIndex(int index) { return index >= 1 && index <= HandleCount; }
  unsigned char GetVisible(int index) const;
  void SetVisible(int index, const unsigned char& value, const char* property) {
    SetFlag(_visibleFlags[index], value, property);
  }
  unsigned char GetEnable(int index) const { return _enableFlags[index]; }
  void SetEnable(int index, const unsigned char& value, const char* property) {
    SetFlag(_enableFlags[index], value, property);
  }
  unsigned char GetCheckState(int index) const { return _checkStates[index]; }
  void SetCheckState(int index, const unsigned char& value, const char* property) {
    SetFlag(_checkStates[index], value, property);
  }
  unsigned char GetStep(int index) const { return _stepFlags[index]; }
  void SetStep(int index, const unsigned char& value, const char* property);
  // The layout constraints of the manipulated handle (1 to 5) and the handle; E_FAIL when it has none.
  HRESULT GetManipulationData(QORV3DLay3DConstraints& constraints, QORV3DCtlHandleTranslation** handle) const;
  void SetBasicTransformationFrom(const QORMathVector& direction);
  const QORMathVector& DirectionOf(int index) const;
  // Gives each direction handle its manipulator parameters (a line along its direction, the
  // step activation of its step flag), which the toolkit drags it by.
  void UpdateHandleParameters();

  unsigned char _visibleFlags[HandleCount + 1];
  unsigned char _enableFlags[HandleCount + 1];
  unsigned char _checkStates[HandleCount + 1];
  unsigned char _stepFlags[HandleCount + 1];
  QORListPtrQORBaseUnknown _layouts;
  // The local axis of each handle's constraints, by handle index, as SetPosition last made it.
  LocalAxisMemo _localAxes[HandleCount + 1];
  QORMathVector _fourthDirection{0, 0, 0}, _fifthDirection{0, 0, 0};
};
