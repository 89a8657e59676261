// Picking the 2D overlay of a viewer: its top widgets, windows first, the latest first.
#include "QORVidPickWidget.h"

#include "QORVidFraWindow.h"
#include "QORVidKeptList.h"
#include "QORViewer.h"

#include <cmath>

namespace {
typedef std::vector<QORSysWeakRef<QORVidWidget>> TopList;

// The top widgets of the viewer's overlay, back to front, each tree laid out when it changed.
void CollectOverlayTops(QORViewer* viewer, TopList& tops) {
  QORVidFraWindow::DockShownWindows(viewer);
  // A widget given the viewer below another given it is reached through that one. The list of
  // widgets given a viewer is walked as it is: nothing here runs code that could change it.
  // The object model's own kind query, not a dynamic cast: this runs at every mouse move.
  const std::vector<QORVidWidget*>& shown = QORVidWidget::GetWidgetsWithOwnViewer();
  static const QORMetaObject* const windowKind = QORVidFraWindow::MetaObject();
  for (const bool windows : {false, true})
    for (QORVidWidget* widget : shown) {
      if (widget->GetOwnViewer() != viewer) continue;
      if (widget->GetMetaObject()->IsAKindOf(windowKind) != windows) continue;
      bool below = false;
      for (QORVidWidget* up = widget->GetFatherWidget(); up && !below; up = up->GetFatherWidget())
        below = up->GetOwnViewer() == viewer;
      if (!below) tops.emplace_back(widget);
    }
  for (QORSysWeakRef<QORVidWidget>& top : tops)
    if (QORVidWidget* widget = top.Peek()) widget->UpdateLayout();
}
}  // namespace

std::vector<QORSysWeakRef<QORVidWidget>> QORVidGetOverlayTopWidgets(QORViewer* viewer) {
  TopList tops;
  if (viewer) CollectOverlayTops(viewer, tops);
  return tops;
}

QORVidWidget* QORVidPickWidget(QORViewer* viewer, const QORMathPoint2Df& pixel) {
  if (!viewer || !std::isfinite(pixel.GetX()) || !std::isfinite(pixel.GetY())) return nullptr;
  // The viewer's picking asks this at every mouse move: the list's room is kept.
  QORVidKeptList<QORSysWeakRef<QORVidWidget>> tops;
  CollectOverlayTops(viewer, *tops);
  for (auto it = tops->rbegin(); it != tops->rend(); ++it)
    if (QORVidWidget* widget = it->Peek())
      if (QORVidWidget* found = widget->PickWidget(pixel.GetX(), pixel.GetY())) return found;
  return nullptr;
}
