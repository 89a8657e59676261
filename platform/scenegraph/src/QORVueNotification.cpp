// Viewer notifications: identity, event name and data.
#include "QORVueNotification.h"

QOR_IMPLEMENT_CLASS(QORVueNotification, QORNotification, "QORSceneGraph")

QORVueNotification::QORVueNotification(const char* eventName, QORNotification* data)
    : _eventName(eventName ? eventName : ""), _data(data) {}

QORVueNotification::~QORVueNotification() = default;
