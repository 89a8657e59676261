// Arcs of ellipse: identity and their shape.
#include "QOR3DArcEllipseRep.h"

// Stores the shape of an arc of ellipse, as given and unchecked, and counts the calls that change
// it.
QOR_IMPLEMENT_CLASS(QOR3DArcEllipseRep, QOR3DRep, "QORSceneGraph")

QOR3DArcEllipseRep::QOR3DArcEllipseRep() = default;

QOR3DArcEllipseRep::~QOR3DArcEllipseRep() = default;

// Leaves the normal, the start vector and the flag as they were.
void QOR3DArcEllipseRep::Modify(const QORMathPointf& center, float firstRadius, float secondRadius,
                                float startAngle, float endAngle) {
  _center = center;
  _radius1 = firstRadius;
  _radius2 = secondRadius;
  _start = startAngle;
  _end = endAngle;
  ++_modifyCount;
}

void QOR3DArcEllipseRep::Modify(const QORMathPointf& center, const QORMathVectorf& normal, float firstRadius,
                                float secondRadius, const QORMathVectorf& startVector, float startAngle,
                                float endAngle, int flag) {
  // Only the orientation is stored here; the shorter overload stores the rest and does the
  // counting, so one call adds one to the count, not two.
  _normal = normal;
  _startVector = startVector;
  _flag = flag;
  Modify(center, firstRadius, secondRadius, startAngle, endAngle);
}
