// QOR3DAppDefaultButtonsBarCancelNotif: the user pressed Cancel on a buttons bar.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"

// No data: the receiver tells the buttons apart by class. Sent to the bar's father and released
// at the end of the transaction in which it was sent.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppDefaultButtonsBarCancelNotif : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppDefaultButtonsBarCancelNotif)

 public:
  QOR3DAppDefaultButtonsBarCancelNotif();
  QOR3DAppDefaultButtonsBarCancelNotif(const QOR3DAppDefaultButtonsBarCancelNotif& other);
  QOR3DAppDefaultButtonsBarCancelNotif& operator=(const QOR3DAppDefaultButtonsBarCancelNotif& other);

 protected:
  ~QOR3DAppDefaultButtonsBarCancelNotif() override;
};
