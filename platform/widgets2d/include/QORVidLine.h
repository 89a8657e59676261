// QORVidLine: a 2D element of a template that draws a line between two points, such as a flag's leader line.
#pragma once

#include "QORMathPoint2Df.h"
#include "QORVidColor.h"
#include "QORVidWidget.h"

// A template binds the two ends to the points a component computes (a flag's attachment on its
// 3D point and on itself). Introspection class "QORVidLine" (base "QORVidWidget"): "StartPoint"
// and "EndPoint" (QORMathPoint2Df, in the coordinates of the line's father widget, (0, 0) until
// set; not finite values are refused), "LineColor" (QORVidColor, the default colour until set)
// and "Thickness" (double, in pixels, 1 until set; not finite or not positive values are
// refused). The headless toolkit draws nothing: the line keeps what it would draw. A changed
// value is announced.
class QORVidLine : public QORVidWidget {
  QOR_DECLARE_CLASS(QORVidLine)

 public:
  explicit QORVidLine(QORCommand* father = nullptr, const QORString& name = QORString(""));

  const QORMathPoint2Df& GetStartPoint() const { return _start; }
  HRESULT SetStartPoint(const QORMathPoint2Df& point);
  const QORMathPoint2Df& GetEndPoint() const { return _end; }
  HRESULT SetEndPoint(const QORMathPoint2Df& point);
  const QORVidColor& GetLineColor() const { return _color; }
  void SetLineColor(const QORVidColor& color);
  double GetThickness() const { return _thickness; }
  HRESULT SetThickness(double thickness);
  // The distance between the ends, in pixels.
  float GetLength() const { return _start.DistanceTo(_end); }

 protected:
  ~QORVidLine() override;

 private:
  HRESULT SetPoint(QORMathPoint2Df& field, const QORMathPoint2Df& point, const char* name);

  QORMathPoint2Df _start, _end;
  QORVidColor _color;
  double _thickness = 1.0;
};
