// QOR3DAppLawEndNotification: the end notification of the laws widget.
#include "QOR3DAppLawEndNotification.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Gives the notification its meta-class and default copying; the laws widget sends one when a drag
// ends, or just after a single change made outside a drag.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppLawEndNotification, QORNotification)

QOR3DAppLawEndNotification::QOR3DAppLawEndNotification() = default;
QOR3DAppLawEndNotification::QOR3DAppLawEndNotification(const QOR3DAppLawEndNotification& other) = default;
QOR3DAppLawEndNotification& QOR3DAppLawEndNotification::operator=(const QOR3DAppLawEndNotification& other) = default;
QOR3DAppLawEndNotification::~QOR3DAppLawEndNotification() = default;
