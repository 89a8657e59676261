// Handlers of one object, called in the order they were added.
#include "QORSYPEventHandlersSupport.h"

#include <algorithm>

QORSYPEventHandlersSupport::~QORSYPEventHandlersSupport() {
  for (auto& e : _entries) {
    if (e->alive) {
      e->alive = false;
      e->handler->Release();
    }
  }
}

int QORSYPEventHandlersSupport::AddHandler(QORSYPEvent* event, QORSYPEventHandler* handler, int flags) {
  if (!event || !handler) return 0;
  handler->AddRef();
  _entries.push_back(std::make_shared<Entry>(Entry{event, handler, flags, true}));
  return 1;
}

int QORSYPEventHandlersSupport::RemoveHandler(QORSYPEvent* event, QORSYPEventHandler* handler) {
  for (auto& e : _entries) {
    if (e->alive && e->event == event && e->handler == handler) {
      e->alive = false;
      e->handler->Release();
      Compact();
      return 1;
    }
  }
  return 0;
}

int QORSYPEventHandlersSupport::GetHandlerCount(QORSYPEvent* event) const {
  return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](const std::shared_ptr<Entry>& e) {
    return e->alive && (!event || e->event == event);
  }));
}

int QORSYPEventHandlersSupport::CallHandlers(QORBaseUnknown* sender, QORSYPEventArgs* args) {
  if (!args || !args->GetEvent()) return 0;
  QORSYPEvent* event = args->GetEvent();
  // Handlers added during the call lie past end; removed ones are only marked dead until the
  // outermost call compacts the list.
  int called = 0;
  ++_calling;
  for (size_t i = 0, end = _entries.size(); i < end; ++i) {
    // The entry stays where it is while a call runs: only the outermost call compacts the list,
    // and an addition moves the pointers to the entries, not the entries themselves.
    const Entry* e = _entries[i].get();
    if (!e->alive || e->event != event) continue;
    if (args->GetHandled() && !(e->flags & QORSYPHandledEventsToo)) continue;
    // A handler that removes itself while it runs stays alive until it returns.
    QORSYPEventHandler* handler = e->handler;
    handler->AddRef();
    handler->HandleEvent(sender, args);
    handler->Release();
    ++called;
  }
  --_calling;
  Compact();
  return called;
}

void QORSYPEventHandlersSupport::Compact() {
  if (_calling) return;
  _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                [](const std::shared_ptr<Entry>& e) { return !e->alive; }),
                 _entries.end());
}
