// The shared rotation centre and its flag.
#include "QOR3DAppViewpointData.h"

// Keeps one rotation centre for the whole process, with a flag saying whether it counts. Setting a
// point raises the flag; changing the flag alone leaves the stored point as it was.
QORMathPoint QOR3DAppViewpointData::_rotationCenter(0.0, 0.0, 0.0);
unsigned char QOR3DAppViewpointData::_rotationCenterDefined = 0;

QORMathPoint QOR3DAppViewpointData::GetRotationCenter() { return _rotationCenter; }

unsigned char QOR3DAppViewpointData::IsRotationCenterDefined() { return _rotationCenterDefined; }

void QOR3DAppViewpointData::SetRotationCenter(const QORMathPoint& point) {
  _rotationCenter = point;
  _rotationCenterDefined = 1;
}

void QOR3DAppViewpointData::SetRotationCenterDefined(unsigned char flag) { _rotationCenterDefined = flag; }
