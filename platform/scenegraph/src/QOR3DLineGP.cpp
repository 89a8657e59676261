// Line primitives: their points.
#include "QOR3DLineGP.h"

#include <algorithm>
#include <cmath>

QOR3DLineGP::QOR3DLineGP(const float* points, int pointCount, int lineFlag, int closed)
    : QOR3DLineGP(Line, points, pointCount, lineFlag, closed) {}

QOR3DLineGP::QOR3DLineGP(Kind kind, const float* points, int pointCount, int lineFlag, int closed)
    : QORGraphicPrimitive(kind), _lineFlag(lineFlag), _closed(closed) {
  if (points && pointCount > 0) _points.assign(points, points + 3 * pointCount);
}

QOR3DLineGP::~QOR3DLineGP() = default;

HRESULT QOR3DLineGP::MovePoints(const float* points, int pointCount) {
  if (!points || pointCount < 0 || 3 * static_cast<size_t>(pointCount) != _points.size()) return E_FAIL;
  for (int i = 0; i < 3 * pointCount; ++i)
    if (!std::isfinite(points[i])) return E_FAIL;
  std::copy(points, points + 3 * pointCount, _points.begin());
  return S_OK;
}

QORMathPointf QOR3DLineGP::GetPoint(int index) const {
  if (index < 0 || index >= GetPointCount()) return QORMathPointf();
  const float* p = &_points[3 * static_cast<size_t>(index)];
  return QORMathPointf(p[0], p[1], p[2]);
}

void QOR3DLineGP::AppendShapes(std::vector<QORShape>& shapes) const {
  const int n = GetPointCount();
  auto at = [this](int i) { return QORMathPoint(GetPoint(i).GetValue()); };
  if (_lineFlag) {
    for (int i = 0; i + 1 < n; ++i) shapes.push_back(QORShape::MakeSegment(at(i), at(i + 1)));
    if (_closed && n > 2) shapes.push_back(QORShape::MakeSegment(at(n - 1), at(0)));
  } else {
    for (int i = 0; i + 1 < n; i += 2) shapes.push_back(QORShape::MakeSegment(at(i), at(i + 1)));
  }
}
