// The 3D mouse event arguments.
#include "QORV3DMouseEventArgs.h"

#include "QORPathElement.h"
#include "QORV3DCtlHandle.h"
#include "QORVizViewer.h"

// Describes one mouse event on a 3D handle for its handlers. The viewer editor fills it through
// Renew for presses, hovers, releases and drag steps, and calls LetGo between steps on arguments
// it alone keeps.
QOR_IMPLEMENT_CLASS(QORV3DMouseEventArgs, QORSYPEventArgs, "QORWidgets3D")

QORV3DMouseEventArgs::QORV3DMouseEventArgs(QORSYPEvent* event, unsigned int timeStamp, QORVizViewer* viewer,
                                           const QORMathPoint2Df& mousePosition, const QORMathPoint& pickedPoint,
                                           const QORMathVector& elementNormal,
                                           const QORMathVector& indicationDirection, QORPathElement* pathElement,
                                           int modifiers, int pressedButton)
    : QORSYPEventArgs(event),
      _timeStamp(timeStamp),
      _mousePosition(mousePosition),
      _pickedPoint(pickedPoint),
      _elementNormal(elementNormal),
      _indicationDirection(indicationDirection),
      _pathElement(pathElement),
      _modifiers(modifiers),
      _pressedButton(pressedButton) {
  _viewer.Set(viewer);
}

QORV3DMouseEventArgs::~QORV3DMouseEventArgs() = default;

void QORV3DMouseEventArgs::Renew(QORSYPEvent* event, unsigned int timeStamp, QORVizViewer* viewer,
                                 const QORMathPoint2Df& mousePosition, const QORMathPoint& pickedPoint,
                                 const QORMathVector& elementNormal, const QORMathVector& indicationDirection,
                                 QORPathElement* pathElement, int modifiers, int pressedButton) {
  // The editor passes a null event, and QORV3DWidget::Dispatch returns 0 for arguments without
  // one, so an event must be set before they are routed.
  QORSYPEventArgs::Renew(event);
  _timeStamp = timeStamp;
  // The arguments kept for the next step are made over in the same viewer step after step.
  if (_viewer.Peek() != viewer) _viewer.Set(viewer);
  _mousePosition = mousePosition;
  _pickedPoint = pickedPoint;
  // From the editor this is the reversed sight, not a normal measured on the shape: a sight of (1,
  // 0, 0) gives (-1, 0, 0).
  _elementNormal = elementNormal;
  _indicationDirection = indicationDirection;
  _pathElement = pathElement;
  _modifiers = modifiers;
  // The editor passes the event's button plus one, so button 0 arrives as 1.
  _pressedButton = pressedButton;
}

// Drops only the path element; the other values stay readable until the next Renew.
void QORV3DMouseEventArgs::LetGo() { _pathElement = nullptr; }

QORVizViewer* QORV3DMouseEventArgs::GetViewer() const { return QORSysKindCast<QORVizViewer>(_viewer.Peek()); }
