// QORNotifyActivate: the notification that tells a command to become active again, the standard activation message.
#pragma once

#include "QORNotificationMacros.h"

QOR_DECLARE_PLAIN_NOTIFICATION(QORNotifyActivate)
