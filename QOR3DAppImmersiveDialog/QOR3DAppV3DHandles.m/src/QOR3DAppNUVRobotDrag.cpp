// The notification QOR3DAppNUVRobotDrag.
#include "QOR3DAppNUVRobotDrag.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Carries the arguments of one manipulation step together with the index of the handle being
// dragged. Renew overwrites both, so one notification object can be used again for a later step.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppNUVRobotDrag, QORNotification)

QOR3DAppNUVRobotDrag::QOR3DAppNUVRobotDrag(QORV3DManipulationEventArgs* args, int handleIndex)
    : _args(args), _handleIndex(handleIndex) {}
QOR3DAppNUVRobotDrag::QOR3DAppNUVRobotDrag(const QOR3DAppNUVRobotDrag& other) = default;
QOR3DAppNUVRobotDrag& QOR3DAppNUVRobotDrag::operator=(const QOR3DAppNUVRobotDrag& other) = default;
QOR3DAppNUVRobotDrag::~QOR3DAppNUVRobotDrag() = default;

void QOR3DAppNUVRobotDrag::Renew(QORV3DManipulationEventArgs* args, int handleIndex) {
  _args = args;
  _handleIndex = handleIndex;
}
