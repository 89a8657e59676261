// QOR3DAppCtlRobotMouseOverOrigin: tells the robot's client command that the mouse entered (IsOver 1) or left (IsOver 0) the robot's origin.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"

class ExportedByQOR3DAppImmersiveDialog QOR3DAppCtlRobotMouseOverOrigin : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppCtlRobotMouseOverOrigin)

 public:
  explicit QOR3DAppCtlRobotMouseOverOrigin(unsigned char isOver);
  QOR3DAppCtlRobotMouseOverOrigin(const QOR3DAppCtlRobotMouseOverOrigin& other);
  QOR3DAppCtlRobotMouseOverOrigin& operator=(const QOR3DAppCtlRobotMouseOverOrigin& other);

  unsigned char GetIsOver() const { return _isOver; }

 protected:
  ~QOR3DAppCtlRobotMouseOverOrigin() override;

 private:
  unsigned char _isOver = 0;
};
