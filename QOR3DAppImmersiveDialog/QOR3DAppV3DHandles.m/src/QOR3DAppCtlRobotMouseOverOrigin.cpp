// The notification QOR3DAppCtlRobotMouseOverOrigin.
#include "QOR3DAppCtlRobotMouseOverOrigin.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Defines a notification that carries one byte, the isOver flag, set when it is built and taken
// over by the defaulted copy and assignment, so each sending needs the flag's current state.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCtlRobotMouseOverOrigin, QORNotification)

QOR3DAppCtlRobotMouseOverOrigin::QOR3DAppCtlRobotMouseOverOrigin(unsigned char isOver) : _isOver(isOver) {}
QOR3DAppCtlRobotMouseOverOrigin::QOR3DAppCtlRobotMouseOverOrigin(const QOR3DAppCtlRobotMouseOverOrigin& other) = default;
QOR3DAppCtlRobotMouseOverOrigin& QOR3DAppCtlRobotMouseOverOrigin::operator=(const QOR3DAppCtlRobotMouseOverOrigin& other) = default;
QOR3DAppCtlRobotMouseOverOrigin::~QOR3DAppCtlRobotMouseOverOrigin() = default;
