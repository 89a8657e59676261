// QORActivate: the notification that activates the command it is sent to, as if the user had acted on it.
#pragma once

#include "QORNotificationMacros.h"

QOR_DECLARE_PLAIN_NOTIFICATION(QORActivate)
