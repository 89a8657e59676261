// QOR3DViewer: the 3D viewer and its main viewpoint.
#include "QOR3DViewer.h"

#include "QOR3DViewpoint.h"

QOR_IMPLEMENT_CLASS(QOR3DViewer, QORViewer, "QORSceneGraph")

QOR3DViewer::QOR3DViewer(float width, float height) : QORViewer(width, height) {
  QORSmartPtr<QOR3DViewpoint> main = QORSmartPtr<QOR3DViewpoint>::Adopt(new QOR3DViewpoint());
  SetMain3DViewpoint(main);
}

QOR3DViewer::~QOR3DViewer() { AnnounceDestruction(); }
