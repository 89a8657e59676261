// QOR3DAppNUVWXRobotDrag: tells the N-U-V-W-X robot's client command that one drag step moved a handle.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"
#include "QORV3DManipulationEventArgs.h"

// Holds one reference on its arguments (each copy its own), released with it.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppNUVWXRobotDrag : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppNUVWXRobotDrag)

 public:
  QOR3DAppNUVWXRobotDrag(QORV3DManipulationEventArgs* args, int handleIndex);
  QOR3DAppNUVWXRobotDrag(const QOR3DAppNUVWXRobotDrag& other);
  QOR3DAppNUVWXRobotDrag& operator=(const QOR3DAppNUVWXRobotDrag& other);

  // Borrowed; may be null.
  QORV3DManipulationEventArgs* GetArgs() const { return _args.Get(); }
  int GetHandleIndex() const { return _handleIndex; }
  // Made over in place as the constructor makes it, by a maker that alone still holds it.
  void Renew(QORV3DManipulationEventArgs* args, int handleIndex);

 protected:
  ~QOR3DAppNUVWXRobotDrag() override;

 private:
  QORSmartPtr<QORV3DManipulationEventArgs> _args;
  int _handleIndex = -1;
};
