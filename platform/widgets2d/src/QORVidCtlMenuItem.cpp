// The contextual menu item: its label and its Choose event.
#include "QORVidCtlMenuItem.h"

#include "QORSYPEventSlot.h"
#include "QORVidRoutedEvent.h"

// Raises the bubbling Choose event when the item is chosen and returns the dispatch result; a
// disabled item raises nothing and returns 0.
QOR_IMPLEMENT_CLASS(QORVidCtlMenuItem, QORVidWidget, "QORWidgets2D")

QORVidCtlMenuItem::QORVidCtlMenuItem(QORCommand* father, const QORString& name) : QORVidWidget(father, name) {}

QORVidCtlMenuItem::~QORVidCtlMenuItem() = default;

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidCtlMenuItem, Choose, QORSYPEventArgs)

int QORVidCtlMenuItem::PerformChoose() { return GetEnableFlag() ? DispatchNewEvent(Choose()) : 0; }
