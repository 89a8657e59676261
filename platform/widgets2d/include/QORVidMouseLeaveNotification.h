// QORVidMouseLeaveNotification: the mouse left a widget; sent by the widget up its tree.
#pragma once

#include "QORNotificationMacros.h"

QOR_DECLARE_PLAIN_NOTIFICATION(QORVidMouseLeaveNotification)
