// QOR3DAppDefaultButtonsBarPreviewNotif: the user pressed Preview on a buttons bar.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"

// No data: the receiver tells the buttons apart by class. Sent to the bar's father and released
// at the end of the transaction in which it was sent.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppDefaultButtonsBarPreviewNotif : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppDefaultButtonsBarPreviewNotif)

 public:
  QOR3DAppDefaultButtonsBarPreviewNotif();
  QOR3DAppDefaultButtonsBarPreviewNotif(const QOR3DAppDefaultButtonsBarPreviewNotif& other);
  QOR3DAppDefaultButtonsBarPreviewNotif& operator=(const QOR3DAppDefaultButtonsBarPreviewNotif& other);

 protected:
  ~QOR3DAppDefaultButtonsBarPreviewNotif() override;
};
