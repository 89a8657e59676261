// Identity of the tests' probe notification.
#include "QORCommandsTestSupport.h"

namespace qortest {
QOR_IMPLEMENT_CLASS(QORProbeNotification, QORNotification, "QORCommandsTests")
}  // namespace qortest
