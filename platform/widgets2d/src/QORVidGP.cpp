// The graphic-primitive base and its pointer events.
#include "QORVidGP.h"

#include "QORSYPEventSlot.h"
#include "QORVidRoutedEvent.h"

// Declares the primitive's pointer events (entry, leave, move over, press and release) through one
// bubbling-event macro, with QORVidWidget as the base and the same argument type throughout.
QOR_IMPLEMENT_CLASS(QORVidGP, QORVidWidget, "QORWidgets2D")

QORVidGP::QORVidGP(QORCommand* father, const QORString& name) : QORVidWidget(father, name) {}

QORVidGP::~QORVidGP() = default;

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidGP, Entry, QORSYPEventArgs)

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidGP, Leave, QORSYPEventArgs)

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidGP, MoveOver, QORSYPEventArgs)

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidGP, Press, QORSYPEventArgs)

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidGP, ReleaseEvt, QORSYPEventArgs)
