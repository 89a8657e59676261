// QORMathDirection: construction through normalisation.
#include "QORMathDirection.h"

// Both constructors run the default one first, so Set works on an initialised object.
QORMathDirection::QORMathDirection(double x, double y, double z) : QORMathDirection() {
  Set(QORMathVector(x, y, z));
}

QORMathDirection::QORMathDirection(const QORMathVector& v) : QORMathDirection() { Set(v); }
