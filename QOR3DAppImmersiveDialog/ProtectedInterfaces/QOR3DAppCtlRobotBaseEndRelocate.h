// QOR3DAppCtlRobotBaseEndRelocate: tells the robot's client command that the robot ends a relocation drag.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"

class ExportedByQOR3DAppImmersiveDialog QOR3DAppCtlRobotBaseEndRelocate : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppCtlRobotBaseEndRelocate)

 public:
  QOR3DAppCtlRobotBaseEndRelocate();
  QOR3DAppCtlRobotBaseEndRelocate(const QOR3DAppCtlRobotBaseEndRelocate& other);
  QOR3DAppCtlRobotBaseEndRelocate& operator=(const QOR3DAppCtlRobotBaseEndRelocate& other);

 protected:
  ~QOR3DAppCtlRobotBaseEndRelocate() override;
};
