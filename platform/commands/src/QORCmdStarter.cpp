// The command starter.
#include "QORCmdStarter.h"

// Pairs a tree node with its command's name; the tree behaviour is QORCmdAccess's.
QOR_IMPLEMENT_CLASS(QORCmdStarter, QORCmdAccess, "QORCommands")

QORCmdStarter::QORCmdStarter(const QORString& name, const QORString& command) : QORCmdAccess(name), _command(command) {}

QORCmdStarter::~QORCmdStarter() = default;
