// QOR3DAppCtlRobotBaseBeginDrag: tells the robot's client command that the robot begins a drag of one of its handles, or an external translation.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"

class ExportedByQOR3DAppImmersiveDialog QOR3DAppCtlRobotBaseBeginDrag : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppCtlRobotBaseBeginDrag)

 public:
  // Every field 0.
  QOR3DAppCtlRobotBaseBeginDrag();
  QOR3DAppCtlRobotBaseBeginDrag(const QOR3DAppCtlRobotBaseBeginDrag& other);
  QOR3DAppCtlRobotBaseBeginDrag& operator=(const QOR3DAppCtlRobotBaseBeginDrag& other);

  unsigned char GetExternalTranslate() const { return _externalTranslate; }
  void SetExternalTranslate(unsigned char value) { _externalTranslate = value; }
  unsigned char GetIsRotation() const { return _isRotation; }
  void SetIsRotation(unsigned char value) { _isRotation = value; }

 protected:
  ~QOR3DAppCtlRobotBaseBeginDrag() override;

 private:
  unsigned char _externalTranslate = 0;
  unsigned char _isRotation = 0;
};
