// QORVizViewer: the shared callback manager, the usable area and the background colour.
#include "QORVizViewer.h"

#include "QOR2DViewpoint.h"
#include "QORIVisuEventListener.h"
#include "QORKeybdEvent.h"
#include "QORKeyboardDevice.h"
#include "QORViewer.h"

#include <algorithm>
#include <cmath>
#include <new>

// Fronts a QORViewer, passing on drawing, size and device requests, and keeps its own view mode,
// usable area, background and event listeners. Changes to the first three are announced through
// the viewer, and only when a value really differs. The first listener added subscribes this
// object to the keyboard device, whose events then go to the listeners in order of position.
// ForgetViewer cuts the link to the viewer; afterwards the stored values still answer and setters
// still store, but nothing is dispatched.
QOR_IMPLEMENT_CLASS(QORVizViewer, QORBaseUnknown, "QORSceneGraph")

QORCallbackEvent QORVizViewer::VIEWER_BEGIN_VIEWPOINT_ANIMATION() { return "QORVizViewer_VIEWER_BEGIN_VIEWPOINT_ANIMATION"; }
QORCallbackEvent QORVizViewer::VIEWER_END_VIEWPOINT_ANIMATION() { return "QORVizViewer_VIEWER_END_VIEWPOINT_ANIMATION"; }
QORCallbackEvent QORVizViewer::VIEWER_BEGIN_VIEWPOINT_MANIPULATION() {
  return "QORVizViewer_VIEWER_BEGIN_VIEWPOINT_MANIPULATION";
}
QORCallbackEvent QORVizViewer::VIEWER_END_VIEWPOINT_MANIPULATION() {
  return "QORVizViewer_VIEWER_END_VIEWPOINT_MANIPULATION";
}
QORCallbackEvent QORVizViewer::VIEWER_USABLE_AREA_CHANGED() { return "QORVizViewer_VIEWER_USABLE_AREA_CHANGED"; }
QORCallbackEvent QORVizViewer::VIEWER_VIEWMODE_CHANGED() { return "QORVizViewer_VIEWER_VIEWMODE_CHANGED"; }

void QORVizViewer::SetViewMode(int mode) {
  if (mode == _viewMode) return;
  // Stored before the dispatch, so a subscriber that sets the same mode again returns at the test
  // above instead of recursing.
  _viewMode = mode;
  if (_viewer) _viewer->DispatchCallbacks(VIEWER_VIEWMODE_CHANGED());
}

QORVizViewer::QORVizViewer(QORViewer* viewer) : _viewer(viewer) {}

QORVizViewer::~QORVizViewer() = default;

QORIndicator* QORVizViewer::GetDefaultBackgroundIndicator() {
  // Made on first request and kept; after a failed allocation the next call tries again.
  if (!_backgroundIndicator)
    _backgroundIndicator = QORSmartPtr<QORIndicator>::Adopt(new (std::nothrow) QORIndicator(nullptr, "Background"));
  return _backgroundIndicator.Get();
}

void QORVizViewer::ForgetViewer() {
  // Must run while _viewer is still set: an area never set explicitly is the viewer's size, so 800
  // by 600 is frozen here as 0, 0, 800, 600. Read later, it would be 0 by 0.
  if (!_usableAreaSet) {
    GetUsableArea(_usable[0], _usable[1], _usable[2], _usable[3]);
    _usableAreaSet = true;
  }
  if (_keyboard) {
    RemoveCallback(_keyboard, _keyCookie);
    RemoveCallback(_keyboard, _modifiersCookie);
  }
  _keyboard = nullptr;
  _keyCookie = _modifiersCookie = 0;
  _viewer = nullptr;
}

QORCallbackManager* QORVizViewer::GetCallbackManager() const { return _viewer; }

void QORVizViewer::GetGraphicSize(float& width, float& height) const {
  width = height = 0.0f;
  if (_viewer) _viewer->GetGraphicSize(width, height);
}

