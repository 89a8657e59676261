// The mouse-menu availability interface: its identifier and meta-class, and its registration.
#include "QORI3DAppMouseMenuAvailability.h"

#include "QOR3DAppImmersiveDialogModule.h"

QOR_IMPLEMENT_INTERFACE(QORI3DAppMouseMenuAvailability, "{B55A85E4-CDCE-4D81-8F86-834ADCCAD6C0}",
                        QOR3DAPP_MODULE_NAME)
QOR3DAPP_REGISTER_INTERFACE_ID(QORI3DAppMouseMenuAvailability)
