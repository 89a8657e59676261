// The identity and copies of QOR3DAppIndicatorActivation.
#include "QOR3DAppIndicatorActivation.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Gives the notification its class identity under QOR3DAppIndicatorNotification and its copy
// operations. Both constructors and the assignment hand their argument straight to that base, so
// whatever sender it was built with is handled there and not here.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppIndicatorActivation, QOR3DAppIndicatorNotification)

QOR3DAppIndicatorActivation::QOR3DAppIndicatorActivation(QORBaseUnknown* sender) : QOR3DAppIndicatorNotification(sender) {}

QOR3DAppIndicatorActivation::QOR3DAppIndicatorActivation(const QOR3DAppIndicatorActivation& other) : QOR3DAppIndicatorNotification(other) {}

QOR3DAppIndicatorActivation& QOR3DAppIndicatorActivation::operator=(const QOR3DAppIndicatorActivation& other) {
  QOR3DAppIndicatorNotification::operator=(other);
  return *this;
}

QOR3DAppIndicatorActivation::~QOR3DAppIndicatorActivation() = default;
