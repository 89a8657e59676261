// The clickable rectangle: its mouse notifications.
#include "QORVidCtlRect.h"

#include "QORCleaner.h"
#include "QORVidMouseDoubleClickNotification.h"
#include "QORVidMouseEntryNotification.h"
#include "QORVidMouseLeaveNotification.h"
#include "QORVidMouseReleaseNotification.h"

#include <new>

// Turns mouse actions on a rectangle into notifications sent to its father. Each Perform method
// creates its own kind and hands it to Send, which owns it from then on and returns 1 if it was
// sent.
QOR_IMPLEMENT_CLASS(QORVidCtlRect, QORVidWidget, "QORWidgets2D")

QORVidCtlRect::QORVidCtlRect(QORCommand* father, const QORString& name, int flags)
    : QORVidWidget(father, name), _flags(flags) {}

QORVidCtlRect::~QORVidCtlRect() = default;

// Each name comes from the notification class itself, so it stays equal to the class that the
// matching Perform method sends.
const char* QORVidCtlRect::GetDoubleClickNotificationName() { return QORVidMouseDoubleClickNotification::ClassName(); }
const char* QORVidCtlRect::GetMouseReleaseNotificationName() { return QORVidMouseReleaseNotification::ClassName(); }
const char* QORVidCtlRect::GetMouseEntryNotificationName() { return QORVidMouseEntryNotification::ClassName(); }
const char* QORVidCtlRect::GetMouseLeaveNotificationName() { return QORVidMouseLeaveNotification::ClassName(); }

int QORVidCtlRect::Send(QORNotification* notification) {
  // Null arrives here when the nothrow allocation in a Perform method fails.
  if (!notification) return 0;
  if (!GetEnableFlag()) {
    // Nobody else will receive the notification, so its creation reference is given up here.
    notification->Release();
    return 0;
  }
  // A receiver may take the rectangle out of its tree.
  QORSmartPtr<QORVidCtlRect> self(this);
  SendNotification(GetFather(), notification);
  // Deletion waits for the end of the transaction, so the notification outlives the sending.
  QORCleaner::DeleteOnTransactionEnd(notification);
  return 1;
}

int QORVidCtlRect::PerformDoubleClick() { return Send(new (std::nothrow) QORVidMouseDoubleClickNotification()); }
int QORVidCtlRect::PerformRelease() { return Send(new (std::nothrow) QORVidMouseReleaseNotification()); }
int QORVidCtlRect::PerformEntry() { return Send(new (std::nothrow) QORVidMouseEntryNotification()); }
int QORVidCtlRect::PerformLeave() { return Send(new (std::nothrow) QORVidMouseLeaveNotification()); }
