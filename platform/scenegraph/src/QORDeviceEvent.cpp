// QORDeviceEvent: the device and modifier state of an input event.
#include "QORDeviceEvent.h"

#include "QORDevice.h"

QOR_IMPLEMENT_CLASS(QORDeviceEvent, QORTimeStampedEvent, "QORSceneGraph")

QORDeviceEvent::QORDeviceEvent(QORDevice* device, unsigned int modifierState, unsigned int timeStamp)
    : QORTimeStampedEvent(timeStamp), _device(device), _modifierState(modifierState & AllModifiersMask) {}

QORDeviceEvent::~QORDeviceEvent() = default;

QORDevice* QORDeviceEvent::GetDevice() const { return _device.Peek(); }
