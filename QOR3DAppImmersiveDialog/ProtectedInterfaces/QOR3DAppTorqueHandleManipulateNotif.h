// QOR3DAppTorqueHandleManipulateNotif: the torque handle's notification of each step of a drag.
#pragma once

#include "QOR3DAppTorqueHandleManipulatorNotif.h"

QOR3DAPP_DECLARE_TORQUE_HANDLE_NOTIF(QOR3DAppTorqueHandleManipulateNotif)
