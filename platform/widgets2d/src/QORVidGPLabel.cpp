// The text primitive: its identity.
#include "QORVidGPLabel.h"

#include "QORVidFont.h"

// Measures a label by its text at a pixel height scaled by the density: a _textHeight of 12 at
// density 2 is measured at 24 pixels.
QOR_IMPLEMENT_CLASS(QORVidGPLabel, QORVidWidget, "QORWidgets2D")

QORVidGPLabel::QORVidGPLabel(QORCommand* father, const QORString& name, int flags)
    : QORVidWidget(father, name), _flags(flags) {}

QORVidGPLabel::~QORVidGPLabel() = default;

QORMathVector2Df QORVidGPLabel::ComputeContentSize() {
  return QORVidFont::GetTextExtentInPixels(_text, static_cast<float>(_textHeight) * GetDensity());
}
