// The identity and copies of QOR3DAppDefaultButtonsBarCancelNotif.
#include "QOR3DAppDefaultButtonsBarCancelNotif.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Gives the notification sent for a cancel click its own class identity, so a receiver can tell it
// from the ok and preview ones.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppDefaultButtonsBarCancelNotif, QORNotification)

QOR3DAppDefaultButtonsBarCancelNotif::QOR3DAppDefaultButtonsBarCancelNotif() : QORNotification(nullptr) {}

QOR3DAppDefaultButtonsBarCancelNotif::QOR3DAppDefaultButtonsBarCancelNotif(const QOR3DAppDefaultButtonsBarCancelNotif& other) : QORNotification(other) {}

// Only the QORNotification part is assigned here; a member added to this class would have to be
// copied too.
QOR3DAppDefaultButtonsBarCancelNotif& QOR3DAppDefaultButtonsBarCancelNotif::operator=(const QOR3DAppDefaultButtonsBarCancelNotif& other) {
  QORNotification::operator=(other);
  return *this;
}

QOR3DAppDefaultButtonsBarCancelNotif::~QOR3DAppDefaultButtonsBarCancelNotif() = default;
