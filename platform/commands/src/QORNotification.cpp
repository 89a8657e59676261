// The notification base: identity, parent notification and copies.
#include "QORNotification.h"

#include "QORCheck.h"

QOR_IMPLEMENT_CLASS(QORNotification, QORBaseUnknown, "QORCommands")

QORNotification::QORNotification(QORNotification* parent) : _parent(parent) {}

// The reference count and the bound objects belong to the object, never to its value.
QORNotification::QORNotification(const QORNotification& other) : QORBaseUnknown(), _parent(other._parent) {}

QORNotification& QORNotification::operator=(const QORNotification& other) {
  if (this != &other) _parent = other._parent;
  return *this;
}

QORNotification::~QORNotification() = default;

void QORNotification::SetParentNotification(QORNotification* parent) {
  // A notification that were its own ancestor would never be freed.
  for (QORNotification* p = parent; p; p = p->GetParentNotification()) {
    if (p == this) {
      Check_TRUE_Failed__("parent is not a descendant", "a notification cannot be its own ancestor", __FILE__,
                          __LINE__);
      return;
    }
  }
  _parent = parent;
}

const char* QORNotification::GetNotificationName() const { return IsA(); }
