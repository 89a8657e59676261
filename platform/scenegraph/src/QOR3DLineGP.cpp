// Line primitives: their points.
#include "QOR3DLineGP.h"

#include "QORGPPoints.h"

#include <algorithm>
#include <cmath>

// Holds the points of a line primitive and turns them into segments, either as one chain or as
// separate pairs. This constructor fixes the kind to Line and delegates to the one below, which
// stores the points through QORGPPoints.
QOR3DLineGP::QOR3DLineGP(const float* points, int pointCount, int lineFlag, int closed)
    : QOR3DLineGP(Line, points, pointCount, lineFlag, closed) {}

QOR3DLineGP::QOR3DLineGP(Kind kind, const float* points, int pointCount, int lineFlag, int closed)
    : QORGraphicPrimitive(kind), _lineFlag(lineFlag), _closed(closed) {
  _points = QORGPPoints::Of(points, pointCount);
}

QOR3DLineGP::~QOR3DLineGP() = default;

HRESULT QOR3DLineGP::MovePoints(const float* points, int pointCount) {
  return QORGPPoints::Move(_points, points, pointCount);
}

QORMathPointf QOR3DLineGP::GetPoint(int index) const { return QORGPPoints::At(_points, index); }

void QOR3DLineGP::AppendShapes(std::vector<QORShape>& shapes) const {
  const int n = GetPointCount();
  auto at = [this](int i) { return QORMathPoint(GetPoint(i).GetValue()); };
  // A non-zero flag chains the points: 4 points give 3 segments, or 4 when closed.
  if (_lineFlag) {
    for (int i = 0; i + 1 < n; ++i) shapes.push_back(QORShape::MakeSegment(at(i), at(i + 1)));
    // Two points already have their one segment, and closing them would only repeat it backwards,
    // hence n > 2.
    if (_closed && n > 2) shapes.push_back(QORShape::MakeSegment(at(n - 1), at(0)));
  } else {
    // Points are taken two by two and _closed plays no part: 5 points give 2 segments and the last
    // point is left out.
    for (int i = 0; i + 1 < n; i += 2) shapes.push_back(QORShape::MakeSegment(at(i), at(i + 1)));
  }
}
