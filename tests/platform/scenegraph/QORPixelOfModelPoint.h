// The pixel at which a viewer's main 3D viewpoint shows a model point: where the picking tests put the pointer.
#pragma once

#include "QOR3DViewpoint.h"
#include "QORMathPoint2Df.h"
#include "QORViewer.h"

#include <gtest/gtest.h>

inline QORMathPoint2Df QORPixelOfModelPoint(const QORViewer& viewer, const QORMathPoint& point) {
  float width = 0, height = 0;
  viewer.GetGraphicSize(width, height);
  QOR3DViewpoint* vp = viewer.GetMain3DViewpoint();
  QORMathPoint2Df pixel;
  EXPECT_EQ(vp->ComputePixelFromModel(point, pixel, width, height, viewer.GetMMInSupportUnit(), vp->GetRatioWH()), S_OK);
  return pixel;
}
