// Identity of the QORNotifyCancel notification.
#include "QORNotifyCancel.h"

QOR_IMPLEMENT_PLAIN_NOTIFICATION(QORNotifyCancel, "QORCommands")
