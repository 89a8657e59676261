// The mouse-menu services interface: its identifier and meta-class, and its registration.
#include "QORI3DAppMouseMenuServices.h"

#include "QOR3DAppImmersiveDialogModule.h"

QOR_IMPLEMENT_INTERFACE(QORI3DAppMouseMenuServices, "{9688CDB9-246B-4397-BED5-DCD46E07B1FF}", QOR3DAPP_MODULE_NAME)
QOR3DAPP_REGISTER_INTERFACE_ID(QORI3DAppMouseMenuServices)
