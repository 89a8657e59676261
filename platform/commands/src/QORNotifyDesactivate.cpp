// Identity of the QORNotifyDesactivate notification.
#include "QORNotifyDesactivate.h"

QOR_IMPLEMENT_PLAIN_NOTIFICATION(QORNotifyDesactivate, "QORCommands")
