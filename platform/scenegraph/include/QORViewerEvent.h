// QORViewerEvent: a device event as a viewer received it.
#pragma once

#include "QORDeviceEvent.h"
#include "QORTimeStampedEvent.h"
#include "QORVar.h"
#include "QORWeakRef.h"

class QORViewer;

// Holds its device event; refers to its viewer weakly (null once the viewer is gone).
class QORViewerEvent : public QORTimeStampedEvent {
  QOR_DECLARE_CLASS(QORViewerEvent)

 public:
  QORViewerEvent(QORViewer* viewer, QORDeviceEvent* deviceEvent);

  QORViewer* GetViewer() const;
  QORDeviceEvent* GetDeviceEvent() const { return _deviceEvent.Get(); }

 protected:
  ~QORViewerEvent() override;

 private:
  QORSysWeakRef<QORViewer> _viewer;
  QORSmartPtr<QORDeviceEvent> _deviceEvent;
};
