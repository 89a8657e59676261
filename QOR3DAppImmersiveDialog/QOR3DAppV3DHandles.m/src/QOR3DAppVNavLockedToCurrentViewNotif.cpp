// The navigation cube's notification of the lock-mode report.
#include "QOR3DAppVNavLockedToCurrentViewNotif.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Carries a lock mode with the notification: SetLockMode stores it, GetLockMode reads it back, and
// copies take it along with the base state.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppVNavLockedToCurrentViewNotif, QORNotification)

QOR3DAppVNavLockedToCurrentViewNotif::QOR3DAppVNavLockedToCurrentViewNotif() : QORNotification() {}
QOR3DAppVNavLockedToCurrentViewNotif::QOR3DAppVNavLockedToCurrentViewNotif(
    const QOR3DAppVNavLockedToCurrentViewNotif& other)
    : QORNotification(other), _lockMode(other._lockMode) {}
QOR3DAppVNavLockedToCurrentViewNotif& QOR3DAppVNavLockedToCurrentViewNotif::operator=(
    const QOR3DAppVNavLockedToCurrentViewNotif& other) {
  // Without this call the target would keep its old base state.
  QORNotification::operator=(other);
  _lockMode = other._lockMode;
  return *this;
}
QOR3DAppVNavLockedToCurrentViewNotif::~QOR3DAppVNavLockedToCurrentViewNotif() = default;
void QOR3DAppVNavLockedToCurrentViewNotif::SetLockMode(const QOR3DAppCtlVNav::LockMode& mode) { _lockMode = mode; }
// Returned by value, so a receiver that changes its result leaves the notification as it was.
QOR3DAppCtlVNav::LockMode QOR3DAppVNavLockedToCurrentViewNotif::GetLockMode() { return _lockMode; }
