// QOR3DAppCtlRobotMouseEntryLeaveNotif: tells the robot's client command that the mouse entered (Entry 1) or left (Entry 0) one of the robot's handles.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"

class ExportedByQOR3DAppImmersiveDialog QOR3DAppCtlRobotMouseEntryLeaveNotif : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppCtlRobotMouseEntryLeaveNotif)

 public:
  explicit QOR3DAppCtlRobotMouseEntryLeaveNotif(unsigned char entry);
  QOR3DAppCtlRobotMouseEntryLeaveNotif(const QOR3DAppCtlRobotMouseEntryLeaveNotif& other);
  QOR3DAppCtlRobotMouseEntryLeaveNotif& operator=(const QOR3DAppCtlRobotMouseEntryLeaveNotif& other);

  unsigned char GetEntry() const { return _entry; }

 protected:
  ~QOR3DAppCtlRobotMouseEntryLeaveNotif() override;

 private:
  unsigned char _entry = 0;
};
