// The view of a command container.
#include "QORCmdContainerView.h"

#include "QORCmdContainer.h"

QOR_IMPLEMENT_CLASS(QORCmdContainerView, QORBaseUnknown, "QORCommands")

QORCmdContainerView::QORCmdContainerView(const QORString& containerName) : _containerName(containerName) {}

QORCmdContainerView::~QORCmdContainerView() = default;

void QORCmdContainerView::Build(QORCmdContainer* container) {
  if (!container) return;
  // Filling runs code of the presenter, which may let go of the view.
  QORSmartPtr<QORCmdContainerView> self(this);
  ClearContent();
  FillContent(container);
  _built = true;
}

void QORCmdContainerView::Empty() {
  QORSmartPtr<QORCmdContainerView> self(this);
  ClearContent();
  _built = false;
}

HRESULT QORCmdContainerView::Present(QORBaseUnknown*, const QORString&, const QORString&, const QORString&) {
  return E_NOTIMPL;
}

void QORCmdContainerView::FillContent(QORCmdContainer*) {}
void QORCmdContainerView::ClearContent() {}
