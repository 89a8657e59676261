// Identity of the QORActivate notification.
#include "QORActivate.h"

QOR_IMPLEMENT_PLAIN_NOTIFICATION(QORActivate, "QORCommands")
