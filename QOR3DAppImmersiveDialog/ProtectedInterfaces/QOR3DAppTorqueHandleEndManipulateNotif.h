// QOR3DAppTorqueHandleEndManipulateNotif: the torque handle's notification of the end of a drag.
#pragma once

#include "QOR3DAppTorqueHandleManipulatorNotif.h"

QOR3DAPP_DECLARE_TORQUE_HANDLE_NOTIF(QOR3DAppTorqueHandleEndManipulateNotif)
