// The in-context robot a client command puts on its selection, made by the library's factory.
#pragma once

#include "QOR3DAppContextualRobot.h"
#include "QOR3DAppCtlRobotBase.h"
#include "QOR3DViewpoint.h"
#include "QORMathConstants.h"
#include "QORVar.h"

#include <ostream>

// Shown through viewpoint at selection, N along z, U along x, V along y. Null, with a FAILED line, when the factory
// gives no in-context robot.
inline QORSmartPtr<QOR3DAppCtlRobotBase> QOR3DAppDemoPutContextualRobot(QORCommand* command, QOR3DViewpoint* viewpoint,
                                                                         const QORMathPoint& selection,
                                                                         std::ostream& out) {
  QORSmartPtr<QOR3DAppCtlRobotBase> robot = QORSmartPtr<QOR3DAppCtlRobotBase>::Adopt(
      QOR3DAppCtlRobotBase::CreateRobot(QOR3DAppCtlRobotBase::ContextualRobot, command));
  auto* contextual = QORSysDynamicCast<QOR3DAppContextualRobot>(robot.Get());
  if (!contextual) {
    out << "FAILED: the factory gave no in-context robot\n";
    return nullptr;
  }
  robot->SetViewpoint(viewpoint);
  contextual->SetPosition(selection, QORMathK, QORMathI, QORMathJ);
  return robot;
}
