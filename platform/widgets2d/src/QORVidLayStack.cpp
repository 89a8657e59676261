// The stack layout: orientation, its popup state with the Expand and Collapse events, and its meta-class builder.
#include "QORVidLayStack.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventSlot.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVidRoutedEvent.h"

#include <algorithm>

// Lines up visible children one after another, in a row when the orientation is 1 and in a column
// when it is 0. ComputeContentSize adds up sizes along that direction and takes the largest across
// it; ArrangeChildren compares the sum with the layout's own size and shares what is left among
// the stretching children. Apart from layout, the stack keeps an expanded flag and raises Expand
// or Collapse when it changes. The meta-class builder at the end offers both properties and both
// events by name.
QOR_IMPLEMENT_CLASS(QORVidLayStack, QORVidLayCollection, "QORWidgets2D")

QORVidLayStack::QORVidLayStack(QORCommand* father, const QORString& name) : QORVidLayCollection(father, name) {}

QORVidLayStack::~QORVidLayStack() = default;

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidLayStack, Expand, QORSYPEventArgs)

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidLayStack, Collapse, QORSYPEventArgs)

void QORVidLayStack::SetOrientation(int orientation) {
  // Other values are ignored without an error, and setting the present orientation again causes
  // neither a new layout nor a notice.
  if ((orientation != 0 && orientation != 1) || orientation == _orientation) return;
  _orientation = orientation;
  InvalidateLayout();
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Orientation");
}

QORMathVector2Df QORVidLayStack::ComputeContentSize() {
  float along = 0.0f, across = 0.0f;
  for (int i = 0; i < GetChildWidgetCount(); ++i) {
    const QORVidWidget* child = GetChildWidget(i);
    if (!child->GetVisibleFlag()) continue;
    const QORMathVector2Df outer = child->GetDesiredDimensionWithMargins();
    // Margins count in both directions: in a row, children of 100 x 20 and 80 x 30, margins
    // included, give 180 x 30.
    along += _orientation ? outer.GetX() : outer.GetY();
    across = std::max(across, _orientation ? outer.GetY() : outer.GetX());
  }
  return _orientation ? QORMathVector2Df(along, across) : QORMathVector2Df(across, along);
}

void QORVidLayStack::ArrangeChildren() {
  const bool row = _orientation == 1;
  const QORMathVector2Df content = ComputeContentSize();
  // Room is what the children and their margins leave free along the stack. It is negative when
  // they don't fit.
  const float room = row ? GetDimension().GetX() - content.GetX() : GetDimension().GetY() - content.GetY();
  const float crossRoom = row ? GetDimension().GetY() : GetDimension().GetX();
  int stretching = 0;
  for (int i = 0; i < GetChildWidgetCount(); ++i) {
    QORVidWidget* child = GetChildWidget(i);
    auto* c = QORSysDynamicCast<QORVidLayStackConstraints>(GetConstraints(child));
    // Hidden children must not be counted, since the loop below skips them and their share would
    // stay empty.
    stretching += child->GetVisibleFlag() && c && c->GetStretchFlag();
  }
  // In a row 300 wide whose content takes 180, one stretching child gains 120 and two gain 60
  // each. Without room the share is 0: children are not shrunk but run on past the edge.
  const float share = stretching > 0 && room > 0.0f ? room / static_cast<float>(stretching) : 0.0f;
  float at = 0.0f;
  for (int i = 0; i < GetChildWidgetCount(); ++i) {
    QORVidWidget* child = GetChildWidget(i);
    if (!child->GetVisibleFlag()) continue;
    auto* c = QORSysDynamicCast<QORVidLayStackConstraints>(GetConstraints(child));
    const QORMathVector2Df desired = child->GetDesiredDimension();
    const float before = row ? child->GetLeftMargin() : child->GetTopMargin();
    const float after = row ? child->GetRightMargin() : child->GetBottomMargin();
    const float side = row ? child->GetTopMargin() : child->GetLeftMargin();
    const float sideAfter = row ? child->GetBottomMargin() : child->GetRightMargin();
    const float length = (row ? desired.GetX() : desired.GetY()) + (c && c->GetStretchFlag() ? share : 0.0f);
    // Across the stack a child gets the full size less its margins, whatever size it desires.
    const float width = std::max(0.0f, crossRoom - side - sideAfter);
    if (row)
      PlaceChild(child, at + before, side, length, width);
    else
      PlaceChild(child, side, at + before, width, length);
    at += before + length + after;
  }
}

void QORVidLayStack::SetExpandedFlag(int expanded) {
  // Brings each nonzero value to 1, so that going from 1 to 2 is not taken for a change.
  expanded = expanded ? 1 : 0;
  if (expanded == _expanded) return;
  // A handler may let go of the last reference to the stack.
  QORSmartPtr<QORVidLayStack> self(this);
  // The flag is set before the notices, so handlers read the new state, and one that sets the same
  // state again returns at the test above.
  _expanded = expanded;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "ExpandedFlag");
  DispatchNewEvent(_expanded ? Expand() : Collapse());
}

bool QORVidLayStack::AcceptsConstraints(QORVidLayConstraints* constraints) const {
  return QORSysDynamicCast<QORVidLayStackConstraints>(constraints) != nullptr;
}

// The names given here are those the setters pass when they announce a change; rename them
// together.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidLayStack)
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT(QORVidLayStack, Orientation)
  QOR_SYP_PROPERTY_BOOL(QORVidLayStack, ExpandedFlag)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR_SYP_EVENT(QORVidLayStack, Expand)
  QOR_SYP_EVENT(QORVidLayStack, Collapse)
QOR_SYP_EVENTS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidLayStack), "QORVidLayCollection")

namespace {
// The initialiser registers the builder during static initialisation, with no call from elsewhere;
// the constant is there to give it something to initialise.
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidLayStackSYPMetaClassBuilder", &fctCreateQORVidLayStackSYPMetaClassBuilder);
  return true;
}();
}  // namespace
