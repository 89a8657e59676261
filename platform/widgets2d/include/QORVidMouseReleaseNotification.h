// QORVidMouseReleaseNotification: the mouse button was released over a widget; sent by the widget up its tree.
#pragma once

#include "QORNotificationMacros.h"

QOR_DECLARE_PLAIN_NOTIFICATION(QORVidMouseReleaseNotification)
