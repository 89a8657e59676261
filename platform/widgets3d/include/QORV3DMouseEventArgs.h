// QORV3DMouseEventArgs: the arguments of a 3D widget's mouse event: where and how the mouse acted on it.
#pragma once

#include "QORMathPoint.h"
#include "QORMathPoint2Df.h"
#include "QORMathVector.h"
#include "QORSYPEventArgs.h"
#include "QORVar.h"
#include "QORWeakRef.h"

class QORPathElement;
class QORVizViewer;

// Made on the heap by whoever raises the event (one reference, the maker's). The viewer is the
// visualisation viewer the event happened in, held weakly; the path element (what was picked
// under the widget) is held with one reference. The time stamp is that of the device event. The
// pressed button counts from 1 (1 first, 2 second, 3 third); 0 for none.
//
// The mouse position, as the toolkit's editor reports it (QORV3DViewerEditor::ToMousePosition),
// is in centimetres of screen from the top left corner of the viewer's graphic area, x to the
// right and y downwards: a length the user's hand makes, whatever the screen's resolution, so
// that a receiver which turns a free drag into an angle turns the view by the same amount on
// every screen.
class QORV3DMouseEventArgs : public QORSYPEventArgs {
  QOR_DECLARE_CLASS(QORV3DMouseEventArgs)

 public:
  // The modifier bits of the arguments, as the mouse device's general modifiers give them.
  enum ModifierMask { CTRL_MASK = 1, SHIFT_MASK = 2, ALT_MASK = 4 };

  explicit QORV3DMouseEventArgs(QORSYPEvent* event = nullptr, unsigned int timeStamp = 0,
                                QORVizViewer* viewer = nullptr, const QORMathPoint2Df& mousePosition = {},
                                const QORMathPoint& pickedPoint = {}, const QORMathVector& elementNormal = {1, 0, 0},
                                const QORMathVector& indicationDirection = {1, 0, 0},
                                QORPathElement* pathElement = nullptr, int modifiers = 0, int pressedButton = 0);

  unsigned int GetTimeStamp() const { return _timeStamp; }
  QORVizViewer* GetViewer() const;
  const QORMathPoint2Df& GetMousePosition() const { return _mousePosition; }
  const QORMathPoint& GetPickedElementIntersectionPoint() const { return _pickedPoint; }
  const QORMathVector& GetElementNormal() const { return _elementNormal; }
  const QORMathVector& GetIndicationSegmentDirection() const { return _indicationDirection; }
  QORPathElement* GetPathElement() const { return _pathElement.Get(); }
  int GetModifiers() const { return _modifiers; }
  int GetPressedButton() const { return _pressedButton; }

  // The arguments made over in place as the constructor makes them, for a maker that keeps them
  // for the next raise: only when nobody else holds them (QORBaseUnknown::IsHeldOnlyBy), so that
  // whoever kept arguments of an earlier raise still has them as they were. Without arguments,
  // they let go of what they held.
  void Renew(QORSYPEvent* event = nullptr, unsigned int timeStamp = 0, QORVizViewer* viewer = nullptr,
             const QORMathPoint2Df& mousePosition = {}, const QORMathPoint& pickedPoint = {},
             const QORMathVector& elementNormal = {1, 0, 0}, const QORMathVector& indicationDirection = {1, 0, 0},
             QORPathElement* pathElement = nullptr, int modifiers = 0, int pressedButton = 0);
  // For a maker that keeps them for the next raise, after this one: they let go of the path
  // element, the one thing they keep alive, and keep the rest, which holds nothing (the viewer
  // is weak) and which the next Renew makes over, for a viewer that stays the same from step to
  // step. Only when nobody else holds them, as for Renew.
  void LetGo();

 protected:
  ~QORV3DMouseEventArgs() override;

 private:
  unsigned int _timeStamp;
  QORBaseUnknown_WR _viewer;
  QORMathPoint2Df _mousePosition;
  QORMathPoint _pickedPoint;
  QORMathVector _elementNormal;
  QORMathVector _indicationDirection;
  QORSmartPtr<QORPathElement> _pathElement;
  int _modifiers;
  int _pressedButton;
};
