// The notification QOR3DAppCtlRobotModifyIncrement.
#include "QOR3DAppCtlRobotModifyIncrement.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Defines a notification whose constructors, assignment and destructor are all defaulted; it takes
// no value when built, so its class is what tells a receiver what it announces.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCtlRobotModifyIncrement, QORNotification)

QOR3DAppCtlRobotModifyIncrement::QOR3DAppCtlRobotModifyIncrement() = default;
QOR3DAppCtlRobotModifyIncrement::QOR3DAppCtlRobotModifyIncrement(const QOR3DAppCtlRobotModifyIncrement& other) = default;
QOR3DAppCtlRobotModifyIncrement& QOR3DAppCtlRobotModifyIncrement::operator=(const QOR3DAppCtlRobotModifyIncrement& other) = default;
QOR3DAppCtlRobotModifyIncrement::~QOR3DAppCtlRobotModifyIncrement() = default;
