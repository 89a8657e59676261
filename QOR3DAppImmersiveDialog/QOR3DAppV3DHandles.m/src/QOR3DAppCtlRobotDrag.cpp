// The notification QOR3DAppCtlRobotDrag.
#include "QOR3DAppCtlRobotDrag.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Carries the arguments of a manipulation and a handle index from the sender to the receivers of
// the notification.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCtlRobotDrag, QORNotification)

QOR3DAppCtlRobotDrag::QOR3DAppCtlRobotDrag(QORV3DManipulationEventArgs* args, int handleIndex)
    : _args(args), _handleIndex(handleIndex) {}
QOR3DAppCtlRobotDrag::QOR3DAppCtlRobotDrag(const QOR3DAppCtlRobotDrag& other) = default;
QOR3DAppCtlRobotDrag& QOR3DAppCtlRobotDrag::operator=(const QOR3DAppCtlRobotDrag& other) = default;
QOR3DAppCtlRobotDrag::~QOR3DAppCtlRobotDrag() = default;

// Replaces both values together, so an existing notification can be sent again without pairing new
// arguments with an old index.
void QOR3DAppCtlRobotDrag::Renew(QORV3DManipulationEventArgs* args, int handleIndex) {
  _args = args;
  _handleIndex = handleIndex;
}
