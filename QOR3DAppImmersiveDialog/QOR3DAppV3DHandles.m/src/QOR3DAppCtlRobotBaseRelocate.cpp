// The notification QOR3DAppCtlRobotBaseRelocate.
#include "QOR3DAppCtlRobotBaseRelocate.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Holds what a relocation tells its listeners, fixed at construction: the manipulation arguments,
// whether it relocates onto the selection and the handle's index. Copies are memberwise, so the
// type of _args decides how the arguments are shared.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCtlRobotBaseRelocate, QORNotification)

QOR3DAppCtlRobotBaseRelocate::QOR3DAppCtlRobotBaseRelocate(QORV3DManipulationEventArgs* args, bool relocateOnSelected, int handleIndex)
    : _args(args), _relocateOnSelected(relocateOnSelected), _handleIndex(handleIndex) {}
QOR3DAppCtlRobotBaseRelocate::QOR3DAppCtlRobotBaseRelocate(const QOR3DAppCtlRobotBaseRelocate& other) = default;
QOR3DAppCtlRobotBaseRelocate& QOR3DAppCtlRobotBaseRelocate::operator=(const QOR3DAppCtlRobotBaseRelocate& other) = default;
QOR3DAppCtlRobotBaseRelocate::~QOR3DAppCtlRobotBaseRelocate() = default;
