// QORMathBox2D: an axis-aligned 2D box in double precision, with an empty mark.
#pragma once

#include "QORMathPoint2Df.h"

// The corners are kept as given: a box whose high corner lies below its low corner is not
// marked empty, but contains nothing and intersects nothing.
class QORMathBox2D {
 public:
  constexpr QORMathBox2D() = default;  // empty
  QORMathBox2D(double lowX, double lowY, double highX, double highY);

  // Sets both corners and marks the box not empty.
  void Set(double lowX, double lowY, double highX, double highY);
  void SetToEmpty();
  bool IsEmpty() const { return _empty; }

  double GetLowX() const { return _lowX; }
  double GetLowY() const { return _lowY; }
  double GetHighX() const { return _highX; }
  double GetHighY() const { return _highY; }

  // Moves both corners; an empty box stays empty.
  void Translate(double dx, double dy);

  // Whether the point lies in the box, borders included; never for an empty box.
  bool IsContaining(double x, double y) const;
  bool IsContaining(const QORMathPoint2Df& point) const;

  // This box becomes the intersection of a and b: empty when either is empty or they do not
  // overlap (touching boxes give a box of zero area, not an empty one).
  void SetToIntersection(const QORMathBox2D& a, const QORMathBox2D& b);
  void SetToIntersection(const QORMathBox2D& other);

 private:
  double _lowX = 0.0, _lowY = 0.0, _highX = 0.0, _highY = 0.0;
  bool _empty = true;
};
