// QOR3DAppCtlRobotModifyIncrement: tells the robot's client command that the user asks to modify the robot's step increment from its feedback widget.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"

class ExportedByQOR3DAppImmersiveDialog QOR3DAppCtlRobotModifyIncrement : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppCtlRobotModifyIncrement)

 public:
  QOR3DAppCtlRobotModifyIncrement();
  QOR3DAppCtlRobotModifyIncrement(const QOR3DAppCtlRobotModifyIncrement& other);
  QOR3DAppCtlRobotModifyIncrement& operator=(const QOR3DAppCtlRobotModifyIncrement& other);

 protected:
  ~QOR3DAppCtlRobotModifyIncrement() override;
};
