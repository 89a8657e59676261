// The torque-handle custom representation: identity and creation.
#include "QOR3DAppTorqueHandleCustomRep.h"

#include "QOR3DAppImmersiveDialogModule.h"

#include <new>

// Gives the torque handle a custom representation with a class identity of its own; CreateRep
// returns null when memory runs out.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppTorqueHandleCustomRep, QOR3DCustomRep)

QOR3DCustomRep* QOR3DAppTorqueHandleCustomRep::CreateRep() { return new (std::nothrow) QOR3DAppTorqueHandleCustomRep(); }

QOR3DAppTorqueHandleCustomRep::QOR3DAppTorqueHandleCustomRep() = default;

QOR3DAppTorqueHandleCustomRep::~QOR3DAppTorqueHandleCustomRep() = default;
