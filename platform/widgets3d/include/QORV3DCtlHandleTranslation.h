// QORV3DCtlHandleTranslation: a handle dragged along a line, which raises Translate on each step.
#pragma once

#include "QORV3DCtlHandle.h"

// Each drag step adds the step's translation, measured along the handle's direction
// (manipulator parameters), to Distance (since the drag began) and AbsDistance (since the
// handle was made or set), raises Translate with the step's arguments, then Drag. A press
// starts Distance at 0 again.
class QORV3DCtlHandleTranslation : public QORV3DCtlHandle {
  QOR_DECLARE_CLASS(QORV3DCtlHandleTranslation)

 public:
  explicit QORV3DCtlHandleTranslation(QORCommand* father = nullptr, const QORString& name = QORString(""));

  static QORSYPEvent* Translate();

  double GetDistance() const { return _distance; }
  void SetDistance(double distance) { _distance = distance; }
  double GetAbsDistance() const { return _absDistance; }
  void SetAbsDistance(double distance) { _absDistance = distance; }

  void HandlePress(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) override;
  void HandleDrag(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args) override;

 protected:
  ~QORV3DCtlHandleTranslation() override;

 private:
  double _distance = 0.0;
  double _absDistance = 0.0;
};
