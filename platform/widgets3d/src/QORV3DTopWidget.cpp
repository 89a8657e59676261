// The 3D top widget: its viewpoint.
#include "QORV3DTopWidget.h"

#include "QORV3DViewerEditor.h"
#include "QORViewer.h"
#include "QORViewpoint.h"

QOR_IMPLEMENT_CLASS(QORV3DTopWidget, QORV3DLayPresenter, "QORWidgets3D")

QORV3DTopWidget::QORV3DTopWidget(QORCommand* father, const QORString& name) : QORV3DLayPresenter(father, name) {}

QORV3DTopWidget::~QORV3DTopWidget() = default;

void QORV3DTopWidget::SetViewpoint(QORViewpoint* viewpoint) {
  if (viewpoint == _viewpoint.Get()) return;
  _viewpoint = viewpoint;
  _editor = nullptr;
  if (!viewpoint) return;
  ++_attachCount;
  if (viewpoint->GetViewer())
    _editor = QORSmartPtr<QORV3DViewerEditor>::Adopt(QORV3DViewerEditor::Acquire(viewpoint->GetViewer()));
}

QORViewpoint* QORV3DTopWidget::GetViewpoint() const {
  return _viewpoint ? _viewpoint.Get() : QORV3DWidget::GetViewpoint();
}
