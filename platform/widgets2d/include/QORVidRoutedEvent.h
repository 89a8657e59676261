// QORVidRoutedEvent: the one definition of a widget class's bubbling routed event, for either widget toolkit.
#pragma once

#include "QORSYPEventArgs.h"
#include "QORSYPEventSlot.h"

// Defines the static Class::Getter(): the bubbling routed event Name, carrying Args, that Class
// owns, made once in the event factory of its toolkit (Toolkit: QORVidWidget or QORV3DWidget).
#define QOR_VID_BUBBLING_EVENT_NAMED(Toolkit, Class, Getter, Name, Args)                                     \
  QORSYPEvent* Class::Getter() {                                                                            \
    static QORSYPEventSlot slot;                                                                            \
    return slot.Get(Toolkit::GetEventFactory(), Name, QORSYPRoutingBubble, Args::MetaObject(),               \
                    Class::MetaObject(), __FILE__, __LINE__);                                               \
  }
// The same, the event named as its getter.
#define QOR_VID_BUBBLING_EVENT(Toolkit, Class, Name, Args) QOR_VID_BUBBLING_EVENT_NAMED(Toolkit, Class, Name, #Name, Args)
