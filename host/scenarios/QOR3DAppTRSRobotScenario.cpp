// Demo scenario: a transform command puts the translate-rotate-scale robot on its selection, the user translates,
// rotates and scales it by dragging its handles in the viewer, and the command prints what it receives.
#include "QOR3DAppCtlRobot.h"
#include "QOR3DAppDemoHand.h"
#include "QOR3DAppCtlRobotBaseBeginDrag.h"
#include "QOR3DAppCtlRobotDrag.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"
#include "QORMathConstants.h"
#include "QORV3DCtlHandle.h"

#include <cmath>
#include <ostream>
#include <string>

namespace {

// The client command: it owns the robot and applies every drag step to its selection, a point.
class QOR3DAppDemoTransformCommand : public QORCommand {
 public:
  explicit QOR3DAppDemoTransformCommand(std::ostream& out) : QORCommand(nullptr, "TransformSelection"), _out(out) {}
  bool AnalyseNotification(QORCommand*, QORNotification* n) override {
    const std::string name = n->IsA();
    // Hovering is reported too; the demo only prints the drags.
    if (name == "QOR3DAppCtlRobotMouseEntryLeaveNotif") return true;
    _out << "  received " << name;
    if (auto* begin = QORSysDynamicCast<QOR3DAppCtlRobotBaseBeginDrag>(n)) {
      _out << (begin->GetIsRotation() ? " (rotation)" : "");
      _atBegin = selection;
    }
    if (auto* step = QORSysDynamicCast<QOR3DAppCtlRobotDrag>(n); step && step->GetArgs()) {
      // A translation or rotation step is the move since the previous step; a scale step is the
      // scaling since the begin of the drag.
      const QORMathTransformation& t = step->GetArgs()->GetTransformation();
      selection = scaling ? t * _atBegin : t * selection;
      _out << " (handle " << step->GetHandleIndex() << ", selection now at " << Round(selection.GetX()) << ", "
           << Round(selection.GetY()) << ", " << Round(selection.GetZ()) << ")";
    }
    _out << "\n";
    ++received;
    return true;
  }
  static double Round(double v) { return std::floor(v * 1000.0 + 0.5) / 1000.0; }
  QORMathPoint selection{4, 0, 0};
  bool scaling = false;
  int received = 0;

