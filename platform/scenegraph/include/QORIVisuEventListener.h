// QORIVisuEventListener: the interface through which a visualisation viewer hands its keyboard's events to the listeners added to it.
#pragma once

#include "QORBaseUnknown.h"
#include "QORObjectMacros.h"
#include "QORVar.h"

class QORKeybdEvent;
class QORNotification;

// A visualisation viewer (QORVizViewer::AddEventListener) asks each listener added to it for
// this interface when an event comes and hands the event over, listeners of lower position
// first. Each entry answers 1 to let the event go on to the next listener, 0 to keep it from the
// listeners after it.
class QORIVisuEventListener : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORIVisuEventListener)

 public:
  // Each press and release of a key of the viewer's keyboard device.
  virtual int ProcessKeyboardEvent(QORKeybdEvent* event) = 0;
  // The other events of the viewer's keyboard device: today the change of its general
  // modifiers (a QORDeviceEvent carrying the new state).
  virtual int ProcessVisuEvent(QORNotification* event) = 0;
  // A key event composed by an input method; the headless keyboard has none, so nothing sends
  // it yet.
  virtual int ProcessIMEKeyboardEvent(QORKeybdEvent* event) = 0;
};
QOR_DECLARE_INTERFACE_IID(QORIVisuEventListener)
QOR_DECLARE_VAR(QORIVisuEventListener)
