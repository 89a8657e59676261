// QOR3DAppContextualRobot: the small in-context robot: two translation handles, TU along U and TV along V.
#pragma once

#include "QOR3DAppCtlRobotBase.h"
#include "QOR3DAppImmersiveDialogExport.h"
#include "QORV3DLay3DConstraints.h"

class QORSYPTemplateData;

QORBaseUnknown* fctCreateQOR3DAppContextualRobotSYPMetaClassBuilder();

// A robot for moves in context, drawn smaller than the others (0.6 of the zoom scaling). Its
// template ("TranslatorRobot" of its own style sheet) names "HandleTU", "HandleTV" and the 3D
// layout "TranslationHandles" that places them; a missing element leaves a null entry. Only TU
// is visible and enabled at first: the client turns TV on when it wants a second direction.
// The frame is given in the order origin, N, U, V (SetPosition). Every step is reported as a
// drag (QOR3DAppContextualRobotDrag), also while relocating: the robot has no relocation, no
// scale or rotate mode and no dock of its own.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppContextualRobot : public QOR3DAppCtlRobotBase {
  QOR_DECLARE_CLASS(QOR3DAppContextualRobot)
  friend QORBaseUnknown* fctCreateQOR3DAppContextualRobotSYPMetaClassBuilder();

 public:
  enum Handle { TU = 1, TV = 2, HandleCount = TV };

  explicit QOR3DAppContextualRobot(QORCommand* father = nullptr);

  // A new robot (one reference, the caller's) with its style applied and, when the current
  // window has a viewer, attached to that viewer's main 3D viewpoint; null when it cannot be made.
  static QOR3DAppContextualRobot* CreateRobot(QORCommand* father);

  QOR3DAPP_ROBOT_DECLARE_ROUTED_EVENTS

  // --- Frame: origin, then the directions N, U, V. ---
  HRESULT SetPosition(const QORMathPoint& origin, const QORMathVector& n, const QORMathVector& u,
                      const QORMathVector& v);
  HRESULT GetPosition(QORMathPoint& origin, QORMathVector& n, QORMathVector& u, QORMathVector& v) const;

  // --- Per-handle flags (one storage, reached by name and by index). ---
  unsigned char GetHandleTUVisibleFlag() const { return GetVisible(TU); }
  void SetHandleTUVisibleFlag(const unsigned char& value) { SetFlag(_visible[TU], value, "HandleTUVisibleFlag"); }
  unsigned char GetHandleTVVisibleFlag() const { return GetVisible(TV); }
  void SetHandleTVVisibleFlag(const unsigned char& value) { SetFlag(_visible[TV], value, "HandleTVVisibleFlag"); }
  unsigned char GetHandleTUEnableFlag() const { return _enable[TU]; }
  void SetHandleTUEnableFlag(const unsigned char& value) { SetFlag(_enable[TU], value, "HandleTUEnableFlag"); }
  unsigned char GetHandleTVEnableFlag() const { return _enable[TV]; }
  void SetHandleTVEnableFlag(const unsigned char& value) { SetFlag(_enable[TV], value, "HandleTVEnableFlag"); }
  unsigned char GetHandleTUCheckState() const { return _checkState[TU]; }
  void SetHandleTUCheckState(const unsigned char& value) { SetFlag(_checkState[TU], value, "HandleTUCheckState"); }
  unsigned char GetHandleTVCheckState() const { return _checkState[TV]; }
  void SetHandleTVCheckState(const unsigned char& value) { SetFlag(_checkState[TV], value, "HandleTVCheckState"); }
  unsigned char GetHandleTUStepFlag() const { return _step[TU]; }
  void SetHandleTUStepFlag(const unsigned char& value) { SetFlag(_step[TU], value, "HandleTUStepFlag"); }
  unsigned char GetHandleTVStepFlag() const { return _step[TV]; }
  void SetHandleTVStepFlag(const unsigned char& value) { SetFlag(_step[TV], value, "HandleTVStepFlag"); }

  // The layout list: after a template update the element "TranslationHandles" (null when the
  // template lacks it).
  const QORListPtrQORBaseUnknown& GetLayouts() const { return _layouts; }

  // --- The robot's side of the base's operations. ---
  void TemplateDataUpdated() override;
  const char* GetDragEvent() override;
  QORNotification* GetBeginManipulationNotification() override;
  QORNotification* GetManipulationNotification(QORV3DManipulationEventArgs* args) override;
  QORNotification* GetEndManipulationNotification() override;
  QORMathTransformation GetTransformation(QORNotification* notification, QORV3DManipulatorParameters& parameters,
                                          bool& skip) override;
  void SetStepMode(const unsigned char& stepMode) override;
  void OnPress(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) override;
  int RemoteHandleForButton(int button) const override;
  bool IsRemotelyUsable(int index) const override;
  void UpdateManipulatedIndexFromMousePos(const QORMathPoint2Df& position) override;
  // The robot only translates: the scaling operations do nothing.
  void HandleScale(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args) override;
  void HandleScaleCore(QORMathTransformation& scaling, QORV3DManipulationEventArgs* args) override;
  void GetScalingTransformation(const QORMathVector& vector, double factor, QORMathTransformation& scaling) override;
  void GetScaleFromScalingTransfo(const QORMathTransformation& transformation, double& scale) override;
  void UpdateBasicTransformation() override;
  int ApplyMoveButtonAction(QORNotification* notification) override;
  void MoveRemotely(QORBaseUnknown* handle, int type, QORV3DManipulationEventArgs* args) override;
  void ManageEntryLeave(QORBaseUnknown* handle, QORSYPEvent* event) override;
  void RefreshPositionAndDirections() override;
  unsigned char IsRotationHandle(QORBaseUnknown* handle) const override;
  HRESULT TransformPosition(const QORMathTransformation& transformation, const unsigned char& updateLabel) override;
  void GetTemplateName(QORUnicodeString& name) override;

 protected:
  ~QOR3DAppContextualRobot() override;

 private:
  unsigned char GetVisible(int index) const;
  // The layout constraints the first layout holds for the manipulated handle and, when asked,
  // the handle's template data; E_FAIL when there is no such layout or translation handle.
  HRESULT GetManipulationData(QORV3DLay3DConstraints& constraints, QORSYPTemplateData** templateData) const;

  unsigned char _visible[HandleCount + 1] = {0, 1, 0};
  unsigned char _enable[HandleCount + 1] = {0, 1, 0};
  unsigned char _checkState[HandleCount + 1] = {0, 1, 1};
  unsigned char _step[HandleCount + 1] = {0, 0, 0};
  QORListPtrQORBaseUnknown _layouts;
  // The local axis of each handle's constraints, by handle index, as SetPosition last made it.
  LocalAxisMemo _localAxes[HandleCount + 1];
};
