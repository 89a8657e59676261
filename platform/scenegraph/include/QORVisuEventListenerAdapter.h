// QORVisuEventListenerAdapter: the base of visualisation-event listeners, answering every entry by letting the event go on.
#pragma once

#include "QORIVisuEventListener.h"
#include "QORObjectMacros.h"

// A listener derives from this and overrides only the entries it cares about; the others
// answer 1 and do nothing. Serving the interface is the derived class's own registration.
class QORVisuEventListenerAdapter : public QORIVisuEventListener {
  QOR_DECLARE_CLASS(QORVisuEventListenerAdapter)

 public:
  QORVisuEventListenerAdapter();

  int ProcessKeyboardEvent(QORKeybdEvent* event) override;
  int ProcessVisuEvent(QORNotification* event) override;
  int ProcessIMEKeyboardEvent(QORKeybdEvent* event) override;

 protected:
  ~QORVisuEventListenerAdapter() override;
};
