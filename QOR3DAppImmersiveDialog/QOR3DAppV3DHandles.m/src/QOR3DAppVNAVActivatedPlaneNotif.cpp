// The navigation cube's notification of the work-plane activation.
#include "QOR3DAppVNAVActivatedPlaneNotif.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Carries _plane along with the base notification state, and both kinds of copy transfer the two
// together.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppVNAVActivatedPlaneNotif, QORNotification)

QOR3DAppVNAVActivatedPlaneNotif::QOR3DAppVNAVActivatedPlaneNotif() : QORNotification() {}
QOR3DAppVNAVActivatedPlaneNotif::QOR3DAppVNAVActivatedPlaneNotif(const QOR3DAppVNAVActivatedPlaneNotif& other)
    : QORNotification(other), _plane(other._plane) {}
QOR3DAppVNAVActivatedPlaneNotif& QOR3DAppVNAVActivatedPlaneNotif::operator=(
    const QOR3DAppVNAVActivatedPlaneNotif& other) {
  // The base part needs its own call in a handwritten assignment. A new member must be added here
  // and in the copy constructor.
  QORNotification::operator=(other);
  _plane = other._plane;
  return *this;
}
QOR3DAppVNAVActivatedPlaneNotif::~QOR3DAppVNAVActivatedPlaneNotif() = default;
