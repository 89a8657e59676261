// Demo scenario: what a user sees first in a move command: the in-context robot on the selection, the navigation
// cube in the viewer's corner, and a robot handle lit under the pointer.
#include "QOR3DAppContextualRobot.h"
#include "QOR3DAppCtlRobotBase.h"
#include "QOR3DAppCtlVNav.h"
#include "QOR3DAppDemoContextualRobot.h"
#include "QOR3DAppDemoHand.h"
#include "QOR3DAppDemoQuietCommand.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"
#include "QORMathConstants.h"
#include "QORV3DCtl.h"
#include "QORV3DCtlHandle.h"
#include "QORVar.h"

#include <ostream>

namespace {

void Play(QORHeadlessSession& session, std::ostream& out) {
  QOR3DViewer* viewer = session.CreateViewer(800.0f, 600.0f);
  QOR3DViewpoint* viewpoint = viewer->GetMain3DViewpoint();
  // From above and aside, so that the robot's three directions all show.
  viewpoint->Set(QORMathPoint(-60, -80, 90), QORMathVector(0.5, 0.7, -0.6), QORMathVector(0, 0, 1));
  QORSmartPtr<QOR3DAppCtlVNav> cube = QORSmartPtr<QOR3DAppCtlVNav>::Adopt(QOR3DAppCtlVNav::CreateVNav(viewer));
  if (!cube || !cube->GetControl()) {
    out << "FAILED: no navigation cube\n";
    return;
  }
  QORSmartPtr<QOR3DAppDemoQuietCommand> command =
      QORSmartPtr<QOR3DAppDemoQuietCommand>::Adopt(new QOR3DAppDemoQuietCommand("ShowSelection"));
  const QORMathPoint selection(0, 0, 0);
  QORSmartPtr<QOR3DAppCtlRobotBase> robot = QOR3DAppDemoPutContextualRobot(command.Get(), viewpoint, selection, out);
  if (!robot) return;
  viewer->Update();
  out << "the in-context robot stands on the selection at (0, 0, 0), the cube in the corner (placement "
      << viewer->GetViewpointPlacement(cube->GetControl()->GetViewpoint()) << ")\n";

  QOR3DAppDemoHand hand(session);
  hand.Picture("robot-on-selection");
  auto* tu = QORSysDynamicCast<QORV3DCtlHandle>(robot->GetHandles()[QOR3DAppContextualRobot::TU]);
  QORMathPoint2Df tip;
  if (!tu || !hand.TipOf(viewpoint, tu->GetManipulator(), selection, QORMathI, tip)) {
    out << "FAILED: the U handle is drawn nowhere along U\n";
    return;
  }
  out << "the pointer rests on the U handle's tip at pixel (" << tip.GetX() << ", " << tip.GetY() << ")\n";
  hand.MoveTo(tip);
  hand.MoveTo(QORMathPoint2Df(0, 0));

  robot->ReleaseDependents();
  session.EndTransaction();
}

const bool registered = QORHeadlessScenarios::Register(
    "robot-and-cube", "a robot on its selection with the navigation cube in the corner, a handle under the pointer",
    &Play);
}  // namespace
