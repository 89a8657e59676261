// The contextual menu item: its label and its Choose event.
#include "QORVidCtlMenuItem.h"

#include "QORSYPEventSlot.h"

QOR_IMPLEMENT_CLASS(QORVidCtlMenuItem, QORVidWidget, "QORWidgets2D")

QORVidCtlMenuItem::QORVidCtlMenuItem(QORCommand* father, const QORString& name) : QORVidWidget(father, name) {}

QORVidCtlMenuItem::~QORVidCtlMenuItem() = default;

QORSYPEvent* QORVidCtlMenuItem::Choose() {
  static QORSYPEventSlot slot;
  return slot.Get(QORVidWidget::GetEventFactory(), "Choose", QORSYPRoutingBubble, QORSYPEventArgs::MetaObject(),
                  MetaObject(), __FILE__, __LINE__);
}

int QORVidCtlMenuItem::PerformChoose() { return GetEnableFlag() ? DispatchNewEvent(Choose()) : 0; }
