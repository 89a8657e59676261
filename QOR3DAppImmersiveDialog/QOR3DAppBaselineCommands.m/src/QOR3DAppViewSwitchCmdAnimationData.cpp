// The animation data: the start and target frames, the rotation centre and the timing read at construction.
#include "QOR3DAppViewSwitchCmdAnimationData.h"

#include "QOR3DAppVNavSettings.h"
#include "QOR3DAppViewpointData.h"
#include "QORCheck.h"
#include "QORGetViewpointAnimationMode.h"
#include "QORTolerance.h"

// Captures the frame a view turn starts from and the one it must reach, and reads the rotation
// centre, focus distance and animation time once, so later changes to those settings do not affect
// this turn. The code that creates the object then adds up to two rotations, sight first and up
// second, which are read back by slot.
QOR3DAppViewSwitchCmdAnimationData::QOR3DAppViewSwitchCmdAnimationData(
    QOR3DViewpoint* viewpoint, const QORMathDirection& rightDirOrigin, const QORMathDirection& upDirOrigin,
    const QORMathDirection& sightDirOrigin, const QORMathPoint& viewCenterOrigin,
    const QORMathDirection& upDirTarget, const QORMathDirection& sightDirTarget, unsigned char alignResultView)
    : _viewpoint(viewpoint),
      _rightDirOrigin(rightDirOrigin),
      _upDirOrigin(upDirOrigin),
      _sightDirOrigin(sightDirOrigin),
      _viewCenterOrigin(viewCenterOrigin),
      _rotationCenter(viewCenterOrigin),
      _upDirTarget(upDirTarget),
      _sightDirTarget(sightDirTarget),
      _alignResultView(alignResultView) {
  if (QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::NavigationMode) == 1 &&
      QOR3DAppViewpointData::IsRotationCenterDefined()) {
    _useRotationCenter = 1;
    _rotationCenter = QOR3DAppViewpointData::GetRotationCenter();
    const QORMathVector d = _viewCenterOrigin - _rotationCenter;
    // The offset from rotation centre to view centre is stored along the starting right, up and
    // sight directions: with sight (0,0,1), an offset of (0,0,5) gives a third coordinate of 5.
    // Within tolerance, _rotToCenter keeps its initial value.
    if (d * d > QORTolerance().GetSquareLengthTolerance())
      _rotToCenter = QORMathPoint(d * _rightDirOrigin, d * _upDirOrigin, d * _sightDirOrigin);
  }
  if (QOR3DViewpoint* v = GetViewpoint()) _focus = static_cast<double>(v->GetFocusDistance());
  if (QORGetViewpointAnimationMode())
    _elapseTimeMilliSec = QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::AnimationTime);
}

QOR3DAppViewSwitchCmdAnimationData::~QOR3DAppViewSwitchCmdAnimationData() { _viewpoint.Reset(); }

const QORMathTransformation& QOR3DAppViewSwitchCmdAnimationData::GetTransformation(int i) const {
  if (i != 0 && i != 1) {
    static const QORMathTransformation identity;
    Check_TRUE_Failed__("i == 0 || i == 1", "an animation holds two transformation slots", __FILE__, __LINE__);
    return identity;
  }
  return _transformations[i];
}

void QOR3DAppViewSwitchCmdAnimationData::AddTransformation(const QORMathTransformation& transformation) {
  // Slots fill in call order and a third rotation is dropped silently. When the sight needs no
  // turn, the up rotation therefore lands in slot 0.
  if (_noOfTransfo >= 2) return;
  _transformations[_noOfTransfo++] = transformation;
}
