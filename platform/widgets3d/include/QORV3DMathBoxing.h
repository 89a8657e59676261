// The boxes of the math values that 3D widgets show as properties (offsets, pixel positions, points, directions, transformations).
#pragma once

#include "QORBoxingOf.h"
#include "QORMathPoint.h"
#include "QORMathTransformation.h"
#include "QORMathVector.h"
#include "QORVidMathBoxing.h"

// Points and vectors are written in sheets as three finite numbers, separated by blanks or a
// comma each ("1 0 0", "1, 0, 0"); any other text is no value. Transformations have no text.
QOR_DECLARE_BOXING(QORMathPoint)
QOR_DECLARE_BOXING(QORMathVector)
QOR_DECLARE_BOXING(QORMathTransformation)
