// QORVidMouseEventArgs: the arguments of a pointer event routed to 2D widgets: when, in which viewer, where, with which keys and button.
#pragma once

#include "QORMathPoint2Df.h"
#include "QORSYPEventArgs.h"
#include "QORWeakRef.h"

class QORVizViewer;

// The modifier masks are the toolkit's own bits, not those of device events; callers convert.
// The button is 1 left, 2 middle, 3 right, 0 none (a move, or a button the toolkit does not
// know). The position is in the viewer's support units from its upper-left corner. The viewer
// is followed weakly: arguments kept after the dispatch never point to a dead viewer.
class QORVidMouseEventArgs : public QORSYPEventArgs {
  QOR_DECLARE_CLASS(QORVidMouseEventArgs)

 public:
  enum ModifierMask : unsigned int { SHIFT_MASK = 0x1, CTRL_MASK = 0x2, ALT_MASK = 0x4 };

  QORVidMouseEventArgs(QORSYPEvent* event, unsigned int timeStamp, QORVizViewer* viewer,
                       const QORMathPoint2Df& position, unsigned int modifiers, bool touch, int button);

  unsigned int GetTimeStamp() const { return _timeStamp; }
  // Null once the viewer is gone.
  QORVizViewer* GetVizViewer() const;
  const QORMathPoint2Df& GetPosition() const { return _position; }
  unsigned int GetModifiers() const { return _modifiers; }
  bool IsShiftPressed() const { return (_modifiers & SHIFT_MASK) != 0; }
  bool IsCtrlPressed() const { return (_modifiers & CTRL_MASK) != 0; }
  bool IsAltPressed() const { return (_modifiers & ALT_MASK) != 0; }
  bool IsTouch() const { return _touch; }
  int GetButton() const { return _button; }

  // The arguments made over in place as the constructor makes them, for a maker that keeps them
  // for the next raise: only when nobody else holds them (QORBaseUnknown::IsHeldOnlyBy), so that
  // whoever kept arguments of an earlier raise still has them as they were.
  void Renew(QORSYPEvent* event, unsigned int timeStamp, QORVizViewer* viewer, const QORMathPoint2Df& position,
             unsigned int modifiers, bool touch, int button);

  // The toolkit's masks of a device event's modifier state (QORDeviceEvent Shift 1, Ctrl 4, Alt 8).
  static unsigned int ModifiersOfDeviceState(unsigned int deviceState);
  // The toolkit's button of a mouse event's button (0, 1, 2); 0 for any other.
  static int ButtonOfDeviceButton(int deviceButton);

 protected:
  ~QORVidMouseEventArgs() override;

 private:
  unsigned int _timeStamp;
  QORBaseUnknown_WR _viewer;
  QORMathPoint2Df _position;
  unsigned int _modifiers;
  bool _touch;
  int _button;
};
