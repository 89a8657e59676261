// QOR3DBoundingSphere: the sphere a representation is culled and picked by, in model units plus a screen margin.
#pragma once

#include "QORMathPointf.h"

// The centre is in the representation's coordinates; the radius is a model length and the
// margin a length in screen millimetres added around it, so that a point (radius 0) with a
// margin of 8 is a disc of 8 mm on screen whatever the zoom.
class QOR3DBoundingSphere {
 public:
  QOR3DBoundingSphere() = default;
  QOR3DBoundingSphere(const QORMathPointf& center, float radius, float margin)
      : _center(center), _radius(radius), _margin(margin) {}

  const QORMathPointf& GetCenter() const { return _center; }
  float GetRadius() const { return _radius; }
  float GetMargin() const { return _margin; }

  friend bool operator==(const QOR3DBoundingSphere&, const QOR3DBoundingSphere&) = default;

 private:
  QORMathPointf _center;
  float _radius = 0.0f;
  float _margin = 0.0f;
};
