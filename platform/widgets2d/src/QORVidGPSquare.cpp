// The textured square: its texture, the recorded colouring of its black pixels, and its meta-class builder.
#include "QORVidGPSquare.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVidImage.h"

// Sizes a square from its texture unless a minimum dimension was requested, and records how black
// pixels are to be coloured. Changing the texture invalidates the layout and then announces the
// property; the colouring methods only store their state. The class also registers a meta-class
// builder that exposes Texture.
QOR_IMPLEMENT_CLASS(QORVidGPSquare, QORVidWidget, "QORWidgets2D")

QORVidGPSquare::QORVidGPSquare(QORCommand* father, const QORString& name) : QORVidWidget(father, name) {}

QORVidGPSquare::~QORVidGPSquare() = default;

void QORVidGPSquare::SetTexture(const QORUnicodeString& texture) {
  // Counts every call, even one that sets the same texture and so changes nothing else.
  ++_textureChanges;
  if (texture == _texture) return;
  _texture = texture;
  InvalidateLayout();
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Texture");
}

QORMathVector2Df QORVidGPSquare::ComputeContentSize() {
  // A square sized by its template keeps that size, whatever the texture's own.
  const QORMathVector2Df asked = GetRequestedMinimumDimension();
  // One requested side is enough: a request of 32 by 0 gives a zero content size, and the texture
  // is not measured.
  if (asked.GetX() > 0.0f || asked.GetY() > 0.0f) return QORMathVector2Df(0.0f, 0.0f);
  return QORVidImage::GetSize(_texture, GetDensity());
}

bool QORVidGPSquare::IsPickable() const { return _picking != 0; }

void QORVidGPSquare::ResetColorize() {
  ++_resets;
  _colorized = false;
  // The colour goes back to its default too, so no earlier colour lingers behind the cleared flag.
  _colour = QORVidColor();
}

void QORVidGPSquare::SetColorizeBlackPixelTo(const QORVidColor& colour) {
  _colorized = true;
  _colour = colour;
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidGPSquare)
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QORVidGPSquare, Texture)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidGPSquare), "QORVidWidget")

namespace {
// The initialiser runs during static initialisation, so the builder is registered without any
// explicit call.
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidGPSquareSYPMetaClassBuilder", &fctCreateQORVidGPSquareSYPMetaClassBuilder);
  return true;
}();
}  // namespace