 private:
  std::ostream& _out;
  QORMathPoint _atBegin;
};

void Expect(std::ostream& out, bool ok, const char* what) {
  if (!ok) out << "FAILED: " << what << "\n";
}

void Play(QORHeadlessSession& session, std::ostream& out) {
  QOR3DViewer* viewer = session.CreateViewer(800.0f, 600.0f);
  QOR3DViewpoint* viewpoint = viewer->GetMain3DViewpoint();
  viewpoint->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  QORSmartPtr<QOR3DAppDemoTransformCommand> command =
      QORSmartPtr<QOR3DAppDemoTransformCommand>::Adopt(new QOR3DAppDemoTransformCommand(out));
  QORSmartPtr<QOR3DAppCtlRobot> robot = QORSmartPtr<QOR3DAppCtlRobot>::Adopt(static_cast<QOR3DAppCtlRobot*>(
      QOR3DAppCtlRobotBase::CreateRobot(QOR3DAppCtlRobotBase::TranslateRotateScaleRobot, command.Get())));
  if (!robot) {
    out << "FAILED: the factory gave no translate-rotate-scale robot\n";
    return;
  }
  robot->SetPosition(QORMathPoint(0, 0, 0), QORMathK, QORMathI, QORMathJ);
  out << "the command puts the translate-rotate-scale robot on its selection; the robot's template is "
      << robot->GetStyleTemplate().str() << "\n";

  QOR3DAppDemoHand hand(session);
  auto pixel = [&](const QORMathPoint& p) { return hand.PixelOf(viewpoint, p); };
  auto handle = [&](int index) {
    return QORSysDynamicCast<QORV3DCtlHandle>(robot->GetHandles()[index]);
  };
  // Where the user sees the handle at index, looking from the model point from along the model direction: the
  // model point under the farthest of its pixels that way. False when it is drawn nowhere there.
  auto seen = [&](int index, const QORMathPoint& from, const QORMathVector& direction, QORMathPoint& grab) {
    QORV3DCtlHandle* h = handle(index);
    QORMathPoint2Df at;
    if (!h || !hand.TipOf(viewpoint, h->GetManipulator(), from, direction, at)) {
      out << "FAILED: the robot's handle " << index << " is drawn nowhere it should be\n";
      return false;
    }
    grab = hand.ModelAt(viewpoint, at, from);
    return true;
  };
  // The user's drag from one model point to another: hover, press, drag in steps and release at their pixels,
  // nothing named to the mouse.
  auto drag = [&](const QORMathPoint& a, const QORMathPoint& b, int steps) {
    Expect(out, hand.Drag(pixel(a), pixel(b), steps), "the drag did not reach the handle under the pointer");
    hand.MoveTo(QORMathPoint2Df(0, 0));
    session.EndTransaction();
  };

  // The user sees the X translation handle along the robot's X and grabs it at its tip.
  QORV3DCtlHandle* tx = handle(QOR3DAppCtlRobot::TX);
  QORMathPoint2Df tip;
  if (!tx || !hand.TipOf(viewpoint, tx->GetManipulator(), QORMathPoint(0, 0, 0), QORMathI, tip)) {
    out << "FAILED: the X translation handle is drawn nowhere along the robot's X\n";
    return;
  }
  out << "drag the X translation handle from its tip at pixel (" << tip.GetX() << ", " << tip.GetY()
      << ") by 6 along X in three steps:\n";
  Expect(out, hand.DragBy(viewpoint, tip, QORMathVector(6, 0, 0), 3),
         "the drag of the X handle did not reach the viewer's editors");
  hand.MoveTo(QORMathPoint2Df(0, 0));
  session.EndTransaction();
  out << "the robot's feedback reads " << robot->GetFeedbackValue() << "\n";
  Expect(out, std::abs(command->selection.GetX() - 10.0) < 1e-3, "the selection did not follow the X handle");

  QORMathPoint origin;
  QORMathVector z, x, y;
  robot->GetPosition(origin, z, x, y);
  out << "rotate with the XY rotation handle, a quarter turn about the robot's Z at (" << origin.GetX() << ", "
      << origin.GetY() << ", " << origin.GetZ() << "):\n";
  // Grabbed where its ring crosses the diagonal between X and Y, and dragged round to the next diagonal.
  QORMathPoint grab;
  if (!seen(QOR3DAppCtlRobot::RXY, origin, x + y, grab)) return;
  const double ring = (grab - origin).Norm();
  drag(grab, origin + (ring / std::sqrt(2.0)) * (y - x), 2);
  out << "the robot's feedback reads " << robot->GetFeedbackValue() << " degrees\n";
  Expect(out, std::abs(robot->GetFeedbackValue() - 90.0) < 0.5, "the rotation handle did not turn a quarter");

  out << "switch the robot to scale mode (template ";
  robot->SetScaleMode(1);
  command->scaling = true;
  robot->GetPosition(origin, z, x, y);
  out << robot->GetStyleTemplate().str() << ") and drag its X scale handle to twice its distance:\n";
  const int before = command->received;
  if (!seen(QOR3DAppCtlRobot::SX, origin, x, grab)) return;
  // The pointer touches the handle on its surface, nearer the eye than the axis: twice its distance is taken at
  // that depth, so that the drop lies under the pointer where the robot measures the drag.
  QORMathPoint touched;
  if (!hand.PickedPointAt(pixel(grab), touched)) {
    out << "FAILED: the viewer picks nothing on the X scale handle\n";
    return;
  }
  drag(touched, touched + ((touched - origin) * x) * x, 2);
  out << "the robot's feedback reads a scale factor of " << robot->GetFeedbackValue() << "\n";
  Expect(out, command->received - before == 4, "the scale drag did not send begin, two steps and end");
  Expect(out, std::abs(robot->GetFeedbackValue() - std::floor(std::pow(2.0, 0.7) * 1000 + 0.5) / 1000) < 1e-9,
         "the scale factor is not two to the power 0.7");
  Expect(out, std::abs(command->selection.GetY() - 4.0 * std::pow(2.0, 0.7)) < 1e-3,
         "the selection was not scaled about the robot's origin");

  robot->ReleaseDependents();
  session.EndTransaction();
}

const bool registered = QORHeadlessScenarios::Register(
    "trs-robot-drag",
    "a transform command's translate-rotate-scale robot: translated, rotated and scaled by its handles, with the "
    "notifications the command receives",
    &Play);
}  // namespace
