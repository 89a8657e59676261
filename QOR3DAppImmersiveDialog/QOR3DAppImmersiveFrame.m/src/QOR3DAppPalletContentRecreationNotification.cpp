// The pallet-content notification: identity and construction.
#include "QOR3DAppPalletContentRecreationNotification.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Ties the notification's class identity to QORNotification; construction and destruction are
// defaulted, so neither runs statements of its own here.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppPalletContentRecreationNotification, QORNotification)

QOR3DAppPalletContentRecreationNotification::QOR3DAppPalletContentRecreationNotification() = default;
QOR3DAppPalletContentRecreationNotification::~QOR3DAppPalletContentRecreationNotification() = default;
