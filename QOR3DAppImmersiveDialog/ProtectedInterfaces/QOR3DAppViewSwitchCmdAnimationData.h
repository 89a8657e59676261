// QOR3DAppViewSwitchCmdAnimationData: one timed viewpoint animation: start frame, target frame, rotations, timing.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QOR3DViewpoint.h"
#include "QORMathDirection.h"
#include "QORMathPoint.h"
#include "QORMathTransformation.h"
#include "QORWeakRef.h"

// Not reference counted: whoever creates the data owns it until QOR3DAppViewAnimationServices::
// SetAnimateData takes it over. The animated viewpoint is followed through a weak reference and
// never held: an animation must not keep a viewer's viewpoint alive, and once the viewpoint is
// gone GetViewpoint answers null instead of a dangling pointer, so the services end the
// animation rather than touch a freed object.
//
// At construction the data reads the navigation settings: with NavigationMode 1 and a defined
// shared rotation centre (QOR3DAppViewpointData) the view turns about that centre, and with the
// platform's viewpoint animation mode on the delay between steps is the setting AnimationTime
// (0, which means "no animation", otherwise).
class ExportedByQOR3DAppImmersiveDialog QOR3DAppViewSwitchCmdAnimationData {
 public:
  // Directions and centre are those of the start frame (callers pass the viewpoint's right, up
  // and sight directions and its GetTargetPosition()), then the target up and sight; with
  // alignResultView 1 the last step snaps sight and up onto principal axes.
  QOR3DAppViewSwitchCmdAnimationData(QOR3DViewpoint* viewpoint, const QORMathDirection& rightDirOrigin,
                                     const QORMathDirection& upDirOrigin, const QORMathDirection& sightDirOrigin,
                                     const QORMathPoint& viewCenterOrigin, const QORMathDirection& upDirTarget,
                                     const QORMathDirection& sightDirTarget, unsigned char alignResultView);
  virtual ~QOR3DAppViewSwitchCmdAnimationData();
  QOR3DAppViewSwitchCmdAnimationData(const QOR3DAppViewSwitchCmdAnimationData&) = delete;
  QOR3DAppViewSwitchCmdAnimationData& operator=(const QOR3DAppViewSwitchCmdAnimationData&) = delete;

  // The animated viewpoint, or null when none was given or it has been destroyed since.
  QOR3DViewpoint* GetViewpoint() const { return _viewpoint.Peek(); }
  const QORMathDirection& GetRightDirOrigin() const { return _rightDirOrigin; }
  const QORMathDirection& GetUpDirOrigin() const { return _upDirOrigin; }
  const QORMathDirection& GetSightDirOrigin() const { return _sightDirOrigin; }
  const QORMathPoint& GetViewCenterOrigin() const { return _viewCenterOrigin; }
  // The shared rotation centre when it is used, else a copy of the start view centre.
  const QORMathPoint& GetRotationCenter() const { return _rotationCenter; }
  const unsigned char& UseRotationCenter() const { return _useRotationCenter; }
  const QORMathDirection& GetUpDirTarget() const { return _upDirTarget; }
  const QORMathDirection& GetSightDirTarget() const { return _sightDirTarget; }
  const unsigned char& AlignResultView() const { return _alignResultView; }
  // The start view centre seen from the rotation centre, as components along the start frame's
  // right, up and sight directions; (0, 0, 0) when the centre is not used or lies on the view
  // centre (within the default length tolerance).
  const QORMathPoint& GetRotToCenter() const { return _rotToCenter; }
  int GetNoOfTransfo() const { return _noOfTransfo; }
  // Distance from the eye to the view centre.
  double GetFocus() const { return _focus; }
  // Milliseconds between two steps; 0 or less shows the animation in one step.
  int GetElapseTimeMilliSec() const { return _elapseTimeMilliSec; }

  // 0 before the first step, then 1 to 20.
  int& GetAnimationStep() { return _animationStep; }
  void SetAnimationStep(int step) { _animationStep = step; }

  // Slot 0 or 1, in the order added; a slot not filled holds the identity. Any other index is
  // reported and answers the identity.
  const QORMathTransformation& GetTransformation(int i) const;
  // Copies the rotation into the next free slot; once two are held further calls are ignored.
  void AddTransformation(const QORMathTransformation& transformation);

 private:
  QORSysWeakRef<QOR3DViewpoint> _viewpoint;
  QORMathDirection _rightDirOrigin;
  QORMathDirection _upDirOrigin;
  QORMathDirection _sightDirOrigin;
  QORMathPoint _viewCenterOrigin;
  QORMathPoint _rotationCenter;
  unsigned char _useRotationCenter = 0;
  QORMathDirection _upDirTarget;
  QORMathDirection _sightDirTarget;
  unsigned char _alignResultView = 0;
  QORMathPoint _rotToCenter;
  int _animationStep = 0;
  int _noOfTransfo = 0;
  double _focus = 100.0;
  int _elapseTimeMilliSec = 0;
  QORMathTransformation _transformations[2];
};
