// The keyboard listener of the crown mouse menu: its place in a visualisation viewer's event listeners, served as QORIVisuEventListener by itself.
#include "QOR3DKeyboardListener.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORCheck.h"
#include "QORKeybdEvent.h"
#include "QORVizViewer.h"

QOR3DAPP_IMPLEMENT_CLASS(QOR3DKeyboardListener, QORVisuEventListenerAdapter)
QOR3DAPP_REGISTER_BOA(QORIVisuEventListener, QOR3DKeyboardListener)

namespace {
// Where the listener goes among the viewer's listeners.
const int kListenerPosition = 2;
}  // namespace

QOR3DKeyboardListener::QOR3DKeyboardListener(QORBaseUnknown* owner, KeyHandler handler)
    : _owner(owner), _handler(handler) {}

QOR3DKeyboardListener::~QOR3DKeyboardListener() { AttachToViewer(nullptr); }

void QOR3DKeyboardListener::AttachToViewer(QORVizViewer* vizViewer) {
  if (!_viewer.IsNull()) {
    if (QORVizViewer* held = QORSysDynamicCast<QORVizViewer>(_viewer.Peek())) {
      held->RemoveEventListener(this);
    } else {
      Check_Pointer_Failed__("pVizViewer", "", __FILE__, __LINE__);
    }
    _viewer = QORBaseUnknown_WR();
  }
  if (!vizViewer) return;
  _viewer = QORBaseUnknown_WR(vizViewer);
  vizViewer->AddEventListener(this, kListenerPosition);
}

bool QOR3DKeyboardListener::IsAttached() const {
  QORVizViewer* held = QORSysDynamicCast<QORVizViewer>(_viewer.Peek());
  return held && held->IsEventListenerAdded(const_cast<QOR3DKeyboardListener*>(this));
}

int QOR3DKeyboardListener::OnKeyboardEvent(QORKeybdEvent* event) {
  if (!_owner || !_handler) return 1;
  return (_owner->*_handler)(event);
}

int QOR3DKeyboardListener::ProcessKeyboardEvent(QORKeybdEvent* event) {
  // The handler may end the gesture, which detaches and may release this listener.
  QORSmartPtr<QOR3DKeyboardListener> self(this);
  return OnKeyboardEvent(event);
}

int QOR3DKeyboardListener::ProcessVisuEvent(QORNotification*) { return 1; }
