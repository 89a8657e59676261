// QORMathInverse: the inverse of a matrix or transformation handed out by value, with its result on request.
#pragma once

#include "QORTypes.h"

// Matrix is any type with HRESULT ComputeInverse(Matrix&) const. The inverse, or the default
// value when there is none; *result (when given) is what ComputeInverse gave.
template <class Matrix>
Matrix QORMathInverseOf(const Matrix& matrix, HRESULT* result) {
  Matrix inverse;
  HRESULT hr = matrix.ComputeInverse(inverse);
  if (result) *result = hr;
  return inverse;
}
