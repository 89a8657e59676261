// QOR3DAppPalletContentRecreationNotification: tells the command workshop's subscribers that the pallet's content was made again after a workbench change.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"

// Published on the global command workshop (DispatchCallbacks under its class name), then freed
// at the end of the transaction. It carries no value.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppPalletContentRecreationNotification : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppPalletContentRecreationNotification)

 public:
  QOR3DAppPalletContentRecreationNotification();

 protected:
  ~QOR3DAppPalletContentRecreationNotification() override;
};
