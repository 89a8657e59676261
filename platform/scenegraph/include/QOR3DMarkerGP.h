// QOR3DMarkerGP: a primitive that draws a marker symbol of constant screen size at each of its points.
#pragma once

#include "QORGraphicPrimitive.h"
#include "QORMathPointf.h"

#include <vector>

// Marker symbols, as the drawing code numbers them (3 a cross, 5 a small dot, 12 a large
// filled disc, 13 a star, and so on); any int is kept.
typedef int QORSymbolType;

class QOR3DMarkerGP : public QORGraphicPrimitive {
 public:
  // flag 1: the symbol keeps its size on screen.
  QOR3DMarkerGP(const float* points, int pointCount, QORSymbolType symbol, int flag = 1);

  int GetPointCount() const { return static_cast<int>(_points.size() / 3); }
  // Moves the points, as QOR3DPlanarFaceGP::MoveVertices: same count, finite values, else E_FAIL.
  HRESULT MovePoints(const float* points, int pointCount);
  QORMathPointf GetPoint(int index) const;
  QORSymbolType GetSymbol() const { return _symbol; }
  int GetFlag() const { return _flag; }

  // A point marker at each point, as large as the pick tolerance.
  void AppendShapes(std::vector<QORShape>& shapes) const override;

 protected:
  ~QOR3DMarkerGP() override;

 private:
  std::vector<float> _points;
  QORSymbolType _symbol;
  int _flag;
};
