// The identity of QORVidMouseReleaseNotification.
#include "QORVidMouseReleaseNotification.h"

QOR_IMPLEMENT_PLAIN_NOTIFICATION(QORVidMouseReleaseNotification, "QORWidgets2D")
