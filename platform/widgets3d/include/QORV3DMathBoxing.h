// The boxes of the math values that 3D widgets show as properties (offsets, pixel positions, points, directions, transformations).
#pragma once

#include "QORBoxingOf.h"
#include "QORMathPoint.h"
#include "QORMathPoint2Df.h"
#include "QORMathTransformation.h"
#include "QORMathVector.h"
#include "QORMathVector2Df.h"

QOR_DECLARE_BOXING(QORMathVector2Df)
QOR_DECLARE_BOXING(QORMathPoint2Df)
QOR_DECLARE_BOXING(QORMathPoint)
QOR_DECLARE_BOXING(QORMathVector)
QOR_DECLARE_BOXING(QORMathTransformation)
