// QORNotifyCancel: the notification that tells a command to cancel, the standard cancel message.
#pragma once

#include "QORNotificationMacros.h"

QOR_DECLARE_PLAIN_NOTIFICATION(QORNotifyCancel)
