// DispatchCallbacks(publisher, notification): publishing a notification under its own name.
#pragma once

class QORCallbackManager;
class QORNotification;

// Dispatches notification on publisher with the notification's name (GetNotificationName, its
// class name unless the class says otherwise) as the event, so that subscribers follow a kind of
// notification with AddCallback(subscriber, publisher, "<notification class>", ...). publisherData
// is handed to the callbacks as the publisher's data. Returns the number of callbacks called; 0,
// and nothing dispatched, without a publisher, a notification or a name. Neither takes nor gives
// a reference on the notification: the caller frees it (usually through the cleaner).
int DispatchCallbacks(QORCallbackManager* publisher, QORNotification* notification, void* publisherData = nullptr);
