// QOR3DKeyboardListener: hands the key events of a visualisation viewer's keyboard to a member function of its owner.
#pragma once

#include "QORBaseUnknown.h"
#include "QORObjectMacros.h"
#include "QORWeakRef.h"

class QORKeybdEvent;
class QORVizViewer;

// The owner (the crown mouse menu, which owns the listener) is not counted; it clears itself
// with ClearOwner before it goes. While attached, each key event of the viewer's keyboard device
// reaches the handler; the answer is 1 when the owner or the handler is gone, else the
// handler's.
class QOR3DKeyboardListener : public QORBaseUnknown {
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
  bool IsAttached() const { return _cookie != 0; }

  int OnKeyboardEvent(QORKeybdEvent* event);
  // The keyboard device's callback.
  void OnKey(QORCallbackEvent event, QORCallbackManager* publisher, QORNotification* notification, void* data,
             QORCallback cookie);

 protected:
  ~QOR3DKeyboardListener() override;

 private:
  QORBaseUnknown_WR _viewer;
  QORBaseUnknown* _owner;
  KeyHandler _handler;
  QORCallbackManager* _device = nullptr;
  QORCallback _cookie = 0;
};
