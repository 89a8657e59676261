// The notification QOR3DAppCtlRobotBaseBeginRelocate.
#include "QOR3DAppCtlRobotBaseBeginRelocate.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Announces that a relocation begins, in place of an ordinary drag; the robot base creates it in
// GetBeginManipulationNotification when the ghost flag is set, and its end notification is the
// counterpart.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCtlRobotBaseBeginRelocate, QORNotification)

QOR3DAppCtlRobotBaseBeginRelocate::QOR3DAppCtlRobotBaseBeginRelocate() = default;
QOR3DAppCtlRobotBaseBeginRelocate::QOR3DAppCtlRobotBaseBeginRelocate(const QOR3DAppCtlRobotBaseBeginRelocate& other) = default;
QOR3DAppCtlRobotBaseBeginRelocate& QOR3DAppCtlRobotBaseBeginRelocate::operator=(const QOR3DAppCtlRobotBaseBeginRelocate& other) = default;
QOR3DAppCtlRobotBaseBeginRelocate::~QOR3DAppCtlRobotBaseBeginRelocate() = default;
