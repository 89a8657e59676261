// QOR3DMultiViewpointViewer: the panes of a multi-viewpoint viewer and their viewpoints.
#include "QOR3DMultiViewpointViewer.h"

#include "QOR3DViewpoint.h"

QOR_IMPLEMENT_CLASS(QOR3DMultiViewpointViewer, QOR3DViewer, "QORSceneGraph")

QOR3DMultiViewpointViewer::QOR3DMultiViewpointViewer(float width, float height) : QOR3DViewer(width, height) {
  _panes.push_back(Pane{QORViewpointEntry(GetMain3DViewpoint()), false});
}

QOR3DMultiViewpointViewer::~QOR3DMultiViewpointViewer() { AnnounceDestruction(); }

QORListVal<QORViewpointEntry> QOR3DMultiViewpointViewer::GetViewpointEntries() const {
  QORListVal<QORViewpointEntry> entries;
  for (const Pane& pane : _panes) {
    QORViewpoint* viewpoint = pane.entry.GetViewpoint();
    entries.Append(viewpoint && viewpoint->GetViewer() == this ? pane.entry : QORViewpointEntry());
  }
  return entries;
}

HRESULT QOR3DMultiViewpointViewer::AddViewpointEntry(QORViewpoint* viewpoint) {
  if (viewpoint) {
    if (viewpoint->GetViewer() && viewpoint->GetViewer() != this) return E_FAIL;
    for (const Pane& pane : _panes)
      if (pane.entry.GetViewpoint() == viewpoint) return S_FALSE;
  }
  bool attached = false;
  if (viewpoint && !viewpoint->GetViewer()) {
    HRESULT hr = AddViewpoint(viewpoint, 0);
    if (FAILED(hr)) return hr;
    attached = true;
  }
  _panes.push_back(Pane{QORViewpointEntry(viewpoint), attached});
  return S_OK;
}

HRESULT QOR3DMultiViewpointViewer::RemoveViewpointEntry(int position) {
  if (position < 1 || position > GetViewpointEntryCount()) return E_FAIL;
  // The pane goes first and the entry keeps the viewpoint alive until it is detached: a
  // follower of the viewpoint may look at the panes meanwhile.
  Pane pane = _panes[static_cast<size_t>(position - 1)];
  _panes.erase(_panes.begin() + (position - 1));
  QORViewpoint* viewpoint = pane.entry.GetViewpoint();
  if (pane.attachedByPane && viewpoint && viewpoint->GetViewer() == this && viewpoint != GetMainViewpoint())
    RemoveViewpoint(viewpoint);
  return S_OK;
}
