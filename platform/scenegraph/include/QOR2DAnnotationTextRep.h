// QOR2DAnnotationTextRep: one line of text drawn at a 2D position, placed by one of its anchor points.
#pragma once

#include "QORGraphicAttributeSet.h"
#include "QORRep.h"
#include "QORString.h"

// Anchor points number the text's box: 1 to 3 the top row (left, centre, right), 4 to 6 the
// middle row, 7 to 9 the bottom row; the given position is where that point of the box lies.
// Size is the text height in the units of the 2D space. The headless scene graph keeps what it
// would draw.
class QOR2DAnnotationTextRep : public QORRep {
  QOR_DECLARE_CLASS(QOR2DAnnotationTextRep)

 public:
  // A new text with one reference, the caller's (given back by Destroy); null for an anchor
  // outside 1 to 9 or a size that is not a positive number. attributes may be null (the
  // inherited ones); flags are reserved.
  static QOR2DAnnotationTextRep* CreateRep(const float position[2], const QORUnicodeString& text, int anchorPoint,
                                           float size, int flags, const QORGraphicAttributeSet* attributes);

  float GetX() const { return _x; }
  float GetY() const { return _y; }
  const QORUnicodeString& GetText() const { return _text; }
  int GetAnchorPoint() const { return _anchor; }
  float GetSize() const { return _size; }

 protected:
  ~QOR2DAnnotationTextRep() override;

 private:
  QOR2DAnnotationTextRep() = default;
  float _x = 0.0f, _y = 0.0f;
  QORUnicodeString _text{""};
  int _anchor = 1;
  float _size = 1.0f;
};
