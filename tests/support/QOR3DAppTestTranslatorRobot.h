// A test-only robot on the real robot base: its handles given by the test, each dragged along its own direction.
#pragma once

#include "QOR3DAppCtlRobotBase.h"
#include "QOR3DAppCtlRobotBaseBeginDrag.h"
#include "QOR3DAppCtlRobotBaseBeginRelocate.h"
#include "QOR3DAppCtlRobotBaseEndDrag.h"
#include "QOR3DAppCtlRobotBaseEndRelocate.h"
#include "QOR3DAppCtlRobotBaseRelocate.h"
#include "QORMathLine.h"
#include "QORMetaObject.h"
#include "QORSYPWRefMethEventHandler.h"
#include "QORV3DCtlHandle.h"
#include "QORV3DCtlHandleRotation.h"
#include "QORV3DCtlHandleTranslation.h"

#include <string>
#include <vector>

// The drag notification of the test robot, as each robot has its own.
class QOR3DAppTestRobotDrag : public QORNotification {
 public:
  // handleIndex is stored as given. The robot passes its _manipulatedIndex, which counts handles
  // from 1.
  QOR3DAppTestRobotDrag(QORV3DManipulationEventArgs* args, int handleIndex) : _args(args), _handleIndex(handleIndex) {}
  QOR3DAppTestRobotDrag(const QOR3DAppTestRobotDrag&) = default;
  static QORMetaObject* MetaObject() {
    // The function-local static makes the retrieval run once, on the first call, and every later
    // call returns the same pointer. QORNotification's meta object is passed as the parent.
    static QORMetaObject* const meta = fct_RetrieveMetaObject("QOR3DAppTestRobotDrag", QORMetaImplementation,
                                                              QORNotification::MetaObject(), QORNull,
                                                              "QOR3DAppTests", sizeof(QOR3DAppTestRobotDrag));
    return meta;
  }
  QORMetaObject* GetMetaObject() const override { return MetaObject(); }
  QORV3DManipulationEventArgs* GetArgs() const { return _args.Get(); }
  int GetHandleIndex() const { return _handleIndex; }

 protected:
  // Protected, so code outside the class hierarchy can neither declare a notification as a local
  // variable nor delete one directly.
  ~QOR3DAppTestRobotDrag() override = default;

 private:
  QORSmartPtr<QORV3DManipulationEventArgs> _args;
  int _handleIndex;
};

// Handles are added by the test (AddHandle), which binds their events to the base's handlers as
// a robot's template does. The robot's frame is its origin; moving the robot moves the
// origin, and every handle's manipulator parameters start at the origin.
class QOR3DAppTestTranslatorRobot : public QOR3DAppCtlRobotBase {
 public:
  explicit QOR3DAppTestTranslatorRobot(QORCommand* father = nullptr) : QOR3DAppCtlRobotBase(father) {}

  static QORMetaObject* MetaObject() {
    static QORMetaObject* const meta =
        fct_RetrieveMetaObject("QOR3DAppTestTranslatorRobot", QORMetaImplementation,
                               QOR3DAppCtlRobotBase::MetaObject(), QORNull, "QOR3DAppTests",
                               sizeof(QOR3DAppTestTranslatorRobot));
    return meta;
  }
  QORMetaObject* GetMetaObject() const override { return MetaObject(); }

  // Adds handle as the robot's next handle (null leaves a hole in the list), moving along
  // direction (a rotation handle: about it), and binds its events to the robot's handlers.
  void AddHandle(QORV3DCtlHandle* handle, const QORMathVector& direction) {
    // Appended before the null test so that a hole still takes up an index: adding a handle, null
    // and a second handle gives the second handle index 3. Code that walks _handles must therefore
    // expect null entries.
    _handles.Append(handle);
    if (!handle) return;
    AddChild(handle);
    // The handle's own type decides both the manipulator type set below and which of the two
    // motion events is bound at the end.
    const bool rotation = QORSysDynamicCast<QORV3DCtlHandleRotation>(handle) != nullptr;
    // The handle takes the origin as it stands now; later moves reach it through
    // RefreshPositionAndDirections. The direction is stored as given, and
    // UpdateBasicTransformation normalizes its own copy.
    handle->SetManipulatorParameters(QORV3DManipulatorParameters(
        rotation ? QORV3DManipulatorParameters::Rotation : QORV3DManipulatorParameters::Line, _origin, direction));
    // The member pointer names the base, but OnPress is virtual, so a press runs the override in
    // this class.
    Bind<QORV3DMouseEventArgs>(handle, QORV3DCtlHandle::Press(), &QOR3DAppCtlRobotBase::OnPress);
    Bind<QORV3DMouseEventArgs>(handle, QORV3DCtlHandle::BeginDrag(), &QOR3DAppCtlRobotBase::OnBeginDrag);
    Bind<QORV3DMouseEventArgs>(handle, QORV3DCtlHandle::EndDrag(), &QOR3DAppCtlRobotBase::OnEndDrag);
    Bind<QORV3DMouseEventArgs>(handle, QORV3DCtlHandle::ReleaseEvent(), &QOR3DAppCtlRobotBase::OnRelease);
    Bind<QORV3DMouseEventArgs>(handle, QORV3DCtlHandle::Entry(), &QOR3DAppCtlRobotBase::OnMouseEntryLeave);
    Bind<QORV3DMouseEventArgs>(handle, QORV3DCtlHandle::Leave(), &QOR3DAppCtlRobotBase::OnMouseEntryLeave);
    // Just one motion event is bound: Rotate for a rotation handle, Translate for any other.
    if (rotation)
      Bind<QORV3DManipulationEventArgs>(handle, QORV3DCtlHandleRotation::Rotate(), &QOR3DAppCtlRobotBase::HandleRotate);
    else
      Bind<QORV3DManipulationEventArgs>(handle, QORV3DCtlHandleTranslation::Translate(),
                                        &QOR3DAppCtlRobotBase::HandleTranslate);
  }

