// Picking the 2D overlay of a viewer: its top widgets, windows first, the latest first.
#include "QORVidPickWidget.h"

#include "QORVidFraWindow.h"
#include "QORViewer.h"
#include "QORWeakRef.h"

#include <cmath>
#include <vector>

QORVidWidget* QORVidPickWidget(QORViewer* viewer, const QORMathPoint2Df& pixel) {
  if (!viewer || !std::isfinite(pixel.GetX()) || !std::isfinite(pixel.GetY())) return nullptr;
  // A widget given the viewer below another given it is reached through that one.
  std::vector<QORSysWeakRef<QORVidWidget>> tops;
  for (QORVidWidget* widget : QORVidWidget::GetWidgetsWithOwnViewer()) {
    if (widget->GetOwnViewer() != viewer) continue;
    bool below = false;
    for (QORVidWidget* up = widget->GetFatherWidget(); up && !below; up = up->GetFatherWidget())
      below = up->GetOwnViewer() == viewer;
    if (!below) tops.emplace_back(widget);
  }
  // Laying out runs the widgets' own sizing code, which may end any of them.
  for (QORSysWeakRef<QORVidWidget>& top : tops)
    if (QORVidWidget* widget = top.Peek()) widget->UpdateLayout();
  for (bool windows : {true, false})
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
      QORVidWidget* widget = it->Peek();
      if (!widget || (QORSysDynamicCast<QORVidFraWindow>(widget) != nullptr) != windows) continue;
      if (QORVidWidget* found = widget->PickWidget(pixel.GetX(), pixel.GetY())) return found;
    }
  return nullptr;
}
