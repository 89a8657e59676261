// The identity and copies of QOR3DAppDefaultButtonsBarOkNotif.
#include "QOR3DAppDefaultButtonsBarOkNotif.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Gives the notification sent for an ok click its own class identity, apart from cancel and
// preview.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppDefaultButtonsBarOkNotif, QORNotification)

QOR3DAppDefaultButtonsBarOkNotif::QOR3DAppDefaultButtonsBarOkNotif() : QORNotification(nullptr) {}

QOR3DAppDefaultButtonsBarOkNotif::QOR3DAppDefaultButtonsBarOkNotif(const QOR3DAppDefaultButtonsBarOkNotif& other) : QORNotification(other) {}

// Assigns the QORNotification part alone, so a new member would need its own line here.
QOR3DAppDefaultButtonsBarOkNotif& QOR3DAppDefaultButtonsBarOkNotif::operator=(const QOR3DAppDefaultButtonsBarOkNotif& other) {
  QORNotification::operator=(other);
  return *this;
}

QOR3DAppDefaultButtonsBarOkNotif::~QOR3DAppDefaultButtonsBarOkNotif() = default;
