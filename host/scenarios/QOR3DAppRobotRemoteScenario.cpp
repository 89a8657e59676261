// Demo scenario: a move command's robot driven by remote manipulation: a drag in the empty space of the viewer
// moves the robot's handle, the feedback widget shows the distance, and a value typed into it moves it again.
#include "QOR3DAppCtlRobotBase.h"
#include "QOR3DAppCtlRobotBaseBeginDrag.h"
#include "QOR3DAppCtlRobotBaseEndDrag.h"
#include "QOR3DAppVNavSettings.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORBoxingOf.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"
#include "QORISYPIntrospectable.h"
#include "QORMouseDevice.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORV3DCtlHandleTranslation.h"
#include "QORVar.h"
#include "QORVidCtlDoubleSpinBox.h"
#include "QORVizViewer.h"

#include <cmath>
#include <ostream>

namespace {

// The drag notification of the demo robot.
class QOR3DAppDemoRemoteDrag : public QORNotification {
 public:
  explicit QOR3DAppDemoRemoteDrag(QORV3DManipulationEventArgs* args) : _args(args) {}
  static QORMetaObject* MetaObject() {
    static QORMetaObject* const meta = fct_RetrieveMetaObject("QOR3DAppDemoRemoteDrag", QORMetaImplementation,
                                                              QORNotification::MetaObject(), QORNull,
                                                              "QOR3DAppDemoScenarios", sizeof(QOR3DAppDemoRemoteDrag));
    return meta;
  }
  QORMetaObject* GetMetaObject() const override { return MetaObject(); }
  QORV3DManipulationEventArgs* GetArgs() const { return _args.Get(); }

 private:
  QORSmartPtr<QORV3DManipulationEventArgs> _args;
};

// A client's one-handle robot along x that the left button drives from anywhere in the empty
// space: every pixel the pointer moves to the right slides the handle by a tenth of a unit.
class QOR3DAppDemoRemoteRobot : public QOR3DAppCtlRobotBase {
 public:
  explicit QOR3DAppDemoRemoteRobot(QORCommand* father) : QOR3DAppCtlRobotBase(father) {
    _handle = QORSmartPtr<QORV3DCtlHandleTranslation>::Adopt(new QORV3DCtlHandleTranslation());
    AddChild(_handle.Get());
    _handles.Append(_handle.Get());
    RefreshPositionAndDirections();
  }
  static QORMetaObject* MetaObject() {
    static QORMetaObject* const meta =
        fct_RetrieveMetaObject("QOR3DAppDemoRemoteRobot", QORMetaImplementation, QOR3DAppCtlRobotBase::MetaObject(),
                               QORNull, "QOR3DAppDemoScenarios", sizeof(QOR3DAppDemoRemoteRobot));
    return meta;
  }
  QORMetaObject* GetMetaObject() const override { return MetaObject(); }

  RobotAction GetActionForInteractionCore(QORMouseInteraction_Id id, int mode) override {
    if (mode != 1) return nullptr;
    _manipulatedIndex = 1;
    switch (id) {
      case QORMouseInteraction_PressLeft: return &QOR3DAppDemoRemoteRobot::PressButtonAction;
      case QORMouseInteraction_MoveLeft: return &QOR3DAppDemoRemoteRobot::MoveButtonAction;
      case QORMouseInteraction_ReleaseLeft: return &QOR3DAppDemoRemoteRobot::ReleaseButtonAction;
      default: return nullptr;
    }
  }
  int ApplyMoveButtonAction(QORNotification* notification) override {
    if (!_moved) OnBeginDrag(_handle.Get(), nullptr);
    unsigned int time = 0;
    QORMathPoint2Df position;
    int modifiers = 0, state = 0;
    RecoverVisuInfoFromNotif(notification, time, position, modifiers, state);
    const double dx = (position.GetX() - _pCurrentMovePosition->GetX()) / 10.0;
    QORSmartPtr<QORV3DManipulationEventArgs> args = QORSmartPtr<QORV3DManipulationEventArgs>::Adopt(
        new QORV3DManipulationEventArgs(QORV3DCtlHandleTranslation::Translate(), time, nullptr, position, {}, {1, 0, 0},
                                        {1, 0, 0}, nullptr, modifiers, QORMathTransformation(QORMathVector(dx, 0, 0)),
                                        1));
    HandleTranslate(_handle.Get(), args.Get());
    *_pCurrentMovePosition = position;
    return 1;
  }
  const char* GetDragEvent() override { return "QOR3DAppDemoRemoteDrag"; }
  QORNotification* GetBeginManipulationNotification() override { return new QOR3DAppCtlRobotBaseBeginDrag(); }
  QORNotification* GetManipulationNotification(QORV3DManipulationEventArgs* args) override {
    return new QOR3DAppDemoRemoteDrag(args);
  }
  QORNotification* GetEndManipulationNotification() override { return new QOR3DAppCtlRobotBaseEndDrag(); }
  void OnPress(QORBaseUnknown*, QORV3DMouseEventArgs*) override {
    _feedback[0] = _feedback[1] = _feedback[2] = 0.0;
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "FeedbackValue");
    _moved = false;
    _feedbackReshowPending = true;
    UpdateBasicTransformation();
  }
  void UpdateBasicTransformation() override {
    _manipulationType = QORV3DManipulatorParameters::Line;
    *_basicTransformation = QORMathTransformation(QORMathVector(1, 0, 0));
  }
  void RefreshPositionAndDirections() override {
    _handle->SetManipulatorParameters(
        QORV3DManipulatorParameters(QORV3DManipulatorParameters::Line, _origin, QORMathVector(1, 0, 0)));
  }
  HRESULT TransformPosition(const QORMathTransformation& t, const unsigned char&) override {
    _origin = t * _origin;
    RefreshPositionAndDirections();
    return S_OK;
  }
  QORMathTransformation GetTransformation(QORNotification*, QORV3DManipulatorParameters&, bool& snapped) override {
    snapped = false;
    return QORMathTransformation();
  }
  unsigned char IsRotationHandle(QORBaseUnknown*) const override { return 0; }
  void GetTemplateName(QORUnicodeString& name) override { name = "TranslatorRobot"; }
  void ConnectHandles(const QORISYPIntrospectable_var&, const QORUnicodeString&) override {}
  void DisconnectHandles(const QORISYPIntrospectable_var&, const QORUnicodeString&) override {}
  void UpdateManipulatedIndexFromMousePos(const QORMathPoint2Df&) override {}
  void HandleScale(QORBaseUnknown*, QORV3DManipulationEventArgs*) override {}
  void HandleScaleCore(QORMathTransformation&, QORV3DManipulationEventArgs*) override {}
  void GetScalingTransformation(const QORMathVector&, double, QORMathTransformation&) override {}
  void GetScaleFromScalingTransfo(const QORMathTransformation&, double&) override {}
  void SetUserResizeFlag(const unsigned char&) override {}
  unsigned char GetUserResizeFlag() const override { return 0; }
  void HideNonMovingHandles(QORBaseUnknown*) override {}
  void ShowNonMovingHandles(QORBaseUnknown*) override {}
  void ManageEntryLeave(QORBaseUnknown*, QORSYPEvent*) override {}

