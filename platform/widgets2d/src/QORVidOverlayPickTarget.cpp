// The viewer's picking of a widget tree shown over it.
#include "QORVidOverlayPickTarget.h"

#include "QORPathElement.h"
#include "QORVidPickWidget.h"
#include "QORVidWidget.h"
#include "QORViewer.h"

#include <vector>

bool QORVidOverlayPickTarget::ContainsPixel(float x, float y) const {
  _found.Reset();
  QORViewer* viewer = _widget->GetOwnViewer();
  if (!viewer) return false;
  // The viewer asks every target in turn, and the whole overlay's pick walks every tree: a top
  // widget whose own tree has nothing under the pixel cannot hold the front-most widget there,
  // so it answers from its own tree alone.
  bool top = true;
  for (QORVidWidget* up = _widget->GetFatherWidget(); up && top; up = up->GetFatherWidget())
    top = up->GetOwnViewer() != viewer;
  if (top) {
    _widget->UpdateLayout();
    if (!_widget->PickWidget(x, y)) return false;
  }
  QORVidWidget* found = QORVidPickWidget(viewer, QORMathPoint2Df(x, y));
  // The tree a widget belongs to is that of its outermost father given the same viewer.
  QORVidWidget* owner = nullptr;
  for (QORVidWidget* up = found; up; up = up->GetFatherWidget())
    if (up->GetOwnViewer() == viewer) owner = up;
  if (!found || owner != _widget) return false;
  _found.Set(found);
  return true;
}

QORPathElement* QORVidOverlayPickTarget::CreatePickPathElement() const {
  QORVidWidget* found = _found.Peek();
  if (!found) return nullptr;
  std::vector<QORVidWidget*> down;
  for (QORVidWidget* up = found; up; up = up->GetFatherWidget()) {
    down.push_back(up);
    if (up == _widget) break;
  }
  QORPathElement* path = new QORPathElement();
  for (auto it = down.rbegin(); it != down.rend(); ++it) path->AddChildElement(*it);
  return path;
}
