// The identity, payload and copies of QOR3DAppVNavBarPlaneViewNotif.
#include "QOR3DAppVNavBarPlaneViewNotif.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Carries one ActionType to listeners, fixed at construction; a copy takes the base part and the
// same action type.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppVNavBarPlaneViewNotif, QORNotification)

QOR3DAppVNavBarPlaneViewNotif::QOR3DAppVNavBarPlaneViewNotif(ActionType actionType)
    : QORNotification(nullptr), _actionType(actionType) {}

QOR3DAppVNavBarPlaneViewNotif::QOR3DAppVNavBarPlaneViewNotif(const QOR3DAppVNavBarPlaneViewNotif& other)
    : QORNotification(other), _actionType(other._actionType) {}

QOR3DAppVNavBarPlaneViewNotif::~QOR3DAppVNavBarPlaneViewNotif() = default;
