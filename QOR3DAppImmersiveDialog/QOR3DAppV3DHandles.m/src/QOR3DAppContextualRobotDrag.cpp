// The notification QOR3DAppContextualRobotDrag.
#include "QOR3DAppContextualRobotDrag.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Carries the manipulation arguments of a drag together with the index of the handle concerned.
// Renew replaces both values in place, so an existing notification can be reused for another step
// instead of building a new one.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppContextualRobotDrag, QORNotification)

QOR3DAppContextualRobotDrag::QOR3DAppContextualRobotDrag(QORV3DManipulationEventArgs* args, int handleIndex)
    : _args(args), _handleIndex(handleIndex) {}
QOR3DAppContextualRobotDrag::QOR3DAppContextualRobotDrag(const QOR3DAppContextualRobotDrag& other) = default;
QOR3DAppContextualRobotDrag& QOR3DAppContextualRobotDrag::operator=(const QOR3DAppContextualRobotDrag& other) = default;
QOR3DAppContextualRobotDrag::~QOR3DAppContextualRobotDrag() = default;

void QOR3DAppContextualRobotDrag::Renew(QORV3DManipulationEventArgs* args, int handleIndex) {
  _args = args;
  _handleIndex = handleIndex;
}
