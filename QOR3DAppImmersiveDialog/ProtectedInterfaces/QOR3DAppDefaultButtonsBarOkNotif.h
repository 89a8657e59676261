// QOR3DAppDefaultButtonsBarOkNotif: the user pressed OK on a buttons bar.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"

// No data: the receiver tells the buttons apart by class. Sent to the bar's father and released
// at the end of the transaction in which it was sent.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppDefaultButtonsBarOkNotif : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppDefaultButtonsBarOkNotif)

 public:
  QOR3DAppDefaultButtonsBarOkNotif();
  QOR3DAppDefaultButtonsBarOkNotif(const QOR3DAppDefaultButtonsBarOkNotif& other);
  QOR3DAppDefaultButtonsBarOkNotif& operator=(const QOR3DAppDefaultButtonsBarOkNotif& other);

 protected:
  ~QOR3DAppDefaultButtonsBarOkNotif() override;
};
