// QOR3DKeyboardListener: hands the key events of a visualisation viewer's keyboard to a member function of its owner.
#pragma once

#include "QORObjectMacros.h"
#include "QORVisuEventListenerAdapter.h"
#include "QORWeakRef.h"

class QORKeybdEvent;
class QORNotification;
class QORVizViewer;

// The owner (the crown mouse menu, which owns the listener) is not counted; it clears itself
// with ClearOwner before it goes. While attached, the listener is in the viewer's event
// listeners and serves QORIVisuEventListener itself: each key event of the viewer's keyboard
// reaches the handler; the answer is 1 when the owner or the handler is gone, else the
// handler's.
class QOR3DKeyboardListener : public QORVisuEventListenerAdapter {
  QOR_DECLARE_CLASS(QOR3DKeyboardListener)

 public:
  typedef int (QORBaseUnknown::*KeyHandler)(QORKeybdEvent* event);

  QOR3DKeyboardListener(QORBaseUnknown* owner, KeyHandler handler);

  void ClearOwner() {
    _owner = nullptr;
    _handler = nullptr;
  }
  // Detaches from the viewer held, then attaches to vizViewer when given (null: detach only).
  void AttachToViewer(QORVizViewer* vizViewer);
  // Whether the viewer held is alive and has the listener among its event listeners.
  bool IsAttached() const;

  int OnKeyboardEvent(QORKeybdEvent* event);

  // QORIVisuEventListener.
  int ProcessKeyboardEvent(QORKeybdEvent* event) override;
  // Nothing to do with the keyboard's other events: the owner follows the modifiers itself.
  int ProcessVisuEvent(QORNotification* event) override;

 protected:
  ~QOR3DKeyboardListener() override;

 private:
  QORBaseUnknown_WR _viewer;
  QORBaseUnknown* _owner;
  KeyHandler _handler;
};
