// The command container and its views.
#include "QORCmdContainer.h"

#include "QORCmdContainerView.h"
#include "QORCmdWorkshop.h"

// Builds and empties the views registered in the workshop under this container's name, and counts
// the requests. _hasViews is set before the views are visited, so that a view registered meanwhile
// or later is built if the container is showing.
QOR_IMPLEMENT_CLASS(QORCmdContainer, QORCmdAccess, "QORCommands")

QORCmdContainer::QORCmdContainer(const QORString& name) : QORCmdAccess(name) {}

QORCmdContainer::~QORCmdContainer() = default;

void QORCmdContainer::DeleteViews(int) {
  ++_deletes;
  _hasViews = false;
  // Code run by a view may release the container.
  QORSmartPtr<QORCmdContainer> self(this);
  for (QORSmartPtr<QORCmdContainerView>& view : QORCmdWorkshop::GetGlobal()->GetContainerViews(GetName()))
    view->Empty();
}

void QORCmdContainer::CreateViews(QORBaseUnknown* document) {
  if (!document) return;
  ++_creates;
  _hasViews = true;
  QORSmartPtr<QORCmdContainer> self(this);
  for (QORSmartPtr<QORCmdContainerView>& view : QORCmdWorkshop::GetGlobal()->GetContainerViews(GetName()))
    view->Build(this);
}

int QORCmdContainer::GetViewCount() const {
  return static_cast<int>(QORCmdWorkshop::GetGlobal()->GetContainerViews(GetName()).size());
}
