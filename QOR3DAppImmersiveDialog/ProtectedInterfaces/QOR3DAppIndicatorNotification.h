// QOR3DAppIndicatorNotification: the base of the notifications an indicator flag sends to its father command.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"

// The sender is the flag (not reference counted). A flag keeps one notification of each kind
// and sends it again on each event, releasing it only when the flag goes away, so a receiver
// must not keep it beyond the transaction.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppIndicatorNotification : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppIndicatorNotification)

 public:
  explicit QOR3DAppIndicatorNotification(QORBaseUnknown* sender = nullptr);
  QOR3DAppIndicatorNotification(const QOR3DAppIndicatorNotification& other);
  QOR3DAppIndicatorNotification& operator=(const QOR3DAppIndicatorNotification& other);

  QORBaseUnknown* GetSender() const { return _sender; }
  void SetSender(QORBaseUnknown* sender) { _sender = sender; }

 protected:
  ~QOR3DAppIndicatorNotification() override;

 private:
  QORBaseUnknown* _sender;
};
