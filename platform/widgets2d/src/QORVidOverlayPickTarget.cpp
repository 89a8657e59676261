// The viewer's picking of a widget tree shown over it, and the bounds that turn most pixels away from the tree.
#include "QORVidOverlayPickTarget.h"

#include "QORPathElement.h"
#include "QORVidContainer.h"
#include "QORVidPickWidget.h"
#include "QORVidWidget.h"
#include "QORViewer.h"

#include <algorithm>
#include <cmath>

bool QORVidOverlayPickTarget::ContainsPixel(float x, float y) const {
  _found.Reset();
  QORViewer* viewer = _widget->GetOwnViewer();
  if (!viewer) return false;
  // The viewer asks every target in turn, and the whole overlay's pick walks every tree: a top
  // widget whose own tree has nothing under the pixel cannot hold the front-most widget there,
  // so it answers from its own tree alone. A widget below a father given the same viewer never
  // answers: whatever is found in its tree belongs to the outer one's.
  for (QORVidWidget* up = _widget->GetFatherWidget(); up; up = up->GetFatherWidget())
    if (up->GetOwnViewer() == viewer) return false;
  _widget->UpdateLayout();
  if (!_widget->PickWidget(x, y)) return false;
  QORVidWidget* found = QORVidPickWidget(viewer, QORMathPoint2Df(x, y));
  // The tree a widget belongs to is that of its outermost father given the same viewer.
  QORVidWidget* owner = nullptr;
  for (QORVidWidget* up = found; up; up = up->GetFatherWidget())
    if (up->GetOwnViewer() == viewer) owner = up;
  if (!found || owner != _widget) return false;
  _found.Set(found);
  return true;
}

void QORVidOverlayPickTarget::FillPickPathElement(QORPathElement& path) const {
  QORVidWidget* found = _found.Peek();
  if (!found) return;
  int depth = 0;
  for (QORVidWidget* up = found; up; up = up->GetFatherWidget()) {
    ++depth;
    if (up == _widget) break;
  }
  // Root first, each father found again from the leaf: paths are short, and this makes no list.
  path.Reserve(depth);
  for (int level = depth - 1; level >= 0; --level) {
    QORVidWidget* w = found;
    for (int i = 0; i < level; ++i) w = w->GetFatherWidget();
    path.AddChildElement(w);
  }
}

void QORVidOverlayPickTarget::MeasureBounds() const {
  _boundsKnown = true;
  _boundsEmpty = true;
  // The walk of the toolkit's picking (QORVidWidget::PickWidget): the visible widgets, down the
  // containers' children. Each place is carried down relative to the widget; false when the
  // bounds cannot follow the tree.
  auto measure = [this](auto& self, QORVidWidget* widget, const QOR4x4Matrix& toWidget) -> bool {
    if (widget != _widget && !widget->GetVisibleFlag()) return true;
    const QORMathVectorf at = toWidget.GetTranslation();
    const float left = at.GetX(), top = at.GetY();
    const float right = left + widget->GetDimension().GetX(), bottom = top + widget->GetDimension().GetY();
    // A rectangle of no size, or not placed at a finite pixel, holds no pixel.
    if (std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom) && right > left &&
        bottom > top) {
      _left = _boundsEmpty ? left : std::min(_left, left);
      _top = _boundsEmpty ? top : std::min(_top, top);
      _right = _boundsEmpty ? right : std::max(_right, right);
      _bottom = _boundsEmpty ? bottom : std::max(_bottom, bottom);
      _boundsEmpty = false;
    }
    if (!widget->GetMetaObject()->IsAKindOf(QORVidContainer::MetaObject())) return true;
    QORVidContainer* container = static_cast<QORVidContainer*>(widget);
    for (int i = 0; i < container->GetChildWidgetCount(); ++i)
      if (QORVidWidget* child = container->GetChildWidget(i)) {
        // A child listed here but moved under another father is placed by that father, whose
        // changes this tree does not hear of.
        if (child->GetFather() != container) return false;
        if (!self(self, child, child->GetTransformationMatrix() * toWidget)) return false;
      }
    return true;
  };
  _boundsUsable = measure(measure, _widget, QOR4x4Matrix());
}

bool QORVidOverlayPickTarget::MayHold(float x, float y) const {
  if (!_boundsKnown) MeasureBounds();
  if (!_boundsUsable) return true;
  if (_boundsEmpty) return false;
  QORMathVectorf first, second, third, at;
  // A top widget is placed in the viewer by its own placement: no product to make.
  (_widget->GetFatherWidget() ? _widget->GetRelativeToAbsoluteMatrix(nullptr) : _widget->GetTransformationMatrix())
      .GetComponents(first, second, third, at);
  // Relative bounds follow a tree that is only moved; one turned or scaled is left to the walk.
  if (!(first == QORMathVectorf(1, 0, 0) && second == QORMathVectorf(0, 1, 0) && third == QORMathVectorf(0, 0, 1)) ||
      !std::isfinite(at.GetX()) || !std::isfinite(at.GetY()))
    return true;
  // The picking places each widget by its own product of placements, which rounds apart from the
  // bounds' by far less than this.
  const float slack = 1.0f + 1e-3f * (std::fabs(at.GetX()) + std::fabs(at.GetY()) + std::fabs(_left) +
                                      std::fabs(_right) + std::fabs(_top) + std::fabs(_bottom));
  const float lx = x - at.GetX(), ly = y - at.GetY();
  return lx >= _left - slack && lx <= _right + slack && ly >= _top - slack && ly <= _bottom + slack;
}