  // What the base asked of the robot, in order.
  std::vector<std::string> calls;
  QORMathPoint GetOrigin() const { return _origin; }
  // Changes the origin alone. Handles already added keep their old manipulator origin until
  // RefreshPositionAndDirections runs.
  void SetOriginForTest(const QORMathPoint& origin) { _origin = origin; }
  // Points at the robot's own values, not at a copy, so a pointer kept by a test shows later
  // changes, such as the reset in OnPress.
  const double* GetFeedbackForTest() const { return _feedback; }
  void SetFeedbackForTest(double x, double y, double z) {
    _feedback[0] = x;
    _feedback[1] = y;
    _feedback[2] = z;
  }
  void SetBasicTransformationForTest(const QORMathTransformation& t) { *_basicTransformation = t; }
  // The index counts from 1 and is not checked here; UpdateBasicTransformation ignores one outside
  // the list.
  void SetManipulatedIndexForTest(int index) { _manipulatedIndex = index; }
  const QOR4x4Matrix& GetWorldScaleMatrix() const { return _worldScaleMatrix; }
  const QOR4x4Matrix& GetInverseWorldScaleMatrix() const { return _inverseWorldScaleMatrix; }
  const QORMathVector& GetWorldScale() const { return _worldScale; }
  using QOR3DAppCtlRobotBase::ApplyTransfo;
  using QOR3DAppCtlRobotBase::ComputeManipulationEventArgs;
  using QOR3DAppCtlRobotBase::GetUsedMouseWarp;
  using QOR3DAppCtlRobotBase::IsRelocateOnSelected;
  using QOR3DAppCtlRobotBase::RefreshTemplateStyleAndVariation;

