// QOR3DAppLawBeginNotification: published by the laws widget when an edit of its law values begins.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"

// The laws widget keeps one and publishes it again on each event (DispatchCallbacks on the
// widget, under the class name); subscribers must not keep it.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppLawBeginNotification : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppLawBeginNotification)

 public:
  QOR3DAppLawBeginNotification();
  QOR3DAppLawBeginNotification(const QOR3DAppLawBeginNotification& other);
  QOR3DAppLawBeginNotification& operator=(const QOR3DAppLawBeginNotification& other);

 protected:
  ~QOR3DAppLawBeginNotification() override;
};
