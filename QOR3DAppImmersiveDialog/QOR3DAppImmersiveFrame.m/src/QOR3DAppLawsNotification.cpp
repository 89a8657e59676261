// QOR3DAppLawsNotification: the laws notification: identity, construction and copies of its four values.
#include "QOR3DAppLawsNotification.h"

#include "QOR3DAppImmersiveDialogModule.h"

QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppLawsNotification, QORNotification)

QOR3DAppLawsNotification::QOR3DAppLawsNotification() = default;
QOR3DAppLawsNotification::QOR3DAppLawsNotification(const QOR3DAppLawsNotification& other) = default;
QOR3DAppLawsNotification& QOR3DAppLawsNotification::operator=(const QOR3DAppLawsNotification& other) = default;
QOR3DAppLawsNotification::~QOR3DAppLawsNotification() = default;
