// The mirror-type notification's identity and copies.
#include "QOR3DAppMirrorTypeChangedNotification.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Gives the notification its class identity and copies its mirror type along with the base part,
// so that a copy carries the same type as its source.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppMirrorTypeChangedNotification, QORNotification)

QOR3DAppMirrorTypeChangedNotification::QOR3DAppMirrorTypeChangedNotification() : QORNotification(nullptr) {}

QOR3DAppMirrorTypeChangedNotification::QOR3DAppMirrorTypeChangedNotification(
    const QOR3DAppMirrorTypeChangedNotification& other)
    : QORNotification(other), _mirrorType(other._mirrorType) {}

QOR3DAppMirrorTypeChangedNotification& QOR3DAppMirrorTypeChangedNotification::operator=(
    const QOR3DAppMirrorTypeChangedNotification& other) {
  // The base assigns its own members; the mirror type is added after it.
  QORNotification::operator=(other);
  _mirrorType = other._mirrorType;
  return *this;
}

QOR3DAppMirrorTypeChangedNotification::~QOR3DAppMirrorTypeChangedNotification() = default;
