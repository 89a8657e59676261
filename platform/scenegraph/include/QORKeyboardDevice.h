// QORKeyboardDevice: the keyboard of a viewer: keys held, the general modifiers, and their events.
#pragma once

#include "QORDevice.h"
#include "QORObjectMacros.h"

#include <set>

// Keys are pressed and released by the host (the headless session's simulated input). The
// device publishes on itself (no data):
// - KEYBOARD_EVENT with a QORKeybdEvent for each press and release of a key;
// - GENERAL_MODIFIERS_MODIFIED with a QORDeviceEvent whose modifier state is the new one,
//   each time the set of modifier keys held (Shift, Ctrl, Alt) changes, after the key event.
// The general modifiers are given in QORDeviceEvent masks (Shift 1, Ctrl 4, Alt 8).
class QORKeyboardDevice : public QORDevice {
  QOR_DECLARE_CLASS(QORKeyboardDevice)

 public:
  // Key codes of the keys that are not characters.
  enum KeyCode : int {
    KeyControl = 0x1000000,
    KeyShift = 0x1000001,
    KeyAlt = 0x1000002,
    KeyEscape = 0x3000000,
    KeyTab = 0x3000001,
    KeyBackspace = 0x3000003,
    KeyReturn = 0x3000004,
  };

  static QORCallbackEvent KEYBOARD_EVENT();
  static QORCallbackEvent GENERAL_MODIFIERS_MODIFIED();

  QORKeyboardDevice();

  // 1 while the key is held, 0 otherwise.
  int GetKeyStatus(int keyCode) const { return _held.count(keyCode) ? 1 : 0; }
  unsigned int GetGeneralModifiers() const;

  // A key goes down or up at timeStamp (ms). Pressing a held key again repeats its key event;
  // releasing a key that is not held does nothing. Returns the callbacks called.
  int PressKey(int keyCode, unsigned int timeStamp);
  int ReleaseKey(int keyCode, unsigned int timeStamp);
  // Holds exactly the modifier keys of mask (other bits ignored), pressing and releasing the
  // modifier keys that differ; GENERAL_MODIFIERS_MODIFIED is dispatched once when the state
  // changed.
  int SetGeneralModifiers(unsigned int mask, unsigned int timeStamp);

 protected:
  ~QORKeyboardDevice() override;

 private:
  int DispatchKey(int eventType, int keyCode, unsigned int timeStamp);
  int DispatchModifiers(unsigned int timeStamp);

  std::set<int> _held;
};
