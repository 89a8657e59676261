// The notification QOR3DAppCtlRobotBaseEndRelocate.
#include "QOR3DAppCtlRobotBaseEndRelocate.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Announces that a relocation has ended; the robot base creates it in
// GetEndManipulationNotification when the ghost flag is set at the end of the manipulation.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCtlRobotBaseEndRelocate, QORNotification)

QOR3DAppCtlRobotBaseEndRelocate::QOR3DAppCtlRobotBaseEndRelocate() = default;
QOR3DAppCtlRobotBaseEndRelocate::QOR3DAppCtlRobotBaseEndRelocate(const QOR3DAppCtlRobotBaseEndRelocate& other) = default;
QOR3DAppCtlRobotBaseEndRelocate& QOR3DAppCtlRobotBaseEndRelocate::operator=(const QOR3DAppCtlRobotBaseEndRelocate& other) = default;
QOR3DAppCtlRobotBaseEndRelocate::~QOR3DAppCtlRobotBaseEndRelocate() = default;
