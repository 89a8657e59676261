// Demo scenario: a move command puts a one-axis robot on its selection, the user drags the robot's handle in the
// viewer, and the command prints the notifications it receives and moves the selection with each step.
#include "QOR3DAppCtlRobotBase.h"
#include "QOR3DAppCtlRobotBaseBeginDrag.h"
#include "QOR3DAppCtlRobotBaseEndDrag.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"
#include "QORMouseDevice.h"
#include "QORSYPWRefMethEventHandler.h"
#include "QORV3DCtlHandleTranslation.h"
#include "QORVar.h"

#include <ostream>

namespace {

// The drag notification of the demo robot: the step's arguments and the handle's index.
class QOR3DAppDemoSliderDrag : public QORNotification {
 public:
  QOR3DAppDemoSliderDrag(QORV3DManipulationEventArgs* args, int index) : _args(args), _index(index) {}
  static QORMetaObject* MetaObject() {
    static QORMetaObject* const meta = fct_RetrieveMetaObject("QOR3DAppDemoSliderDrag", QORMetaImplementation,
                                                              QORNotification::MetaObject(), QORNull,
                                                              "QOR3DAppDemoScenarios", sizeof(QOR3DAppDemoSliderDrag));
    return meta;
  }
  QORMetaObject* GetMetaObject() const override { return MetaObject(); }
  QORV3DManipulationEventArgs* GetArgs() const { return _args.Get(); }
  int GetIndex() const { return _index; }

 private:
  QORSmartPtr<QORV3DManipulationEventArgs> _args;
  int _index;
};

// A client's robot on the exported base: one handle that slides along the x axis from the
// robot's origin. The base runs the drag road; the robot says what moves and what it sends.
class QOR3DAppDemoSliderRobot : public QOR3DAppCtlRobotBase {
 public:
  QOR3DAppDemoSliderRobot(QORCommand* father, const QORMathPoint& origin) : QOR3DAppCtlRobotBase(father) {
    _origin = origin;
    _handle = QORSmartPtr<QORV3DCtlHandleTranslation>::Adopt(new QORV3DCtlHandleTranslation());
    AddChild(_handle.Get());
    _handles.Append(_handle.Get());
    Bind<QORV3DMouseEventArgs>(QORV3DCtlHandle::Press(), &QOR3DAppCtlRobotBase::OnPress);
    Bind<QORV3DMouseEventArgs>(QORV3DCtlHandle::BeginDrag(), &QOR3DAppCtlRobotBase::OnBeginDrag);
    Bind<QORV3DManipulationEventArgs>(QORV3DCtlHandleTranslation::Translate(), &QOR3DAppCtlRobotBase::HandleTranslate);
    Bind<QORV3DMouseEventArgs>(QORV3DCtlHandle::EndDrag(), &QOR3DAppCtlRobotBase::OnEndDrag);
    Bind<QORV3DMouseEventArgs>(QORV3DCtlHandle::ReleaseEvent(), &QOR3DAppCtlRobotBase::OnRelease);
    RefreshPositionAndDirections();
  }
  QORManipulator* GetHandleManipulator() const { return _handle->GetManipulator(); }

