// The colour word of a graphic attribute set, by channel.
#include "QORGraphicAttributeSet.h"

// Packs four colour channels into one word, red in the top byte and alpha in the lowest, and
// unpacks them likewise. Higher bits of a channel are dropped: 0x1FF is stored as 0xFF.
void QORGraphicAttributeSet::SetColorRGBA(unsigned int red, unsigned int green, unsigned int blue,
                                          unsigned int alpha) {
  _colorWord = (red & 0xFFu) << 24 | (green & 0xFFu) << 16 | (blue & 0xFFu) << 8 | (alpha & 0xFFu);
}

void QORGraphicAttributeSet::GetColorRGBA(unsigned int& red, unsigned int& green, unsigned int& blue,
                                          unsigned int& alpha) const {
  red = (_colorWord >> 24) & 0xFFu;
  green = (_colorWord >> 16) & 0xFFu;
  blue = (_colorWord >> 8) & 0xFFu;
  alpha = _colorWord & 0xFFu;
}