QORMouseDevice* QORVizViewer::GetMouseDevice() const { return _viewer ? _viewer->GetMouseDevice() : nullptr; }
QORKeyboardDevice* QORVizViewer::GetKeyboardDevice() const { return _viewer ? _viewer->GetKeyboardDevice() : nullptr; }

// Until an area is set, the answer is the whole graphic from the origin and follows its size. The
// last argument is ignored.
void QORVizViewer::GetUsableArea(float& x, float& y, float& width, float& height, int) const {
  if (_usableAreaSet) {
    x = _usable[0];
    y = _usable[1];
    width = _usable[2];
    height = _usable[3];
    return;
  }
  x = y = 0.0f;
  GetGraphicSize(width, height);
}

HRESULT QORVizViewer::SetUsableArea(float x, float y, float width, float height) {
  const float area[4] = {x, y, width, height};
  // All checks come before any change, so a refused area leaves the old one in force. Negative x
  // or y and a zero size are accepted.
  for (float v : area)
    if (!std::isfinite(v)) return E_FAIL;
  if (width < 0.0f || height < 0.0f) return E_FAIL;
  float old[4];
  // The old area is read through the getter, so it may be the default one. With an 800 by 600
  // graphic, setting 0, 0, 800, 600 dispatches nothing, yet the area no longer follows the
  // graphic's size.
  GetUsableArea(old[0], old[1], old[2], old[3]);
  for (int i = 0; i < 4; ++i) _usable[i] = area[i];
  _usableAreaSet = true;
  bool changed = false;
  for (int i = 0; i < 4; ++i) changed = changed || old[i] != area[i];
  if (changed && _viewer) _viewer->DispatchCallbacks(VIEWER_USABLE_AREA_CHANGED());
  return S_OK;
}

void QORVizViewer::GetBackgroundColor(float& red, float& green, float& blue) const {
  red = _background[0];
  green = _background[1];
  blue = _background[2];
}

HRESULT QORVizViewer::SetBackgroundColor(float red, float green, float blue) {
  const float colour[3] = {red, green, blue};
  // Written as a negated range test so that NaN, for which both comparisons are false, is refused
  // too.
  for (float c : colour)
    if (!(c >= 0.0f && c <= 1.0f)) return E_FAIL;
  bool changed = false;
  for (int i = 0; i < 3; ++i) {
    changed = changed || _background[i] != colour[i];
    _background[i] = colour[i];
  }
  // Sent after the loop, so subscribers never see a half-changed colour.
  if (changed && _viewer) _viewer->DispatchCallbacks(QORViewer::VIEWER_BACKGROUND_CHANGED());
  return S_OK;
}

QOR2DViewpoint* QORVizViewer::GetOverlayViewpoint() {
  if (QOR2DViewpoint* overlay = QORSysDynamicCast<QOR2DViewpoint>(_overlay.Peek())) return overlay;
  if (!_viewer) return nullptr;
  QORSmartPtr<QOR2DViewpoint> overlay = QORSmartPtr<QOR2DViewpoint>::Adopt(new (std::nothrow) QOR2DViewpoint());
  // The overlay is remembered only once the viewer has accepted it; after a failure the next call
  // starts afresh.
  if (!overlay || FAILED(_viewer->AddViewpoint(overlay, 1))) return nullptr;
  _overlay.Set(overlay);
  return overlay;  // held by the viewer
}

void QORVizViewer::Draw() {
  if (_viewer) _viewer->Draw();
}

void QORVizViewer::ListenToKeyboard() {
  // One subscription serves all listeners. If there is no device yet, the next listener added
  // tries again.
  if (_keyboard) return;
  QORKeyboardDevice* keyboard = GetKeyboardDevice();
  if (!keyboard) return;
  _keyboard = keyboard;
  _keyCookie = AddCallback(keyboard, QORKeyboardDevice::KEYBOARD_EVENT(), &QORVizViewer::OnKeyboardDeviceEvent);
  _modifiersCookie =
      AddCallback(keyboard, QORKeyboardDevice::GENERAL_MODIFIERS_MODIFIED(), &QORVizViewer::OnKeyboardDeviceEvent);
}

