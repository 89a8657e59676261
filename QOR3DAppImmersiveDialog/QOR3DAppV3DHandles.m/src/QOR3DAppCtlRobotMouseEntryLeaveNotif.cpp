// The notification QOR3DAppCtlRobotMouseEntryLeaveNotif.
#include "QOR3DAppCtlRobotMouseEntryLeaveNotif.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Defines a notification that carries one byte, the entry flag, set when it is built; the
// defaulted copy and assignment carry the flag along, so a copy tells its receiver the same thing.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCtlRobotMouseEntryLeaveNotif, QORNotification)

QOR3DAppCtlRobotMouseEntryLeaveNotif::QOR3DAppCtlRobotMouseEntryLeaveNotif(unsigned char entry) : _entry(entry) {}
QOR3DAppCtlRobotMouseEntryLeaveNotif::QOR3DAppCtlRobotMouseEntryLeaveNotif(const QOR3DAppCtlRobotMouseEntryLeaveNotif& other) = default;
QOR3DAppCtlRobotMouseEntryLeaveNotif& QOR3DAppCtlRobotMouseEntryLeaveNotif::operator=(const QOR3DAppCtlRobotMouseEntryLeaveNotif& other) = default;
QOR3DAppCtlRobotMouseEntryLeaveNotif::~QOR3DAppCtlRobotMouseEntryLeaveNotif() = default;
