// QOR3DAppCtlRobotBaseBeginRelocate: tells the robot's client command that the robot begins to relocate itself (a second-button drag, a dock drag, or a drag while relocation is on).
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"

class ExportedByQOR3DAppImmersiveDialog QOR3DAppCtlRobotBaseBeginRelocate : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppCtlRobotBaseBeginRelocate)

 public:
  QOR3DAppCtlRobotBaseBeginRelocate();
  QOR3DAppCtlRobotBaseBeginRelocate(const QOR3DAppCtlRobotBaseBeginRelocate& other);
  QOR3DAppCtlRobotBaseBeginRelocate& operator=(const QOR3DAppCtlRobotBaseBeginRelocate& other);

 protected:
  ~QOR3DAppCtlRobotBaseBeginRelocate() override;
};
