// The keyboard listener of the crown mouse menu: attaching to a visualisation viewer's keyboard and forwarding its key events.
#include "QOR3DKeyboardListener.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORCheck.h"
#include "QORKeybdEvent.h"
#include "QORKeyboardDevice.h"
#include "QORNotification.h"
#include "QORVizViewer.h"

QOR3DAPP_IMPLEMENT_CLASS(QOR3DKeyboardListener, QORBaseUnknown)

QOR3DKeyboardListener::QOR3DKeyboardListener(QORBaseUnknown* owner, KeyHandler handler)
    : _owner(owner), _handler(handler) {}

QOR3DKeyboardListener::~QOR3DKeyboardListener() { AttachToViewer(nullptr); }

void QOR3DKeyboardListener::AttachToViewer(QORVizViewer* vizViewer) {
  if (_cookie != 0 || _viewer.Peek()) {
    QORVizViewer* held = QORSysDynamicCast<QORVizViewer>(_viewer.Peek());
    if (!held) {
      Check_Pointer_Failed__("pVizViewer", "", __FILE__, __LINE__);
    } else if (_cookie != 0 && held->GetKeyboardDevice() == _device) {
      RemoveCallback(_device, _cookie);
    }
    _cookie = 0;
    _device = nullptr;
    _viewer = QORBaseUnknown_WR();
  }
  if (!vizViewer) return;
  _viewer = QORBaseUnknown_WR(vizViewer);
  if (QORKeyboardDevice* keyboard = vizViewer->GetKeyboardDevice()) {
    _device = keyboard;
    _cookie = AddCallback(keyboard, QORKeyboardDevice::KEYBOARD_EVENT(), &QOR3DKeyboardListener::OnKey);
  }
}

int QOR3DKeyboardListener::OnKeyboardEvent(QORKeybdEvent* event) {
  if (!_owner || !_handler) return 1;
  return (_owner->*_handler)(event);
}

void QOR3DKeyboardListener::OnKey(QORCallbackEvent, QORCallbackManager*, QORNotification* notification, void*,
                                  QORCallback) {
  QORSmartPtr<QOR3DKeyboardListener> self(this);
  OnKeyboardEvent(QORSysDynamicCast<QORKeybdEvent>(notification));
}
