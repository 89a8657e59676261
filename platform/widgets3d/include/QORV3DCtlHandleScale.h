// QORV3DCtlHandleScale: a handle dragged along a line to scale, which raises Scale on each step.
#pragma once

#include "QORV3DCtlHandle.h"

// A scale handle is dragged like a translation handle; each step's transformation is the
// translation of the handle along its line, and the owner of the handle turns it into a
// scaling. AbsDistance sums the steps' signed lengths along the direction; the follow-position
// flag says whether the handle's drawing follows the mouse (the toolkit only keeps it). Each
// step raises Scale, then Drag.
class QORV3DCtlHandleScale : public QORV3DCtlHandle {
  QOR_DECLARE_CLASS(QORV3DCtlHandleScale)

 public:
  explicit QORV3DCtlHandleScale(QORCommand* father = nullptr, const QORString& name = QORString(""));

  static QORSYPEvent* Scale();

  float GetAbsDistance() const { return _absDistance; }
  void SetAbsDistance(float distance) { _absDistance = distance; }
  unsigned char GetFollowPositionFlag() const { return _followPosition; }
  void SetFollowPositionFlag(unsigned char flag) { _followPosition = flag; }

  void HandleDrag(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args) override;

 protected:
  ~QORV3DCtlHandleScale() override;

 private:
  float _absDistance = 0.0f;
  unsigned char _followPosition = 0;
};
