// QOR3DAppNUVRobot: the N-U-V robot: ten handles that translate and rotate along a local frame of origin, N, U and V.
#pragma once

#include "QOR3DAppCtlRobotBase.h"
#include "QOR3DAppImmersiveDialogExport.h"

class QORSYPTemplateData;
class QORV3DLay3DConstraints;

QORBaseUnknown* fctCreateQOR3DAppNUVRobotSYPMetaClassBuilder();

// The robot a client command puts on a frame of its own (a surface point, its normal N and two
// tangents U and V). Its template names one element per handle, "Handle" followed by the code,
// and three 3D layouts holding the local frame of each handle of their group:
//   1 TU  2 TV  3 TN        translation along U, V, N          ("TranslationHandles")
//   4 TUV 5 TUN 6 TVN       translation in the U-V, V-N, U-N planes ("PlanarTranslationHandles")
//   7 RUV 8 RUN 9 RVN       rotation about N, U, V             ("RotationHandles")
//   10 TO                   the origin (dock)
// The handle list always has these ten places: an element missing from the template leaves a
// null entry. By default only TU, TV, TN and TO are shown and enabled.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppNUVRobot : public QOR3DAppCtlRobotBase {
  QOR_DECLARE_CLASS(QOR3DAppNUVRobot)
  friend QORBaseUnknown* fctCreateQOR3DAppNUVRobotSYPMetaClassBuilder();

 public:
  enum Handle { TU = 1, TV, TN, TUV, TUN, TVN, RUV, RUN, RVN, TO, HandleCount = TO };

  explicit QOR3DAppNUVRobot(QORCommand* father = nullptr);

  // A new robot (one reference, the caller's) with its style applied and, when the current
  // window has a viewer, attached to that viewer's main 3D viewpoint.
  static QOR3DAppNUVRobot* CreateRobot(QORCommand* father);

  QOR3DAPP_ROBOT_DECLARE_ROUTED_EVENTS

  // --- Frame: origin, then N, U, V, stored as given. ---
  HRESULT SetPosition(const QORMathPoint& origin, const QORMathVector& n, const QORMathVector& u,
                      const QORMathVector& v);
  HRESULT GetPosition(QORMathPoint& origin, QORMathVector& n, QORMathVector& u, QORMathVector& v) const;

  // --- Per-handle flags. ---
#define QOR3DAPP_NUVROBOT_FLAG_(Code, Family, Getter, Field)                          \
  unsigned char GetHandle##Code##Family() const { return Getter; }                    \
  void SetHandle##Code##Family(const unsigned char& value) {                          \
    SetFlag(Field, value, "Handle" #Code #Family);                                    \
  }
#define QOR3DAPP_NUVROBOT_VISIBLE_ENABLE_(Code)                                                     \
  QOR3DAPP_NUVROBOT_FLAG_(Code, VisibleFlag, GetVisible(Code), _handleVisibleFlags[Code])           \
  QOR3DAPP_NUVROBOT_FLAG_(Code, EnableFlag, _handleEnableFlags[Code], _handleEnableFlags[Code])
  QOR3DAPP_NUVROBOT_VISIBLE_ENABLE_(TU)
  QOR3DAPP_NUVROBOT_VISIBLE_ENABLE_(TV)
  QOR3DAPP_NUVROBOT_VISIBLE_ENABLE_(TN)
  QOR3DAPP_NUVROBOT_VISIBLE_ENABLE_(TUV)
  QOR3DAPP_NUVROBOT_VISIBLE_ENABLE_(TUN)
  QOR3DAPP_NUVROBOT_VISIBLE_ENABLE_(TVN)
  QOR3DAPP_NUVROBOT_VISIBLE_ENABLE_(RUV)
  QOR3DAPP_NUVROBOT_VISIBLE_ENABLE_(RUN)
  QOR3DAPP_NUVROBOT_VISIBLE_ENABLE_(RVN)
  QOR3DAPP_NUVROBOT_VISIBLE_ENABLE_(TO)
  // Check states, kept in the order RUV, RVN, RUN, TU, TV, TN.
#define QOR3DAPP_NUVROBOT_CHECK_(Code, Slot) \
  QOR3DAPP_NUVROBOT_FLAG_(Code, CheckState, _handleCheckStates[Slot], _handleCheckStates[Slot])
  QOR3DAPP_NUVROBOT_CHECK_(RUV, 0)
  QOR3DAPP_NUVROBOT_CHECK_(RVN, 1)
  QOR3DAPP_NUVROBOT_CHECK_(RUN, 2)
  QOR3DAPP_NUVROBOT_CHECK_(TU, 3)
  QOR3DAPP_NUVROBOT_CHECK_(TV, 4)
  QOR3DAPP_NUVROBOT_CHECK_(TN, 5)
  // Step flags, kept in the order TU, TV, TN, RUV, RUN, RVN, TUV, TUN, TVN.
#define QOR3DAPP_NUVROBOT_STEP_(Code, Slot) \
  QOR3DAPP_NUVROBOT_FLAG_(Code, StepFlag, _handleStepFlags[Slot], _handleStepFlags[Slot])
  QOR3DAPP_NUVROBOT_STEP_(TU, 0)
  QOR3DAPP_NUVROBOT_STEP_(TV, 1)
  QOR3DAPP_NUVROBOT_STEP_(TN, 2)
  QOR3DAPP_NUVROBOT_STEP_(RUV, 3)
  QOR3DAPP_NUVROBOT_STEP_(RUN, 4)
  QOR3DAPP_NUVROBOT_STEP_(RVN, 5)
  QOR3DAPP_NUVROBOT_STEP_(TUV, 6)
  QOR3DAPP_NUVROBOT_STEP_(TUN, 7)
  QOR3DAPP_NUVROBOT_STEP_(TVN, 8)
#undef QOR3DAPP_NUVROBOT_STEP_
#undef QOR3DAPP_NUVROBOT_CHECK_
#undef QOR3DAPP_NUVROBOT_VISIBLE_ENABLE_
#undef QOR3DAPP_NUVROBOT_FLAG_

  // One drag step of the dock while the robot relocates, reported as a relocation step of the dock: the
  // robot jumps onto the point picked on the element under the pointer or, over nothing, follows the
  // pointer in its dock plane (through its origin, facing N); its directions are kept.
  void HandleDockDrag(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args);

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
  // The robot has no scale handles: these do nothing.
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
  const QORListPtrQORBaseUnknown& GetHandleGroups() const { return _handleGroups; }

  // The style sheet that holds this robot's template.
  static const char* GetStyleSheetName() { return "QOR3DAppNUVRobot.QORSYPStyle"; }

 protected:
  ~QOR3DAppNUVRobot() override;

 private:
  unsigned char GetVisible(int index) const;
  // The local frame of the manipulated handle in its group's layout, and its template data.
  HRESULT GetManipulationData(QORV3DLay3DConstraints& constraints, QORSYPTemplateData** data = nullptr);
  // The axis of motion of a line handle, the plane normal of a plane or rotation handle.
  bool GetManipulationDirection(QORMathVector& direction);
  void SetBasicTransformation(const QORMathVector& direction);

  QORListPtrQORBaseUnknown _handleGroups;
  // The local axis of each handle's constraints, by handle index, as SetPosition last made it.
  LocalAxisMemo _localAxes[HandleCount + 1];
  unsigned char _handleVisibleFlags[HandleCount + 1];
  unsigned char _handleEnableFlags[HandleCount + 1];
  unsigned char _handleCheckStates[6];
  unsigned char _handleStepFlags[9];
};
