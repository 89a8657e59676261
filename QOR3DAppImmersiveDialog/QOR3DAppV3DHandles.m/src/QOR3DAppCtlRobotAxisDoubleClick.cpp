// The notification QOR3DAppCtlRobotAxisDoubleClick.
#include "QOR3DAppCtlRobotAxisDoubleClick.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Carries the number of the axis that was clicked twice to whoever receives the notification; the
// number is set once at construction, and copying or assigning the notification takes it along.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCtlRobotAxisDoubleClick, QORNotification)

QOR3DAppCtlRobotAxisDoubleClick::QOR3DAppCtlRobotAxisDoubleClick(int clickedAxis) : _clickedAxis(clickedAxis) {}
QOR3DAppCtlRobotAxisDoubleClick::QOR3DAppCtlRobotAxisDoubleClick(const QOR3DAppCtlRobotAxisDoubleClick& other) = default;
QOR3DAppCtlRobotAxisDoubleClick& QOR3DAppCtlRobotAxisDoubleClick::operator=(const QOR3DAppCtlRobotAxisDoubleClick& other) =
    default;
QOR3DAppCtlRobotAxisDoubleClick::~QOR3DAppCtlRobotAxisDoubleClick() = default;
