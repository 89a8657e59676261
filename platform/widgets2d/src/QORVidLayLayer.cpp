// The layer layout: children over one another.
#include "QORVidLayLayer.h"

#include <algorithm>
#include <cmath>

// Lays children over one another in one shared cell, the layout's area less its border. The
// content size is the largest child plus the border, and arranging fits each visible child into
// that cell by its grid constraints. SetBorder keeps the four border widths both steps read.
QOR_IMPLEMENT_CLASS(QORVidLayLayer, QORVidLayCollection, "QORWidgets2D")

QORVidLayLayer::QORVidLayLayer(QORCommand* father, const QORString& name) : QORVidLayCollection(father, name) {}

QORVidLayLayer::~QORVidLayLayer() = default;

void QORVidLayLayer::SetBorder(float left, float top, float right, float bottom) {
  const float given[4] = {left, top, right, bottom};
  // NaN, infinite and negative widths become 0, so the sums below stay finite and the border never
  // reaches outside the layout.
  for (int i = 0; i < 4; ++i) _border[i] = std::isfinite(given[i]) && given[i] > 0.0f ? given[i] : 0.0f;
  InvalidateLayout();
}

QORMathVector2Df QORVidLayLayer::ComputeContentSize() {
  float w = 0.0f, h = 0.0f;
  for (int i = 0; i < GetChildWidgetCount(); ++i) {
    const QORVidWidget* child = GetChildWidget(i);
    if (!child->GetVisibleFlag()) continue;
    const QORMathVector2Df outer = child->GetDesiredDimensionWithMargins();
    // Width and height are maximised apart and may come from different children: 100 x 20 and 60 x
    // 50 with a border of 5 all round give 110 x 60.
    w = std::max(w, outer.GetX());
    h = std::max(h, outer.GetY());
  }
  return QORMathVector2Df(w + _border[0] + _border[2], h + _border[1] + _border[3]);
}

void QORVidLayLayer::ArrangeChildren() {
  // A layout smaller than its border gets a cell of size 0 rather than a negative one.
  const float cell[4] = {_border[0], _border[1], std::max(0.0f, GetDimension().GetX() - _border[0] - _border[2]),
                         std::max(0.0f, GetDimension().GetY() - _border[1] - _border[3])};
  for (int i = 0; i < GetChildWidgetCount(); ++i) {
    QORVidWidget* child = GetChildWidget(i);
    if (!child->GetVisibleFlag()) continue;
    const float margins[4] = {child->GetLeftMargin(), child->GetTopMargin(), child->GetRightMargin(),
                              child->GetBottomMargin()};
    const QORMathVector2Df desired = child->GetDesiredDimension();
    float r[4];
    // A child without grid constraints passes null here and so fills the cell within its margins.
    QORVidLayGridConstraints::FitInCell(QORSysDynamicCast<QORVidLayGridConstraints>(GetConstraints(child)), cell,
                                        margins, desired.GetX(), desired.GetY(), r);
    PlaceChild(child, r[0], r[1], r[2], r[3]);
  }
}

bool QORVidLayLayer::AcceptsConstraints(QORVidLayConstraints* constraints) const {
  return QORSysDynamicCast<QORVidLayGridConstraints>(constraints) != nullptr;
}

HRESULT QORVidLayLayer::Add(QORVidWidget* child, QORVidLayGridConstraints* constraints) {
  return AddWithConstraints(child, constraints);
}
