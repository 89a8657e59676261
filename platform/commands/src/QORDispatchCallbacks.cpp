// Publishing a notification on a callback manager under the notification's own name.
#include "QORDispatchCallbacks.h"

#include "QORCallbackManager.h"
#include "QORNotification.h"

int DispatchCallbacks(QORCallbackManager* publisher, QORNotification* notification, void* publisherData) {
  if (!publisher || !notification) return 0;
  const char* name = notification->GetNotificationName();
  if (!name || !*name) return 0;
  return publisher->DispatchCallbacks(name, notification, publisherData);
}
