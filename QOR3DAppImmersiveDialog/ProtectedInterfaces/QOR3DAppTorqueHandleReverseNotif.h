// QOR3DAppTorqueHandleReverseNotif: the torque handle's notification of a click on the reverse point, which flipped the axis.
#pragma once

#include "QOR3DAppTorqueHandleManipulatorNotif.h"

QOR3DAPP_DECLARE_TORQUE_HANDLE_NOTIF(QOR3DAppTorqueHandleReverseNotif)
