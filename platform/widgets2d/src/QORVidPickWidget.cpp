// Picking the 2D overlay of a viewer: its top widgets, windows first, the latest first.
#include "QORVidPickWidget.h"

#include "QORVidFraWindow.h"
#include "QORViewer.h"

#include <algorithm>
#include <cmath>

std::vector<QORSysWeakRef<QORVidWidget>> QORVidGetOverlayTopWidgets(QORViewer* viewer) {
  std::vector<QORSysWeakRef<QORVidWidget>> tops;
  if (!viewer) return tops;
  QORVidFraWindow::DockShownWindows(viewer);
  // A widget given the viewer below another given it is reached through that one.
  for (QORVidWidget* widget : QORVidWidget::GetWidgetsWithOwnViewer()) {
    if (widget->GetOwnViewer() != viewer) continue;
    bool below = false;
    for (QORVidWidget* up = widget->GetFatherWidget(); up && !below; up = up->GetFatherWidget())
      below = up->GetOwnViewer() == viewer;
    if (!below) tops.emplace_back(widget);
  }
  for (QORSysWeakRef<QORVidWidget>& top : tops)
    if (QORVidWidget* widget = top.Peek()) widget->UpdateLayout();
  std::stable_partition(tops.begin(), tops.end(), [](const QORSysWeakRef<QORVidWidget>& top) {
    return QORSysDynamicCast<QORVidFraWindow>(top.Peek()) == nullptr;
  });
  return tops;
}

QORVidWidget* QORVidPickWidget(QORViewer* viewer, const QORMathPoint2Df& pixel) {
  if (!viewer || !std::isfinite(pixel.GetX()) || !std::isfinite(pixel.GetY())) return nullptr;
  const std::vector<QORSysWeakRef<QORVidWidget>> tops = QORVidGetOverlayTopWidgets(viewer);
  for (auto it = tops.rbegin(); it != tops.rend(); ++it)
    if (QORVidWidget* widget = it->Peek())
      if (QORVidWidget* found = widget->PickWidget(pixel.GetX(), pixel.GetY())) return found;
  return nullptr;
}
