// The 3D top widget: its viewpoint.
#include "QORV3DTopWidget.h"

#include "QOR3DViewpoint.h"
#include "QORV3DViewerEditor.h"
#include "QORV3DWidgetPicking.h"
#include "QORViewer.h"
#include "QORViewpoint.h"

// Attaches a widget tree to a viewpoint, registering it there as a pick source and holding the
// viewer's shared editor. Without a viewpoint of its own, it answers with its father's.
QOR_IMPLEMENT_CLASS(QORV3DTopWidget, QORV3DLayPresenter, "QORWidgets3D")

QORV3DTopWidget::QORV3DTopWidget(QORCommand* father, const QORString& name) : QORV3DLayPresenter(father, name) {}

QORV3DTopWidget::~QORV3DTopWidget() = default;

void QORV3DTopWidget::SetViewpoint(QORViewpoint* viewpoint) {
  if (viewpoint == _viewpoint.Get()) return;
  // Must precede the assignment below, while _viewpoint still names the old one.
  if (auto* old = QORSysDynamicCast<QOR3DViewpoint>(_viewpoint.Get())) old->RemovePickSource(this);
  _viewpoint = viewpoint;
  if (auto* vp3D = QORSysDynamicCast<QOR3DViewpoint>(viewpoint)) vp3D->AddPickSource(this, &QORV3DWidgetPicking::OfferTopWidget);
  _editor = nullptr;
  // A null viewpoint ends here: detached, with no editor held.
  if (!viewpoint) return;
  ++_attachCount;
  if (viewpoint->GetViewer())
    _editor = QORSmartPtr<QORV3DViewerEditor>::Adopt(QORV3DViewerEditor::Acquire(viewpoint->GetViewer()));
}

QORViewpoint* QORV3DTopWidget::GetViewpoint() const {
  return _viewpoint ? _viewpoint.Get() : QORV3DWidget::GetViewpoint();
}
