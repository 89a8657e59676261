// The graphic-primitive base and its pointer events.
#include "QORVidGP.h"

#include "QORSYPEventSlot.h"

QOR_IMPLEMENT_CLASS(QORVidGP, QORVidWidget, "QORWidgets2D")

namespace {
QORSYPEvent* PrimitiveEvent(QORSYPEventSlot& slot, const char* name, int line) {
  return slot.Get(QORVidWidget::GetEventFactory(), name, QORSYPRoutingBubble, QORSYPEventArgs::MetaObject(),
                  QORVidGP::MetaObject(), __FILE__, line);
}
}  // namespace

QORVidGP::QORVidGP(QORCommand* father, const QORString& name) : QORVidWidget(father, name) {}

QORVidGP::~QORVidGP() = default;

QORSYPEvent* QORVidGP::Entry() {
  static QORSYPEventSlot slot;
  return PrimitiveEvent(slot, "Entry", __LINE__);
}

QORSYPEvent* QORVidGP::Leave() {
  static QORSYPEventSlot slot;
  return PrimitiveEvent(slot, "Leave", __LINE__);
}

QORSYPEvent* QORVidGP::MoveOver() {
  static QORSYPEventSlot slot;
  return PrimitiveEvent(slot, "MoveOver", __LINE__);
}

QORSYPEvent* QORVidGP::Press() {
  static QORSYPEventSlot slot;
  return PrimitiveEvent(slot, "Press", __LINE__);
}

QORSYPEvent* QORVidGP::ReleaseEvt() {
  static QORSYPEventSlot slot;
  return PrimitiveEvent(slot, "ReleaseEvt", __LINE__);
}
