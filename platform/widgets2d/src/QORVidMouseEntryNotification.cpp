// The identity of QORVidMouseEntryNotification.
#include "QORVidMouseEntryNotification.h"

QOR_IMPLEMENT_PLAIN_NOTIFICATION(QORVidMouseEntryNotification, "QORWidgets2D")
