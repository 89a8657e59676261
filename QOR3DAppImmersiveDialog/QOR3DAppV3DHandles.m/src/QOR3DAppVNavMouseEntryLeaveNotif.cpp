// The navigation cube's notification of the pointer entry/leave report.
#include "QOR3DAppVNavMouseEntryLeaveNotif.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Carries the _inside state along with the base notification, and keeps the two together when
// copied or assigned.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppVNavMouseEntryLeaveNotif, QORNotification)

QOR3DAppVNavMouseEntryLeaveNotif::QOR3DAppVNavMouseEntryLeaveNotif() : QORNotification() {}
QOR3DAppVNavMouseEntryLeaveNotif::QOR3DAppVNavMouseEntryLeaveNotif(const QOR3DAppVNavMouseEntryLeaveNotif& other)
    : QORNotification(other), _inside(other._inside) {}
QOR3DAppVNavMouseEntryLeaveNotif& QOR3DAppVNavMouseEntryLeaveNotif::operator=(
    const QOR3DAppVNavMouseEntryLeaveNotif& other) {
  // Assigns the base state, which a handwritten operator does not do by itself; any new member
  // needs a line below.
  QORNotification::operator=(other);
  _inside = other._inside;
  return *this;
}
QOR3DAppVNavMouseEntryLeaveNotif::~QOR3DAppVNavMouseEntryLeaveNotif() = default;

