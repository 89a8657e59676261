// QORNotifyDesactivate: the notification that tells a command to become inactive while another one runs, the standard deactivation message.
#pragma once

#include "QORNotificationMacros.h"

QOR_DECLARE_PLAIN_NOTIFICATION(QORNotifyDesactivate)