  // Must stay the same text as the name QOR3DAppTestRobotDrag gives its meta object, since that is
  // the notification sent for a plain drag.
  const char* GetDragEvent() override { return "QOR3DAppTestRobotDrag"; }
  // The ghost flag picks the relocate family over the drag family. The manipulation and end
  // notifications test the same flag, so a gesture stays in one family as long as the flag does
  // not change midway.
  QORNotification* GetBeginManipulationNotification() override {
    if (GetGhostFlag()) return new QOR3DAppCtlRobotBaseBeginRelocate();
    return new QOR3DAppCtlRobotBaseBeginDrag();
  }
  QORNotification* GetManipulationNotification(QORV3DManipulationEventArgs* args) override {
    if (GetGhostFlag()) return new QOR3DAppCtlRobotBaseRelocate(args, IsRelocateOnSelected(args), _manipulatedIndex);
    return new QOR3DAppTestRobotDrag(args, _manipulatedIndex);
  }
  QORNotification* GetEndManipulationNotification() override {
    if (GetGhostFlag()) return new QOR3DAppCtlRobotBaseEndRelocate();
    return new QOR3DAppCtlRobotBaseEndDrag();
  }
  // Never snaps and ignores its inputs: the result is a default-constructed transformation, and
  // the manipulator parameters are left as they were.
  QORMathTransformation GetTransformation(QORNotification*, QORV3DManipulatorParameters&, bool& snapped) override {
    snapped = false;
    return QORMathTransformation();
  }
  // Starts a gesture from a known state: the first feedback value is 1 in scale mode and 0
  // otherwise, the other two are 0, and the robot counts as not yet moved.
  void OnPress(QORBaseUnknown* sender, QORV3DMouseEventArgs*) override {
    calls.push_back("OnPress");
    _feedback[0] = _scaleMode ? 1.0 : 0.0;
    _feedback[1] = _feedback[2] = 0.0;
    _moved = false;
    _feedbackReshowPending = true;
    // A null sender is skipped, as it would otherwise match a hole in the list. With a null or
    // unknown sender the previous index stays in force.
    if (sender)
      for (int i = 1; i <= _handles.Size(); ++i)
        if (_handles[i] == sender) _manipulatedIndex = i;
    // Comes after the search because it reads _manipulatedIndex; called earlier, it would describe
    // the handle pressed before.
    UpdateBasicTransformation();
  }
  // Nothing to connect or disconnect here, as AddHandle has already bound each handle's events.
  void ConnectHandles(const QORISYPIntrospectable_var&, const QORUnicodeString&) override {}
  void DisconnectHandles(const QORISYPIntrospectable_var&, const QORUnicodeString&) override {}
  RobotAction GetActionForInteractionCore(QORMouseInteraction_Id, int) override { return nullptr; }
  void UpdateManipulatedIndexFromMousePos(const QORMathPoint2Df&) override {}
  void HandleScale(QORBaseUnknown*, QORV3DManipulationEventArgs*) override {}
  void HandleScaleCore(QORMathTransformation&, QORV3DManipulationEventArgs*) override {}
  void GetScalingTransformation(const QORMathVector&, double, QORMathTransformation&) override {}
  void GetScaleFromScalingTransfo(const QORMathTransformation&, double&) override {}
  void UpdateBasicTransformation() override {
    // With an index out of range, or at a hole, the previous manipulation type and basic
    // transformation are kept.
    if (_manipulatedIndex < 1 || _manipulatedIndex > _handles.Size()) return;
    QORV3DCtlHandle* handle = QORSysDynamicCast<QORV3DCtlHandle>(_handles[_manipulatedIndex]);
    if (!handle) return;
    const QORV3DManipulatorParameters& p = handle->GetManipulatorParameters();
    QORMathVector d = p.GetDirection();
    // Makes the basic transformation one unit of motion whatever length the test gave: direction
    // (0, 0, 5) yields a translation by (0, 0, 1), and a rotation handle a rotation of 1.0 about
    // that axis through its origin.
    d.Normalize();
    _manipulationType = p.GetType();
    *_basicTransformation = p.GetType() == QORV3DManipulatorParameters::Rotation
                                ? QORMathTransformation(1.0, QORMathLine(p.GetOrigin(), d))
                                : QORMathTransformation(d);
  }
  void SetUserResizeFlag(const unsigned char& flag) override { _userResize = flag; }
  unsigned char GetUserResizeFlag() const override { return _userResize; }
  int ApplyMoveButtonAction(QORNotification*) override { return 0; }
  // Recorded instead of carried out, so a test can check when the base asks for it relative to the
  // other entries in calls.
  void HideNonMovingHandles(QORBaseUnknown*) override { calls.push_back("HideNonMovingHandles"); }
  void ShowNonMovingHandles(QORBaseUnknown*) override { calls.push_back("ShowNonMovingHandles"); }
  // The event's name goes into the entry, so entering and leaving can be told apart in calls; a
  // missing event is recorded as "null".
  void ManageEntryLeave(QORBaseUnknown*, QORSYPEvent* event) override {
    calls.push_back(std::string("ManageEntryLeave ") + (event ? event->GetName() : "null"));
  }
  void RefreshPositionAndDirections() override {
    calls.push_back("RefreshPositionAndDirections");
    for (int i = 1; i <= _handles.Size(); ++i)
      if (QORV3DCtlHandle* handle = QORSysDynamicCast<QORV3DCtlHandle>(_handles[i])) {
        // Edits a copy and sets it back, so the handle keeps its type and direction and only its
        // origin changes.
        QORV3DManipulatorParameters p = handle->GetManipulatorParameters();
        p.SetOrigin(_origin);
        handle->SetManipulatorParameters(p);
      }
  }
  unsigned char IsRotationHandle(QORBaseUnknown* handle) const override {
    return QORSysDynamicCast<QORV3DCtlHandleRotation>(handle) ? 1 : 0;
  }
  HRESULT TransformPosition(const QORMathTransformation& t, const unsigned char&) override {
    // The origin moves first because the refresh copies it into the handles. From (0, 0, 0), a
    // translation by (10, 0, 0) puts the robot and every handle at (10, 0, 0), and calls gains a
    // RefreshPositionAndDirections entry.
    _origin = t * _origin;
    RefreshPositionAndDirections();
    return S_OK;
  }
  void GetTemplateName(QORUnicodeString& name) override { name = _scaleMode ? "ScalingRobot" : "TranslatorRobot"; }

 protected:
  ~QOR3DAppTestTranslatorRobot() override = default;

 private:
  // Args is the event argument type the handler method expects; it is named at each call and must
  // match the method's second parameter.
  template <class Args>
  void Bind(QORV3DCtlHandle* handle, QORSYPEvent* event, void (QOR3DAppCtlRobotBase::*member)(QORBaseUnknown*, Args*)) {
    QORSYPEventHandler* h =
        QORSYPWRefMethEventHandler<QOR3DAppCtlRobotBase, Args>::CreateHandler(this, member, __FILE__, __LINE__);
    handle->AddHandler(event, h, 0);
    // Gives up the reference held here once the handler has been passed to the handle.
    if (h) h->Release();
  }
  // Only stored and returned in this class; no other method here acts on it.
  unsigned char _userResize = 0;
};