  const char* GetDragEvent() override { return "QOR3DAppDemoSliderDrag"; }
  QORNotification* GetBeginManipulationNotification() override { return new QOR3DAppCtlRobotBaseBeginDrag(); }
  QORNotification* GetManipulationNotification(QORV3DManipulationEventArgs* args) override {
    return new QOR3DAppDemoSliderDrag(args, _manipulatedIndex);
  }
  QORNotification* GetEndManipulationNotification() override { return new QOR3DAppCtlRobotBaseEndDrag(); }
  QORMathTransformation GetTransformation(QORNotification*, QORV3DManipulatorParameters&, bool& snapped) override {
    snapped = false;
    return QORMathTransformation();
  }
  void OnPress(QORBaseUnknown* sender, QORV3DMouseEventArgs*) override {
    _feedback[0] = _feedback[1] = _feedback[2] = 0.0;
    _moved = false;
    _feedbackReshowPending = true;
    if (sender && sender == _handle.Get()) _manipulatedIndex = 1;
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
  unsigned char IsRotationHandle(QORBaseUnknown*) const override { return 0; }
  void GetTemplateName(QORUnicodeString& name) override { name = "TranslatorRobot"; }
  // The rest has nothing to do on a one-handle slider.
  void ConnectHandles(const QORISYPIntrospectable_var&, const QORUnicodeString&) override {}
  void DisconnectHandles(const QORISYPIntrospectable_var&, const QORUnicodeString&) override {}
  RobotAction GetActionForInteractionCore(QORMouseInteraction_Id, int) override { return nullptr; }
  void UpdateManipulatedIndexFromMousePos(const QORMathPoint2Df&) override {}
  void HandleScale(QORBaseUnknown*, QORV3DManipulationEventArgs*) override {}
  void HandleScaleCore(QORMathTransformation&, QORV3DManipulationEventArgs*) override {}
  void GetScalingTransformation(const QORMathVector&, double, QORMathTransformation&) override {}
  void GetScaleFromScalingTransfo(const QORMathTransformation&, double&) override {}
  void SetUserResizeFlag(const unsigned char&) override {}
  unsigned char GetUserResizeFlag() const override { return 0; }
  int ApplyMoveButtonAction(QORNotification*) override { return 0; }
  void HideNonMovingHandles(QORBaseUnknown*) override {}
  void ShowNonMovingHandles(QORBaseUnknown*) override {}
  void ManageEntryLeave(QORBaseUnknown*, QORSYPEvent*) override {}

 private:
  template <class Args>
  void Bind(QORSYPEvent* event, void (QOR3DAppCtlRobotBase::*member)(QORBaseUnknown*, Args*)) {
    QORSYPEventHandler* h =
        QORSYPWRefMethEventHandler<QOR3DAppCtlRobotBase, Args>::CreateHandler(this, member, __FILE__, __LINE__);
    _handle->AddHandler(event, h, 0);
    if (h) h->Release();
  }
  QORSmartPtr<QORV3DCtlHandleTranslation> _handle;
};

// The client command: it owns the robot and moves its selection with each drag step.
class QOR3DAppDemoMoveCommand : public QORCommand {
 public:
  explicit QOR3DAppDemoMoveCommand(std::ostream& out) : QORCommand(nullptr, "MoveSelection"), _out(out) {}
  bool AnalyseNotification(QORCommand*, QORNotification* n) override {
    _out << "  received " << n->IsA();
    if (auto* step = dynamic_cast<QOR3DAppDemoSliderDrag*>(n)) {
      const QORMathVector& v = step->GetArgs()->GetTransformation().GetVector();
      selection = step->GetArgs()->GetTransformation() * selection;
      _out << " (handle " << step->GetIndex() << ", step " << v.GetX() << ", " << v.GetY() << ", " << v.GetZ() << ")";
    }
    _out << "\n";
    ++received;
    return true;
  }
  QORMathPoint selection{5, 0, 0};
  int received = 0;

 private:
  std::ostream& _out;
};

void Expect(std::ostream& out, bool ok, const char* what) {
  if (!ok) out << "FAILED: " << what << "\n";
}

void Play(QORHeadlessSession& session, std::ostream& out) {
  QOR3DViewer* viewer = session.CreateViewer(800.0f, 600.0f);
  QOR3DViewpoint* viewpoint = viewer->GetMain3DViewpoint();
  viewpoint->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  QORSmartPtr<QOR3DAppDemoMoveCommand> command =
      QORSmartPtr<QOR3DAppDemoMoveCommand>::Adopt(new QOR3DAppDemoMoveCommand(out));
  QORSmartPtr<QOR3DAppDemoSliderRobot> robot =
      QORSmartPtr<QOR3DAppDemoSliderRobot>::Adopt(new QOR3DAppDemoSliderRobot(command.Get(), command->selection));
  robot->SetViewpoint(viewpoint);
  out << "the command puts a robot on its selection at (5, 0, 0)\n";

  auto pixel = [&](const QORMathPoint& p) {
    QORMathPoint2Df px;
    viewpoint->ComputePixelFromModel(p, px, 800.0f, 600.0f, viewer->GetMMInSupportUnit(), 1.0f);
    return px;
  };
  const QORMathPoint2Df from = pixel(QORMathPoint(5, 0, 0)), to = pixel(QORMathPoint(15, 3, 0));
  QORManipulator* handle = robot->GetHandleManipulator();
  out << "press the robot's handle, drag it to the model point (15, 3, 0) in four steps, release:\n";
  Expect(out, session.PressMouse(from.GetX(), from.GetY(), QORMouseDevice::LeftButton, 0, handle) == 1,
         "the press did not reach the handle");
  Expect(out, session.DragMouse(to.GetX(), to.GetY(), 4, 0, handle) == 4, "the drag steps did not reach the handle");
  Expect(out, session.ReleaseMouse(to.GetX(), to.GetY(), QORMouseDevice::LeftButton, 0, handle) == 1,
         "the release did not reach the handle");
  out << "the selection is now at (" << command->selection.GetX() << ", " << command->selection.GetY() << ", "
      << command->selection.GetZ() << "), the robot's feedback reads " << robot->GetFeedbackValue() << "\n";
  Expect(out, command->received == 6, "the command did not receive begin, four steps and end");
  Expect(out, std::abs(command->selection.GetX() - 15.0) < 1e-3, "the selection did not follow the handle");

  robot->ReleaseDependents();
  session.EndTransaction();
}

const bool registered = QORHeadlessScenarios::Register(
    "robot-drag", "a move command's robot: a handle dragged in the viewer, the notifications the command receives",
    &Play);
}  // namespace
