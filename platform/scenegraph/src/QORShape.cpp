// QORShape: the checked setters of a shape's geometry and look.
#include "QORShape.h"

#include <cmath>
#include <cstring>

namespace {
// Indexed by the Kind value, so the order here has to follow the enumeration from None to
// EmbeddedWidget.
const char* const kKindNames[] = {"None",     "Segment",    "Arrow",       "Cone",      "ArcRibbon",     "Disc",
                                  "Square",   "PlanarFace", "PointMarker", "TextLabel", "EmbeddedWidget"};

template <class C>
bool Finite(const C& c) { return std::isfinite(c[0]) && std::isfinite(c[1]) && std::isfinite(c[2]); }
}  // namespace

QORShape QORShape::MakeSegment(const QORMathPoint& from, const QORMathPoint& to) {
  QORShape shape(Segment, Model);
  shape.SetOrigin(from);
  const QORMathVector along = to - from;
  // The axis keeps the direction and the length keeps the distance: from (0,0,0) to (0,0,5) gives
  // axis (0,0,1) and length 5. If the direction is refused, both stay at their defaults and only
  // the origin is set.
  if (SUCCEEDED(shape.SetAxis(along))) shape.SetLength(along.Norm());
  return shape;
}

bool QORShape::KindFromName(const char* name, Kind& kind) {
  if (!name) return false;
  // Starts at Segment, so the name "None" returns false like an unknown one, with kind left
  // untouched.
  for (int k = Segment; k <= EmbeddedWidget; ++k)
    if (std::strcmp(name, kKindNames[k]) == 0) {
      kind = static_cast<Kind>(k);
      return true;
    }
  return false;
}

const char* QORShape::GetKindName(Kind kind) {
  return kind >= None && kind <= EmbeddedWidget ? kKindNames[kind] : kKindNames[None];
}

HRESULT QORShape::SetUnit(int unit) {
  if (unit != ScreenMM && unit != Model) return E_FAIL;
  _unit = static_cast<Unit>(unit);
  return S_OK;
}

HRESULT QORShape::SetOrigin(const QORMathPoint& origin) {
  if (!Finite(origin)) return E_FAIL;
  _origin = origin;
  return S_OK;
}

HRESULT QORShape::SetAxis(const QORMathVector& axis) {
  // A copy is normalized, so a refused axis leaves the stored one as it was.
  QORMathVector unit = axis;
  if (!Finite(axis) || FAILED(unit.Normalize())) return E_FAIL;
  _axis = unit;
  return S_OK;
}

HRESULT QORShape::SetReference(const QORMathVector& reference) {
  // Only the zero vector and non-finite values are refused; the reference is stored with the
  // length it came with.
  if (!Finite(reference) || reference.SquareNorm() == 0.0) return E_FAIL;
  _reference = reference;
  return S_OK;
}

HRESULT QORShape::SetSize(double& member, double value) {
  if (!std::isfinite(value) || value < 0.0) return E_FAIL;
  member = value;
  return S_OK;
}

HRESULT QORShape::SetAngle(double radians) {
  if (!std::isfinite(radians)) return E_FAIL;
  _angle = radians;
  return S_OK;
}

// SetMainSize has the same cases: each kind must name the same member in both, or a size read and
// set back would change another one.
double QORShape::GetMainSize() const {
  switch (_kind) {
    case Disc:
    case ArcRibbon:
      return _radius;
    case TextLabel:
    case EmbeddedWidget:
      return _height;
    default:
      return _length;
  }
}

HRESULT QORShape::SetMainSize(double size) {
  switch (_kind) {
    case Disc:
    case ArcRibbon:
      return SetRadius(size);
    case TextLabel:
    case EmbeddedWidget:
      return SetHeight(size);
    default:
      return SetLength(size);
  }
}

HRESULT QORShape::SetTriangles(const std::vector<QORMathPoint>& corners) {
  return SetTriangles(corners.data(), corners.size());
}

HRESULT QORShape::SetTriangles(const QORMathPoint* corners, std::size_t count) {
  // No corners at all, even with a null pointer, is valid and empties the list. 6 corners make two
  // triangles; 4 are refused.
  if (count % 3 != 0 || (count && !corners)) return E_FAIL;
  // All corners are checked before any is stored, so a failure keeps the old triangles.
  for (std::size_t i = 0; i < count; ++i)
    if (!Finite(corners[i])) return E_FAIL;
  // The shape's own corners given back (a copy of a shape's corners set on it) are already in place.
  if (count && corners == _triangles.data())
    _triangles.resize(count);
  else
    _triangles.assign(corners, corners + count);
  return S_OK;
}

void QORShape::SetColorRGBA(unsigned int red, unsigned int green, unsigned int blue, unsigned int alpha) {
  _rgba[0] = static_cast<uint8_t>(red);
  _rgba[1] = static_cast<uint8_t>(green);
  _rgba[2] = static_cast<uint8_t>(blue);
  _rgba[3] = static_cast<uint8_t>(alpha);
}

void QORShape::GetColorRGBA(unsigned int& red, unsigned int& green, unsigned int& blue, unsigned int& alpha) const {
  red = _rgba[0];
  green = _rgba[1];
  blue = _rgba[2];
  alpha = _rgba[3];
}

unsigned int QORShape::GetColor() const {
  // Red goes into the highest byte and alpha into the lowest: 255, 128, 0, 255 gives 0xFF8000FF.
  return (unsigned(_rgba[0]) << 24) | (unsigned(_rgba[1]) << 16) | (unsigned(_rgba[2]) << 8) | unsigned(_rgba[3]);
}

// The shifted values need no mask because SetColorRGBA keeps the low byte of each: 0x11223344 >>
// 16 is 0x1122, stored as 0x22.
void QORShape::SetColor(unsigned int rgba) { SetColorRGBA(rgba >> 24, rgba >> 16, rgba >> 8, rgba); }

HRESULT QORShape::SetOpacity(double opacity) {
  if (!std::isfinite(opacity) || opacity < 0.0 || opacity > 1.0) return E_FAIL;
  _opacity = opacity;
  return S_OK;
}
