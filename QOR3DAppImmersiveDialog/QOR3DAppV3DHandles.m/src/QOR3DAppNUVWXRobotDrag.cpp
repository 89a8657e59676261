// The notification QOR3DAppNUVWXRobotDrag.
#include "QOR3DAppNUVWXRobotDrag.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Carries one step of a handle drag: the manipulation arguments and the index of the handle being
// moved. Renew replaces both together, so that one object can report a later step without mixing
// old and new values.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppNUVWXRobotDrag, QORNotification)

QOR3DAppNUVWXRobotDrag::QOR3DAppNUVWXRobotDrag(QORV3DManipulationEventArgs* args, int handleIndex)
    : _args(args), _handleIndex(handleIndex) {}
QOR3DAppNUVWXRobotDrag::QOR3DAppNUVWXRobotDrag(const QOR3DAppNUVWXRobotDrag& other) = default;
QOR3DAppNUVWXRobotDrag& QOR3DAppNUVWXRobotDrag::operator=(const QOR3DAppNUVWXRobotDrag& other) = default;
QOR3DAppNUVWXRobotDrag::~QOR3DAppNUVWXRobotDrag() = default;

void QOR3DAppNUVWXRobotDrag::Renew(QORV3DManipulationEventArgs* args, int handleIndex) {
  _args = args;
  _handleIndex = handleIndex;
}
