// The identity, payload and copies of QOR3DAppVNavBarMotionStateChangedNotif.
#include "QOR3DAppVNavBarMotionStateChangedNotif.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Carries one motion state to listeners as a plain int, stored as given without a range check; a
// copy takes the base part and the same state.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppVNavBarMotionStateChangedNotif, QORNotification)

QOR3DAppVNavBarMotionStateChangedNotif::QOR3DAppVNavBarMotionStateChangedNotif(int motionState) : QORNotification(nullptr), _motionState(motionState) {}

QOR3DAppVNavBarMotionStateChangedNotif::QOR3DAppVNavBarMotionStateChangedNotif(const QOR3DAppVNavBarMotionStateChangedNotif& other) : QORNotification(other), _motionState(other._motionState) {}

QOR3DAppVNavBarMotionStateChangedNotif::~QOR3DAppVNavBarMotionStateChangedNotif() = default;
