// QORMouseDevice: simulated mouse input, the current events and manipulators, and the recorded requests.
#include "QORMouseDevice.h"

#include "QORManipulator.h"
#include "QORMotionEvent.h"
#include "QORPressEvent.h"
#include "QORReleaseEvent.h"
#include "QORViewer.h"
#include "QORViewerEvent.h"

#include <cmath>

QOR_IMPLEMENT_CLASS(QORMouseDevice, QORDevice, "QORSceneGraph")

QORMouseDevice::QORMouseDevice() = default;

QORMouseDevice::~QORMouseDevice() = default;

int QORMouseDevice::PressButton(const QORMathPoint2Df& position, int button, unsigned int modifierState,
                                unsigned int timeStamp, QORManipulator* pointed) {
  QORMouseInteraction_Id id = QORMouseInteractionOfPress(button);
  if (id == QORMouseInteraction_None || !GetViewer() || (_buttons & (1 << button))) return -1;
  _buttons |= 1 << button;
  const int clicks = ClickCountOf(position, button, timeStamp);
  QORSmartPtr<QORMouseEvent> event = QORSmartPtr<QORMouseEvent>::Adopt(
      new QORPressEvent(this, position, button, _buttons, modifierState, timeStamp, clicks));
  return Dispatch(event.Get(), id, pointed);
}

int QORMouseDevice::Move(const QORMathPoint2Df& position, unsigned int modifierState, unsigned int timeStamp,
                         QORManipulator* pointed) {
  if (!GetViewer()) return -1;
  // A move with several buttons held is the move of the first of them.
  int button = NoButton;
  for (int b = LeftButton; b < QORMouseButtonCount && button == NoButton; ++b)
    if (_buttons & (1 << b)) button = b;
  // The moves of a drag or a hover come one after another: the last one is made over in place
  // when nobody but this device kept it.
  QORSmartPtr<QORMouseEvent> event;
  // Asked at every move: the kind query answers with one compare where a cast across libraries
  // compares type names.
  QORMotionEvent* last = QORSysKindCast<QORMotionEvent>(_currentEvent.Get());
  if (last && IsCurrentEventHeldOnlyHere()) {
    last->Renew(position, button, _buttons, modifierState, timeStamp);
    event = QORSmartPtr<QORMouseEvent>(last);
  } else {
    event = QORSmartPtr<QORMouseEvent>::Adopt(
        new QORMotionEvent(this, position, button, _buttons, modifierState, timeStamp));
  }
  return Dispatch(event.Get(), QORMouseInteractionOfMove(button), pointed);
}

bool QORMouseDevice::IsCurrentEventHeldOnlyHere() const {
  if (!_currentEvent) return false;
  // The current viewer event holds the current event too; held elsewhere, it shares it.
  if (!_currentViewerEvent) return _currentEvent->IsHeldOnlyBy(1);
  return _currentViewerEvent->IsHeldOnlyBy(1) && _currentViewerEvent->GetDeviceEvent() == _currentEvent.Get() &&
         _currentEvent->IsHeldOnlyBy(2);
}

int QORMouseDevice::ReleaseButton(const QORMathPoint2Df& position, int button, unsigned int modifierState,
                                  unsigned int timeStamp, QORManipulator* pointed) {
  QORMouseInteraction_Id id = QORMouseInteractionOfRelease(button);
  if (id == QORMouseInteraction_None || !GetViewer() || !(_buttons & (1 << button))) return -1;
  _buttons &= ~(1 << button);
  QORSmartPtr<QORMouseEvent> event = QORSmartPtr<QORMouseEvent>::Adopt(
      new QORReleaseEvent(this, position, button, _buttons, modifierState, timeStamp));
  return Dispatch(event.Get(), id, pointed);
}

int QORMouseDevice::ClickCountOf(const QORMathPoint2Df& position, int button, unsigned int timeStamp) {
  // Unsigned subtraction keeps the interval right across the wrap of the 32-bit time stamps.
  const bool second = _hasLastPress && button == _lastPressButton && timeStamp - _lastPressTime <= _doubleClickTime &&
                      std::fabs(position.GetX() - _lastPressPosition.GetX()) <= _doubleClickDistance &&
                      std::fabs(position.GetY() - _lastPressPosition.GetY()) <= _doubleClickDistance;
  _hasLastPress = !second;
  _lastPressButton = button;
  _lastPressTime = timeStamp;
  _lastPressPosition = position;
  return second ? 2 : 1;
}

