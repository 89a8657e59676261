// QORMathDirectionf: construction through normalisation in double precision, and the double form.
#include "QORMathDirectionf.h"

QORMathDirectionf::QORMathDirectionf(float x, float y, float z) : QORMathDirectionf() {
  Set(QORMathVector(x, y, z));
}

QORMathDirectionf::QORMathDirectionf(const QORMathVector& v) : QORMathDirectionf() { Set(v); }

QORMathDirection QORMathDirectionf::GetValue() const { return QORMathDirection(QORMathVectorf::GetValue()); }
