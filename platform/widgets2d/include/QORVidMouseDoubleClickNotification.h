// QORVidMouseDoubleClickNotification: the mouse double-clicked a widget; sent by the widget up its tree.
#pragma once

#include "QORNotificationMacros.h"

QOR_DECLARE_PLAIN_NOTIFICATION(QORVidMouseDoubleClickNotification)
