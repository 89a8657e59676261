// The identity and copies of QOR3DAppDefaultButtonsBarPreviewNotif.
#include "QOR3DAppDefaultButtonsBarPreviewNotif.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Gives the notification sent for a preview click its own class identity, so that it is not taken
// for ok or cancel.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppDefaultButtonsBarPreviewNotif, QORNotification)

QOR3DAppDefaultButtonsBarPreviewNotif::QOR3DAppDefaultButtonsBarPreviewNotif() : QORNotification(nullptr) {}

QOR3DAppDefaultButtonsBarPreviewNotif::QOR3DAppDefaultButtonsBarPreviewNotif(const QOR3DAppDefaultButtonsBarPreviewNotif& other) : QORNotification(other) {}

// Hands the assignment to QORNotification; a member added here must also be added to both copy
// operations.
QOR3DAppDefaultButtonsBarPreviewNotif& QOR3DAppDefaultButtonsBarPreviewNotif::operator=(const QOR3DAppDefaultButtonsBarPreviewNotif& other) {
  QORNotification::operator=(other);
  return *this;
}

QOR3DAppDefaultButtonsBarPreviewNotif::~QOR3DAppDefaultButtonsBarPreviewNotif() = default;
