// The identity, payload and copies of QOR3DAppVNavBarStretchViewActionNotif.
#include "QOR3DAppVNavBarStretchViewActionNotif.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Carries one action state to listeners as a plain int, stored as given without a range check; a
// copy takes the base part and the same state.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppVNavBarStretchViewActionNotif, QORNotification)

QOR3DAppVNavBarStretchViewActionNotif::QOR3DAppVNavBarStretchViewActionNotif(int actionState) : QORNotification(nullptr), _actionState(actionState) {}

QOR3DAppVNavBarStretchViewActionNotif::QOR3DAppVNavBarStretchViewActionNotif(const QOR3DAppVNavBarStretchViewActionNotif& other) : QORNotification(other), _actionState(other._actionState) {}

QOR3DAppVNavBarStretchViewActionNotif::~QOR3DAppVNavBarStretchViewActionNotif() = default;
