// QORDeviceEvent: an event of an input device (mouse or keyboard) with the modifier keys held.
#pragma once

#include "QORTimeStampedEvent.h"
#include "QORWeakRef.h"

class QORDevice;

// The modifier state of a device event combines Shift 1, Ctrl 4 and Alt 8 (ShiftMask...).
// The event refers to its device weakly: an event kept past its device's life (until the end
// of a transaction, say) answers a null device.
class QORDeviceEvent : public QORTimeStampedEvent {
  QOR_DECLARE_CLASS(QORDeviceEvent)

 public:
  enum ModifierMask : unsigned int { ShiftMask = 1, CtrlMask = 4, AltMask = 8, AllModifiersMask = 13 };

  QORDeviceEvent(QORDevice* device, unsigned int modifierState, unsigned int timeStamp);

  // The device, without a reference added; null when it is gone.
  QORDevice* GetDevice() const;
  unsigned int GetModifierState() const { return _modifierState; }

 protected:
  ~QORDeviceEvent() override;
  void SetModifierState(unsigned int modifierState) { _modifierState = modifierState & AllModifiersMask; }

 private:
  QORSysWeakRef<QORDevice> _device;
  unsigned int _modifierState;
};
