// Marker primitives: their points and symbol.
#include "QOR3DMarkerGP.h"

#include <algorithm>
#include <cmath>

QOR3DMarkerGP::QOR3DMarkerGP(const float* points, int pointCount, QORSymbolType symbol, int flag)
    : QORGraphicPrimitive(Marker), _symbol(symbol), _flag(flag) {
  if (points && pointCount > 0) _points.assign(points, points + 3 * pointCount);
}

QOR3DMarkerGP::~QOR3DMarkerGP() = default;

HRESULT QOR3DMarkerGP::MovePoints(const float* points, int pointCount) {
  if (!points || pointCount < 0 || 3 * static_cast<size_t>(pointCount) != _points.size()) return E_FAIL;
  for (int i = 0; i < 3 * pointCount; ++i)
    if (!std::isfinite(points[i])) return E_FAIL;
  std::copy(points, points + 3 * pointCount, _points.begin());
  return S_OK;
}

QORMathPointf QOR3DMarkerGP::GetPoint(int index) const {
  if (index < 0 || index >= GetPointCount()) return QORMathPointf();
  const float* p = &_points[3 * static_cast<size_t>(index)];
  return QORMathPointf(p[0], p[1], p[2]);
}

void QOR3DMarkerGP::AppendShapes(std::vector<QORShape>& shapes) const {
  for (int i = 0; i < GetPointCount(); ++i) {
    QORShape marker(QORShape::PointMarker, QORShape::ScreenMM);
    marker.SetOrigin(QORMathPoint(GetPoint(i).GetValue()));
    shapes.push_back(marker);
  }
}
