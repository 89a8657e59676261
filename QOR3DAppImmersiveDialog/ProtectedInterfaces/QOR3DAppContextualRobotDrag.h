// QOR3DAppContextualRobotDrag: tells the contextual robot's client command that one drag step moved a handle.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"
#include "QORV3DManipulationEventArgs.h"

// Holds one reference on its arguments (each copy its own), released with it.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppContextualRobotDrag : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppContextualRobotDrag)

 public:
  QOR3DAppContextualRobotDrag(QORV3DManipulationEventArgs* args, int handleIndex);
  QOR3DAppContextualRobotDrag(const QOR3DAppContextualRobotDrag& other);
  QOR3DAppContextualRobotDrag& operator=(const QOR3DAppContextualRobotDrag& other);

  // Borrowed; may be null.
  QORV3DManipulationEventArgs* GetArgs() const { return _args.Get(); }
  int GetHandleIndex() const { return _handleIndex; }
  // Made over in place as the constructor makes it, by a maker that alone still holds it.
  void Renew(QORV3DManipulationEventArgs* args, int handleIndex);

 protected:
  ~QOR3DAppContextualRobotDrag() override;

 private:
  QORSmartPtr<QORV3DManipulationEventArgs> _args;
  int _handleIndex = -1;
};
