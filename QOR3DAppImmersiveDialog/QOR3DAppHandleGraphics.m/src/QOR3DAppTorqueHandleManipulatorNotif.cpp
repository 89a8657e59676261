// The torque handle's notification classes: identity, copies and the sending part.
#include "QOR3DAppTorqueHandleManipulatorNotif.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppTorqueHandleBeginManipulateNotif.h"
#include "QOR3DAppTorqueHandleEndManipulateNotif.h"
#include "QOR3DAppTorqueHandleManipulateNotif.h"
#include "QOR3DAppTorqueHandleReverseNotif.h"

// Carries the sending manipulator from copy to copy of the torque handle's notifications, on top
// of the state QORNotification holds. The macros at the end supply the implementations of the
// begin, manipulate, end and reverse notifications.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppTorqueHandleManipulatorNotif, QORNotification)

QOR3DAppTorqueHandleManipulatorNotif::QOR3DAppTorqueHandleManipulatorNotif() : QORNotification(nullptr) {}

QOR3DAppTorqueHandleManipulatorNotif::QOR3DAppTorqueHandleManipulatorNotif(
    const QOR3DAppTorqueHandleManipulatorNotif& other)
    : QORNotification(other), _sendingManipulator(other._sendingManipulator) {}

QOR3DAppTorqueHandleManipulatorNotif& QOR3DAppTorqueHandleManipulatorNotif::operator=(
    const QOR3DAppTorqueHandleManipulatorNotif& other) {
  // The base part is assigned as well as the sender; without this call the target would keep its
  // former QORNotification state beside the new sender.
  QORNotification::operator=(other);
  _sendingManipulator = other._sendingManipulator;
  return *this;
}

// Nothing is released here by hand: the destructor leaves _sendingManipulator to its own type.
QOR3DAppTorqueHandleManipulatorNotif::~QOR3DAppTorqueHandleManipulatorNotif() = default;

QOR3DAPP_IMPLEMENT_TORQUE_HANDLE_NOTIF(QOR3DAppTorqueHandleBeginManipulateNotif)
QOR3DAPP_IMPLEMENT_TORQUE_HANDLE_NOTIF(QOR3DAppTorqueHandleManipulateNotif)
QOR3DAPP_IMPLEMENT_TORQUE_HANDLE_NOTIF(QOR3DAppTorqueHandleEndManipulateNotif)
QOR3DAPP_IMPLEMENT_TORQUE_HANDLE_NOTIF(QOR3DAppTorqueHandleReverseNotif)
