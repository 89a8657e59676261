// Demo scenario: a translate-rotate-scale robot seen under the default colour template and under the high-contrast
// one, the two views side by side, then the default template back.
#include "QOR3DAppColorFactory.h"
#include "QOR3DAppColorManager.h"
#include "QOR3DAppColorSettings.h"
#include "QOR3DAppCtlRobot.h"
#include "QOR3DAppCtlRobotBase.h"
#include "QOR3DAppDemoPictures.h"
#include "QOR3DAppDemoQuietCommand.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"
#include "QORMathConstants.h"
#include "QORVar.h"
#include "QORVidColor.h"

#include <ostream>

namespace {

// One robot in one viewer is pictured under two colour templates in turn, and the two pictures are
// then joined into one. Because both come from the same viewer, the first has to be taken before
// the template is switched. The printed colours of the first axis role are compared as well, so
// the scenario still checks the switch when pictures are off and the snapshots are empty.
std::ostream& operator<<(std::ostream& out, const QORVidRGBA& c) {
  return out << "(" << int(c.GetRed()) << ", " << int(c.GetGreen()) << ", " << int(c.GetBlue()) << ", "
             << int(c.GetAlpha()) << ")";
}

void Play(QORHeadlessSession& session, std::ostream& out) {
  QOR3DViewer* viewer = session.CreateViewer(800.0f, 600.0f);
  // The eye is 100 units up the z axis, looking back at the origin, where the robot is placed
  // below, with y upwards.
  viewer->GetMain3DViewpoint()->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
  QORSmartPtr<QOR3DAppDemoQuietCommand> command =
      QORSmartPtr<QOR3DAppDemoQuietCommand>::Adopt(new QOR3DAppDemoQuietCommand("LookAtTemplates"));
  // The factory returns the base type, and the cast below gives access to SetPosition. The command
  // is declared before the robot, so at the end of Play the robot's pointer is dropped first.
  QORSmartPtr<QOR3DAppCtlRobotBase> robot = QORSmartPtr<QOR3DAppCtlRobotBase>::Adopt(
      QOR3DAppCtlRobotBase::CreateRobot(QOR3DAppCtlRobotBase::TranslateRotateScaleRobot, command.Get()));
  auto* trs = QORSysDynamicCast<QOR3DAppCtlRobot>(robot.Get());
  if (!trs) {
    out << "FAILED: the factory gave no translate-rotate-scale robot\n";
    return;
  }
  robot->SetViewpoint(viewer->GetMain3DViewpoint());
  // K, I, J is a right-handed order (K x I = J), with K pointing straight at the eye.
  trs->SetPosition(QORMathPoint(0, 0, 0), QORMathK, QORMathI, QORMathJ);

  QOR3DAppColorManager manager;
  QOR3DAppColorSettings settings;
  const QOR3DAppColorRole& first = QOR3DAppColorFactory::GetRole(QOR3DAppColorFactory::FirstAxisDirectionColor);
  // The colour is copied, so it keeps the default template's value after the switch; first names
  // the role, not a colour, and asking for it again gives the new template's colour.
  const QORVidRGBA usual = manager.GetColor(first);
  out << "the robot under the " << settings.GetSelectedTemplateName().str() << " template, first axis " << usual
      << "\n";
  const QORImage before = QOR3DAppDemoPictures::Snapshot(session);
  settings.LoadHighContrastColors();
  const QORVidRGBA contrast = manager.GetColor(first);
  out << "the robot under the " << settings.GetSelectedTemplateName().str() << " template, first axis " << contrast
      << "\n";
  if (usual == contrast) out << "FAILED: the high-contrast template left the first axis's colour as it was\n";
  // The second snapshot is taken here, after the switch. List order is left to right: default,
  // then high contrast.
  QOR3DAppDemoPictures::TakeSideBySide("default-and-high-contrast", {before, QOR3DAppDemoPictures::Snapshot(session)});
  settings.LoadDefaultColors();
  out << "back to the " << settings.GetSelectedTemplateName().str() << " template\n";

  // The robot is taken out of the viewpoint and lets go of its dependents before the transaction
  // ends and the local pointers are dropped.
  robot->SetViewpoint(nullptr);
  robot->ReleaseDependents();
  session.EndTransaction();
}

const bool registered = QORHeadlessScenarios::Register(
    "colour-templates-shown", "a robot under the default and the high-contrast colour templates, side by side", &Play);
}  // namespace
