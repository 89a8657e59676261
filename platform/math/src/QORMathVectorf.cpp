// QORMathVectorf: the norm, computed in double precision.
#include "QORMathVectorf.h"

float QORMathVectorf::Norm() const { return static_cast<float>(GetValue().Norm()); }
