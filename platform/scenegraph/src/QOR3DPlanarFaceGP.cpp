// Planar face primitives: their vertices, index arrays and the triangles they make.
#include "QOR3DPlanarFaceGP.h"

#include "QORGPPoints.h"

#include <algorithm>
#include <cmath>
#include <numeric>

// Copies a face's vertices and its three kinds of index array, then expands them into plain
// triangles on demand. Triangles, strips and fans all index the one _vertices array, so
// MoveVertices reshapes the face without touching the indices. AppendShapes draws from
// GetAllTriangles, which rebuilds the list at each call.
QOR3DPlanarFaceGP::QOR3DPlanarFaceGP(const float* vertices, int vertexFloatCount, const float normal[3],
                                     int triangleCount, const int* triangleIndices, int stripCount,
                                     const int* stripVertexCounts, const int* stripIndices, int fanCount,
                                     const int* fanVertexCounts, const int* fanIndices, int normalStride,
                                     int format)
    : QORGraphicPrimitive(PlanarFace),
      _normal(normal ? QORMathVectorf(normal[0], normal[1], normal[2]) : QORMathVectorf()),
      _triangleCount(triangleIndices && triangleCount > 0 ? triangleCount : 0),
      _normalStride(normalStride),
      _format(format) {
  if (vertices && vertexFloatCount > 0) _vertices.assign(vertices, vertices + vertexFloatCount);
  if (_triangleCount > 0) _triangleIndices.assign(triangleIndices, triangleIndices + 3 * _triangleCount);
  auto copyGroups = [](int count, const int* counts, const int* indices, std::vector<int>& outCounts,
                       std::vector<int>& outIndices) {
    if (count <= 0 || !counts || !indices) return;
    outCounts.assign(counts, counts + count);
    // The counts say how many indices to read: strips of 4 and 3 vertices take 7 from the caller's
    // array.
    int total = std::accumulate(outCounts.begin(), outCounts.end(), 0);
    if (total > 0) outIndices.assign(indices, indices + total);
  };
  copyGroups(stripCount, stripVertexCounts, stripIndices, _stripCounts, _stripIndices);
  copyGroups(fanCount, fanVertexCounts, fanIndices, _fanCounts, _fanIndices);
}

QOR3DPlanarFaceGP::~QOR3DPlanarFaceGP() = default;

QORMathPointf QOR3DPlanarFaceGP::GetVertex(int index) const { return VertexAtOffset(3 * index); }

HRESULT QOR3DPlanarFaceGP::MoveVertices(const float* vertices, int vertexFloatCount) {
  // Checked before the cast, which would turn a negative count into a huge size.
  if (vertexFloatCount < 0) return E_FAIL;
  return QORGPPoints::MoveCoordinates(_vertices, vertices, static_cast<size_t>(vertexFloatCount));
}

HRESULT QOR3DPlanarFaceGP::SetNormal(const float normal[3]) {
  // A refused normal leaves the old one in place.
  if (!normal || !std::isfinite(normal[0]) || !std::isfinite(normal[1]) || !std::isfinite(normal[2])) return E_FAIL;
  _normal = QORMathVectorf(normal[0], normal[1], normal[2]);
  return S_OK;
}

QORMathPointf QOR3DPlanarFaceGP::VertexAtOffset(int offset) const {
  // Offsets count floats, not vertices, and the index arrays hold such offsets: 6 means the third
  // vertex. With 9 floats 6 is the last valid offset; 7 would need element 9 and gives a default
  // point.
  if (offset < 0 || offset + 2 >= static_cast<int>(_vertices.size())) return QORMathPointf();
  const float* p = &_vertices[static_cast<size_t>(offset)];
  return QORMathPointf(p[0], p[1], p[2]);
}

std::vector<std::array<QORMathPointf, 3>> QOR3DPlanarFaceGP::GetAllTriangles() const {
  std::vector<std::array<QORMathPointf, 3>> out;
  for (int t = 0; t < _triangleCount; ++t)
    out.push_back({VertexAtOffset(_triangleIndices[3 * t]), VertexAtOffset(_triangleIndices[3 * t + 1]),
                   VertexAtOffset(_triangleIndices[3 * t + 2])});
  size_t at = 0;
  for (int k : _stripCounts) {
    // A strip of k vertices makes k - 2 triangles from overlapping runs: a, b, c, d gives abc and
    // bcd. Fewer than three make none.
    for (int i = 0; i + 2 < k; ++i)
      out.push_back({VertexAtOffset(_stripIndices[at + i]), VertexAtOffset(_stripIndices[at + i + 1]),
                     VertexAtOffset(_stripIndices[at + i + 2])});
    at += static_cast<size_t>(k);
  }
  // Fans have their own index array, so the running start goes back to zero.
  at = 0;
  for (int k : _fanCounts) {
    // Every triangle shares the fan's first vertex: a, b, c, d gives abc and acd.
    for (int i = 1; i + 1 < k; ++i)
      out.push_back({VertexAtOffset(_fanIndices[at]), VertexAtOffset(_fanIndices[at + i]),
                     VertexAtOffset(_fanIndices[at + i + 1])});
    at += static_cast<size_t>(k);
  }
  return out;
}

void QOR3DPlanarFaceGP::AppendShapes(std::vector<QORShape>& shapes) const {
  std::vector<QORMathPoint> corners;
  for (const std::array<QORMathPointf, 3>& triangle : GetAllTriangles())
    for (const QORMathPointf& corner : triangle) corners.emplace_back(corner.GetValue());
  QORShape face(QORShape::PlanarFace, QORShape::Model);
  // A face without triangles adds no shape.
  if (SUCCEEDED(face.SetTriangles(corners)) && !corners.empty()) shapes.push_back(face);
}
