// The identity, payload and copies of QOR3DAppVNavBarZoomToScaleLockStateChangedNotif.
#include "QOR3DAppVNavBarZoomToScaleLockStateChangedNotif.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Carries one boolean lock state from the sender of a notification to its receivers. The state is
// taken at construction, over a base built with a null argument, and travels with the base part
// into each copy.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppVNavBarZoomToScaleLockStateChangedNotif, QORNotification)

QOR3DAppVNavBarZoomToScaleLockStateChangedNotif::QOR3DAppVNavBarZoomToScaleLockStateChangedNotif(bool lockState) : QORNotification(nullptr), _lockState(lockState) {}

// The base is named in the initialiser list because a hand-written copy constructor that omits it
// would default-construct the base part.
QOR3DAppVNavBarZoomToScaleLockStateChangedNotif::QOR3DAppVNavBarZoomToScaleLockStateChangedNotif(const QOR3DAppVNavBarZoomToScaleLockStateChangedNotif& other) : QORNotification(other), _lockState(other._lockState) {}

QOR3DAppVNavBarZoomToScaleLockStateChangedNotif::~QOR3DAppVNavBarZoomToScaleLockStateChangedNotif() = default;
