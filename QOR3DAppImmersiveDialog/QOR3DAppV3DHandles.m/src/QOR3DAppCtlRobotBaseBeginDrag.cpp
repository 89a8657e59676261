// The notification QOR3DAppCtlRobotBaseBeginDrag.
#include "QOR3DAppCtlRobotBaseBeginDrag.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Announces that an ordinary drag begins; the robot base creates it in
// GetBeginManipulationNotification when the ghost flag is off, and SendRobotNotification then
// disposes of it.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCtlRobotBaseBeginDrag, QORNotification)

QOR3DAppCtlRobotBaseBeginDrag::QOR3DAppCtlRobotBaseBeginDrag() = default;
QOR3DAppCtlRobotBaseBeginDrag::QOR3DAppCtlRobotBaseBeginDrag(const QOR3DAppCtlRobotBaseBeginDrag& other) = default;
QOR3DAppCtlRobotBaseBeginDrag& QOR3DAppCtlRobotBaseBeginDrag::operator=(const QOR3DAppCtlRobotBaseBeginDrag& other) = default;
QOR3DAppCtlRobotBaseBeginDrag::~QOR3DAppCtlRobotBaseBeginDrag() = default;
