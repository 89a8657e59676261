// Loads the installed library by name without linking it, as the application does.
#include "QOR3DAppLoadReport.h"

int main() { return QOR3DAppLoadAndReport("QOR3DAppImmersiveDialog"); }
