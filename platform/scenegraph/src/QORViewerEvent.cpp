// QORViewerEvent: the viewer and device event of an input event.
#include "QORViewerEvent.h"

#include "QORViewer.h"

QOR_IMPLEMENT_CLASS(QORViewerEvent, QORTimeStampedEvent, "QORSceneGraph")

QORViewerEvent::QORViewerEvent(QORViewer* viewer, QORDeviceEvent* deviceEvent)
    : QORTimeStampedEvent(deviceEvent ? deviceEvent->GetTimeStamp() : 0), _viewer(viewer), _deviceEvent(deviceEvent) {}

QORViewerEvent::~QORViewerEvent() = default;

QORViewer* QORViewerEvent::GetViewer() const { return _viewer.Peek(); }
