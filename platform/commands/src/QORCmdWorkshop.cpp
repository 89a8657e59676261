// The global command workshop and the end-of-view-filling event name.
#include "QORCmdWorkshop.h"

QOR_IMPLEMENT_CLASS(QORCmdWorkshop, QORCallbackManager, "QORCommands")

const QORCallbackEvent QORCmdWorkshop::END_OF_FILLVIEWS = "QORCmdWorkshop_END_OF_FILLVIEWS";

QORCmdWorkshop::QORCmdWorkshop() = default;
QORCmdWorkshop::~QORCmdWorkshop() = default;

QORCmdWorkshop* QORCmdWorkshop::GetGlobal() {
  // Reachable for the life of the process: subscribers may outlive any session.
  static QORCmdWorkshop* global = new QORCmdWorkshop();
  return global;
}
