// QORMathBox2D: containment, translation and intersection.
#include "QORMathBox2D.h"

#include <algorithm>

QORMathBox2D::QORMathBox2D(double lowX, double lowY, double highX, double highY) { Set(lowX, lowY, highX, highY); }

void QORMathBox2D::Set(double lowX, double lowY, double highX, double highY) {
  _lowX = lowX; _lowY = lowY; _highX = highX; _highY = highY;
  _empty = false;
}

void QORMathBox2D::SetToEmpty() {
  *this = QORMathBox2D();
}

void QORMathBox2D::Translate(double dx, double dy) {
  if (_empty) return;
  _lowX += dx; _highX += dx;
  _lowY += dy; _highY += dy;
}

bool QORMathBox2D::IsContaining(double x, double y) const {
  return !_empty && x >= _lowX && x <= _highX && y >= _lowY && y <= _highY;
}

bool QORMathBox2D::IsContaining(const QORMathPoint2Df& point) const { return IsContaining(point.GetX(), point.GetY()); }

void QORMathBox2D::SetToIntersection(const QORMathBox2D& a, const QORMathBox2D& b) {
  if (a._empty || b._empty) { SetToEmpty(); return; }
  double lowX = std::max(a._lowX, b._lowX), lowY = std::max(a._lowY, b._lowY);
  double highX = std::min(a._highX, b._highX), highY = std::min(a._highY, b._highY);
  // An inverted input box has no points: its low corner exceeds its own high one, so the
  // maximum of the lows exceeds the minimum of the highs and the result is empty too.
  if (lowX > highX || lowY > highY) { SetToEmpty(); return; }
  Set(lowX, lowY, highX, highY);
}

void QORMathBox2D::SetToIntersection(const QORMathBox2D& other) { SetToIntersection(*this, other); }
