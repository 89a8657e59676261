// QOR3DAppNUVRobotDrag: tells the N-U-V robot's client command that one drag step moved a handle.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"
#include "QORV3DManipulationEventArgs.h"

// Holds one reference on its arguments (each copy its own), released with it.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppNUVRobotDrag : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppNUVRobotDrag)

 public:
  QOR3DAppNUVRobotDrag(QORV3DManipulationEventArgs* args, int handleIndex);
  QOR3DAppNUVRobotDrag(const QOR3DAppNUVRobotDrag& other);
  QOR3DAppNUVRobotDrag& operator=(const QOR3DAppNUVRobotDrag& other);

  // Borrowed; may be null.
  QORV3DManipulationEventArgs* GetArgs() const { return _args.Get(); }
  int GetHandleIndex() const { return _handleIndex; }
  // Made over in place as the constructor makes it, by a maker that alone still holds it.
  void Renew(QORV3DManipulationEventArgs* args, int handleIndex);

 protected:
  ~QOR3DAppNUVRobotDrag() override;

 private:
  QORSmartPtr<QORV3DManipulationEventArgs> _args;
  int _handleIndex = -1;
};
