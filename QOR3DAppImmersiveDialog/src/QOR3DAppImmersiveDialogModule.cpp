// The library's module object over its registration table, and the library's entry routine.
#include "QOR3DAppImmersiveDialogModule.h"

QOR_MODULE_OBJECT(QOR3DAppImmersiveDialogModule, QOR3DAppImmersiveDialogTable)
