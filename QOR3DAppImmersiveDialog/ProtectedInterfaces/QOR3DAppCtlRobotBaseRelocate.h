// QOR3DAppCtlRobotBaseRelocate: tells the robot's client command that one step of a relocation drag moved the robot.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"
#include "QORV3DManipulationEventArgs.h"

// Holds one reference on its arguments (each copy its own), released with it.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppCtlRobotBaseRelocate : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppCtlRobotBaseRelocate)

 public:
  QOR3DAppCtlRobotBaseRelocate(QORV3DManipulationEventArgs* args, bool relocateOnSelected, int handleIndex);
  QOR3DAppCtlRobotBaseRelocate(const QOR3DAppCtlRobotBaseRelocate& other);
  QOR3DAppCtlRobotBaseRelocate& operator=(const QOR3DAppCtlRobotBaseRelocate& other);

  // Borrowed; may be null.
  QORV3DManipulationEventArgs* GetArgs() const { return _args.Get(); }
  bool GetRelocateOnSelected() const { return _relocateOnSelected; }
  void SetRelocateOnSelected(bool value) { _relocateOnSelected = value; }
  int GetHandleIndex() const { return _handleIndex; }
  void SetHandleIndex(int index) { _handleIndex = index; }

 protected:
  ~QOR3DAppCtlRobotBaseRelocate() override;

 private:
  QORSmartPtr<QORV3DManipulationEventArgs> _args;
  bool _relocateOnSelected = false;
  int _handleIndex = -1;
};
