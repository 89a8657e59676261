// QOR3DAppLawEndNotification: published by the laws widget when an edit of its law values ends.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"

// The laws widget keeps one and publishes it again on each event (DispatchCallbacks on the
// widget, under the class name); subscribers must not keep it.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppLawEndNotification : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppLawEndNotification)

 public:
  QOR3DAppLawEndNotification();
  QOR3DAppLawEndNotification(const QOR3DAppLawEndNotification& other);
  QOR3DAppLawEndNotification& operator=(const QOR3DAppLawEndNotification& other);

 protected:
  ~QOR3DAppLawEndNotification() override;
};
