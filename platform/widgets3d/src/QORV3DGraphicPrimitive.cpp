// A 3D graphic primitive: kind, points, its shape and the shape properties styles bind to.
#include "QORV3DGraphicPrimitive.h"

#include "QORFillDictionary.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventSlot.h"
#include "QORV3DManipulationEventArgs.h"
#include "QORVidRoutedEvent.h"

#include <cmath>

// Wraps a shape as a widget whose properties can be styled and bound. The property setters share
// one path: an unchanged or refused value returns early, and an accepted one goes into the shape
// before the change is announced under the property's name. Points are kept in a list beside the
// shape, and the first two also place it when it is a segment.
QOR_IMPLEMENT_CLASS(QORV3DGraphicPrimitive, QORV3DWidget, "QORWidgets3D")

QOR_VID_BUBBLING_EVENT(QORV3DWidget, QORV3DGraphicPrimitive, Drag, QORV3DManipulationEventArgs)

QORV3DGraphicPrimitive::QORV3DGraphicPrimitive(const QORString& kind) : QORV3DWidget(nullptr, kind), _kind(kind) {
  // "Line" is the one name translated here, to a segment. A name the shape does not know leaves
  // the shape's kind as it was, while _kind still keeps the name.
  QORShape::Kind shapeKind = QORShape::None;
  if (kind.str() == "Line" || QORShape::KindFromName(kind.ConvertToChar(), shapeKind))
    _shape.SetKind(kind.str() == "Line" ? QORShape::Segment : shapeKind);
}

QORV3DGraphicPrimitive::~QORV3DGraphicPrimitive() = default;

void QORV3DGraphicPrimitive::AddPoint(const QORMathPoint& point) {
  _points.push_back(point);
  // The segment is placed once, when the second point arrives. Later points only join the list,
  // and other shape kinds take nothing from their points.
  if (_shape.GetKind() != QORShape::Segment || _points.size() != 2) return;
  const QORShape between = QORShape::MakeSegment(_points[0], _points[1]);
  _shape.SetOrigin(between.GetOrigin());
  // The length is meaningful only along the new axis, so it is taken only if that axis was
  // accepted.
  if (SUCCEEDED(_shape.SetAxis(between.GetAxis()))) _shape.SetLength(between.GetLength());
  // A length worked out from points is in model units, whatever unit the shape had before.
  _shape.SetUnit(QORShape::Model);
}

// An index out of range gives a default point instead of failing.
QORMathPoint QORV3DGraphicPrimitive::GetPoint(int index) const {
  return index >= 0 && index < GetPointCount() ? _points[index] : QORMathPoint();
}

// Sets the shape directly and announces nothing, unlike SetColor, so a binding on "Color" does not
// hear of it.
void QORV3DGraphicPrimitive::SetColorRGBA(unsigned int red, unsigned int green, unsigned int blue, unsigned int alpha) {
  _shape.SetColorRGBA(red, green, blue, alpha);
}

void QORV3DGraphicPrimitive::GetColorRGBA(unsigned int& red, unsigned int& green, unsigned int& blue,
                                          unsigned int& alpha) const {
  _shape.GetColorRGBA(red, green, blue, alpha);
}

QORUnicodeString QORV3DGraphicPrimitive::GetShapeKind() const {
  return QORUnicodeString(QORShape::GetKindName(_shape.GetKind()));
}

void QORV3DGraphicPrimitive::SetShapeKind(const QORUnicodeString& kind) {
  QORShape::Kind k = QORShape::None;
  // An unknown name is ignored silently, and the same kind again causes no announcement.
  if (!QORShape::KindFromName(kind.ConvertToChar(), k) || k == _shape.GetKind()) return;
  _shape.SetKind(k);
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "ShapeKind");
}

QORVidColor QORV3DGraphicPrimitive::GetColor() const {
  unsigned int r = 0, g = 0, b = 0, a = 0;
  _shape.GetColorRGBA(r, g, b, a);
  return QORVidColor(QORVidRGB(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)),
                     static_cast<uint8_t>(a));
}

void QORV3DGraphicPrimitive::SetColor(const QORVidColor& color) {
  // Alpha is compared as well, so a change of transparency alone still counts as a new color.
  if (color.GetRGB() == GetColor().GetRGB() && color.GetAlpha() == GetColor().GetAlpha()) return;
  _shape.SetColorRGBA(color.GetRed(), color.GetGreen(), color.GetBlue(), color.GetAlpha());
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Color");
}

// Opacity is a fraction in the shape and 0 to 255 here. Rounding makes a value come back as it was
// set: 128 is stored as about 0.50196, and a product falling just below 128 would be cut to 127
// without it.
int QORV3DGraphicPrimitive::GetOpacity() const { return static_cast<int>(std::lround(_shape.GetOpacity() * 255.0)); }

void QORV3DGraphicPrimitive::SetOpacity(int opacity) {
  // The order matters: SetOpacity changes the shape, so it is tried last, after the range and
  // equality tests.
  if (opacity < 0 || opacity > 255 || opacity == GetOpacity() || FAILED(_shape.SetOpacity(opacity / 255.0))) return;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Opacity");
}

QORUnicodeString QORV3DGraphicPrimitive::GetTextureName() const {
  return QORUnicodeString(_shape.GetTextureName().ConvertToChar());
}

void QORV3DGraphicPrimitive::SetTextureName(const QORUnicodeString& name) {
  if (name.str() == _shape.GetTextureName().str()) return;
  _shape.SetTextureName(QORString(name.str()));
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "TextureName");
}

void QORV3DGraphicPrimitive::SetSize(double size) {
  // The shape has the last word on a size, and one it refuses is not announced.
  if (size == _shape.GetMainSize() || FAILED(_shape.SetMainSize(size))) return;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Size");
}

void QORV3DGraphicPrimitive::SetSizeUnit(int unit) {
  if (unit == _shape.GetUnit() || FAILED(_shape.SetUnit(unit))) return;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "SizeUnit");
}

// The setters announce changes by these same names, so renaming a property means changing both
// places.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QORV3DGraphicPrimitive)
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT(QORV3DGraphicPrimitive, Opacity)
  QOR_SYP_PROPERTY_INT(QORV3DGraphicPrimitive, SizeUnit)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QORV3DGraphicPrimitive, Color, QORVidColor)
  QOR_SYP_PROPERTY(QORV3DGraphicPrimitive, Size, double)
QOR_SYP_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QORV3DGraphicPrimitive, ShapeKind)
  QOR_SYP_PROPERTY_STRING(QORV3DGraphicPrimitive, TextureName)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR_SYP_EVENT(QORV3DGraphicPrimitive, Drag)
QOR_SYP_EVENTS_END
QOR_SYP_META_CLASS_BUILDER_END_WITH_ENTRIES(QOR_SYP_DEFAULT_INSTANCE(QORV3DGraphicPrimitive), "QORV3DWidget",
                                            QORSYPRoutedEventEntriesOf<QORV3DWidget>::Get())

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORV3DGraphicPrimitiveSYPMetaClassBuilder",
                              &fctCreateQORV3DGraphicPrimitiveSYPMetaClassBuilder);
  return true;
}();
}  // namespace
