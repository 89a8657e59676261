// QOR3DAppTorqueHandleBeginManipulateNotif: the torque handle's notification of the begin of a drag of one of its parts.
#pragma once

#include "QOR3DAppTorqueHandleManipulatorNotif.h"

QOR3DAPP_DECLARE_TORQUE_HANDLE_NOTIF(QOR3DAppTorqueHandleBeginManipulateNotif)
