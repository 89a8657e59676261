// Marker primitives: their points and symbol.
#include "QOR3DMarkerGP.h"

#include "QORGPPoints.h"

#include <algorithm>
#include <cmath>

// Leaves storing, moving and reading its points, with their counts and indices, to the QORGPPoints
// helpers. For drawing, AppendShapes adds one point marker per point, sized in screen millimetres,
// in index order behind whatever the list already holds.
QOR3DMarkerGP::QOR3DMarkerGP(const float* points, int pointCount, QORSymbolType symbol, int flag)
    : QORGraphicPrimitive(Marker), _symbol(symbol), _flag(flag) {
  _points = QORGPPoints::Of(points, pointCount);
}

QOR3DMarkerGP::~QOR3DMarkerGP() = default;

HRESULT QOR3DMarkerGP::MovePoints(const float* points, int pointCount) {
  return QORGPPoints::Move(_points, points, pointCount);
}

QORMathPointf QOR3DMarkerGP::GetPoint(int index) const { return QORGPPoints::At(_points, index); }

void QOR3DMarkerGP::AppendShapes(std::vector<QORShape>& shapes) const {
  for (int i = 0; i < GetPointCount(); ++i) {
    QORShape marker(QORShape::PointMarker, QORShape::ScreenMM);
    marker.SetOrigin(QORMathPoint(GetPoint(i).GetValue()));
    shapes.push_back(marker);
  }
}
