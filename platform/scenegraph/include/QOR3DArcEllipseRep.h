// QOR3DArcEllipseRep: a 3D representation of an arc of ellipse, drawn as a curve.
#pragma once

#include "QOR3DRep.h"
#include "QORMathPointf.h"
#include "QORMathVectorf.h"

// The arc lies in the plane through the centre normal to the normal; angles run from the start
// vector (angle 0, along the first radius) towards normal x start vector (along the second
// radius), in radians. A new arc lies in the plane z = 0, starting along x.
class QOR3DArcEllipseRep : public QOR3DRep {
  QOR_DECLARE_CLASS(QOR3DArcEllipseRep)

 public:
  QOR3DArcEllipseRep();

  // Resizes the arc in its plane: centre, radii and angles, the plane and the start vector kept.
  void Modify(const QORMathPointf& center, float firstRadius, float secondRadius, float startAngle, float endAngle);
  // Replaces the whole arc; flag is the drawing code's and kept.
  void Modify(const QORMathPointf& center, const QORMathVectorf& normal, float firstRadius, float secondRadius,
              const QORMathVectorf& startVector, float startAngle, float endAngle, int flag);

  const QORMathPointf& GetCenter() const { return _center; }
  const QORMathVectorf& GetNormal() const { return _normal; }
  const QORMathVectorf& GetStartVector() const { return _startVector; }
  float GetFirstRadius() const { return _radius1; }
  float GetSecondRadius() const { return _radius2; }
  float GetStartAngle() const { return _start; }
  float GetEndAngle() const { return _end; }
  int GetModifyCount() const { return _modifyCount; }

 protected:
  ~QOR3DArcEllipseRep() override;

 private:
  QORMathPointf _center;
  QORMathVectorf _normal{0.0f, 0.0f, 1.0f};
  QORMathVectorf _startVector{1.0f, 0.0f, 0.0f};
  float _radius1 = 0.0f;
  float _radius2 = 0.0f;
  float _start = 0.0f;
  float _end = 0.0f;
  int _flag = 0;
  int _modifyCount = 0;
};
