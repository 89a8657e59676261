// QORShape: the geometry of one shown element (a segment, an arrow, a disc, a face, a label...), with its size unit and look.
#pragma once

#include "QORMathPoint.h"
#include "QORMathVector.h"
#include "QORString.h"
#include "QORTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A value type. The geometry is in the coordinates of the element that holds the shape (a
// representation, a graphic primitive, a 3D widget); the same data serves picking now and
// drawing later, so every part of it can be read back.
//
// Where it lies. Every kind is placed by an origin, an axis direction and a reference direction
// (orthogonal to the axis or not: only its part orthogonal to the axis counts):
// - Segment: from the origin along the axis, Length long.
// - Arrow: a segment Length long whose last HeadLength is a cone of base radius HeadRadius,
//   tip at the far end.
// - Cone: base disc of radius Radius centred at the origin, normal to the axis; apex Length
//   along the axis.
// - ArcRibbon: a band Width wide centred on the circle of radius Radius about the axis through
//   the origin, from the reference direction turning Angle radians (counter-clockwise about the
//   axis).
// - Disc: radius Radius about the origin, normal to the axis.
// - Square: side Length, centred at the origin, normal to the axis, one pair of sides along the
//   reference direction.
// - PlanarFace: the triangles given (three corners each, relative to the origin) and the
//   dimension of what the face stands for (2 a face, 1 an edge, 0 a corner of a cube, say).
// - PointMarker: a dot of diameter Length at the origin, seen the same size from everywhere.
// - TextLabel and EmbeddedWidget: a screen-aligned rectangle Width x Height whose lower-left
//   corner is seen at the origin (the label's text, or the 2D widget embedded in the scene).
//
// Sizes. Every length above (and a PlanarFace's corners) is in screen millimetres when the unit
// is ScreenMM: the shape keeps its size on screen, whatever the zoom, the projection or the
// distance, scaled about its origin; in model units of the holder's coordinates when the unit
// is Model. A length given that is not a finite number at or above 0 is refused (E_FAIL,
// unchanged); an angle must be finite; an axis must not be zero.
//
// Look. Colour (8 bits a channel, opaque white at first), opacity in [0, 1] (1 at first; a
// shape of opacity 0 is still picked: it is there, only not seen) and the name of a texture
// (empty: none).
class QORShape {
 public:
  enum Kind {
    None = 0,
    Segment,
    Arrow,
    Cone,
    ArcRibbon,
    Disc,
    Square,
    PlanarFace,
    PointMarker,
    TextLabel,
    EmbeddedWidget
  };
  enum Unit { ScreenMM = 0, Model = 1 };

  QORShape() = default;
  explicit QORShape(Kind kind, Unit unit = Model) : _kind(kind), _unit(unit) {}

  // A segment between two points, in model units of the holder.
  static QORShape MakeSegment(const QORMathPoint& from, const QORMathPoint& to);

  Kind GetKind() const { return _kind; }
  void SetKind(Kind kind) { _kind = kind; }
  // The kind of a name ("Segment", "Arrow", "Cone", "ArcRibbon", "Disc", "Square",
  // "PlanarFace", "PointMarker", "TextLabel", "EmbeddedWidget"); false, kind untouched, for
  // any other name.
  static bool KindFromName(const char* name, Kind& kind);
  static const char* GetKindName(Kind kind);

  Unit GetUnit() const { return _unit; }
  // E_FAIL, unchanged, for a value other than ScreenMM or Model.
  HRESULT SetUnit(int unit);

  const QORMathPoint& GetOrigin() const { return _origin; }
  HRESULT SetOrigin(const QORMathPoint& origin);
  const QORMathVector& GetAxis() const { return _axis; }
  HRESULT SetAxis(const QORMathVector& axis);
  const QORMathVector& GetReference() const { return _reference; }
  HRESULT SetReference(const QORMathVector& reference);

  double GetLength() const { return _length; }
  HRESULT SetLength(double length) { return SetSize(_length, length); }
  double GetRadius() const { return _radius; }
  HRESULT SetRadius(double radius) { return SetSize(_radius, radius); }
  double GetWidth() const { return _width; }
  HRESULT SetWidth(double width) { return SetSize(_width, width); }
  double GetHeight() const { return _height; }
  HRESULT SetHeight(double height) { return SetSize(_height, height); }
  double GetHeadLength() const { return _headLength; }
  HRESULT SetHeadLength(double length) { return SetSize(_headLength, length); }
  double GetHeadRadius() const { return _headRadius; }
  HRESULT SetHeadRadius(double radius) { return SetSize(_headRadius, radius); }
  double GetAngle() const { return _angle; }
  HRESULT SetAngle(double radians);

  // The one size a style gives a kind when it gives one: the length of a segment, an arrow, a
  // cone, a square or a marker, the radius of a disc or a ribbon, the height of a label or an
  // embedded widget.
  double GetMainSize() const;
  HRESULT SetMainSize(double size);

  // PlanarFace corners, three a triangle, relative to the origin; a count that is not a
  // multiple of three, or a corner that is not finite, is refused (E_FAIL, unchanged).
  HRESULT SetTriangles(const std::vector<QORMathPoint>& corners);
  // The same from count corners in a row; the shape keeps its storage when it has room.
  HRESULT SetTriangles(const QORMathPoint* corners, std::size_t count);
  const std::vector<QORMathPoint>& GetTriangles() const { return _triangles; }
  int GetDimension() const { return _dimension; }
  void SetDimension(int dimension) { _dimension = dimension; }

  const QORString& GetText() const { return _text; }
  void SetText(const QORString& text) { _text = text; }

  void SetColorRGBA(unsigned int red, unsigned int green, unsigned int blue, unsigned int alpha);
  void GetColorRGBA(unsigned int& red, unsigned int& green, unsigned int& blue, unsigned int& alpha) const;
  // The colour packed as 0xRRGGBBAA.
  unsigned int GetColor() const;
  void SetColor(unsigned int rgba);
  double GetOpacity() const { return _opacity; }
  // E_FAIL, unchanged, outside [0, 1] or not finite.
  HRESULT SetOpacity(double opacity);
  const QORString& GetTextureName() const { return _texture; }
  void SetTextureName(const QORString& name) { _texture = name; }

 private:
  static HRESULT SetSize(double& member, double value);

  Kind _kind = None;
  Unit _unit = Model;
  QORMathPoint _origin;
  QORMathVector _axis{0.0, 0.0, 1.0};
  QORMathVector _reference{1.0, 0.0, 0.0};
  double _length = 0.0;
  double _radius = 0.0;
  double _width = 0.0;
  double _height = 0.0;
  double _headLength = 0.0;
  double _headRadius = 0.0;
  double _angle = 0.0;
  std::vector<QORMathPoint> _triangles;
  int _dimension = 2;
  QORString _text;
  uint8_t _rgba[4] = {255, 255, 255, 255};
  double _opacity = 1.0;
  QORString _texture;
};
