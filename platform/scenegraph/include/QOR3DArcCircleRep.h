// QOR3DArcCircleRep: a 3D representation of an arc of circle.
#pragma once

#include "QOR3DArcEllipseRep.h"

class QOR3DArcCircleRep : public QOR3DArcEllipseRep {
  QOR_DECLARE_CLASS(QOR3DArcCircleRep)

 public:
  // A new arc with one reference, the caller's: both radii the radius.
  static QOR3DArcCircleRep* CreateRep(const QORMathPointf& center, const QORMathVectorf& normal, float radius,
                                      const QORMathVectorf& startVector, float startAngle, float endAngle,
                                      int flag);

  QOR3DArcCircleRep();

 protected:
  ~QOR3DArcCircleRep() override;
};