 protected:
  ~QOR3DAppDemoRemoteRobot() override = default;

 private:
  QORSmartPtr<QORV3DCtlHandleTranslation> _handle;
};

// The demo robot's meta-class: the feedback value, which the feedback widget is bound to.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppDemoRemoteRobot)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QOR3DAppDemoRemoteRobot, FeedbackValue, double)
QOR_SYP_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(nullptr, "QOR3DAppCtlRobotBase")

// The client command: it owns the robot and moves its selection with each step.
class QOR3DAppDemoRemoteCommand : public QORCommand {
 public:
  explicit QOR3DAppDemoRemoteCommand(std::ostream& out) : QORCommand(nullptr, "MoveSelection"), _out(out) {}
  bool AnalyseNotification(QORCommand*, QORNotification* n) override {
    _out << "  received " << n->IsA();
    if (auto* step = dynamic_cast<QOR3DAppDemoRemoteDrag*>(n)) {
      selection = step->GetArgs()->GetTransformation() * selection;
      _out << " (step " << step->GetArgs()->GetTransformation().GetVector().GetX() << ")";
    }
    _out << "\n";
    return true;
  }
  QORMathPoint selection{0, 0, 0};

 private:
  std::ostream& _out;
};

void Play(QORHeadlessSession& session, std::ostream& out) {
  QORFillDictionary::Register("QOR3DAppDemoRemoteRobotSYPMetaClassBuilder",
                              &fctCreateQOR3DAppDemoRemoteRobotSYPMetaClassBuilder);
  QOR3DViewer* viewer = session.CreateViewer(800.0f, 600.0f);
  QORSmartPtr<QOR3DAppDemoRemoteCommand> command =
      QORSmartPtr<QOR3DAppDemoRemoteCommand>::Adopt(new QOR3DAppDemoRemoteCommand(out));
  QORSmartPtr<QOR3DAppDemoRemoteRobot> robot =
      QORSmartPtr<QOR3DAppDemoRemoteRobot>::Adopt(new QOR3DAppDemoRemoteRobot(command.Get()));
  robot->SetViewpoint(viewer->GetMain3DViewpoint());
  robot->SetActivatable(1);
  robot->SetShowSpinnerFeedback(1);
  // Navigation mode 1: the robot takes interactions without a modifier key.
  QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::NavigationMode, 1);
  QOR3DAppVNavSettings::Save();
  robot->SetRemoteManipulationMode(1, true);

  QORManipulator* empty = viewer->GetVizViewer()->GetDefaultBackgroundIndicator();
  out << "press in the empty space at (100, 300), drag 60 pixels to the right in three steps, release:\n";
  const bool pressed = session.PressMouse(100, 300, QORMouseDevice::LeftButton, 0, empty) == 1;
  const int moved = session.DragMouse(160, 300, 3, 0, empty, 20);
  const bool released = session.ReleaseMouse(160, 300, QORMouseDevice::LeftButton, 0, empty) == 1;
  if (!pressed || moved != 3 || !released) out << "FAILED: the robot did not take the remote drag\n";
  QORVidCtl* widget = robot->GetFeedbackWidget();
  QORBaseUnknown* text = nullptr;
  QORUnicodeString shown("(no widget)");
  if (widget && QORISYPIntrospectable_var(widget)->GetProperty("FeedbackText", text) == S_OK)
    QORBoxingOfQORUnicodeString::Unbox(text, shown);
  if (text) text->Release();
  out << "the selection is at x = " << command->selection.GetX() << ", the feedback widget reads \"" << shown.str()
      << "\"\n";

  out << "type 2.5 into the feedback widget:\n";
  auto* spinner = widget ? QORSysDynamicCast<QORVidCtlDoubleSpinBox>(widget->TryRetrieveSypNamedObject("Spinner"))
                         : nullptr;
  if (spinner) spinner->EnterValue(2.5);
  out << "the selection is at x = " << command->selection.GetX() << "\n";
  if (!spinner || std::abs(command->selection.GetX() - 2.5) > 1e-6)
    out << "FAILED: the typed value did not move the selection\n";

  robot->ReleaseDependents();
  session.EndTransaction();
}

const bool registered = QORHeadlessScenarios::Register(
    "robot-remote", "a robot driven from the empty space of the viewer, its feedback widget, a typed value", &Play);
}  // namespace
