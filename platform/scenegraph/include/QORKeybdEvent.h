// QORKeybdEvent: the press or release of a key of a keyboard device.
#pragma once

#include "QORDeviceEvent.h"

// Key codes: a letter key is its upper-case character code ('A' to 'Z'), a digit its
// character code; the other keys have the codes of QORKeyboardDevice (KeyControl...).
class QORKeybdEvent : public QORDeviceEvent {
  QOR_DECLARE_CLASS(QORKeybdEvent)

 public:
  enum EventType { KeyPress = 2, KeyRelease = 3 };

  QORKeybdEvent(QORDevice* device, int eventType, int keyCode, unsigned int modifierState, unsigned int timeStamp);

  int GetEventType() const { return _eventType; }
  int GetKeyCode() const { return _keyCode; }

 protected:
  ~QORKeybdEvent() override;

 private:
  int _eventType;
  int _keyCode;
};