HRESULT QORVizViewer::AddEventListener(QORBaseUnknown* listener, int position) {
  if (!listener) return E_FAIL;
  if (!QORQueryInterface<QORIVisuEventListener>(listener)) return E_FAIL;
  // A listener already present keeps its old position; the new one is ignored.
  if (IsEventListenerAdded(listener)) return S_FALSE;
  EventListener added;
  if (!added.impl.Set(listener->GetImpl())) return E_FAIL;
  added.position = position;
  // Drops entries whose listener is gone. This has to precede the search below, because erasing
  // invalidates iterators.
  std::erase_if(_listeners, [](const EventListener& l) { return l.impl.IsNull(); });
  // Finds the first entry with a greater position, so equal positions keep the order of adding:
  // with 10, 20, 20, 30, a new 20 goes in just before 30.
  auto after = std::upper_bound(_listeners.begin(), _listeners.end(), position,
                                [](int p, const EventListener& l) { return p < l.position; });
  _listeners.insert(after, std::move(added));
  ListenToKeyboard();
  return S_OK;
}

HRESULT QORVizViewer::RemoveEventListener(QORBaseUnknown* listener) {
  if (!listener) return S_FALSE;
  // Asked before erasing, since the erase also removes dead entries and so cannot tell whether
  // this listener was there.
  const bool added = IsEventListenerAdded(listener);
  QORBaseUnknown* impl = listener->GetImpl();
  std::erase_if(_listeners, [impl](const EventListener& l) { return l.impl.IsNull() || l.impl.Peek() == impl; });
  return added ? S_OK : S_FALSE;
}

bool QORVizViewer::IsEventListenerAdded(QORBaseUnknown* listener) const {
  if (!listener) return false;
  QORBaseUnknown* impl = listener->GetImpl();
  return std::any_of(_listeners.begin(), _listeners.end(),
                     [impl](const EventListener& l) { return l.impl.Peek() == impl; });
}

int QORVizViewer::GetEventListenerCount() const {
  return static_cast<int>(
      std::count_if(_listeners.begin(), _listeners.end(), [](const EventListener& l) { return !l.impl.IsNull(); }));
}

QORBaseUnknown* QORVizViewer::GetEventListener(int index) const {
  if (index < 0) return nullptr;
  // The index counts live entries only: with A, a dead entry and B, index 1 gives B.
  for (const EventListener& l : _listeners)
    if (QORBaseUnknown* impl = l.impl.Peek())
      if (index-- == 0) return impl;
  return nullptr;
}

void QORVizViewer::OnKeyboardDeviceEvent(QORCallbackEvent, QORCallbackManager*, QORNotification* notification,
                                         void*, QORCallback cookie) {
  // Keeps this object alive if a listener releases the last other reference during the walk.
  QORSmartPtr<QORVizViewer> self(this);
  // Listeners may add or remove listeners, or go, while they handle the event: walk a copy,
  // each held for its turn, and skip those taken out meanwhile.
  std::vector<QORSmartPtr<QORBaseUnknown>> targets;
  for (const EventListener& l : _listeners)
    if (QORBaseUnknown* impl = l.impl.Get()) targets.push_back(QORSmartPtr<QORBaseUnknown>::Adopt(impl));
  const bool isKey = cookie == _keyCookie;  // the cookies go if the viewer dies meanwhile
  QORKeybdEvent* key = isKey ? QORSysDynamicCast<QORKeybdEvent>(notification) : nullptr;
  for (const QORSmartPtr<QORBaseUnknown>& target : targets) {
    if (!IsEventListenerAdded(target.Get())) continue;
    QORIVisuEventListener_var listener = QORQueryInterface<QORIVisuEventListener>(target.Get());
    if (!listener) continue;
    // A key event whose notification is not a QORKeybdEvent reaches no listener and counts as 1,
    // so the walk goes on.
    int answer = isKey ? (key ? listener->ProcessKeyboardEvent(key) : 1) : listener->ProcessVisuEvent(notification);
    if (answer == 0) break;
  }
}
