// The 2D annotation text: its creation and what it would draw.
#include "QOR2DAnnotationTextRep.h"

#include <cmath>
#include <new>

// Builds a 2D text representation in one call: the arguments are checked first, then copied into a
// new object, and null comes back when either the check or the allocation fails.
QOR_IMPLEMENT_CLASS(QOR2DAnnotationTextRep, QORRep, "QORSceneGraph")

QOR2DAnnotationTextRep::~QOR2DAnnotationTextRep() = default;

QOR2DAnnotationTextRep* QOR2DAnnotationTextRep::CreateRep(const float position[2], const QORUnicodeString& text,
                                                          int anchorPoint, float size, int,
                                                          const QORGraphicAttributeSet* attributes) {
  // Written as !(size > 0) so that a NaN size is refused along with zero and negative ones;
  // isfinite then stops infinity.
  if (!position || anchorPoint < 1 || anchorPoint > 9 || !(size > 0.0f) || !std::isfinite(size)) return nullptr;
  QOR2DAnnotationTextRep* rep = new (std::nothrow) QOR2DAnnotationTextRep();
  if (!rep) return nullptr;
  rep->_x = position[0];
  rep->_y = position[1];
  rep->_text = text;
  rep->_anchor = anchorPoint;
  rep->_size = size;
  if (attributes) rep->SetGraphicAttributeSet(*attributes);
  return rep;
}
