// QORV3DCtlHandleRotation: a handle dragged about an axis, which raises Rotate on each step.
#pragma once

#include "QORMathVector2Df.h"
#include "QORV3DMathBoxing.h"
#include "QORV3DCtlHandle.h"

// Each drag step adds the step's rotation angle (radians, about the handle's axis line,
// signed by the axis direction) to Angle (since the drag began) and AbsAngle, raises Rotate
// with the step's arguments, then Drag. A press starts Angle at 0 again. The rotation-line
// offset is where the handle's drawing of the circle starts, in screen millimetres; the toolkit
// only keeps it.
class QORV3DCtlHandleRotation : public QORV3DCtlHandle {
  QOR_DECLARE_CLASS(QORV3DCtlHandleRotation)

 public:
  explicit QORV3DCtlHandleRotation(QORCommand* father = nullptr, const QORString& name = QORString(""));

  static QORSYPEvent* Rotate();

  double GetAngle() const { return _angle; }
  void SetAngle(double angle) { _angle = angle; }
  double GetAbsAngle() const { return _absAngle; }
  void SetAbsAngle(double angle) { _absAngle = angle; }
  QORMathVector2Df GetRotationLineOffset() const { return _offset; }
  void SetRotationLineOffset(const QORMathVector2Df& offset) { _offset = offset; }

  void HandlePress(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) override;
  void HandleDrag(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args) override;

 protected:
  ~QORV3DCtlHandleRotation() override;

 private:
  double _angle = 0.0;
  double _absAngle = 0.0;
  QORMathVector2Df _offset;
};
