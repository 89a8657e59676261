// QOR3DAppTorqueHandleCustomRep: the custom representation class that marks the grab areas and the lever of the torque handle.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QOR3DCustomRep.h"

// No behaviour of its own: its class tells a torque-handle grab area from any other custom
// representation.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppTorqueHandleCustomRep : public QOR3DCustomRep {
  QOR_DECLARE_CLASS(QOR3DAppTorqueHandleCustomRep)

 public:
  // A new, empty representation of this class with one reference, the caller's.
  static QOR3DCustomRep* CreateRep();

 protected:
  ~QOR3DAppTorqueHandleCustomRep() override;

 private:
  QOR3DAppTorqueHandleCustomRep();
};
