// QOR3DPlanarFaceGP: a primitive of flat triangles, given as separate triangles, strips and fans.
#pragma once

#include "QORGraphicPrimitive.h"
#include "QORMathPointf.h"
#include "QORMathVectorf.h"

#include <array>
#include <vector>

// The vertices are three floats each; the index arrays give the offset of each vertex in the
// vertex array (0, 3, 6, ... for the first, second, third vertex). Triangles take three indices
// each; a strip of k vertices makes k - 2 triangles (vertices i, i + 1, i + 2), a fan of k
// vertices k - 2 triangles around its first. The face normal is one for the whole face.
// normalStride and format are the drawing code's (3 and 21 for a plain face with one normal);
// they are kept as given.
class QOR3DPlanarFaceGP : public QORGraphicPrimitive {
 public:
  QOR3DPlanarFaceGP(const float* vertices, int vertexFloatCount, const float normal[3], int triangleCount,
                    const int* triangleIndices, int stripCount, const int* stripVertexCounts,
                    const int* stripIndices, int fanCount, const int* fanVertexCounts, const int* fanIndices,
                    int normalStride = 3, int format = 21);

  int GetVertexCount() const { return static_cast<int>(_vertices.size() / 3); }
  // Moves the vertices, indices kept: what follows the view moves its face rather than making
  // another. E_FAIL, unchanged, unless the count is the face's own and every value is finite.
  HRESULT MoveVertices(const float* vertices, int vertexFloatCount);
  // E_FAIL, unchanged, for a normal that is not finite.
  HRESULT SetNormal(const float normal[3]);
  QORMathPointf GetVertex(int index) const;
  const QORMathVectorf& GetNormal() const { return _normal; }
  int GetTriangleCount() const { return _triangleCount; }
  int GetStripCount() const { return static_cast<int>(_stripCounts.size()); }
  int GetFanCount() const { return static_cast<int>(_fanCounts.size()); }
  const std::vector<int>& GetTriangleIndices() const { return _triangleIndices; }
  const std::vector<int>& GetStripIndices() const { return _stripIndices; }
  const std::vector<int>& GetStripVertexCounts() const { return _stripCounts; }
  int GetNormalStride() const { return _normalStride; }
  int GetFormat() const { return _format; }

  // Every triangle the face draws (separate ones, then strips, then fans), as its three corners;
  // an index outside the vertex array gives (0, 0, 0).
  std::vector<std::array<QORMathPointf, 3>> GetAllTriangles() const;

  // One planar face of all its triangles.
  void AppendShapes(std::vector<QORShape>& shapes) const override;

 protected:
  ~QOR3DPlanarFaceGP() override;

 private:
  QORMathPointf VertexAtOffset(int offset) const;

  std::vector<float> _vertices;
  QORMathVectorf _normal;
  int _triangleCount;
  std::vector<int> _triangleIndices;
  std::vector<int> _stripCounts, _stripIndices;
  std::vector<int> _fanCounts, _fanIndices;
  int _normalStride;
  int _format;
};
