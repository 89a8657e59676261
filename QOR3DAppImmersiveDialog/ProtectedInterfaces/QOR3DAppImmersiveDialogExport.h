// The one export macro of the library: the library is built with hidden visibility and
// exports only the classes marked with it.
#pragma once

#define ExportedByQOR3DAppImmersiveDialog __attribute__((visibility("default")))

// The module name that every meta-class of the library carries.
#define QOR3DAPP_MODULE_NAME "QOR3DAppImmersiveDialog"
