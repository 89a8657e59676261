// The identity and copies of the indicator notifications' base.
#include "QOR3DAppIndicatorNotification.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Carries the object that sent an indicator notification alongside the platform's own notification
// state. Copy and assignment pass the base part on first and then take over the other's sender, so
// both notifications name the same object.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppIndicatorNotification, QORNotification)

QOR3DAppIndicatorNotification::QOR3DAppIndicatorNotification(QORBaseUnknown* sender)
    : QORNotification(nullptr), _sender(sender) {}

QOR3DAppIndicatorNotification::QOR3DAppIndicatorNotification(const QOR3DAppIndicatorNotification& other)
    : QORNotification(other), _sender(other._sender) {}

QOR3DAppIndicatorNotification& QOR3DAppIndicatorNotification::operator=(const QOR3DAppIndicatorNotification& other) {
  QORNotification::operator=(other);
  _sender = other._sender;
  return *this;
}

QOR3DAppIndicatorNotification::~QOR3DAppIndicatorNotification() = default;
