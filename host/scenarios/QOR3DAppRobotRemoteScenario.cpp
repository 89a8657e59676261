// Demo scenario: a move command's robot driven by remote manipulation: a drag in the empty space of the viewer
// moves the robot along U, the feedback widget shows the distance, and a value typed into it moves it again.
#include "QOR3DAppCtlRobotBase.h"
#include "QOR3DAppDemoHand.h"
#include "QOR3DAppNUVRobot.h"
#include "QOR3DAppNUVRobotDrag.h"
#include "QOR3DAppVNavSettings.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORBoxingOf.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"
#include "QORISYPIntrospectable.h"
#include "QORMathConstants.h"
#include "QORMouseDevice.h"
#include "QORVar.h"
#include "QORVidCtlDoubleSpinBox.h"

#include <cmath>
#include <ostream>
#include <string>

namespace {

// The client command: it owns the robot and moves its selection with each step.
class QOR3DAppDemoRemoteCommand : public QORCommand {
 public:
  explicit QOR3DAppDemoRemoteCommand(std::ostream& out) : QORCommand(nullptr, "MoveSelection"), _out(out) {}
  // Returns true for every notification, whether or not it moves the selection. A drag step
  // without arguments is printed by name and leaves the selection where it is.
  bool AnalyseNotification(QORCommand*, QORNotification* n) override {
    _out << "  received " << n->IsA();
    if (auto* step = QORSysDynamicCast<QOR3DAppNUVRobotDrag>(n); step && step->GetArgs()) {
      // The transformation is the step since the last notification, so it is applied to the
      // present selection and the steps add up: three steps of 6 along U move it by 18.
      selection = step->GetArgs()->GetTransformation() * selection;
      _out << " (step " << Round(step->GetArgs()->GetTransformation().GetVector().GetX()) << ")";
    }
    _out << "\n";
    return true;
  }
  // Rounds to three decimals for printing, so that tiny pixel and floating-point differences do
  // not show: 2.4996 becomes floor(2499.6 + 0.5) / 1000 = 2.5. The checks use the unrounded
  // values.
  static double Round(double v) { return std::floor(v * 1000.0 + 0.5) / 1000.0; }
  // Play reads this to place the robot and to judge the drag and the typed value.
  QORMathPoint selection{0, 0, 0};

