// QORV3DGraphicPrimitive: one graphic primitive a 3D widget draws (a line, an arrow, a disc, ...), kept for inspection.
#pragma once

#include "QORMathPoint.h"
#include "QORShape.h"
#include "QORString.h"
#include "QORV3DManipulatorParameters.h"
#include "QORV3DWidget.h"
#include "QORVidColor.h"

#include <vector>

// A headless toolkit draws nothing: a primitive records its kind (a free name such as "Line",
// "Arrow", "Disc"), its points in the coordinates of the widget that holds it and its colour,
// so that a test or a demo sees what would be drawn. Reference counted; the widget that draws
// it holds it (QORV3DWidget::AddPrimitive).
//
// A primitive is also a 3D widget that a template names: the one a handle's template names
// "GPManip" is what the user grabs, and carries the manipulator parameters of the handle
// (QORV3DCtlHandle::GetManipulatorParameters reads and writes them there when it has one).
// Its Drag event is raised by whoever drags the primitive on its own.
//
// Its shape (QORShape) is the geometry the viewer picks and a drawing would draw, in the
// coordinates of the widget that holds it: a kind name that names a shape kind ("Segment" or
// "Line", "Arrow", "Cone", "ArcRibbon", "Disc", "Square", "PlanarFace", "PointMarker",
// "TextLabel", "EmbeddedWidget") gives the shape that kind at first, any other name none. Styles
// and bindings reach the shape through the properties ShapeKind (a kind name), Color (a
// QORVidColor, as the colour roles and the controls give it), Opacity (0 to 255, as the
// controls' and the 2D widgets'), TextureName, Size (the kind's main size, QORShape::SetMainSize)
// and SizeUnit (0 screen millimetres, 1 model units); a value the shape refuses (an unknown
// kind, a size or opacity out of range or not finite, another unit) leaves it unchanged and
// announces nothing; a change is announced with DispatchModifyProperty.
class QORV3DGraphicPrimitive : public QORV3DWidget {
  QOR_DECLARE_CLASS(QORV3DGraphicPrimitive)

 public:
  explicit QORV3DGraphicPrimitive(const QORString& kind = QORString(""));

  static QORSYPEvent* Drag();

  const QORV3DManipulatorParameters& GetManipulatorParameters() const { return _parameters; }
  void SetManipulatorParameters(const QORV3DManipulatorParameters& parameters) { _parameters = parameters; }

  const QORString& GetKind() const { return _kind; }
  // The second point of a segment primitive places its shape between the first two.
  void AddPoint(const QORMathPoint& point);
  int GetPointCount() const { return static_cast<int>(_points.size()); }
  // 0-based; the origin outside the range.
  QORMathPoint GetPoint(int index) const;

  // Each channel keeps the low 8 bits; opaque white until set. The shape's colour.
  void SetColorRGBA(unsigned int red, unsigned int green, unsigned int blue, unsigned int alpha);
  void GetColorRGBA(unsigned int& red, unsigned int& green, unsigned int& blue, unsigned int& alpha) const;

  const QORShape& GetShape() const { return _shape; }
  // Replaces the whole shape (its look included), as a component that makes it does.
  void SetShape(const QORShape& shape) { _shape = shape; }

  QORUnicodeString GetShapeKind() const;
  void SetShapeKind(const QORUnicodeString& kind);
  QORVidColor GetColor() const;
  void SetColor(const QORVidColor& color);
  int GetOpacity() const;
  void SetOpacity(int opacity);
  QORUnicodeString GetTextureName() const;
  void SetTextureName(const QORUnicodeString& name);
  double GetSize() const { return _shape.GetMainSize(); }
  void SetSize(double size);
  int GetSizeUnit() const { return _shape.GetUnit(); }
  void SetSizeUnit(int unit);

 protected:
  ~QORV3DGraphicPrimitive() override;

 private:
  QORString _kind;
  std::vector<QORMathPoint> _points;
  QORShape _shape;
  QORV3DManipulatorParameters _parameters;
};
