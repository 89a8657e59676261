// QOR3DAppCtlRobotAxisDoubleClick: tells the translate-rotate-scale robot's client command that an axis translation handle was double-clicked.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"

class ExportedByQOR3DAppImmersiveDialog QOR3DAppCtlRobotAxisDoubleClick : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppCtlRobotAxisDoubleClick)

 public:
  // 1, 2 or 3 for X, Y, Z.
  explicit QOR3DAppCtlRobotAxisDoubleClick(int clickedAxis);
  QOR3DAppCtlRobotAxisDoubleClick(const QOR3DAppCtlRobotAxisDoubleClick& other);
  QOR3DAppCtlRobotAxisDoubleClick& operator=(const QOR3DAppCtlRobotAxisDoubleClick& other);

  int GetClickedAxis() const { return _clickedAxis; }

 protected:
  ~QOR3DAppCtlRobotAxisDoubleClick() override;

 private:
  int _clickedAxis = 0;
};
