// The 3D manipulation event arguments.
#include "QORV3DManipulationEventArgs.h"

// Carries one step of a handle drag: the base class's mouse description plus the step's
// transformation and the mouse's own move. The viewer editor refills a kept object through the
// base's Renew, which touches neither addition, so it sets both itself before HandleDrag receives
// them.
QOR_IMPLEMENT_CLASS(QORV3DManipulationEventArgs, QORV3DMouseEventArgs, "QORWidgets3D")

QORV3DManipulationEventArgs::QORV3DManipulationEventArgs(QORSYPEvent* event, unsigned int timeStamp,
                                                         QORVizViewer* viewer, const QORMathPoint2Df& mousePosition,
                                                         const QORMathPoint& pickedPoint,
                                                         const QORMathVector& elementNormal,
                                                         const QORMathVector& indicationDirection,
                                                         QORPathElement* pathElement, int modifiers,
                                                         const QORMathTransformation& transformation,
                                                         int pressedButton)
    : QORV3DMouseEventArgs(event, timeStamp, viewer, mousePosition, pickedPoint, elementNormal, indicationDirection,
                           pathElement, modifiers, pressedButton),
      _transformation(transformation) {}

QORV3DManipulationEventArgs::~QORV3DManipulationEventArgs() = default;

void QORV3DManipulationEventArgs::Renew(QORSYPEvent* event, unsigned int timeStamp, QORVizViewer* viewer,
                                        const QORMathPoint2Df& mousePosition, const QORMathPoint& pickedPoint,
                                        const QORMathVector& elementNormal, const QORMathVector& indicationDirection,
                                        QORPathElement* pathElement, int modifiers,
                                        const QORMathTransformation& transformation, int pressedButton) {
  // The base refills everything the two classes share, including the viewer and the path element;
  // only this class's own members remain to be set below.
  QORV3DMouseEventArgs::Renew(event, timeStamp, viewer, mousePosition, pickedPoint, elementNormal, indicationDirection,
                              pathElement, modifiers, pressedButton);
  _transformation = transformation;
  // The move is no parameter, so the previous step's value is cleared here and the caller supplies
  // the new one through SetMouseMove. Positions going from (2, 3) to (5, 3) make a move of (3, 0).
  _mouseMove = QORMathPoint2Df();
}
