// QORKeyboardDevice: keys held and the dispatch of key and modifier events.
#include "QORKeyboardDevice.h"

#include "QORKeybdEvent.h"
#include "QORVar.h"

// Tracks the held keys and turns changes into callbacks. The modifier mask is not stored but
// worked out from _held, so _held must change before an event is built for the event to carry the
// new state. Key events go out first, then the modifier event, and the dispatch results are summed
// for the caller.
QOR_IMPLEMENT_CLASS(QORKeyboardDevice, QORDevice, "QORSceneGraph")

namespace {
struct ModifierKey {
  int keyCode;
  unsigned int mask;
};
// Both directions read this table: held keys to mask, and mask to keys.
constexpr ModifierKey kModifierKeys[] = {
    {QORKeyboardDevice::KeyShift, QORDeviceEvent::ShiftMask},
    {QORKeyboardDevice::KeyControl, QORDeviceEvent::CtrlMask},
    {QORKeyboardDevice::KeyAlt, QORDeviceEvent::AltMask},
};
bool IsModifierKey(int keyCode) {
  for (const ModifierKey& m : kModifierKeys)
    if (m.keyCode == keyCode) return true;
  return false;
}
}  // namespace

QORCallbackEvent QORKeyboardDevice::KEYBOARD_EVENT() { return "QORKeyboardDevice_KEYBOARD_EVENT"; }
QORCallbackEvent QORKeyboardDevice::GENERAL_MODIFIERS_MODIFIED() {
  return "QORKeyboardDevice_GENERAL_MODIFIERS_MODIFIED";
}

QORKeyboardDevice::QORKeyboardDevice() = default;

QORKeyboardDevice::~QORKeyboardDevice() = default;

unsigned int QORKeyboardDevice::GetGeneralModifiers() const {
  unsigned int mask = 0;
  for (const ModifierKey& m : kModifierKeys)
    if (_held.count(m.keyCode)) mask |= m.mask;
  return mask;
}

int QORKeyboardDevice::DispatchKey(int eventType, int keyCode, unsigned int timeStamp) {
  // The smart pointer owns the new event and lets go of it after the dispatch.
  QORSmartPtr<QORKeybdEvent> event = QORSmartPtr<QORKeybdEvent>::Adopt(
      new QORKeybdEvent(this, eventType, keyCode, GetGeneralModifiers(), timeStamp));
  return DispatchCallbacks(KEYBOARD_EVENT(), event.Get());
}

int QORKeyboardDevice::DispatchModifiers(unsigned int timeStamp) {
  QORSmartPtr<QORDeviceEvent> event =
      QORSmartPtr<QORDeviceEvent>::Adopt(new QORDeviceEvent(this, GetGeneralModifiers(), timeStamp));
  return DispatchCallbacks(GENERAL_MODIFIERS_MODIFIED(), event.Get());
}

int QORKeyboardDevice::PressKey(int keyCode, unsigned int timeStamp) {
  // The device may be released by a callback; it stays alive until the dispatch returns.
  QORSmartPtr<QORKeyboardDevice> self(this);
  // False when the key is already held, as in auto-repeat: the key event is sent again, but no
  // modifier event.
  bool added = _held.insert(keyCode).second;
  int called = DispatchKey(QORKeybdEvent::KeyPress, keyCode, timeStamp);
  if (added && IsModifierKey(keyCode)) called += DispatchModifiers(timeStamp);
  return called;
}

int QORKeyboardDevice::ReleaseKey(int keyCode, unsigned int timeStamp) {
  QORSmartPtr<QORKeyboardDevice> self(this);
  // Releasing a key that is not held sends nothing.
  if (!_held.erase(keyCode)) return 0;
  int called = DispatchKey(QORKeybdEvent::KeyRelease, keyCode, timeStamp);
  if (IsModifierKey(keyCode)) called += DispatchModifiers(timeStamp);
  return called;
}

int QORKeyboardDevice::SetGeneralModifiers(unsigned int mask, unsigned int timeStamp) {
  QORSmartPtr<QORKeyboardDevice> self(this);
  unsigned int before = GetGeneralModifiers();
  int called = 0;
  for (const ModifierKey& m : kModifierKeys) {
    bool want = (mask & m.mask) != 0;
    // Read afresh on each turn, since a callback from an earlier key may have changed the held
    // keys.
    bool held = _held.count(m.keyCode) != 0;
    if (want == held) continue;
    if (want) _held.insert(m.keyCode); else _held.erase(m.keyCode);
    // Going from Shift to Ctrl sends a Shift release with mask 0, then a Control press with
    // CtrlMask.
    called += DispatchKey(want ? QORKeybdEvent::KeyPress : QORKeybdEvent::KeyRelease, m.keyCode, timeStamp);
  }
  // One modifier event covers the whole change, and none is sent if the mask ends as it began.
  if (GetGeneralModifiers() != before) called += DispatchModifiers(timeStamp);
  return called;
}
