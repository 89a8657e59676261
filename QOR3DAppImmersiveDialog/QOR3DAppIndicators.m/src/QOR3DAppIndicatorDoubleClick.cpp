// The identity and copies of QOR3DAppIndicatorDoubleClick.
#include "QOR3DAppIndicatorDoubleClick.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Ties the double-click notification to QOR3DAppIndicatorNotification and defines how it is built
// and copied. Construction, copy and assignment pass through to the base, which leaves the class
// itself as the only difference a receiver can test.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppIndicatorDoubleClick, QOR3DAppIndicatorNotification)

QOR3DAppIndicatorDoubleClick::QOR3DAppIndicatorDoubleClick(QORBaseUnknown* sender) : QOR3DAppIndicatorNotification(sender) {}

QOR3DAppIndicatorDoubleClick::QOR3DAppIndicatorDoubleClick(const QOR3DAppIndicatorDoubleClick& other) : QOR3DAppIndicatorNotification(other) {}

QOR3DAppIndicatorDoubleClick& QOR3DAppIndicatorDoubleClick::operator=(const QOR3DAppIndicatorDoubleClick& other) {
  QOR3DAppIndicatorNotification::operator=(other);
  return *this;
}

QOR3DAppIndicatorDoubleClick::~QOR3DAppIndicatorDoubleClick() = default;
