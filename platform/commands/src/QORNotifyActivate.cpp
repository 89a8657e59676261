// Identity of the QORNotifyActivate notification.
#include "QORNotifyActivate.h"

QOR_IMPLEMENT_PLAIN_NOTIFICATION(QORNotifyActivate, "QORCommands")
