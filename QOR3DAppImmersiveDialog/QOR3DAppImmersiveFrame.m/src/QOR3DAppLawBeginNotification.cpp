// QOR3DAppLawBeginNotification: the begin notification of the laws widget.
#include "QOR3DAppLawBeginNotification.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Gives the notification its meta-class and default copying; the laws widget sends one when a drag
// starts, or just before a single change made outside a drag.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppLawBeginNotification, QORNotification)

QOR3DAppLawBeginNotification::QOR3DAppLawBeginNotification() = default;
QOR3DAppLawBeginNotification::QOR3DAppLawBeginNotification(const QOR3DAppLawBeginNotification& other) = default;
QOR3DAppLawBeginNotification& QOR3DAppLawBeginNotification::operator=(const QOR3DAppLawBeginNotification& other) =
    default;
QOR3DAppLawBeginNotification::~QOR3DAppLawBeginNotification() = default;
