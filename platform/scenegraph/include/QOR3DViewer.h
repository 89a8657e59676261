// QOR3DViewer: a viewer of the 3D model, made with its main 3D viewpoint.
#pragma once

#include "QORObjectMacros.h"
#include "QORViewer.h"

class QOR3DViewer : public QORViewer {
  QOR_DECLARE_CLASS(QOR3DViewer)

 public:
  // A viewer of width x height support units whose main 3D viewpoint is a new QOR3DViewpoint.
  explicit QOR3DViewer(float width = 0.0f, float height = 0.0f);

 protected:
  // Announces the destruction while the viewer is still a QOR3DViewer.
  ~QOR3DViewer() override;
};
