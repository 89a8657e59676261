// The identity of QORVidMouseDoubleClickNotification.
#include "QORVidMouseDoubleClickNotification.h"

QOR_IMPLEMENT_PLAIN_NOTIFICATION(QORVidMouseDoubleClickNotification, "QORWidgets2D")
