// The identity of QORVidMouseLeaveNotification.
#include "QORVidMouseLeaveNotification.h"

QOR_IMPLEMENT_PLAIN_NOTIFICATION(QORVidMouseLeaveNotification, "QORWidgets2D")