HRESULT QORMouseDevice::SetDoubleClickTime(int ms) {
  if (ms < 0) return E_FAIL;
  _doubleClickTime = static_cast<unsigned int>(ms);
  return S_OK;
}

HRESULT QORMouseDevice::SetDoubleClickDistance(float distance) {
  if (!std::isfinite(distance) || distance < 0.0f) return E_FAIL;
  _doubleClickDistance = distance;
  return S_OK;
}

HRESULT QORMouseDevice::WarpPointer(const QORMathPoint2Df& position) {
  if (!std::isfinite(position.GetX()) || !std::isfinite(position.GetY())) return E_FAIL;
  _pointer = position;
  ++_warpCount;
  return S_OK;
}

int QORMouseDevice::Dispatch(QORMouseEvent* event, QORMouseInteraction_Id id, QORManipulator* pointed) {
  // Editors may release the viewer or this device while they handle the event.
  QORSmartPtr<QORMouseDevice> self(this);
  QORSmartPtr<QORViewer> viewer(GetViewer());
  _pointer = event->GetPosition();
  if (_hasNextRecordedPosition) {
    event->SetRecordedPosition(_nextRecordedPosition);
    _hasNextRecordedPosition = false;
  }
  // What is already held needs no second reference taken and dropped.
  if (_pointedManipulator.Get() != pointed) _pointedManipulator = QORSmartPtr<QORManipulator>(pointed);
  // A current event made over in place keeps its viewer event, which nobody else held either.
  const bool renewed = _currentEvent.Get() == event && _currentViewerEvent &&
                       _currentViewerEvent->GetDeviceEvent() == event &&
                       _currentViewerEvent->GetViewer() == viewer.Get() && _currentViewerEvent->IsHeldOnlyBy(1);
  if (_currentEvent.Get() != event) _currentEvent = QORSmartPtr<QORMouseEvent>(event);
  if (renewed)
    _currentViewerEvent->SetTimeStamp(event->GetTimeStamp());
  else
    _currentViewerEvent = QORSmartPtr<QORViewerEvent>::Adopt(new QORViewerEvent(viewer.Get(), event));
  QORSmartPtr<QORManipulator> first(pointed);
  QORSmartPtr<QORManipulator> second(_currentManipulator);
  return viewer->DispatchMouseInteraction(id, event, nullptr, first.Get(), second.Get());
}

unsigned int QORMouseDevice::GeneralModifiersFromMask(unsigned int modifierState) {
  unsigned int general = 0;
  if (modifierState & QORDeviceEvent::CtrlMask) general |= 1;
  if (modifierState & QORDeviceEvent::ShiftMask) general |= 2;
  if (modifierState & QORDeviceEvent::AltMask) general |= 4;
  return general;
}

unsigned int QORMouseDevice::getGeneralModifiers() const {
  return _currentEvent ? GeneralModifiersFromMask(_currentEvent->GetModifierState()) : 0;
}

void QORMouseDevice::SetCurrentManipulator(QORManipulator* manipulator) {
  _currentManipulator = QORSmartPtr<QORManipulator>(manipulator);
}

void QORMouseDevice::SetPreactivatedManipulator(QORManipulator* manipulator) {
  _preactivatedManipulator = QORSmartPtr<QORManipulator>(manipulator);
}

void QORMouseDevice::OpenContextualMenu(int x, int y) {
  ++_contextualMenuCount;
  _contextualMenuX = x;
  _contextualMenuY = y;
}

int QORMouseDevice::GetEditorRequestCount(int request) const {
  return request >= 0 && request < 4 ? _editorRequests[request] : 0;
}

void QORMouseDevice::NoteEditorRequest(int request) {
  if (request >= 0 && request < 4) ++_editorRequests[request];
}
