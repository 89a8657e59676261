// Arcs of circle: identity, creation.
#include "QOR3DArcCircleRep.h"

#include <new>

// Makes an arc of circle as an arc of ellipse with two equal radii, leaving the storage to the
// base class.
QOR_IMPLEMENT_CLASS(QOR3DArcCircleRep, QOR3DArcEllipseRep, "QORSceneGraph")

QOR3DArcCircleRep* QOR3DArcCircleRep::CreateRep(const QORMathPointf& center, const QORMathVectorf& normal,
                                                float radius, const QORMathVectorf& startVector, float startAngle,
                                                float endAngle, int flag) {
  QOR3DArcCircleRep* arc = new (std::nothrow) QOR3DArcCircleRep();
  // The radius goes in twice, once for each ellipse radius. Going through Modify means that
  // creation itself counts as one modification.
  if (arc) arc->Modify(center, normal, radius, radius, startVector, startAngle, endAngle, flag);
  return arc;
}

QOR3DArcCircleRep::QOR3DArcCircleRep() = default;

QOR3DArcCircleRep::~QOR3DArcCircleRep() = default;
