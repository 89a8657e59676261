// Line primitives: their points.
#include "QOR3DLineGP.h"

QOR3DLineGP::QOR3DLineGP(const float* points, int pointCount, int lineFlag, int closed)
    : QOR3DLineGP(Line, points, pointCount, lineFlag, closed) {}

QOR3DLineGP::QOR3DLineGP(Kind kind, const float* points, int pointCount, int lineFlag, int closed)
    : QORGraphicPrimitive(kind), _lineFlag(lineFlag), _closed(closed) {
  if (points && pointCount > 0) _points.assign(points, points + 3 * pointCount);
}

QOR3DLineGP::~QOR3DLineGP() = default;

QORMathPointf QOR3DLineGP::GetPoint(int index) const {
  if (index < 0 || index >= GetPointCount()) return QORMathPointf();
  const float* p = &_points[3 * static_cast<size_t>(index)];
  return QORMathPointf(p[0], p[1], p[2]);
}
