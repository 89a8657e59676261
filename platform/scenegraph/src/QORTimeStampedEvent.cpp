// QORTimeStampedEvent: the time stamp of an event.
#include "QORTimeStampedEvent.h"

QOR_IMPLEMENT_CLASS(QORTimeStampedEvent, QORNotification, "QORSceneGraph")

QORTimeStampedEvent::QORTimeStampedEvent(unsigned int timeStamp) : _timeStamp(timeStamp) {}

QORTimeStampedEvent::~QORTimeStampedEvent() = default;
