// QORV3DHandleScene: the viewer the 3D toolkit's handle tests drag in, and the pixels of its model points.
#pragma once

#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORMouseDevice.h"
#include "QORV3DCtl.h"

#include <gtest/gtest.h>

// A 400 x 300 viewer looking down -z at the origin from z = 100, y up, so that the model x axis
// runs to the right, and a top widget that a test attaches to the main viewpoint when it wants
// the editor plugged.
class QORV3DHandleScene {
 public:
  QORV3DHandleScene() {
    viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(kWidth, kHeight));
    viewer->GetMain3DViewpoint()->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
    top = QORSmartPtr<QORV3DCtl>::Adopt(new QORV3DCtl());
  }

  // The pixel of a model point.
  QORMathPoint2Df Pixel(const QORMathPoint& p) const {
    QORMathPoint2Df px;
    EXPECT_EQ(viewer->GetMain3DViewpoint()->ComputePixelFromModel(p, px, kWidth, kHeight,
                                                                   viewer->GetMMInSupportUnit(), 1.0f),
              S_OK);
    return px;
  }
  QORMouseDevice* Mouse() const { return viewer->GetMouseDevice(); }

  static constexpr float kWidth = 400.0f, kHeight = 300.0f;
  QORSmartPtr<QOR3DViewer> viewer;
  QORSmartPtr<QORV3DCtl> top;
};
