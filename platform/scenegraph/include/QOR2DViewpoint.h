// QOR2DViewpoint: a flat viewpoint drawn over a viewer, such as its overlay, holding the 2D representations it shows.
#pragma once

#include "QORMathPoint.h"
#include "QORRep.h"
#include "QORViewpoint.h"

#include <vector>

// Model coordinates are millimetres of the screen from the lower-left corner of the window, y
// upwards. The viewpoint holds one reference on each representation it shows.
class QOR2DViewpoint : public QORViewpoint {
  QOR_DECLARE_CLASS(QOR2DViewpoint)

 public:
  QOR2DViewpoint();

  // S_OK; S_FALSE when shown already; E_FAIL for null.
  HRESULT AddRep(QORRep* rep);
  // S_OK; E_FAIL when not shown here.
  HRESULT RemoveRep(QORRep* rep);
  int GetRepCount() const { return static_cast<int>(_reps.size()); }
  QORRep* GetRep(int index) const;

  // The model points of the pixel (x, y) of a window of width x height support units: both
  // points are the same here, z 0. E_FAIL, outputs untouched, when a size, mmInSupportUnit or
  // ratioWH is not a finite positive number.
  virtual HRESULT ComputeModelFromPixel(double x, double y, QORMathPoint& first, QORMathPoint& second, float width,
                                        float height, float mmInSupportUnit, float ratioWH) const;

 protected:
  ~QOR2DViewpoint() override;

 private:
  std::vector<QORRep*> _reps;
};
