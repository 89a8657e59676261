// QOR3DAppVNavLockedToCurrentViewNotif: the navigation cube's report of its lock mode.
#pragma once

#include "QOR3DAppCtlVNav.h"
#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"

// Carries one lock-mode value from the sender, which stores it with SetLockMode, to the receiver,
// which reads it with GetLockMode.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppVNavLockedToCurrentViewNotif : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppVNavLockedToCurrentViewNotif)

 public:
  QOR3DAppVNavLockedToCurrentViewNotif();
  QOR3DAppVNavLockedToCurrentViewNotif(const QOR3DAppVNavLockedToCurrentViewNotif& other);
  QOR3DAppVNavLockedToCurrentViewNotif& operator=(const QOR3DAppVNavLockedToCurrentViewNotif& other);

  void SetLockMode(const QOR3DAppCtlVNav::LockMode& mode);
  // Not const, so it cannot be called through a const reference or pointer.
  QOR3DAppCtlVNav::LockMode GetLockMode();

 protected:
  // Protected, so outside code can neither delete a notification directly nor declare one as a
  // local variable.
  ~QOR3DAppVNavLockedToCurrentViewNotif() override;

 private:
  QOR3DAppCtlVNav::LockMode _lockMode = QOR3DAppCtlVNav::NoLock;
};
