// QORMouseDevice: the mouse of a viewer: the simulated presses, moves and releases, the current events and manipulators, and recorded requests.
#pragma once

#include "QORDevice.h"
#include "QORMathPoint2Df.h"
#include "QORMouseInteraction_Id.h"
#include "QORObjectMacros.h"
#include "QORVar.h"

class QORManipulator;
class QORMouseDeviceEditor;
class QORMouseEvent;
class QORViewerEvent;

// A viewer has one mouse device. The host drives it (PressButton, Move, ReleaseButton): each call makes the
// device event (QORPressEvent, QORMotionEvent, QORReleaseEvent) with the buttons held, the
// modifier state given (QORDeviceEvent masks) and the time stamp, makes it the current mouse
// event, wraps it in the current viewer event, and has the viewer hand the interaction to its
// mouse-device editors (QORViewer::DispatchMouseInteraction) with the pointed manipulator as
// first and the current manipulator as second. The current events stay until the next call. A
// move that follows a move whose events nobody but the device holds (no reference, no weak
// reference: QORBaseUnknown::IsHeldOnlyBy) makes those two over in place instead of new ones:
// whoever kept the events of a move still has them as they were.
//
// The pointed manipulator is what lies under the pointer; without picking, the host says it
// with each call (null: nothing, the empty view).
//
// General modifiers are the modifier keys of the current mouse event in the device's own bits:
// Ctrl 1, Shift 2, Alt 4 (GeneralModifiersFromMask converts QORDeviceEvent masks).
//
// Double clicks: a press of the button pressed last, no later than the double-click time after
// that press and no farther than the double-click distance from it on either axis, is the second
// press of a double click (QORPressEvent::GetClickCount 2); the press after it starts over. The
// platform's defaults are 500 ms and 4 support units; a host may set its user's own.
//
// The pointer is where the last event happened, or where the platform moved it since
// (WarpPointer, which QORGraphicWindow::SetMousePosition calls): the user's next moves start
// from there. A warp sends no event of its own.
//
// Requests that a real device would carry out on the screen are recorded: manipulator
// elections (ElectionManipulator, after the view moved under a still pointer), contextual menus
// opened, and the requests of the default mouse-device editors acting on this device.
class QORMouseDevice : public QORDevice {
  QOR_DECLARE_CLASS(QORMouseDevice)

 public:
  enum Button { NoButton = -1, LeftButton = 0, MiddleButton = 1, RightButton = 2, FourthButton = 3, FifthButton = 4 };
  static constexpr unsigned int DefaultDoubleClickTime = 500;
  static constexpr float DefaultDoubleClickDistance = 4.0f;

  QORMouseDevice();

  void ElectionManipulator() { ++_electionCount; }
  int GetElectionCount() const { return _electionCount; }

  // Simulated input at position (support units from the upper-left corner). Returns what the
  // viewer's dispatch returns (1 when a plugged editor took the interaction, 0 when the default
  // editor had it), or -1, nothing done, for a button outside 0 to 4 or a device without viewer.
  // A press of a button already held and a release of a button not held are refused too.
  int PressButton(const QORMathPoint2Df& position, int button, unsigned int modifierState, unsigned int timeStamp,
            QORManipulator* pointed = nullptr);
  int Move(const QORMathPoint2Df& position, unsigned int modifierState, unsigned int timeStamp,
           QORManipulator* pointed = nullptr);
  int ReleaseButton(const QORMathPoint2Df& position, int button, unsigned int modifierState, unsigned int timeStamp,
              QORManipulator* pointed = nullptr);

  // The next event (only that one) carries position as the position it was recorded at, as a
  // replayed event does (QORMouseEvent::GetRecordedPosition); other events carry their own.
  void SetNextRecordedPosition(const QORMathPoint2Df& position) {
    _nextRecordedPosition = position;
    _hasNextRecordedPosition = true;
  }

  // Buttons held: bit b for button b.
  int GetButtonState() const { return _buttons; }

  // In milliseconds of the events' time stamps; in support units. A negative or non-finite value
  // is refused with E_FAIL and the old one kept.
  unsigned int GetDoubleClickTime() const { return _doubleClickTime; }
  HRESULT SetDoubleClickTime(int ms);
  float GetDoubleClickDistance() const { return _doubleClickDistance; }
  HRESULT SetDoubleClickDistance(float distance);

  const QORMathPoint2Df& GetPointerPosition() const { return _pointer; }
  // Moves the pointer to position without an event, as a program moving the cursor does.
  // E_FAIL, nothing moved, for a non-finite position.
  HRESULT WarpPointer(const QORMathPoint2Df& position);
  int GetWarpCount() const { return _warpCount; }
  // The last event and its viewer event; null before the first.
  QORMouseEvent* GetCurrentMouseEvent() const { return _currentEvent.Get(); }
  QORViewerEvent* GetCurrentViewerEvent() const { return _currentViewerEvent.Get(); }
  unsigned int getGeneralModifiers() const;
  static unsigned int GeneralModifiersFromMask(unsigned int modifierState);

  // The manipulator the device drives, with a reference held; null when none.
  QORManipulator* GetCurrentManipulator() const { return _currentManipulator.Get(); }
  void SetCurrentManipulator(QORManipulator* manipulator);
  void ResetCurrentManipulator() { SetCurrentManipulator(nullptr); }
  QORManipulator* GetPreactivatedManipulator() const { return _preactivatedManipulator.Get(); }
  void SetPreactivatedManipulator(QORManipulator* manipulator);
  QORManipulator* GetPointedManipulator() const { return _pointedManipulator.Get(); }

  // Opens the application's contextual menu at a pixel position: recorded.
  void OpenContextualMenu(int x, int y);
  int GetContextualMenuCount() const { return _contextualMenuCount; }
  void GetContextualMenuPosition(int& x, int& y) const {
    x = _contextualMenuX;
    y = _contextualMenuY;
  }

  // Requests of the default editors acting on this device, by kind (QORMouseDeviceEditor::Request).
  int GetEditorRequestCount(int request) const;
  void NoteEditorRequest(int request);

 protected:
  ~QORMouseDevice() override;

 private:
  int Dispatch(QORMouseEvent* event, QORMouseInteraction_Id id, QORManipulator* pointed);
  int ClickCountOf(const QORMathPoint2Df& position, int button, unsigned int timeStamp);
  // Whether the current event, and the viewer event wrapping it, are held by this device alone.
  bool IsCurrentEventHeldOnlyHere() const;

  int _electionCount = 0;
  int _buttons = 0;
  unsigned int _doubleClickTime = DefaultDoubleClickTime;
  float _doubleClickDistance = DefaultDoubleClickDistance;
  // The press a next one may complete into a double click; none after a double click.
  bool _hasLastPress = false;
  int _lastPressButton = NoButton;
  unsigned int _lastPressTime = 0;
  QORMathPoint2Df _lastPressPosition;
  QORMathPoint2Df _pointer;
  int _warpCount = 0;
  QORMathPoint2Df _nextRecordedPosition;
  bool _hasNextRecordedPosition = false;
  QORSmartPtr<QORMouseEvent> _currentEvent;
  QORSmartPtr<QORViewerEvent> _currentViewerEvent;
  QORSmartPtr<QORManipulator> _currentManipulator;
  QORSmartPtr<QORManipulator> _preactivatedManipulator;
  QORSmartPtr<QORManipulator> _pointedManipulator;
  int _contextualMenuCount = 0;
  int _contextualMenuX = 0;
  int _contextualMenuY = 0;
  int _editorRequests[4] = {};
};
