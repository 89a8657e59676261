// QORKeybdEvent: type and key code of a key event.
#include "QORKeybdEvent.h"

QOR_IMPLEMENT_CLASS(QORKeybdEvent, QORDeviceEvent, "QORSceneGraph")

QORKeybdEvent::QORKeybdEvent(QORDevice* device, int eventType, int keyCode, unsigned int modifierState,
                             unsigned int timeStamp)
    : QORDeviceEvent(device, modifierState, timeStamp), _eventType(eventType), _keyCode(keyCode) {}

QORKeybdEvent::~QORKeybdEvent() = default;
