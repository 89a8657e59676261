// QOR3DPolylineGP: a line primitive that follows a curve through many points.
#pragma once

#include "QOR3DLineGP.h"

// The same geometry as a line primitive; the scene graph may smooth it when drawing. flag is
// the line flag of QOR3DLineGP.
class QOR3DPolylineGP : public QOR3DLineGP {
 public:
  QOR3DPolylineGP(const float* points, int pointCount, int flag = 1);

 protected:
  ~QOR3DPolylineGP() override;
};
