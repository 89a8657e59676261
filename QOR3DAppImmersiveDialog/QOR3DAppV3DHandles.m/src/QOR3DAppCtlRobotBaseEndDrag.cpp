// The notification QOR3DAppCtlRobotBaseEndDrag.
#include "QOR3DAppCtlRobotBaseEndDrag.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Announces that an ordinary drag has ended; the robot base creates it in
// GetEndManipulationNotification when the ghost flag is off at that moment.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCtlRobotBaseEndDrag, QORNotification)

QOR3DAppCtlRobotBaseEndDrag::QOR3DAppCtlRobotBaseEndDrag() = default;
QOR3DAppCtlRobotBaseEndDrag::QOR3DAppCtlRobotBaseEndDrag(const QOR3DAppCtlRobotBaseEndDrag& other) = default;
QOR3DAppCtlRobotBaseEndDrag& QOR3DAppCtlRobotBaseEndDrag::operator=(const QOR3DAppCtlRobotBaseEndDrag& other) = default;
QOR3DAppCtlRobotBaseEndDrag::~QOR3DAppCtlRobotBaseEndDrag() = default;
