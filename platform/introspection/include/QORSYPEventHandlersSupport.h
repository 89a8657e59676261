// QORSYPEventHandlersSupport: the routed-event handlers added to one object, by event.
#pragma once

#include "QORSYPEventHandler.h"

#include <memory>
#include <vector>

// Flags of AddHandler.
enum QORSYPHandlerFlags : int {
  QORSYPHandlerDefault = 0,
  // The handler is called also for arguments already marked handled.
  QORSYPHandledEventsToo = 1
};

// Owned by the object whose handlers it holds (created on its first AddHandler); a route
// (QORSYPEventPathBuilder) calls it. It holds one reference on each handler it holds.
class QORSYPEventHandlersSupport {
 public:
  QORSYPEventHandlersSupport() = default;
  QORSYPEventHandlersSupport(const QORSYPEventHandlersSupport&) = delete;
  QORSYPEventHandlersSupport& operator=(const QORSYPEventHandlersSupport&) = delete;
  ~QORSYPEventHandlersSupport();

  // Adds handler for event (one reference taken); a handler added twice is called twice.
  // 1 when added, 0 when the event or the handler is null.
  int AddHandler(QORSYPEvent* event, QORSYPEventHandler* handler, int flags = QORSYPHandlerDefault);
  // Removes the oldest addition of handler for event: 1 when one was removed, else 0.
  int RemoveHandler(QORSYPEvent* event, QORSYPEventHandler* handler);
  // Handlers of event (all events when null).
  int GetHandlerCount(QORSYPEvent* event = nullptr) const;

  // Calls the handlers of the arguments' event, oldest first, with sender; a handler removed
  // during the call is not called afterwards, one added waits for the next event. Handlers
  // without QORSYPHandledEventsToo are skipped once the arguments are handled. Returns how
  // many were called.
  int CallHandlers(QORBaseUnknown* sender, QORSYPEventArgs* args);

 private:
  struct Entry {
    QORSYPEvent* event;
    QORSYPEventHandler* handler;
    int flags;
    bool alive;
  };
  void Compact();
  std::vector<std::shared_ptr<Entry>> _entries;
  int _calling = 0;
};
