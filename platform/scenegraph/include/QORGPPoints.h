// QORGPPoints: the points of a line, marker or face primitive, kept as x, y, z floats one after another.
#pragma once

#include "QORMathPointf.h"
#include "QORTypes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace QORGPPoints {

// The first pointCount points of points; none without them.
inline std::vector<float> Of(const float* points, int pointCount) {
  return points && pointCount > 0 ? std::vector<float>(points, points + 3 * pointCount) : std::vector<float>();
}

// New coordinates, as many as there are: S_OK, or E_FAIL and nothing moved when the count is not
// theirs or a coordinate is not a finite number.
inline HRESULT MoveCoordinates(std::vector<float>& coordinates, const float* values, size_t count) {
  if (!values || count != coordinates.size()) return E_FAIL;
  for (size_t i = 0; i < count; ++i)
    if (!std::isfinite(values[i])) return E_FAIL;
  std::copy(values, values + count, coordinates.begin());
  return S_OK;
}

// New places for the points, as MoveCoordinates.
inline HRESULT Move(std::vector<float>& coordinates, const float* points, int pointCount) {
  if (pointCount < 0) return E_FAIL;
  return MoveCoordinates(coordinates, points, 3 * static_cast<size_t>(pointCount));
}

// The point at index; (0, 0, 0) outside the points.
inline QORMathPointf At(const std::vector<float>& coordinates, int index) {
  if (index < 0 || index >= static_cast<int>(coordinates.size() / 3)) return QORMathPointf();
  const float* p = &coordinates[3 * static_cast<size_t>(index)];
  return QORMathPointf(p[0], p[1], p[2]);
}

}  // namespace QORGPPoints
