// QOR3DLineGP: a primitive of line segments through a list of points.
#pragma once

#include "QORGraphicPrimitive.h"
#include "QORMathPointf.h"

#include <vector>

// The points are three floats each, copied. lineFlag 1 joins consecutive points (a polyline);
// closed 1 also joins the last point to the first. The tessellation status (0 at first) is 1
// for a line that already follows its curve closely enough and needs no further tessellation.
class QOR3DLineGP : public QORGraphicPrimitive {
 public:
  QOR3DLineGP(const float* points, int pointCount, int lineFlag = 1, int closed = 0);

  int GetPointCount() const { return static_cast<int>(_points.size() / 3); }
  // The point at 0 to GetPointCount() - 1; (0, 0, 0) elsewhere.
  QORMathPointf GetPoint(int index) const;
  const std::vector<float>& GetCoordinates() const { return _points; }
  // Moves the points, as QOR3DPlanarFaceGP::MoveVertices: same count, finite values, else E_FAIL.
  HRESULT MovePoints(const float* points, int pointCount);
  int GetLineFlag() const { return _lineFlag; }
  int IsClosed() const { return _closed; }

  void SetTessStatus(int status) { _tessStatus = status; }
  int GetTessStatus() const { return _tessStatus; }

  // One segment a pair of joined points (each pair of points when they are not joined).
  void AppendShapes(std::vector<QORShape>& shapes) const override;

 protected:
  QOR3DLineGP(Kind kind, const float* points, int pointCount, int lineFlag, int closed);
  ~QOR3DLineGP() override;

 private:
  std::vector<float> _points;
  int _lineFlag;
  int _closed;
  int _tessStatus = 0;
};
