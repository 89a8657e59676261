// The stack layout: orientation, its popup state with the Expand and Collapse events, and its meta-class builder.
#include "QORVidLayStack.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventSlot.h"
#include "QORSYPIntrospectableAdapter.h"

QOR_IMPLEMENT_CLASS(QORVidLayStack, QORVidLayCollection, "QORWidgets2D")

QORVidLayStack::QORVidLayStack(QORCommand* father, const QORString& name) : QORVidLayCollection(father, name) {}

QORVidLayStack::~QORVidLayStack() = default;

QORSYPEvent* QORVidLayStack::Expand() {
  static QORSYPEventSlot slot;
  return slot.Get(GetEventFactory(), "Expand", QORSYPRoutingBubble, QORSYPEventArgs::MetaObject(), MetaObject(),
                  __FILE__, __LINE__);
}

QORSYPEvent* QORVidLayStack::Collapse() {
  static QORSYPEventSlot slot;
  return slot.Get(GetEventFactory(), "Collapse", QORSYPRoutingBubble, QORSYPEventArgs::MetaObject(), MetaObject(),
                  __FILE__, __LINE__);
}

void QORVidLayStack::SetOrientation(int orientation) {
  if ((orientation != 0 && orientation != 1) || orientation == _orientation) return;
  _orientation = orientation;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Orientation");
}

void QORVidLayStack::SetExpandedFlag(int expanded) {
  expanded = expanded ? 1 : 0;
  if (expanded == _expanded) return;
  // A handler may let go of the last reference to the stack.
  QORSmartPtr<QORVidLayStack> self(this);
  _expanded = expanded;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "ExpandedFlag");
  DispatchNewEvent(_expanded ? Expand() : Collapse());
}

bool QORVidLayStack::AcceptsConstraints(QORVidLayConstraints* constraints) const {
  return QORSysDynamicCast<QORVidLayStackConstraints>(constraints) != nullptr;
}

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
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidLayStackSYPMetaClassBuilder", &fctCreateQORVidLayStackSYPMetaClassBuilder);
  return true;
}();
}  // namespace
