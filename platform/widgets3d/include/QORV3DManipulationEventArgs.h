// QORV3DManipulationEventArgs: the arguments of a 3D widget's manipulation step: the mouse event and the move it makes.
#pragma once

#include "QORMathTransformation.h"
#include "QORV3DMouseEventArgs.h"

// The transformation is the move of this step alone (not the sum since the drag began), in
// model space: a translation for a translation handle, a rotation about the handle's axis line
// for a rotation handle, a scaling for a scale handle.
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

 protected:
  ~QORV3DManipulationEventArgs() override;

 private:
  QORMathTransformation _transformation;
};
