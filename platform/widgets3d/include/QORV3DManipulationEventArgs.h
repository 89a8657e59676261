// QORV3DManipulationEventArgs: the arguments of a 3D widget's manipulation step: the mouse event and the move it makes.
#pragma once

#include "QORMathTransformation.h"
#include "QORV3DMouseEventArgs.h"

// The transformation is the move of this step alone (not the sum since the drag began), in
// model space: a translation for a translation handle, a rotation about the handle's axis line
// for a rotation handle, a scaling for a scale handle; the identity for a free handle, whose
// step is the mouse's own move. The mouse move is that of this step, from the mouse position of
// the drag's previous move (or of the press) to this one, in the units of GetMousePosition;
// (0, 0) when the maker gives none.
class QORV3DManipulationEventArgs : public QORV3DMouseEventArgs {
  QOR_DECLARE_CLASS(QORV3DManipulationEventArgs)

 public:
  explicit QORV3DManipulationEventArgs(QORSYPEvent* event = nullptr, unsigned int timeStamp = 0,
                                       QORVizViewer* viewer = nullptr, const QORMathPoint2Df& mousePosition = {},
                                       const QORMathPoint& pickedPoint = {},
                                       const QORMathVector& elementNormal = {1, 0, 0},
                                       const QORMathVector& indicationDirection = {1, 0, 0},
                                       QORPathElement* pathElement = nullptr, int modifiers = 0,
                                       const QORMathTransformation& transformation = {}, int pressedButton = 0);

  const QORMathTransformation& GetTransformation() const { return _transformation; }
  void SetTransformation(const QORMathTransformation& transformation) { _transformation = transformation; }
  const QORMathPoint2Df& GetMouseMove() const { return _mouseMove; }
  void SetMouseMove(const QORMathPoint2Df& move) { _mouseMove = move; }

  // Made over in place as the constructor makes them, the mouse move (0, 0); see
  // QORV3DMouseEventArgs::Renew.
  void Renew(QORSYPEvent* event = nullptr, unsigned int timeStamp = 0, QORVizViewer* viewer = nullptr,
             const QORMathPoint2Df& mousePosition = {}, const QORMathPoint& pickedPoint = {},
             const QORMathVector& elementNormal = {1, 0, 0}, const QORMathVector& indicationDirection = {1, 0, 0},
             QORPathElement* pathElement = nullptr, int modifiers = 0, const QORMathTransformation& transformation = {},
             int pressedButton = 0);

 protected:
  ~QORV3DManipulationEventArgs() override;

 private:
  QORMathTransformation _transformation;
  QORMathPoint2Df _mouseMove;
};
