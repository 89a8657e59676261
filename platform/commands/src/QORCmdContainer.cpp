// The command container and its recorded views.
#include "QORCmdContainer.h"

QOR_IMPLEMENT_CLASS(QORCmdContainer, QORCmdAccess, "QORCommands")

QORCmdContainer::QORCmdContainer(const QORString& name) : QORCmdAccess(name) {}

QORCmdContainer::~QORCmdContainer() = default;

void QORCmdContainer::DeleteViews(int) {
  ++_deletes;
  _hasViews = false;
}

void QORCmdContainer::CreateViews(QORBaseUnknown* document) {
  if (!document) return;
  ++_creates;
  _hasViews = true;
}
