// Demo scenario: a move command puts the in-context robot on its selection, the user drags the robot's U handle in
// the viewer, and the command prints the notifications it receives and moves the selection with each step.
#include "QOR3DAppContextualRobot.h"
#include "QOR3DAppContextualRobotDrag.h"
#include "QOR3DAppCtlRobotBase.h"
#include "QOR3DAppDemoContextualRobot.h"
#include "QOR3DAppDemoHand.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"
#include "QORMathConstants.h"
#include "QORV3DCtlHandle.h"
#include "QORVar.h"

#include <cmath>
#include <ostream>
#include <string>

namespace {

// The client command: it owns the robot and moves its selection with each drag step.
class QOR3DAppDemoMoveCommand : public QORCommand {
 public:
  explicit QOR3DAppDemoMoveCommand(std::ostream& out) : QORCommand(nullptr, "MoveSelection"), _out(out) {}
  bool AnalyseNotification(QORCommand*, QORNotification* n) override {
    const std::string name = n->IsA();
    // Hovering is reported too; the demo only prints the drag.
    if (name.find("EntryLeave") != std::string::npos) return true;
    _out << "  received " << name;
    if (auto* step = QORSysDynamicCast<QOR3DAppContextualRobotDrag>(n); step && step->GetArgs()) {
      const QORMathVector& v = step->GetArgs()->GetTransformation().GetVector();
      selection = step->GetArgs()->GetTransformation() * selection;
      _out << " (handle " << step->GetHandleIndex() << ", step " << Round(v.GetX()) << ", " << Round(v.GetY()) << ", "
           << Round(v.GetZ()) << ")";
    }
    _out << "\n";
    ++received;
    return true;
  }
  static double Round(double v) { return std::floor(v * 1000.0 + 0.5) / 1000.0; }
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
  // Looking down onto the selection from beside it, so that the handle and the drag stay in the window.
  viewpoint->Set(QORMathPoint(25, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  QORSmartPtr<QOR3DAppDemoMoveCommand> command =
      QORSmartPtr<QOR3DAppDemoMoveCommand>::Adopt(new QOR3DAppDemoMoveCommand(out));
  QORSmartPtr<QOR3DAppCtlRobotBase> robot = QOR3DAppDemoPutContextualRobot(command.Get(), viewpoint, command->selection, out);
  if (!robot) return;
  out << "the command puts the in-context robot on its selection at (5, 0, 0), U along x\n";

  // The user sees the U handle along x from the robot's origin and grabs it at its tip.
  QOR3DAppDemoHand hand(session);
  auto* tu = QORSysDynamicCast<QORV3DCtlHandle>(robot->GetHandles()[QOR3DAppContextualRobot::TU]);
  QORMathPoint2Df tip;
  if (!tu || !hand.TipOf(viewpoint, tu->GetManipulator(), command->selection, QORMathI, tip)) {
    out << "FAILED: the U handle is drawn nowhere along U\n";
    return;
  }
  // The hand goes 10 along U and 3 across it: the handle follows along U only.
  out << "press the U handle at its tip, pixel (" << tip.GetX() << ", " << tip.GetY()
      << "), drag it by (10, 3, 0) in four steps, release:\n";
  Expect(out, hand.DragBy(viewpoint, tip, QORMathVector(10, 3, 0), 4),
         "the drag of the U handle did not reach the viewer's editors");
  hand.MoveTo(QORMathPoint2Df(0, 0));
  session.EndTransaction();
  out << "the selection is now at (" << QOR3DAppDemoMoveCommand::Round(command->selection.GetX()) << ", "
      << QOR3DAppDemoMoveCommand::Round(command->selection.GetY()) << ", "
      << QOR3DAppDemoMoveCommand::Round(command->selection.GetZ()) << "), the robot's feedback reads "
      << QOR3DAppDemoMoveCommand::Round(robot->GetFeedbackValue()) << "\n";
  Expect(out, command->received == 6, "the command did not receive begin, four steps and end");
  Expect(out, std::abs(command->selection.GetX() - 15.0) < 1e-3 && std::abs(command->selection.GetY()) < 1e-3,
         "the selection did not follow the handle along U");

  robot->ReleaseDependents();
  session.EndTransaction();
}

const bool registered = QORHeadlessScenarios::Register(
    "robot-drag", "a move command's robot: a handle dragged in the viewer, the notifications the command receives",
    &Play);
}  // namespace