 private:
  std::ostream& _out;
};

void Play(QORHeadlessSession& session, std::ostream& out) {
  QOR3DViewer* viewer = session.CreateViewer(800.0f, 600.0f);
  QOR3DViewpoint* viewpoint = viewer->GetMain3DViewpoint();
  // Looks straight down with y up, so world x runs to the right on the screen and a horizontal
  // drag is a movement along U.
  viewpoint->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  QORSmartPtr<QOR3DAppDemoRemoteCommand> command =
      QORSmartPtr<QOR3DAppDemoRemoteCommand>::Adopt(new QOR3DAppDemoRemoteCommand(out));
  QORSmartPtr<QOR3DAppCtlRobotBase> robot = QORSmartPtr<QOR3DAppCtlRobotBase>::Adopt(
      QOR3DAppCtlRobotBase::CreateRobot(QOR3DAppCtlRobotBase::NUVRobot, command.Get()));
  auto* nuv = QORSysDynamicCast<QOR3DAppNUVRobot>(robot.Get());
  if (!nuv) {
    out << "FAILED: the factory gave no N-U-V robot\n";
    return;
  }
  robot->SetViewpoint(viewpoint);
  // N is given as z and U and V as x and y, which puts the robot's plane parallel to the screen.
  nuv->SetPosition(command->selection, QORMathK, QORMathI, QORMathJ);
  robot->SetActivatable(1);
  robot->SetShowSpinnerFeedback(1);
  // Navigation mode 1: the robot takes interactions without a modifier key. The user's value comes back at the end.
  const int navigationMode = QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::NavigationMode);
  // Changed after the robot is known to exist, so the early return above leaves the user's setting
  // alone.
  QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::NavigationMode, 1);
  QOR3DAppVNavSettings::Save();
  robot->SetRemoteManipulationMode(1, true);
  out << "the command puts an N-U-V robot on its selection at the origin, U along x, driven from the empty space\n";

  // Far from the robot, where nothing is drawn: the pointer is over the view's empty space.
  QOR3DAppDemoHand hand(session);
  // Start and end differ by 18 in x alone, from -30 to -12, which is the distance the selection
  // must travel. At y = -20 the path stays clear of the robot at the origin.
  const QORMathPoint2Df start = hand.PixelOf(viewpoint, QORMathPoint(-30, -20, 0));
  const QORMathPoint2Df end = hand.PixelOf(viewpoint, QORMathPoint(-12, -20, 0));
  out << "press in the empty space at (" << start.GetX() << ", " << start.GetY() << "), drag " << end.GetX() - start.GetX()
      << " pixels to the right in three steps, hold still, release:\n";
  hand.MoveTo(start);
  const bool pressed = session.PressMouse(start.GetX(), start.GetY()) == 1;
  const int moved = session.DragMouse(end.GetX(), end.GetY(), 3);
  session.AdvanceTime(600);
  const bool released = session.ReleaseMouse(end.GetX(), end.GetY()) == 1;
  // The press and the release must each report 1 and the drag all three of its steps; a partly
  // taken drag counts as a failure.
  if (!pressed || moved != 3 || !released) out << "FAILED: the robot did not take the remote drag\n";
  QORVidCtl* widget = robot->GetFeedbackWidget();
  // Stays null unless the property is delivered; the reference received is released after the text
  // has been unboxed. The placeholder text remains if there is no widget or the property cannot be
  // read.
  QORBaseUnknown* text = nullptr;
  QORUnicodeString shown("(no widget)");
  if (widget && QORISYPIntrospectable_var(widget)->GetProperty("FeedbackText", text) == S_OK)
    QORBoxingOfQORUnicodeString::Unbox(text, shown);
  if (text) text->Release();
  out << "the selection is at x = " << QOR3DAppDemoRemoteCommand::Round(command->selection.GetX())
      << ", the feedback widget reads \"" << shown.str() << "\"\n";
  // The tolerance of 0.05 allows for the pixels' limited resolution. Y is checked too, since a
  // move along U must not shift the selection sideways.
  if (std::abs(command->selection.GetX() - 18.0) > 0.05 || std::abs(command->selection.GetY()) > 0.05)
    out << "FAILED: the remote drag did not move the selection 18 along U\n";

  out << "type 2.5 into the feedback widget:\n";
  auto* spinner = widget ? QORSysDynamicCast<QORVidCtlDoubleSpinBox>(widget->TryRetrieveSypNamedObject("Spinner"))
                         : nullptr;
  if (!spinner || !hand.TypeInto(spinner, "2.5")) out << "FAILED: the feedback widget's field took no click or keys\n";
  out << "the selection is at x = " << QOR3DAppDemoRemoteCommand::Round(command->selection.GetX()) << "\n";
  // The typed value replaces the dragged distance and is not added to it: from 18 the selection
  // must go back by 15.5 to 2.5, not on to 20.5. No pixels are involved, so the tolerance is much
  // tighter than for the drag.
  if (!spinner || std::abs(command->selection.GetX() - 2.5) > 1e-6)
    out << "FAILED: the typed value did not move the selection\n";

  robot->ReleaseDependents();
  // Saved again as well, because the temporary mode was written to the settings file and would
  // otherwise outlast the scenario.
  QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::NavigationMode, navigationMode);
  QOR3DAppVNavSettings::Save();
  session.EndTransaction();
}

// The initialiser runs during static initialisation, so the scenario is registered without a call
// from elsewhere; the constant exists to carry that call.
const bool registered = QORHeadlessScenarios::Register(
    "robot-remote", "a robot driven from the empty space of the viewer, its feedback widget, a typed value", &Play);
}  // namespace
