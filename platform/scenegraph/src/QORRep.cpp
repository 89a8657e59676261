// The representation base: identity and colour.
#include "QORRep.h"

QOR_IMPLEMENT_CLASS(QORRep, QORBaseUnknown, "QORSceneGraph")

QORRep::QORRep() = default;

QORRep::~QORRep() = default;

void QORRep::SetColorRGBA(unsigned int red, unsigned int green, unsigned int blue, unsigned int alpha) {
  _rgba[0] = static_cast<uint8_t>(red);
  _rgba[1] = static_cast<uint8_t>(green);
  _rgba[2] = static_cast<uint8_t>(blue);
  _rgba[3] = static_cast<uint8_t>(alpha);
  _hasColor = true;
  ++_colorChangeCount;
}

void QORRep::GetColorRGBA(unsigned int& red, unsigned int& green, unsigned int& blue, unsigned int& alpha) const {
  red = _rgba[0];
  green = _rgba[1];
  blue = _rgba[2];
  alpha = _rgba[3];
}
