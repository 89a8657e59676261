// The arguments of pointer events routed to 2D widgets.
#include "QORVidMouseEventArgs.h"

#include "QORDeviceEvent.h"
#include "QORVizViewer.h"

// Carries one pointer event's viewer, position, modifiers and button to widget handlers. The two
// static functions translate device modifier bits and button numbers into the values kept here.
// The constructor and Renew apply the same limits: unknown modifier bits are dropped and a button
// outside 1 to 3 becomes 0.
QOR_IMPLEMENT_CLASS(QORVidMouseEventArgs, QORSYPEventArgs, "QORWidgets2D")

QORVidMouseEventArgs::QORVidMouseEventArgs(QORSYPEvent* event, unsigned int timeStamp, QORVizViewer* viewer,
                                           const QORMathPoint2Df& position, unsigned int modifiers, bool touch,
                                           int button)
    : QORSYPEventArgs(event),
      _timeStamp(timeStamp),
      _viewer(viewer),
      _position(position),
      _modifiers(modifiers & (SHIFT_MASK | CTRL_MASK | ALT_MASK)),
      _touch(touch),
      _button(button >= 1 && button <= 3 ? button : 0) {}

QORVidMouseEventArgs::~QORVidMouseEventArgs() = default;

// Lets one object serve another event. It sets each field the constructor sets, so a new field
// must be added in both places, or a value of the earlier event would remain.
void QORVidMouseEventArgs::Renew(QORSYPEvent* event, unsigned int timeStamp, QORVizViewer* viewer,
                                 const QORMathPoint2Df& position, unsigned int modifiers, bool touch, int button) {
  QORSYPEventArgs::Renew(event);
  _timeStamp = timeStamp;
  _viewer.Set(viewer);
  _position = position;
  _modifiers = modifiers & (SHIFT_MASK | CTRL_MASK | ALT_MASK);
  _touch = touch;
  _button = button >= 1 && button <= 3 ? button : 0;
}

// The viewer is looked up and cast at each call, and the result can be null.
QORVizViewer* QORVidMouseEventArgs::GetVizViewer() const { return QORSysDynamicCast<QORVizViewer>(_viewer.Peek()); }

unsigned int QORVidMouseEventArgs::ModifiersOfDeviceState(unsigned int deviceState) {
  unsigned int mask = 0;
  if (deviceState & QORDeviceEvent::ShiftMask) mask |= SHIFT_MASK;
  if (deviceState & QORDeviceEvent::CtrlMask) mask |= CTRL_MASK;
  if (deviceState & QORDeviceEvent::AltMask) mask |= ALT_MASK;
  return mask;
}

int QORVidMouseEventArgs::ButtonOfDeviceButton(int deviceButton) {
  // Device buttons count from 0, these from 1, which leaves 0 for no button: 0 becomes 1, 2
  // becomes 3, and -1 or 3 becomes 0.
  return deviceButton >= 0 && deviceButton <= 2 ? deviceButton + 1 : 0;
}
