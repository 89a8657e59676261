// The boxes of the plane math values that widgets show as properties (pixel positions, offsets, sizes).
#pragma once

#include "QORBoxingOf.h"
#include "QORMathPoint2Df.h"
#include "QORMathVector2Df.h"

// Sheets write them as two finite numbers, separated by blanks or a comma ("12 8", "12, 8"),
// within single precision; any other text is no value.
QOR_DECLARE_BOXING(QORMathVector2Df)
QOR_DECLARE_BOXING(QORMathPoint2Df)
