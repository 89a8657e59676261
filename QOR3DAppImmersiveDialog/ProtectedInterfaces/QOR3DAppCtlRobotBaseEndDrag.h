// QOR3DAppCtlRobotBaseEndDrag: tells the robot's client command that the robot ends a drag or an external translation.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"

class ExportedByQOR3DAppImmersiveDialog QOR3DAppCtlRobotBaseEndDrag : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppCtlRobotBaseEndDrag)

 public:
  // Every field 0.
  QOR3DAppCtlRobotBaseEndDrag();
  QOR3DAppCtlRobotBaseEndDrag(const QOR3DAppCtlRobotBaseEndDrag& other);
  QOR3DAppCtlRobotBaseEndDrag& operator=(const QOR3DAppCtlRobotBaseEndDrag& other);

  unsigned char GetExternalTranslate() const { return _externalTranslate; }
  void SetExternalTranslate(unsigned char value) { _externalTranslate = value; }

 protected:
  ~QOR3DAppCtlRobotBaseEndDrag() override;

 private:
  unsigned char _externalTranslate = 0;
};
