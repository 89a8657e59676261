// The identity and copies of QOR3DAppIndicatorMouseOver.
#include "QOR3DAppIndicatorMouseOver.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Gives the mouse-over notification its class identity and hands construction, copy and assignment
// straight to its notification base, where the sender is held; no further state is copied at this
// level.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppIndicatorMouseOver, QOR3DAppIndicatorNotification)

QOR3DAppIndicatorMouseOver::QOR3DAppIndicatorMouseOver(QORBaseUnknown* sender) : QOR3DAppIndicatorNotification(sender) {}

QOR3DAppIndicatorMouseOver::QOR3DAppIndicatorMouseOver(const QOR3DAppIndicatorMouseOver& other) : QOR3DAppIndicatorNotification(other) {}

QOR3DAppIndicatorMouseOver& QOR3DAppIndicatorMouseOver::operator=(const QOR3DAppIndicatorMouseOver& other) {
  QOR3DAppIndicatorNotification::operator=(other);
  return *this;
}

QOR3DAppIndicatorMouseOver::~QOR3DAppIndicatorMouseOver() = default;
